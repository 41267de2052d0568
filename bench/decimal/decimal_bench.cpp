// DecimalValue against GCC's std::decimal::decimal128 (software BID in libgcc)
// on the same operands: add, mul, div, parse and format.
//
// Two operand sets, each 256 pseudo-random pairs drawn with a fixed seed:
//   mixed: values typed into the core windows ("23.5619", "0.97", "1000", ...)
//          with a few long 28/29-digit results of earlier divisions among them;
//   long:  only the long ones, so every multiplication and division has to
//          round and the wide-integer paths are measured.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <decimal/decimal>
#include <string>
#include <string_view>
#include <vector>

#include "decimal/decimal_value.h"

namespace {

using corecalc::DecimalValue;
using std::decimal::decimal128;
using u128 = unsigned __int128;

const std::vector<std::string> kFieldTexts = {
    "23.5619", "0.97",  "7.65", "1000", "3.14159", "220",   "4.44",   "50",
    "1.36218", "0.935", "600",  "30",   "100",     "7.275", "1.3113", "25",
    "0.93",    "10000", "42",   "12.5", "0.23",    "1.72",  "380",    "2.5",
};

const std::vector<std::string> kLongTexts = {
    "1.7298404395178588712345678901", "0.6666666666666666666666666667", "25.668449197860962566844919786",
    "3.3333333333333333333333333333", "641.71122994652406417112299465", "0.0152415787532388367504953515",
    "79.228162514264337593543950335", "1.0814734313837437500000000001",
};

enum class OperandSet { Mixed, Long };

// --- decimal128 text conversion -------------------------------------------
// <decimal/decimal> has no text input or output, so these are the cheapest
// conversions one can write around it.

// Parse: sign, digits and point are scanned into an integer coefficient and
// exponent with plain integer code, then the value is built with
// make_decimal128 (two calls and an exact addition above 18 digits). This is a
// lower bound for any decimal128 parser; it accepts only the plain forms used here.
decimal128 parseDecimal128(std::string_view text) {
    bool negative = false;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
    u128 coefficient = 0;
    int exponent = 0;
    bool afterPoint = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        coefficient = coefficient * 10 + static_cast<unsigned>(c - '0');
        if (afterPoint) --exponent;
    }
    constexpr long long kSplit = 1'000'000'000'000'000;  // 10^15
    decimal128 value;
    if (coefficient < static_cast<u128>(kSplit) * 1000) {
        value = std::decimal::make_decimal128(static_cast<long long>(coefficient), exponent);
    } else {
        value = std::decimal::make_decimal128(static_cast<long long>(coefficient / kSplit), exponent + 15) +
                std::decimal::make_decimal128(static_cast<long long>(coefficient % kSplit), exponent);
    }
    return negative ? -value : value;
}

// Format through the public API: the integer part by decimal_to_long_long,
// then the fraction one digit at a time (×10, take the whole part, subtract),
// exact because every step stays within 34 digits. Same plain form as
// DecimalValue::plainText. This is what std::decimal offers; it costs up to
// three BID operations per fraction digit.
std::string formatDecimal128(decimal128 value) {
    std::string text;
    if (value < decimal128(0)) {
        text += '-';
        value = -value;
    }
    const long long whole = std::decimal::decimal_to_long_long(value);  // the values here stay below 2^63
    decimal128 fraction = value - decimal128(whole);
    if (whole != 0) text += std::to_string(whole);
    if (fraction != decimal128(0)) {
        text += '.';
        while (fraction != decimal128(0)) {  // each step moves one fraction digit out
            fraction *= decimal128(10);
            const long long digit = std::decimal::decimal_to_long_long(fraction);
            text += static_cast<char>('0' + digit);
            fraction -= decimal128(digit);
        }
    }
    if (text.empty() || text == "-") return "0";
    return text;
}

