// Randomized check of DecimalValue against exact big-integer arithmetic.
//
// The model below knows nothing of how DecimalValue works: it forms the exact
// rational result with Boost cpp_int and applies the rounding rule literally,
// trying scales from 28 downwards until the rounded coefficient fits 96 bits.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "decimal/decimal_value.h"

namespace corecalc {
namespace {

using boost::multiprecision::cpp_int;

const cpp_int kLimit = cpp_int(1) << 96;

cpp_int pow10(int exponent) {
    cpp_int result = 1;
    for (int i = 0; i < exponent; ++i) result *= 10;
    return result;
}

struct Expected {
    bool overflow = false;
    bool negative = false;
    cpp_int coefficient;
    int scale = 0;
    bool tie = false;             // the exact result lay halfway between two candidates
    bool tieQuotientOdd = false;  // ... and the lower candidate was odd (so it went up)
    bool lostToZero = false;      // a non-zero exact result that rounded to 0
};

// num/den (den > 0) rounded to the value with the largest scale <= 28 whose
// coefficient stays below 2^96, ties to even.
Expected roundByRule(const cpp_int& num, const cpp_int& den) {
    Expected expected;
    const cpp_int magnitude = num < 0 ? cpp_int(-num) : num;
    for (int scale = 28; scale >= 0; --scale) {
        const cpp_int scaled = magnitude * pow10(scale);
        cpp_int quotient = scaled / den;
        const cpp_int twiceRemainder = 2 * (scaled % den);
        const bool odd = (quotient & 1) != 0;
        if (twiceRemainder > den || (twiceRemainder == den && odd)) ++quotient;
        if (quotient < kLimit) {
            expected.negative = num < 0 && quotient != 0;
            expected.coefficient = quotient;
            expected.scale = scale;
            expected.tie = twiceRemainder == den;
            expected.tieQuotientOdd = expected.tie && odd;
            expected.lostToZero = quotient == 0 && magnitude != 0;
            return expected;
        }
    }
    expected.overflow = true;
    return expected;
}

cpp_int coefficientOf(const DecimalValue& value) {
    return (cpp_int(value.coefficientHigh()) << 64) + value.coefficientLow();
}

// The operand as an exact signed fraction over 10^scale.
cpp_int signedCoefficient(const DecimalValue& value) {
    const cpp_int coefficient = coefficientOf(value);
    return value.isNegative() ? cpp_int(-coefficient) : coefficient;
}

std::string describe(const DecimalValue& value) {
    return (value.isNegative() ? "-" : "") + coefficientOf(value).str() + "e-" +
           std::to_string(value.scale());
}

// Plain text written from the rule: "-", integer digits (none when zero), and
// "." with the fraction without trailing zeros; zero is "0".
std::string plainTextOf(const Expected& expected) {
    if (expected.coefficient == 0) return "0";
    std::string digits = expected.coefficient.str();
    const auto scale = static_cast<std::size_t>(expected.scale);
    if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
    std::string integer = digits.substr(0, digits.size() - scale);
    std::string fraction = digits.substr(integer.size());
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (integer == "0") integer.clear();
    return (expected.negative ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction);
}

::testing::AssertionResult matches(const Expected& expected, const DecimalValue& actual) {
    if (expected.overflow)
        return ::testing::AssertionFailure() << "expected overflow, got " << describe(actual);
    // Equal values: c1 / 10^s1 == c2 / 10^s2.
    const cpp_int left = signedCoefficient(actual) * pow10(expected.scale);
    const cpp_int right =
        (expected.negative ? cpp_int(-expected.coefficient) : expected.coefficient) * pow10(actual.scale());
    if (left == right) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << (expected.negative ? "-" : "") << expected.coefficient.str() << "e-"
           << expected.scale << ", got " << describe(actual);
}

// Operands of every scale and size, weighted towards the places where rounding
// goes wrong: 29-digit coefficients near 2^96, halves, and tiny values.
class OperandSource {
public:
    explicit OperandSource(std::uint32_t seed) : random_(seed) {}

    DecimalValue next() {
        const int scale = uniform(0, 28);
        const bool negative = uniform(0, 1) == 1;
        cpp_int coefficient;
        switch (uniform(0, 9)) {
            case 0:  // a field value: a few digits
                coefficient = uniform(0, 999999);
                break;
            case 1:  // any size up to 96 bits
            case 2:
                coefficient = randomBits(uniform(1, 96));
                break;
            case 3:  // just below 2^96
                coefficient = kLimit - 1 - uniform(0, 1000);
                break;
            case 4:  // 29 digits
                coefficient = pow10(28) + randomBelow(kLimit - pow10(28));
                break;
            case 5:  // a power of ten, or five times one: exact ties in products and quotients
                coefficient = pow10(uniform(0, 27)) * (uniform(0, 1) == 1 ? 5 : 1);
                break;
            case 6:  // odd or even with a trailing 5 somewhere
                coefficient = randomBits(uniform(1, 60)) * 10 + 5;
                break;
            case 7:  // 2, 4, 8, 20, ...: divisors that give exact halves
                coefficient = cpp_int(1) << uniform(1, 5);
                break;
            case 8:
                coefficient = 0;
                break;
            default:
                coefficient = randomBits(uniform(1, 64));
                break;
        }
        return fromCpp(negative, coefficient, scale);
    }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    cpp_int randomBits(int bits) {
        cpp_int value = 0;
        for (int i = 0; i < bits; i += 32) value = (value << 32) + static_cast<std::uint32_t>(random_());
        return value & ((cpp_int(1) << bits) - 1);
    }

