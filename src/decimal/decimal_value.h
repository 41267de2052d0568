#pragma once
// Exact scaled decimal used for every figure a calculator window computes.
//
// A value is sign × coefficient / 10^scale with an unsigned 96-bit coefficient
// and a scale of 0..28 (the layout of the OLE Automation DECIMAL). Every +, -, ×
// and ÷ yields the exact result rounded to the representable value with the
// largest scale that still fits, ties to even, so results carry 28 or 29
// significant digits: 2/3 = 0.6666666666666666666666666667.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corecalc {

// Thrown by arithmetic that has no representable result.
class DecimalError : public std::runtime_error {
public:
    enum class Kind { Overflow, DivideByZero, NotANumber };
    DecimalError(Kind kind, std::uint16_t divisorOrigin = 0);
    Kind kind() const noexcept { return kind_; }
    // For DivideByZero: the origin tag of the zero divisor (0 = computed value).
    std::uint16_t divisorOrigin() const noexcept { return divisorOrigin_; }

private:
    Kind kind_;
    std::uint16_t divisorOrigin_;
};

class DecimalValue {
public:
    static constexpr int kMaxScale = 28;

    constexpr DecimalValue() = default;
    // Whole numbers are exact: DecimalValue(42).
    constexpr DecimalValue(std::int64_t whole)  // NOLINT(google-explicit-constructor)
        : lo_(whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole)),
          negative_(whole < 0) {}

    // Builds sign × (hi·2^64 + lo) / 10^scale; throws std::invalid_argument for
    // a scale outside 0..28 or hi ≥ 2^32.
    static DecimalValue fromParts(bool negative, std::uint32_t hi, std::uint64_t lo, int scale);

    // Text as a user types it: surrounding blanks (space, tab) ignored, optional
    // sign, digits with an optional point and fraction (at least one digit in
    // all), optional exponent e/E with optional sign and digits. More digits than
    // fit are rounded like arithmetic results. nullopt when the text is not such a
    // number or its value is beyond the range (|v| ≥ 2^96).
    static std::optional<DecimalValue> parse(std::string_view text);

    // A double rounded to 15 significant digits first; nullopt when it is not
    // finite or beyond the range.
    static std::optional<DecimalValue> fromDouble(double value);

    // Decimal literal used as a formula constant: DecimalValue::literal("3.14159").
    // Throws std::invalid_argument when the text is not a number.
    static DecimalValue literal(std::string_view text);

    double toDouble() const;

    // Plain decimal text: "-" for negatives, integer digits (none when zero), and
    // a point with the fraction without trailing zeros; 0 is "0", 0.25 is ".25".
    std::string plainText() const;
    // Plain text with "0" in front of values strictly between 0 and 1.
    std::string resultText() const;

    bool isZero() const noexcept { return lo_ == 0 && hi_ == 0; }
    bool isNegative() const noexcept { return negative_ && !isZero(); }
    int scale() const noexcept { return scale_; }
    std::uint32_t coefficientHigh() const noexcept { return hi_; }
    std::uint64_t coefficientLow() const noexcept { return lo_; }

    // Tag naming where the value came from (a field, say), so that an error can
    // point at it; 0 when unknown. Not part of the value: arithmetic results are
    // untagged and comparisons ignore it.
    std::uint16_t origin() const noexcept { return origin_; }
    DecimalValue withOrigin(std::uint16_t origin) const noexcept {
        DecimalValue copy = *this;
        copy.origin_ = origin;
        return copy;
    }

    friend DecimalValue operator+(const DecimalValue& a, const DecimalValue& b);
    friend DecimalValue operator-(const DecimalValue& a, const DecimalValue& b);
    friend DecimalValue operator*(const DecimalValue& a, const DecimalValue& b);
    friend DecimalValue operator/(const DecimalValue& a, const DecimalValue& b);
    DecimalValue operator-() const noexcept {
        DecimalValue copy = *this;
        copy.negative_ = !negative_;
        copy.origin_ = 0;
        return copy;
    }

    // Numeric comparison: 1.50 == 1.5, -0 == 0.
    friend int compare(const DecimalValue& a, const DecimalValue& b) noexcept;
    friend bool operator==(const DecimalValue& a, const DecimalValue& b) noexcept {
        return compare(a, b) == 0;
    }
    friend bool operator!=(const DecimalValue& a, const DecimalValue& b) noexcept {
        return compare(a, b) != 0;
    }
    friend bool operator<(const DecimalValue& a, const DecimalValue& b) noexcept { return compare(a, b) < 0; }
    friend bool operator>(const DecimalValue& a, const DecimalValue& b) noexcept { return compare(a, b) > 0; }

private:
    std::uint64_t lo_ = 0;
    std::uint32_t hi_ = 0;
    std::uint8_t scale_ = 0;
    bool negative_ = false;
    std::uint16_t origin_ = 0;
};

// Mixed arithmetic: the double is first rounded to 15 significant digits.
DecimalValue operator+(const DecimalValue& a, double b);
DecimalValue operator+(double a, const DecimalValue& b);
DecimalValue operator-(const DecimalValue& a, double b);
DecimalValue operator-(double a, const DecimalValue& b);
DecimalValue operator*(const DecimalValue& a, double b);
DecimalValue operator*(double a, const DecimalValue& b);
DecimalValue operator/(const DecimalValue& a, double b);
DecimalValue operator/(double a, const DecimalValue& b);

// Whole-number constants in formulas ("/ 2", "10000 *") are exact; these
// overloads keep an int literal from matching the double overloads above.
inline DecimalValue operator+(const DecimalValue& a, int b) {
    return a + DecimalValue(b);
}
inline DecimalValue operator+(int a, const DecimalValue& b) {
    return DecimalValue(a) + b;
}
inline DecimalValue operator-(const DecimalValue& a, int b) {
    return a - DecimalValue(b);
}
inline DecimalValue operator-(int a, const DecimalValue& b) {
    return DecimalValue(a) - b;
}
inline DecimalValue operator*(const DecimalValue& a, int b) {
    return a * DecimalValue(b);
}
inline DecimalValue operator*(int a, const DecimalValue& b) {
    return DecimalValue(a) * b;
}
inline DecimalValue operator/(const DecimalValue& a, int b) {
    return a / DecimalValue(b);
}
inline DecimalValue operator/(int a, const DecimalValue& b) {
    return DecimalValue(a) / b;
}

// Plain text of a double with at most 15 significant digits, never an exponent:
// 0.000012 is ".000012", 4.24264068711929 stays so. Empty for NaN or infinity.
std::string plainText(double value);
// The same with "0" in front of values strictly between 0 and 1.
std::string resultText(double value);

// Parses a double with the same grammar as DecimalValue::parse; nullopt when the
// text is not a number or its magnitude overflows a double.
std::optional<double> parseDouble(std::string_view text);

}  // namespace corecalc
