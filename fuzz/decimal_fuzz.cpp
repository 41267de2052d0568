// Fuzzes DecimalValue: reading a field text, writing the value back as text,
// and + - * / and comparison on what was read, against exact big-integer
// arithmetic (Boost cpp_int) that shares no code with DecimalValue.
//
// Input: up to three texts separated by '\n'. The first eight bytes, taken as a
// double, also exercise the double conversions (NaN, infinities, subnormals).

#include <boost/multiprecision/cpp_int.hpp>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decimal/decimal_value.h"
#include "fuzz_check.h"

namespace {

using boost::multiprecision::cpp_int;
using corecalc::DecimalError;
using corecalc::DecimalValue;
using corecalc::fuzz::check;
using corecalc::fuzz::fail;

const cpp_int& pow10(int exponent) {
    // The exponent is never negative at any call site below, because each caller passes a
    // difference against the larger scale, a negated negative exponent, or a sum of scales.
    static std::deque<cpp_int> table{cpp_int(1)};  // a deque keeps earlier powers in place as it grows
    while (static_cast<int>(table.size()) <= exponent) table.push_back(table.back() * 10);
    return table[static_cast<std::size_t>(exponent)];
}

// An exact value: sign × coefficient / 10^scale, or "beyond the range".
struct Exact {
    // When set, the other members are ignored: sameValue compares only this flag, and plainTextOf
    // is never given such a value.
    bool overflow = false;
    bool negative = false;
    // Always a non-negative magnitude; the sign lives only in negative.
    cpp_int coefficient;
    int scale = 0;
};

Exact beyondRange() {
    Exact value;
    value.overflow = true;
    return value;
}

// num / den (den > 0) rounded to the value with the largest scale <= 28 whose
// coefficient stays below 2^96, ties to even.
Exact roundByRule(const cpp_int& num, const cpp_int& den) {
    // The loop tries scale 28 first and steps down until the rounded quotient fits under 2^96. For
    // 10/1, scale 28 gives 10^29, which exceeds 2^96 (about 7.9e28), so scale 27 gives 10^28 and
    // is returned. For 1/3, scale 28 fits at once.
    static const cpp_int limit = cpp_int(1) << 96;
    const cpp_int magnitude = num < 0 ? cpp_int(-num) : num;
    for (int scale = 28; scale >= 0; --scale) {
        const cpp_int scaled = magnitude * pow10(scale);
        cpp_int quotient = scaled / den;
        const cpp_int twice = 2 * (scaled % den);
        // Rounds up past the half, and at exactly half only when the quotient is odd, so ties go
        // to the even neighbour.
        if (twice > den || (twice == den && (quotient & 1) != 0)) ++quotient;
        // The sign is dropped when the quotient rounds to zero, so no negative zero is produced.
        if (quotient < limit) return Exact{false, num < 0 && quotient != 0, quotient, scale};
    }
    return beyondRange();
}

cpp_int signedCoefficient(const Exact& value) {
    return value.negative ? cpp_int(-value.coefficient) : value.coefficient;
}

Exact exactOf(const DecimalValue& value) {
    // The 96-bit coefficient arrives as two words, and the high word is shifted above the low 64
    // bits.
    const cpp_int coefficient = (cpp_int(value.coefficientHigh()) << 64) + value.coefficientLow();
    return Exact{false, value.isNegative(), coefficient, value.scale()};
}

bool sameValue(const Exact& a, const Exact& b) {
    if (a.overflow || b.overflow) return a.overflow == b.overflow;
    const int scale = std::max(a.scale, b.scale);
    // Both coefficients are brought to the larger scale before comparing. For example, 1.50 (150,
    // scale 2) against 1.5 (15, scale 1) compares 150 with 15×10, so they are equal.
    return signedCoefficient(a) * pow10(scale - a.scale) == signedCoefficient(b) * pow10(scale - b.scale);
}

// Plain text written independently: "-", integer digits (none when zero), "."
// and the fraction without trailing zeros; 0 is "0".
std::string plainTextOf(const Exact& value) {
    if (value.coefficient == 0) return "0";
    std::string digits = value.coefficient.str();
    // Pads so that at least one digit stands before the point. For coefficient 5 at scale 3, three
    // zeros give "0005", whole is "0", and fraction is "005".
    if (static_cast<int>(digits.size()) <= value.scale)
        digits.insert(0, static_cast<std::size_t>(value.scale) - digits.size() + 1, '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(value.scale));
    std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(value.scale));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // A zero integer part is dropped, so 0.005 is written ".005"; checkParse expects resultText to
    // add the 0 back.
    if (whole == "0") whole.clear();
    std::string text = (value.negative ? "-" : "") + whole;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

// A text taken apart by the field grammar: blanks, sign, digits with an optional
// point, an optional exponent. value = significant × 10^exponent.
struct Scanned {
    bool negative = false;
    // Trailing zeros are kept here, and the exponent accounts for the point.
    std::string significant;  // no leading zeros; empty for zero
    std::int64_t exponent = 0;
    std::string_view trimmed;
};

// For "  -0.0250e2 ": the blanks are trimmed and negative is set. The integer "0" is skipped as a
// leading zero, and the fraction digits "0250" give significant "250" with four fraction digits.
// The exponent 2 minus 4 gives -2, so the value is -250×10^-2 = -2.5.
std::optional<Scanned> scan(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    Scanned out;
    out.trimmed = text;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.negative = text[i++] == '-';
    bool anyDigit = false;
    std::int64_t fractionDigits = 0;
    for (; i < text.size() && digit(text[i]); ++i, anyDigit = true)
        if (!out.significant.empty() || text[i] != '0') out.significant += text[i];
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && digit(text[i]); ++i, anyDigit = true, ++fractionDigits)
            if (!out.significant.empty() || text[i] != '0') out.significant += text[i];
    }
    // A sign alone, a lone ".", or an empty text is refused, while "5." and ".5" are accepted.
    if (!anyDigit) return std::nullopt;
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        // An "e" must be followed by at least one digit, after an optional sign.
        if (i == text.size() || !digit(text[i])) return std::nullopt;
        for (; i < text.size() && digit(text[i]); ++i)
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000'000);
        if (negativeExponent) exponent = -exponent;
    }
    // Any character left over after the grammar refuses the whole text.
    if (i != text.size()) return std::nullopt;
    out.exponent = exponent - fractionDigits;
    return out;
}