// Format by decoding GCC's BID128 bits (x86-64 layout) directly: coefficient
// and exponent out of the word, then integer-to-text. No decimal128 operation
// at all, so this is a lower bound for any decimal128 formatter.
std::string formatDecimal128Bits(decimal128 value) {
    std::array<std::uint64_t, 2> words{};
    static_assert(sizeof(value) == sizeof(words));
    std::memcpy(words.data(), &value, sizeof(words));
    const bool negative = (words[1] >> 63) != 0;
    if (((words[1] >> 61) & 3) == 3) return "?";  // infinities, NaNs, non-canonical: not met here
    const int exponent = static_cast<int>((words[1] >> 49) & 0x3FFF) - 6176;
    u128 coefficient = (static_cast<u128>(words[1] & ((std::uint64_t{1} << 49) - 1)) << 64) | words[0];
    std::array<char, 40> reversed{};
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + static_cast<int>(coefficient % 10));
        coefficient /= 10;
    } while (coefficient != 0);
    std::string digits(reversed.rend() - count, reversed.rend());
    int scale = -exponent;
    while (scale > 0 && digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    if (digits == "0") return "0";
    std::string text = negative ? "-" : "";
    if (scale <= 0) return text + digits + std::string(static_cast<std::size_t>(-scale), '0');
    if (static_cast<int>(digits.size()) > scale) {
        const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(scale);
        return text + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    return text + "." + std::string(static_cast<std::size_t>(scale) - digits.size(), '0') + digits;
}

// --- Operands -------------------------------------------------------------

constexpr std::size_t kPairs = 256;  // a power of two: the loop index wraps with a mask

struct Operands {
    std::vector<std::string> aText;
    std::vector<DecimalValue> a, b;
    std::vector<decimal128> a128, b128;
    std::vector<DecimalValue> formatValues;  // operands and quotients
    std::vector<decimal128> formatValues128;
};

Operands makeOperands(OperandSet set) {
    std::vector<std::string> pool = kLongTexts;
    if (set == OperandSet::Mixed) {
        pool = kFieldTexts;
        pool.insert(pool.end(), kLongTexts.begin(), kLongTexts.begin() + 4);
    }
    Operands operands;
    std::uint32_t state = 12345;  // fixed LCG: the same pairs on every run
    const auto next = [&]() {
        state = state * 1664525u + 1013904223u;
        return pool[(state >> 8) % pool.size()];
    };
    for (std::size_t i = 0; i < kPairs; ++i) {
        const std::string a = next();
        const std::string b = next();
        operands.aText.push_back(a);
        operands.a.push_back(DecimalValue::literal(a));
        operands.b.push_back(DecimalValue::literal(b));
        operands.a128.push_back(parseDecimal128(a));
        operands.b128.push_back(parseDecimal128(b));
        // Windows write operands back and quotients; format half of each.
        if (i % 2 == 0) {
            operands.formatValues.push_back(operands.a.back());
            operands.formatValues128.push_back(operands.a128.back());
        } else {
            operands.formatValues.push_back(operands.a.back() / operands.b.back());
            operands.formatValues128.push_back(operands.a128.back() / operands.b128.back());
        }
    }
    return operands;
}

const Operands& operands(OperandSet set) {
    static const Operands mixed = makeOperands(OperandSet::Mixed);
    static const Operands longOnes = makeOperands(OperandSet::Long);
    return set == OperandSet::Mixed ? mixed : longOnes;
}

// --- Benchmarks -----------------------------------------------------------

template <typename Operation>
void runPairs(benchmark::State& state, Operation operation) {
    std::size_t i = 0;
    for (auto _ : state) {
        auto result = operation(i);
        benchmark::DoNotOptimize(result);
        i = (i + 1) & (kPairs - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Add_DecimalValue(benchmark::State& state, OperandSet set) {
    const Operands& o = operands(set);
    runPairs(state, [&](std::size_t i) { return o.a[i] + o.b[i]; });
}
void BM_Add_decimal128(benchmark::State& state, OperandSet set) {
    const Operands& o = operands(set);
    runPairs(state, [&](std::size_t i) { return o.a128[i] + o.b128[i]; });
}
void BM_Mul_DecimalValue(benchmark::State& state, OperandSet set) {
    const Operands& o = operands(set);
    runPairs(state, [&](std::size_t i) { return o.a[i] * o.b[i]; });
}
void BM_Mul_decimal128(benchmark::State& state, OperandSet set) {
    const Operands& o = operands(set);
    runPairs(state, [&](std::size_t i) { return o.a128[i] * o.b128[i]; });
}
void BM_Div_DecimalValue(benchmark::State& state, OperandSet set) {
    const Operands& o = operands(set);
    runPairs(state, [&](std::size_t i) { return o.a[i] / o.b[i]; });
}
void BM_Div_decimal128(benchmark::State& state, OperandSet set) {
    const Operands& o = operands(set);
    runPairs(state, [&](std::size_t i) { return o.a128[i] / o.b128[i]; });
}
void BM_Parse_DecimalValue(benchmark::State& state, OperandSet set) {
    const Operands& o = operands(set);
    runPairs(state, [&](std::size_t i) { return DecimalValue::parse(o.aText[i]); });
}
void BM_Parse_decimal128(benchmark::State& state, OperandSet set) {
    const Operands& o = operands(set);
    runPairs(state, [&](std::size_t i) { return parseDecimal128(o.aText[i]); });
}
void BM_Format_DecimalValue(benchmark::State& state, OperandSet set) {
    const Operands& o = operands(set);
    runPairs(state, [&](std::size_t i) { return o.formatValues[i].plainText(); });
}
void BM_Format_decimal128(benchmark::State& state, OperandSet set) {
    const Operands& o = operands(set);
    runPairs(state, [&](std::size_t i) { return formatDecimal128(o.formatValues128[i]); });
}
void BM_Format_decimal128_bits(benchmark::State& state, OperandSet set) {
    const Operands& o = operands(set);
    runPairs(state, [&](std::size_t i) { return formatDecimal128Bits(o.formatValues128[i]); });
}

#define DECIMAL_PAIR(name)                                                 \
    BENCHMARK_CAPTURE(BM_##name##_DecimalValue, mixed, OperandSet::Mixed); \
    BENCHMARK_CAPTURE(BM_##name##_decimal128, mixed, OperandSet::Mixed);   \
    BENCHMARK_CAPTURE(BM_##name##_DecimalValue, long, OperandSet::Long);   \
    BENCHMARK_CAPTURE(BM_##name##_decimal128, long, OperandSet::Long)

DECIMAL_PAIR(Add);
DECIMAL_PAIR(Mul);
DECIMAL_PAIR(Div);
DECIMAL_PAIR(Parse);
DECIMAL_PAIR(Format);
BENCHMARK_CAPTURE(BM_Format_decimal128_bits, mixed, OperandSet::Mixed);
BENCHMARK_CAPTURE(BM_Format_decimal128_bits, long, OperandSet::Long);

}  // namespace

BENCHMARK_MAIN();