    cpp_int randomBelow(const cpp_int& bound) { return randomBits(128) % bound; }

    static DecimalValue fromCpp(bool negative, const cpp_int& coefficient, int scale) {
        const auto low = static_cast<std::uint64_t>(coefficient & ((cpp_int(1) << 64) - 1));
        const auto high = static_cast<std::uint32_t>(coefficient >> 64);
        return DecimalValue::fromParts(negative, high, low, scale);
    }

    std::mt19937& random() { return random_; }

private:
    std::mt19937 random_;
};

enum class Operation { Add, Subtract, Multiply, Divide };

Expected reference(Operation operation, const DecimalValue& a, const DecimalValue& b) {
    const cpp_int x = signedCoefficient(a);
    const cpp_int y = signedCoefficient(b);
    const int sa = a.scale();
    const int sb = b.scale();
    switch (operation) {
        case Operation::Add:
            return roundByRule(x * pow10(sb) + y * pow10(sa), pow10(sa + sb));
        case Operation::Subtract:
            return roundByRule(x * pow10(sb) - y * pow10(sa), pow10(sa + sb));
        case Operation::Multiply:
            return roundByRule(x * y, pow10(sa + sb));
        case Operation::Divide:
            break;
    }
    // x/10^sa ÷ y/10^sb = (x·10^sb) / (y·10^sa), with the sign moved to the numerator.
    const cpp_int num = x * pow10(sb) * (y < 0 ? -1 : 1);
    const cpp_int den = (y < 0 ? cpp_int(-y) : y) * pow10(sa);
    return roundByRule(num, den);
}

DecimalValue apply(Operation operation, const DecimalValue& a, const DecimalValue& b) {
    switch (operation) {
        case Operation::Add:
            return a + b;
        case Operation::Subtract:
            return a - b;
        case Operation::Multiply:
            return a * b;
        case Operation::Divide:
            return a / b;
    }
    return {};
}

// What the generators reached; a run that never meets a tie or an overflow
// proves nothing about them.
struct Coverage {
    int tiesRoundedUp = 0;
    int tiesKeptEven = 0;
    int belowSmallest = 0;  // non-zero exact results that rounded to 0
    int overflows = 0;
    int carriedScale = 0;  // results below scale 28 that are not exact integers at that scale
};

void checkOperation(Operation operation, const char* name, std::uint32_t seed, int cases) {
    OperandSource source(seed);
    Coverage coverage;
    for (int i = 0; i < cases; ++i) {
        const DecimalValue a = source.next();
        const DecimalValue b = source.next();
        if (operation == Operation::Divide && b.isZero()) {
            EXPECT_THROW(a / b, DecimalError);
            continue;
        }
        const Expected expected = reference(operation, a, b);
        if (expected.overflow) {
            ++coverage.overflows;
            try {
                const DecimalValue result = apply(operation, a, b);
                ADD_FAILURE() << name << "(" << describe(a) << ", " << describe(b)
                              << "): expected overflow, got " << describe(result);
            } catch (const DecimalError& error) {
                EXPECT_EQ(error.kind(), DecimalError::Kind::Overflow);
            }
            continue;
        }
        if (expected.tie) ++(expected.tieQuotientOdd ? coverage.tiesRoundedUp : coverage.tiesKeptEven);
        if (expected.lostToZero) ++coverage.belowSmallest;
        if (expected.scale < 28 && expected.scale > 0) ++coverage.carriedScale;
        try {
            const DecimalValue result = apply(operation, a, b);
            EXPECT_TRUE(matches(expected, result))
                << name << "(" << describe(a) << ", " << describe(b) << ")";
            EXPECT_EQ(result.plainText(), plainTextOf(expected))
                << name << "(" << describe(a) << ", " << describe(b) << ")";
            EXPECT_EQ(result.origin(), 0);
        } catch (const DecimalError& error) {
            ADD_FAILURE() << name << "(" << describe(a) << ", " << describe(b) << ") threw " << error.what();
        }
    }
    EXPECT_GT(coverage.tiesRoundedUp, 0) << name;
    EXPECT_GT(coverage.tiesKeptEven, 0) << name;
    EXPECT_GT(coverage.overflows, 0) << name;
    EXPECT_GT(coverage.carriedScale, 0) << name;
    if (operation == Operation::Multiply || operation == Operation::Divide) {
        EXPECT_GT(coverage.belowSmallest, 0) << name;
    }
}

constexpr int kCasesPerOperation = 25000;

TEST(DecimalProperty, AdditionMatchesExactArithmetic) {
    checkOperation(Operation::Add, "add", 20240601, kCasesPerOperation);
}

TEST(DecimalProperty, SubtractionMatchesExactArithmetic) {
    checkOperation(Operation::Subtract, "subtract", 20240602, kCasesPerOperation);
}

TEST(DecimalProperty, MultiplicationMatchesExactArithmetic) {
    checkOperation(Operation::Multiply, "multiply", 20240603, kCasesPerOperation);
}

TEST(DecimalProperty, DivisionMatchesExactArithmetic) {
    checkOperation(Operation::Divide, "divide", 20240604, kCasesPerOperation);
}

// Random number texts: signs, leading zeros, long fractions, exponents, and
// digit tails that sit exactly on, just above or just below a half.
class TextSource {
public:
    explicit TextSource(std::uint32_t seed) : random_(seed) {}