// The text's value by the decimal rule; nullopt when it is no number.
std::optional<Exact> expectedParse(std::string_view text) {
    const std::optional<Scanned> scanned = scan(text);
    if (!scanned) return std::nullopt;
    // Any text with only zero digits, such as "-0.00e5", reads as plain zero with no sign.
    if (scanned->significant.empty()) return Exact{};
    const auto digits = static_cast<std::int64_t>(scanned->significant.size());
    // For "250" with exponent -2, leading is 3 - 1 - 2 = 0, and indeed 10^0 <= 2.5 < 10^1.
    const std::int64_t leading = digits - 1 + scanned->exponent;  // 10^leading <= |value|
    if (leading >= 29) return beyondRange();                      // >= 10^29 > 2^96
    // Between these two cut-offs, the value is rounded exactly by roundByRule.
    if (leading < -30) return Exact{};                            // < 10^-29, rounds to 0
    const cpp_int significant(scanned->significant);
    const cpp_int num = scanned->negative ? cpp_int(-significant) : significant;
    const auto e = static_cast<int>(scanned->exponent);
    return e >= 0 ? roundByRule(num * pow10(e), 1) : roundByRule(num, pow10(-e));
}

// Requires parse to refuse exactly the texts the model calls no number or beyond range. For an
// accepted text, it then checks the value, both text forms, the round trip through plainText,
// rebuilding from parts, and the double conversion.
void checkParse(std::string_view text) {
    const std::optional<DecimalValue> value = DecimalValue::parse(text);
    const std::optional<Exact> expected = expectedParse(text);
    if (!expected || expected->overflow) {
        check(!value, "parse accepted a text that is no number or beyond the range");
        return;
    }
    if (!value) fail("parse refused \"" + std::string(text) + "\"");
    const Exact got = exactOf(*value);
    if (!sameValue(got, *expected))
        fail("parse \"" + std::string(text) + "\" gave " + value->plainText() + ", want " +
             plainTextOf(*expected));
    const std::string plain = value->plainText();
    check(plain == plainTextOf(*expected), "plainText differs from the model");
    const std::string result = value->resultText();
    // plain is never empty, because the model writes zero as "0".
    check(result == (plain.front() == '.' ? "0" + plain : plain),
          "resultText is not plainText with its leading 0");

    // Written back and read again: the same value.
    const std::optional<DecimalValue> again = DecimalValue::parse(plain);
    check(again && *again == *value && again->plainText() == plain, "plainText does not read back");
    const DecimalValue rebuilt = DecimalValue::fromParts(value->isNegative(), value->coefficientHigh(),
                                                         value->coefficientLow(), value->scale());
    check(rebuilt == *value && rebuilt.plainText() == plain, "fromParts does not rebuild the value");
    // The nearest double, as the C library reads the same digits.
    const double wanted = std::strtod(plain.c_str(), nullptr);
    const double converted = value->toDouble();
    check(converted == wanted, "toDouble is not the nearest double");
}

