/*
 * Every value is a sign, a non-negative coefficient and a scale (value = ±coef / 10^scale), and
 * every way of making one ends in fromRational, so a sum, product or quotient is computed exactly
 * and rounded only once. parse turns field text into an exact fraction before handing it on,
 * fromDouble prints a double and parses that text, and plainText and resultText turn the triple
 * back into text. A result that rounds to zero is never negative, so sign() and plainText need no
 * special case for -0.
 */
#pragma once
// An independent model of the decimal rules for tests: exact big-integer
// arithmetic (Boost cpp_int), then rounding to the representable value with the
// largest scale that fits (coefficient < 2^96, scale <= 28), ties to even.
// Deliberately plain and slow; shares no code with DecimalValue.

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace corecalc::testing {

using boost::multiprecision::cpp_int;

class RefDecimal {
public:
    RefDecimal() = default;
    // Implicit, so a long long converts wherever a RefDecimal is expected; 5 becomes coefficient
    // 5·10^28 at scale 28, the largest scale whose coefficient stays under 2^96 (about 7.9·10^28),
    // while 10 needs scale 27.
    RefDecimal(long long whole) : RefDecimal(fromRational(cpp_int(whole), 1)) {}  // NOLINT

    // Exact num/den rounded by the rule; throws std::overflow_error beyond range.
    static RefDecimal fromRational(cpp_int num, cpp_int den) {
        if (den == 0) throw std::domain_error("division by zero");
        // With the denominator made positive, the remainder below is never negative and the
        // halfway test compares like with like.
        if (den < 0) num = -num, den = -den;
        const bool negative = num < 0;
        const cpp_int magnitude = negative ? cpp_int(-num) : num;
        static const cpp_int limit = cpp_int(1) << 96;
        // The first scale that fits is the largest, so precision is kept as far as the 2^96 bound
        // allows: 2/3 at scale 28 gives 6…6 (28 sixes) with remainder 2, and 2·2 > 3 rounds the
        // last digit up to 7.
        for (int scale = 28; scale >= 0; --scale) {
            const cpp_int scaled = magnitude * pow10(scale);
            cpp_int q = scaled / den;
            const cpp_int r = scaled % den;
            // Ties go to the even quotient: 15/10^29 at scale 28 gives q 1, r 5·10^28, exactly
            // half, and odd q becomes 2; 5/10^29 gives even q 0 and stays zero.
            if (2 * r > den || (2 * r == den && (q & 1) != 0)) ++q;
            // The sign is dropped when the rounded coefficient is zero.
            if (q < limit) return RefDecimal(negative && q != 0, q, scale);
        }
        // Reached only when even scale 0 leaves a coefficient of 2^96 or more.
        throw std::overflow_error("beyond the decimal range");
    }

    // The field-text grammar: blanks, sign, digits, point, exponent.
    static std::optional<RefDecimal> parse(const std::string& text) {
        std::size_t i = 0;
        // Only space and tab count as blanks; both lambdas answer false past the end, so the scans
        // below never read out of bounds.
        auto blank = [&](std::size_t k) { return k < text.size() && (text[k] == ' ' || text[k] == '\t'); };
        auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
        while (blank(i)) ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        cpp_int digits = 0;
        long long exponent = 0;
        bool any = false;
        // Integer and fraction digits go into one integer, each fraction digit lowering the
        // exponent: "12.50" gives digits 1250, exponent -2.
        for (; digit(i); ++i, any = true) digits = digits * 10 + (text[i] - '0');
        if (i < text.size() && text[i] == '.')
            for (++i; digit(i); ++i, any = true, --exponent) digits = digits * 10 + (text[i] - '0');
        // At least one digit is needed on either side of the point: ".5" and "5." pass, "." and
        // "-" do not.
        if (!any) return std::nullopt;
        if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            ++i;
            bool negativeExponent = false;
            if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
            if (!digit(i)) return std::nullopt;
            long long e = 0;
            // The clamp keeps the exponent from overflowing long long; any clamped value is far
            // past both bounds checked below.
            for (; digit(i); ++i) e = std::min(e * 10 + (text[i] - '0'), 100000LL);
            exponent += negativeExponent ? -e : e;
        }
        while (blank(i)) ++i;
        // Any character left after trailing blanks rejects the whole text.
        if (i != text.size()) return std::nullopt;
        if (negative) digits = -digits;
        try {
            // Zero is answered before the exponent checks, so "0e99999" and "-0" both give an
            // unsigned zero.
            if (digits == 0) return RefDecimal();
            // A nonzero value with exponent above 60 is at least 10^61, past the 2^96 bound, so it
            // is refused without building the power.
            if (exponent > 60) return std::nullopt;
            if (exponent < -200) return RefDecimal();  // far below the smallest step
            return exponent >= 0 ? fromRational(digits * pow10(static_cast<int>(exponent)), 1)
                                 : fromRational(digits, pow10(static_cast<int>(-exponent)));
        } catch (const std::overflow_error&) {
            // Out of range is reported like unparseable text; the denominator here is at least 1,
            // so domain_error cannot occur.
            return std::nullopt;
        }
    }

    // A double rounded to 15 significant digits.
    static RefDecimal fromDouble(double value) {
        char buffer[64];
        // "%.14e" prints one digit before the point and fourteen after, so 0.1 becomes
        // "1.00000000000000e-01" and parses to exactly 0.1.
        std::snprintf(buffer, sizeof buffer, "%.14e", value);
        return *parse(buffer);
    }

    friend RefDecimal operator+(const RefDecimal& a, const RefDecimal& b) {
        // Both coefficients are brought to the larger scale so the sum is exact: 1250 at scale 3
        // plus 5 at scale 1 is 1250 + 500 over 10^3.
        const int scale = std::max(a.scale_, b.scale_);
        return fromRational(
            a.signedCoef() * pow10(scale - a.scale_) + b.signedCoef() * pow10(scale - b.scale_),
            pow10(scale));
    }
    friend RefDecimal operator-(const RefDecimal& a, const RefDecimal& b) { return a + b.negated(); }
    friend RefDecimal operator*(const RefDecimal& a, const RefDecimal& b) {
        return fromRational(a.signedCoef() * b.signedCoef(), pow10(a.scale_ + b.scale_));
    }
    friend RefDecimal operator/(const RefDecimal& a, const RefDecimal& b) {
        // a/b = (ca/10^sa)/(cb/10^sb) = ca·10^sb / (cb·10^sa); a zero divisor reaches fromRational
        // as a zero denominator and throws domain_error.
        return fromRational(a.signedCoef() * pow10(b.scale_), b.signedCoef() * pow10(a.scale_));
    }

    bool isZero() const { return coef_ == 0; }
    int sign() const { return coef_ == 0 ? 0 : (negative_ ? -1 : 1); }

    // "-" for negatives, integer digits (none when zero), fraction without
    // trailing zeros; 0 is "0".
    std::string plainText() const {
        if (coef_ == 0) return "0";
        std::string digits = coef_.str();
        // Padding leaves at least one whole digit: coefficient 5 at scale 3 becomes "0005", split
        // into "0" and "005".
        if (static_cast<int>(digits.size()) <= scale_) digits.insert(0, scale_ - digits.size() + 1, '0');
        std::string whole = digits.substr(0, digits.size() - scale_);
        std::string fraction = digits.substr(digits.size() - scale_);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        // The lone "0" is dropped, so 0.005 prints ".005".
        if (whole == "0") whole.clear();
        std::string text = (negative_ ? "-" : "") + whole;
        if (!fraction.empty()) text += "." + fraction;
        return text;
    }
    // Plain text with a "0" before values strictly between 0 and 1.
    std::string resultText() const {
        const std::string plain = plainText();
        // A negative fraction stays "-.5", since its text starts with '-'.
        return (!negative_ && plain[0] == '.') ? "0" + plain : plain;
    }

private:
    RefDecimal(bool negative, cpp_int coef, int scale)
        : coef_(std::move(coef)), scale_(scale), negative_(negative) {}
    static cpp_int pow10(int n) {
        cpp_int p = 1;
        for (int i = 0; i < n; ++i) p *= 10;
        return p;
    }
    cpp_int signedCoef() const { return negative_ ? cpp_int(-coef_) : coef_; }
    // Negating zero keeps it unsigned.
    RefDecimal negated() const { return RefDecimal(!negative_ && coef_ != 0, coef_, scale_); }

    // Always a magnitude; the sign lives only in negative_.
    cpp_int coef_ = 0;
    int scale_ = 0;
    bool negative_ = false;
};

// The first n characters of a text (n = 0: all), as a field keeps it.
inline std::string cut(const std::string& text, int n) {
    // n counts std::string chars, that is bytes, not characters.
    return (n > 0 && static_cast<int>(text.size()) > n) ? text.substr(0, n) : text;
}

}  // namespace corecalc::testing