    struct Case {
        std::string text;
        cpp_int num;  // exact value num / den
        cpp_int den;
    };

    Case next() {
        Case result;
        std::string digitsBefore = randomDigits(uniform(0, 3) == 0 ? 0 : uniform(1, 32));
        std::string digitsAfter;
        const bool point = uniform(0, 3) != 0;
        if (point) {
            digitsAfter = randomDigits(uniform(0, 45));
            if (uniform(0, 2) == 0) digitsAfter += halfwayTail();
        }
        if (digitsBefore.empty() && digitsAfter.empty()) digitsBefore = "0";
        const int exponent = uniform(0, 2) == 0 ? uniform(-70, 40) : 0;

        std::string text;
        const int sign = uniform(0, 2);
        if (sign == 1) text += '-';
        if (sign == 2) text += '+';
        text += digitsBefore;
        if (point) text += "." + digitsAfter;
        if (exponent != 0 || uniform(0, 9) == 0) {
            text += uniform(0, 1) == 0 ? "e" : "E";
            if (exponent >= 0 && uniform(0, 1) == 0) text += '+';
            text += std::to_string(exponent);
        }
        if (uniform(0, 4) == 0) text = " \t" + text + " ";
        result.text = text;

        cpp_int digits = 0;
        for (const char c : digitsBefore + digitsAfter) digits = digits * 10 + (c - '0');
        if (sign == 1) digits = -digits;
        const int power = exponent - static_cast<int>(digitsAfter.size());
        result.num = power >= 0 ? cpp_int(digits * pow10(power)) : digits;
        result.den = power >= 0 ? cpp_int(1) : pow10(-power);
        return result;
    }

private:
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string randomDigits(int count) {
        std::string digits;
        for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + uniform(0, 9));
        if (count > 1 && uniform(0, 3) == 0) std::fill_n(digits.begin(), uniform(1, count - 1), '0');
        return digits;
    }

    std::string halfwayTail() {
        switch (uniform(0, 2)) {
            case 0:
                return "5";
            case 1:
                return "5" + std::string(static_cast<std::size_t>(uniform(1, 60)), '0') + "1";
            default:
                return "4" + std::string(static_cast<std::size_t>(uniform(1, 60)), '9');
        }
    }

    std::mt19937 random_;
};

TEST(DecimalProperty, ParsingMatchesExactValue) {
    TextSource source(20240605);
    int ties = 0;
    int overflows = 0;
    for (int i = 0; i < 30000; ++i) {
        const TextSource::Case c = source.next();
        const Expected expected = roundByRule(c.num, c.den);
        const std::optional<DecimalValue> parsed = DecimalValue::parse(c.text);
        if (expected.overflow) {
            ++overflows;
            EXPECT_FALSE(parsed.has_value()) << '"' << c.text << "\" gave " << describe(*parsed);
            continue;
        }
        if (expected.tie) ++ties;
        ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
        EXPECT_TRUE(matches(expected, *parsed)) << '"' << c.text << '"';
        EXPECT_EQ(parsed->plainText(), plainTextOf(expected)) << '"' << c.text << '"';
    }
    EXPECT_GT(ties, 0);
    EXPECT_GT(overflows, 0);
}

// Comparison agrees with the exact values, whatever the scales.
TEST(DecimalProperty, ComparisonMatchesExactOrder) {
    OperandSource source(20240606);
    for (int i = 0; i < 20000; ++i) {
        const DecimalValue a = source.next();
        // Half the time compare with the same value at another scale.
        DecimalValue b = source.next();
        if (i % 2 == 0 && a.scale() < 28 && coefficientOf(a) * 10 < kLimit)
            b = OperandSource::fromCpp(a.isNegative(), coefficientOf(a) * 10, a.scale() + 1);
        const cpp_int left = signedCoefficient(a) * pow10(b.scale());
        const cpp_int right = signedCoefficient(b) * pow10(a.scale());
        const int expected = left < right ? -1 : (left > right ? 1 : 0);
        EXPECT_EQ(compare(a, b), expected) << describe(a) << " vs " << describe(b);
    }
}

}  // namespace
}  // namespace corecalc