// Uses the same grammar as the decimal parser. strtod is consulted only on texts that scan
// accepts, so its extra forms such as hexadecimal or "inf" never reach it.
void checkParseDouble(std::string_view text) {
    const std::optional<double> value = corecalc::parseDouble(text);
    const std::optional<Scanned> scanned = scan(text);
    if (!scanned) {
        check(!value, "parseDouble accepted a text that is no number");
        return;
    }
    const std::string trimmed(scanned->trimmed);
    errno = 0;
    char* end = nullptr;
    const double wanted = std::strtod(trimmed.c_str(), &end);
    const bool outOfRange = errno == ERANGE;
    check(end == trimmed.c_str() + trimmed.size(), "strtod stopped early on a number");
    // An overflow comes back from strtod as an infinity with ERANGE and must be refused.
    if (outOfRange && std::isinf(wanted)) {
        check(!value, "parseDouble accepted a text beyond double range");
        return;
    }
    if (!value) fail("parseDouble refused \"" + trimmed + "\"");
    // An ERANGE with a finite result is an underflow; the parser may flush it to zero or give the
    // subnormal.
    if (outOfRange) {  // underflow: zero or the subnormal, both are fine
        check(*value == 0 || *value == wanted,
              "parseDouble of a tiny number is neither 0 nor the nearest double");
        return;
    }
    // The sign bit is checked too, so "-0" must give a negative zero.
    check(*value == wanted && std::signbit(*value) == std::signbit(wanted),
          "parseDouble is not the nearest double");
}

enum class Outcome { Value, Overflow, DivideByZero, NotANumber };

struct Result {
    Outcome outcome = Outcome::Value;
    Exact value;
};

template <typename Op>
Result actual(Op op) {
    try {
        return {Outcome::Value, exactOf(op())};
    } catch (const DecimalError& error) {
        switch (error.kind()) {
            case DecimalError::Kind::Overflow:
                return {Outcome::Overflow, {}};
            case DecimalError::Kind::DivideByZero:
                return {Outcome::DivideByZero, {}};
            case DecimalError::Kind::NotANumber:
                return {Outcome::NotANumber, {}};
        }
    }
    return {};
}

Result expectedOf(const Exact& rounded) {
    return rounded.overflow ? Result{Outcome::Overflow, {}} : Result{Outcome::Value, rounded};
}

void checkSame(const Result& got, const Result& want, const char* op, const DecimalValue& a,
               const std::string& b) {
    // Values are compared only when both outcomes are Value; otherwise matching outcomes are
    // enough.
    const bool same =
        got.outcome == want.outcome && (got.outcome != Outcome::Value || sameValue(got.value, want.value));
    if (!same) {
        const auto describe = [](const Result& r) {
            switch (r.outcome) {
                case Outcome::Value:
                    return plainTextOf(r.value);
                case Outcome::Overflow:
                    return std::string("overflow");
                case Outcome::DivideByZero:
                    return std::string("division by zero");
                case Outcome::NotANumber:
                    break;
            }
            return std::string("not a number");
        };
        fail(a.plainText() + " " + op + " " + b + " gave " + describe(got) + ", want " + describe(want));
    }
}

void checkArithmetic(const DecimalValue& a, const DecimalValue& b) {
    const Exact x = exactOf(a);
    const Exact y = exactOf(b);
    // Aligning both operands to one scale makes them integers over 10^scale. For example, 1.5 and
    // 0.25 become 150 and 25 over 100, the sum is 175/100, and the quotient is 150/25 = 6.
    const int scale = std::max(x.scale, y.scale);
    const cpp_int xs = signedCoefficient(x) * pow10(scale - x.scale);
    const cpp_int ys = signedCoefficient(y) * pow10(scale - y.scale);
    const std::string bText = b.plainText();
    checkSame(actual([&] { return a + b; }), expectedOf(roundByRule(xs + ys, pow10(scale))), "+", a, bText);
    checkSame(actual([&] { return a - b; }), expectedOf(roundByRule(xs - ys, pow10(scale))), "-", a, bText);
    // A product's scale is the sum of the operand scales, so the coefficients multiply over
    // 10^(sx+sy).
    checkSame(actual([&] { return a * b; }),
              expectedOf(roundByRule(signedCoefficient(x) * signedCoefficient(y), pow10(x.scale + y.scale))),
              "*", a, bText);
    Result quotient{Outcome::DivideByZero, {}};
    // In xs/ys the common scale cancels. A negative divisor's sign is moved onto the numerator,
    // because roundByRule needs a positive denominator.
    if (ys != 0) quotient = expectedOf(roundByRule(ys < 0 ? cpp_int(-xs) : xs, ys < 0 ? cpp_int(-ys) : ys));
    checkSame(actual([&] { return a / b; }), quotient, "/", a, bText);

    // The order comes from the aligned integers, so it is the exact order of the two values.
    const int order = xs == ys ? 0 : (xs < ys ? -1 : 1);
    check(compare(a, b) == order, "compare disagrees with the exact order");
    check((a == b) == (order == 0) && (a < b) == (order < 0) && (a > b) == (order > 0),
          "comparison operators");

    // A zero divisor read from a field names that field.
    if (b.isZero()) {
        try {
            (void)(a / b.withOrigin(7));
            fail("division by zero did not throw");
        } catch (const DecimalError& error) {
            check(error.kind() == DecimalError::Kind::DivideByZero && error.divisorOrigin() == 7,
                  "a zero divisor lost the field it came from");
        }
    }
}

// A double meeting a decimal: rounded to 15 significant digits first.
void checkDouble(double d, const std::vector<DecimalValue>& values) {
    std::optional<Exact> fifteen;
    // "%.14e" writes one digit before the point and fourteen after, which is fifteen significant
    // digits. Parsing that text with the model gives the reference value that every double
    // operation is checked against.
    if (std::isfinite(d)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.14e", d);
        fifteen = expectedParse(buffer);
        check(fifteen.has_value(), "%.14e is not a number text");

        const std::optional<DecimalValue> converted = DecimalValue::fromDouble(d);
        // fromDouble must refuse exactly when the fifteen-digit value lies beyond the decimal
        // range.
        check(converted.has_value() == !fifteen->overflow, "fromDouble range");
        if (converted)
            check(sameValue(exactOf(*converted), *fifteen), "fromDouble is not the 15-digit value");

        // Written as a double: plain digits, no exponent, the same 15 digits.
        const std::string plain = corecalc::plainText(d);
        check(!plain.empty() && plain.find_first_of("eE") == std::string::npos, "plainText(double) shape");
        check(std::strtod(plain.c_str(), nullptr) == std::strtod(buffer, nullptr),
              "plainText(double) is not the 15-digit value");
        std::size_t significant = 0;
        bool leading = true;
        for (const char c : plain) {
            if (c < '0' || c > '9') continue;
            if (leading && c == '0') continue;
            leading = false;
            ++significant;
        }
        // Only in a text without a point can trailing zeros be pure place value. For 1e20 written
        // as 1 followed by 20 zeros, 21 digits counted less 20 zeros leaves 1 significant digit.
        const std::size_t trailingZeros = plain.find('.') == std::string::npos
                                              ? plain.size() - 1 - plain.find_last_not_of('0')
                                              : 0;  // zeros before the point only fill the place value
        check(significant - std::min(significant, trailingZeros) <= 15,
              "plainText(double) has over 15 digits");
        const std::string result = corecalc::resultText(d);
        check(result == (plain.front() == '.' ? "0" + plain : plain), "resultText(double)");
    } else {
        check(!DecimalValue::fromDouble(d), "fromDouble accepted a NaN or infinity");
        check(corecalc::plainText(d).empty() && corecalc::resultText(d).empty(), "text of a NaN or infinity");
    }

    for (const DecimalValue& a : values) {
        const std::string dText = std::to_string(d);
        const auto expected = [&](auto combine) -> Result {
            // NaN is tested first, because fifteen is unset both for NaN and for infinities; an
            // infinity falls to the next line and counts as an overflow.
            if (std::isnan(d)) return {Outcome::NotANumber, {}};
            if (!fifteen || fifteen->overflow) return {Outcome::Overflow, {}};
            return combine(*fifteen);
        };
        const Exact x = exactOf(a);
        const auto sum = [&](const Exact& y, int sign) {
            const int scale = std::max(x.scale, y.scale);
            return expectedOf(roundByRule(signedCoefficient(x) * pow10(scale - x.scale) +
                                              sign * signedCoefficient(y) * pow10(scale - y.scale),
                                          pow10(scale)));
        };
        checkSame(actual([&] { return a + d; }), expected([&](const Exact& y) { return sum(y, 1); }), "+", a,
                  dText);
        checkSame(actual([&] { return a - d; }), expected([&](const Exact& y) { return sum(y, -1); }), "-", a,
                  dText);
        checkSame(actual([&] { return a * d; }), expected([&](const Exact& y) {
                      return expectedOf(
                          roundByRule(signedCoefficient(x) * signedCoefficient(y), pow10(x.scale + y.scale)));
                  }),
                  "*", a, dText);
        checkSame(
            actual([&] { return a / d; }), expected([&](const Exact& y) {
                if (y.coefficient == 0) return Result{Outcome::DivideByZero, {}};
                const cpp_int num = signedCoefficient(x) * pow10(y.scale);
                // (cx/10^sx) / (cy/10^sy) is rewritten as cx·10^sy over cy·10^sx, and the sign
                // again moves onto the numerator.
                const cpp_int den = signedCoefficient(y) * pow10(x.scale);
                return expectedOf(roundByRule(den < 0 ? cpp_int(-num) : num, den < 0 ? cpp_int(-den) : den));
            }),
            "/", a, dText);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> texts;
    std::size_t start = 0;
    // Splits the input at newlines into at most three texts; anything after a third newline is
    // ignored. An input with no newline gives a single text, which may be empty.
    while (texts.size() < 3) {
        const std::size_t end = input.find('\n', start);
        texts.push_back(
            input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }

    std::vector<DecimalValue> values;
    for (const std::string_view text : texts) {
        checkParse(text);
        checkParseDouble(text);
        // Only texts that parse join the arithmetic list. Every ordered pair is then checked,
        // including each value with itself.
        if (const std::optional<DecimalValue> value = DecimalValue::parse(text)) values.push_back(*value);
    }
    for (const DecimalValue& a : values)
        for (const DecimalValue& b : values) checkArithmetic(a, b);

    // The first eight bytes are read as a double whatever the texts hold, which is how NaN,
    // infinities and subnormals are reached.
    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkDouble(raw, values);
    }
    // A third text that reads as a double is also checked against every parsed value.
    if (texts.size() == 3)
        if (const std::optional<double> typed = corecalc::parseDouble(texts[2])) checkDouble(*typed, values);
    return 0;
}
