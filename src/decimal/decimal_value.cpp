#include "decimal/decimal_value.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <system_error>

namespace corecalc {
namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr int kMaxScale = DecimalValue::kMaxScale;
constexpr u128 kCoefficientLimit = u128{1} << 96;

constexpr std::array<u64, 20> kPow10 = [] {
    std::array<u64, 20> table{};
    u64 power = 1;
    for (u64& entry : table) {
        entry = power;
        power *= 10;  // wraps after 10^19 is stored; that value is never used
    }
    return table;
}();

constexpr std::array<u128, 39> kPow10Wide = [] {
    std::array<u128, 39> table{};
    u128 power = 1;
    for (u128& entry : table) {
        entry = power;
        power *= 10;
    }
    return table;
}();

// Bit length of each power of ten, to tell whether c · 10^k fits 128 bits.
constexpr std::array<int, 39> kPow10Bits = [] {
    std::array<int, 39> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        int bits = 0;
        for (u128 power = kPow10Wide[i]; power != 0; power >>= 1) ++bits;
        table[i] = bits;
    }
    return table;
}();

int bitLength(u128 value) {
    const auto high = static_cast<u64>(value >> 64);
    if (high != 0) return 128 - __builtin_clzll(high);
    const auto low = static_cast<u64>(value);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// floor(x · log10 2) for 0 <= x <= 10000, in integers so that no rounding of a
// double can move a digit count.
int floorLog10Of2(int x) {
    return static_cast<int>((static_cast<std::int64_t>(x) * 646456993) >> 31);
}

// Number of decimal digits of `value` (0 for 0): the least d with value < 10^d.
int decimalDigits(u128 value) {
    if (value == 0) return 0;
    // A b-bit number has floor((b-1)·log10 2) + 1 digits or one more.
    const int digits = floorLog10Of2(bitLength(value) - 1) + 1;
    return digits < 39 && value >= kPow10Wide[digits] ? digits + 1 : digits;
}

// (high·2^64 + low) / divisor with high < divisor; the remainder goes to `remainder`.
inline u64 divide128By64(u64 high, u64 low, u64 divisor, u64& remainder) {
#if defined(__x86_64__)
    u64 quotient;
    u64 rest;
    __asm__("divq %4" : "=a"(quotient), "=d"(rest) : "a"(low), "d"(high), "rm"(divisor) : "cc");
    remainder = rest;
    return quotient;
#else
    const u128 numerator = (static_cast<u128>(high) << 64) | low;
    remainder = static_cast<u64>(numerator % divisor);
    return static_cast<u64>(numerator / divisor);
#endif
}

// Division by 10^k (k = 1..19) through a precomputed reciprocal, two
// multiplications instead of a hardware divide (Möller and Granlund, "Improved
// division by invariant integers", 2011). Rounding and formatting divide by
// powers of ten all the time.
struct Pow10Reciprocal {
    u64 divisor;  // 10^k shifted left until its top bit is set
    u64 inverse;  // floor((2^128 - 1) / divisor) - 2^64
    int shift;
};

constexpr std::array<Pow10Reciprocal, 20> kPow10Reciprocals = [] {
    std::array<Pow10Reciprocal, 20> table{};
    for (std::size_t k = 1; k < table.size(); ++k) {
        const int shift = __builtin_clzll(kPow10[k]);
        const u64 divisor = kPow10[k] << shift;
        const u128 inverse = ~u128{0} / divisor - (u128{1} << 64);
        table[k] = {divisor, static_cast<u64>(inverse), shift};
    }
    return table;
}();

// (high·2^64 + low) / 10^k for high < 10^k and 1 <= k <= 19; the remainder
// goes to `remainder`.
inline u64 dividePow10(u64 high, u64 low, int k, u64& remainder) {
    const Pow10Reciprocal& reciprocal = kPow10Reciprocals[k];
    const int shift = reciprocal.shift;
    const u64 d = reciprocal.divisor;
    const u64 u1 = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
    const u64 u0 = low << shift;
    const u128 estimate = static_cast<u128>(reciprocal.inverse) * u1 + ((static_cast<u128>(u1) << 64) | u0);
    u64 quotient = static_cast<u64>(estimate >> 64) + 1;
    u64 rest = u0 - quotient * d;
    if (rest > static_cast<u64>(estimate)) {
        --quotient;
        rest += d;
    }
    if (rest >= d) {
        ++quotient;
        rest -= d;
    }
    remainder = rest >> shift;
    return quotient;
}

// Unsigned integer of up to 320 bits on the stack, so that no arithmetic ever
// allocates. The widest values met are products of two coefficients (192 bits),
// aligned sums (190 bits) and dividends scaled by a power of ten, which stay
// below 2^194 because the quotient is kept below 2^98.
class Wide {
public:
    static constexpr int kCapacity = 5;

    Wide() = default;
    explicit Wide(u128 value) {
        limbs_[0] = static_cast<u64>(value);
        limbs_[1] = static_cast<u64>(value >> 64);
        size_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
    }

    // a · b for coefficients below 2^96.
    static Wide product(u128 a, u128 b) {
        const auto a0 = static_cast<u64>(a);
        const auto a1 = static_cast<u64>(a >> 64);
        const auto b0 = static_cast<u64>(b);
        const auto b1 = static_cast<u64>(b >> 64);
        const u128 low = static_cast<u128>(a0) * b0;
        const u128 cross1 = static_cast<u128>(a0) * b1;
        const u128 cross2 = static_cast<u128>(a1) * b0;
        const u128 middle = (low >> 64) + static_cast<u64>(cross1) + static_cast<u64>(cross2);
        const u128 high = (middle >> 64) + (cross1 >> 64) + (cross2 >> 64) + static_cast<u128>(a1) * b1;
        Wide result;
        result.limbs_[0] = static_cast<u64>(low);
        result.limbs_[1] = static_cast<u64>(middle);
        result.limbs_[2] = static_cast<u64>(high);
        result.limbs_[3] = static_cast<u64>(high >> 64);
        result.size_ = 4;
        result.trim();
        return result;
    }

    bool isZero() const { return size_ == 0; }
    bool isOdd() const { return (limbs_[0] & 1) != 0; }
    bool fitsCoefficient() const { return size_ < 2 || (size_ == 2 && (limbs_[1] >> 32) == 0); }
    u128 low128() const { return (static_cast<u128>(limbs_[1]) << 64) | limbs_[0]; }
    bool fitsU128() const { return size_ <= 2; }
    int size() const { return size_; }
    u64 limb(int index) const { return limbs_[index]; }  // zero above size()
    // value >> 96 for a value below 2^224.
    u128 shiftedRight96() const {
        assert(size_ <= 4);
        return (static_cast<u128>(limbs_[3]) << 96) | (static_cast<u128>(limbs_[2]) << 32) |
               (limbs_[1] >> 32);
    }

    void multiplySmall(u64 factor) {
        if (factor == 0) {
            *this = Wide();
            return;
        }
        u64 carry = 0;
        for (int i = 0; i < size_; ++i) {
            const u128 product = static_cast<u128>(limbs_[i]) * factor + carry;
            limbs_[i] = static_cast<u64>(product);
            carry = static_cast<u64>(product >> 64);
        }
        if (carry != 0) {
            assert(size_ < kCapacity);
            limbs_[size_++] = carry;
        }
    }

    void multiplyPow10(int exponent) {
        while (exponent > 0 && size_ != 0) {
            const int step = std::min(exponent, 19);
            multiplySmall(kPow10[step]);
            exponent -= step;
        }
    }

    void addSmall(u64 addend) {
        for (int i = 0; addend != 0; ++i) {
            if (i == size_) {
                assert(size_ < kCapacity);
                limbs_[size_++] = addend;
                return;
            }
            limbs_[i] += addend;
            addend = limbs_[i] < addend ? 1 : 0;
        }
    }

    // Divides by 10^k (1 <= k <= 19) in place and returns the remainder.
    u64 dividePow10InPlace(int k) {
        u64 remainder = 0;
        for (int i = size_ - 1; i >= 0; --i) limbs_[i] = dividePow10(remainder, limbs_[i], k, remainder);
        trim();
        return remainder;
    }

    // Divides in place and returns the remainder.
    u64 divideSmall(u64 divisor) {
        u64 remainder = 0;
        for (int i = size_ - 1; i >= 0; --i)
            limbs_[i] = divide128By64(remainder, limbs_[i], divisor, remainder);
        trim();
        return remainder;
    }

    void add(const Wide& other) {
        const int size = std::max(size_, other.size_);
        u64 carry = 0;
        for (int i = 0; i < size; ++i) {
            const u128 sum = static_cast<u128>(limbs_[i]) + other.limbs_[i] + carry;
            limbs_[i] = static_cast<u64>(sum);
            carry = static_cast<u64>(sum >> 64);
        }
        size_ = size;
        if (carry != 0) {
            assert(size_ < kCapacity);
            limbs_[size_++] = carry;
        }
    }

    // Requires *this >= other.
    void subtract(const Wide& other) {
        u64 borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const u64 subtrahend = other.limbs_[i];
            const u64 difference = limbs_[i] - subtrahend - borrow;
            borrow = (limbs_[i] < subtrahend || (limbs_[i] == subtrahend && borrow != 0)) ? 1 : 0;
            limbs_[i] = difference;
        }
        trim();
    }

    friend int compare(const Wide& a, const Wide& b) {
        if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    void trim() {
        while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
    }

    std::array<u64, kCapacity> limbs_{};
    int size_ = 0;
};

struct Rounded {
    u128 coefficient;
    int scale;
};

// Rounding to the representable value with the largest scale that fits: the
// exact value is value/10^scale, plus a fraction of a unit when `sticky`. The
// result drops `drop` digits, the least number with which the coefficient can
// stay below 2^96, or one more when rounding carries it up to 2^96 exactly;
// that retry rounds the exact value again, never the rounded one.

// For a value below 2^128: one or two 128-bit divisions.
std::optional<Rounded> roundToFit(u128 value, int scale, bool sticky) {
    int drop = std::max(scale - kMaxScale, sticky ? 1 : 0);
    drop = std::max(drop, decimalDigits(value >> 96));  // value < 2^96 · 10^drop
    for (; drop <= scale; ++drop) {
        if (drop == 0) return Rounded{value, scale};
        if (drop > 38) return Rounded{0, scale - drop};  // value < 2^128 < half of 10^39
        u128 quotient;
        u128 remainder;
        if (drop <= 19) {
            u64 rest = 0;
            const u64 quotientHigh = dividePow10(0, static_cast<u64>(value >> 64), drop, rest);
            const u64 quotientLow = dividePow10(rest, static_cast<u64>(value), drop, rest);
            quotient = (static_cast<u128>(quotientHigh) << 64) | quotientLow;
            remainder = rest;
        } else {
            quotient = value / kPow10Wide[drop];
            remainder = value - quotient * kPow10Wide[drop];
        }
        const u128 half = kPow10Wide[drop] / 2;
        if (remainder > half || (remainder == half && (sticky || (quotient & 1) != 0))) ++quotient;
        if (quotient < kCoefficientLimit) return Rounded{quotient, scale - drop};
    }
    return std::nullopt;
}

// Divides `value` by 10^digits, rounding half to even, in passes of at most 19
// digits: the lower passes only say whether anything non-zero was dropped, the
// last one is compared with half.
void roundOffDigits(Wide& value, int digits, bool sticky) {
    assert(digits >= 1);
    const int last = std::min(digits, 19);
    for (int rest = digits - last; rest > 0 && !value.isZero();) {
        const int step = std::min(rest, 19);
        sticky = value.dividePow10InPlace(step) != 0 || sticky;
        rest -= step;
    }
    const u64 remainder = value.dividePow10InPlace(last);
    const u64 half = kPow10[last] / 2;
    if (remainder > half || (remainder == half && (sticky || value.isOdd()))) value.addSmall(1);
}

// For a product of two long coefficients or a long aligned sum (below 2^224).
std::optional<Rounded> roundToFit(const Wide& value, int scale, bool sticky) {
    if (value.fitsU128()) return roundToFit(value.low128(), scale, sticky);
    // value < 2^96 · 10^drop; at least 10 digits go, since value >= 2^128.
    int drop = std::max({scale - kMaxScale, sticky ? 1 : 0, decimalDigits(value.shiftedRight96())});
    for (; drop <= scale; ++drop) {
        Wide rounded = value;
        roundOffDigits(rounded, drop, sticky);
        if (rounded.fitsCoefficient()) return Rounded{rounded.low128(), scale - drop};
    }
    return std::nullopt;
}

u128 coefficientOf(const DecimalValue& value) {
    return (static_cast<u128>(value.coefficientHigh()) << 64) | value.coefficientLow();
}

DecimalValue makeValue(bool negative, u128 coefficient, int scale) {
    return DecimalValue::fromParts(negative && coefficient != 0,
                                   static_cast<std::uint32_t>(coefficient >> 64),
                                   static_cast<u64>(coefficient), scale);
}

DecimalValue makeValue(bool negative, const std::optional<Rounded>& rounded) {
    if (!rounded) throw DecimalError(DecimalError::Kind::Overflow);
    return makeValue(negative, rounded->coefficient, rounded->scale);
}

// The exact aligned sum or difference of two coefficients that do not fit the
// 128-bit path, rounded.
[[gnu::noinline]] DecimalValue addWide(bool aNegative, u128 aCoefficient, int aShift, bool bNegative,
                                       u128 bCoefficient, int bShift, int scale) {
    Wide x(aCoefficient);
    x.multiplyPow10(aShift);
    Wide y(bCoefficient);
    y.multiplyPow10(bShift);
    bool negative = aNegative;
    if (aNegative == bNegative) {
        x.add(y);
    } else if (compare(x, y) >= 0) {
        x.subtract(y);
    } else {
        y.subtract(x);
        x = y;
        negative = bNegative;
    }
    return makeValue(negative, roundToFit(x, scale, false));
}

[[gnu::noinline]] DecimalValue roundedValue(bool negative, u128 value, int scale, bool sticky) {
    return makeValue(negative, roundToFit(value, scale, sticky));
}

// c · 10^shift when that stays below 2^127, so that adding a coefficient
// below 2^96 cannot overflow 128 bits; false otherwise.
inline bool alignCoefficient(u128& coefficient, int shift) {
    if (shift == 0) return true;
    if (shift <= 19 && (coefficient >> 64) == 0) {  // < 2^64 · 10^19 < 2^127
        coefficient = static_cast<u128>(static_cast<u64>(coefficient)) * kPow10[shift];
        return true;
    }
    if (bitLength(coefficient) + kPow10Bits[shift] > 127) return false;
    coefficient *= kPow10Wide[shift];
    return true;
}

// a + b when `subtractB` is false, a - b otherwise.
inline DecimalValue addSigned(const DecimalValue& a, const DecimalValue& b, bool subtractB) {
    const bool aNegative = a.isNegative();
    const bool bNegative = b.isNegative() != subtractB;
    const int scale = std::max(a.scale(), b.scale());
    const int aShift = scale - a.scale();
    const int bShift = scale - b.scale();
    u128 x = coefficientOf(a);
    u128 y = coefficientOf(b);
    if (!alignCoefficient(x, aShift) || !alignCoefficient(y, bShift))
        return addWide(aNegative, coefficientOf(a), aShift, bNegative, coefficientOf(b), bShift, scale);
    bool negative = aNegative;
    u128 magnitude;
    if (aNegative == bNegative) {
        magnitude = x + y;
    } else if (x >= y) {
        magnitude = x - y;
    } else {
        magnitude = y - x;
        negative = bNegative;
    }
    if (magnitude < kCoefficientLimit) return makeValue(negative, magnitude, scale);
    return roundedValue(negative, magnitude, scale, false);
}

// Finishes a quotient computed as Q + R/divisor at `scale`.
inline DecimalValue finishQuotient(bool negative, u128 quotient, u128 remainder, u128 divisor, int scale) {
    const u128 twiceRemainder = remainder << 1;  // remainder < divisor < 2^96
    const bool up = twiceRemainder > divisor || (twiceRemainder == divisor && (quotient & 1) != 0);
    const u128 rounded = quotient + (up ? 1 : 0);
    if (rounded < kCoefficientLimit) return makeValue(negative, rounded, scale);
    return roundedValue(negative, quotient, scale, remainder != 0);
}

struct QuotientRemainder {
    u128 quotient;
    u128 remainder;
};

// One step of long division by a normalised divisor v (top bit set): the
// digit floor((r·2^64 + next) / v) for r < v, which is below 2^64, and the new
// remainder in r. With a two-limb divisor the estimate test below compares the
// whole divisor, so the digit is exact once it passes (Knuth's algorithm D
// without the add-back step).
inline u64 divideStep(u128& r, u64 next, u128 v) {
    const auto rHigh = static_cast<u64>(r >> 64);
    const auto rLow = static_cast<u64>(r);
    const auto vHigh = static_cast<u64>(v >> 64);
    const auto vLow = static_cast<u64>(v);
    u64 digit;
    u128 rest;  // (rHigh·2^64 + rLow) - digit·vHigh
    if (rHigh < vHigh) {
        u64 restLow = 0;
        digit = divide128By64(rHigh, rLow, vHigh, restLow);
        rest = restLow;
    } else {  // rHigh == vHigh: the estimate would not fit 64 bits
        digit = ~u64{0};
        rest = static_cast<u128>(rLow) + vHigh;
    }
    while ((rest >> 64) == 0 && static_cast<u128>(digit) * vLow > ((rest << 64) | next)) {
        --digit;
        rest += vHigh;
    }
    r = ((static_cast<u128>(rLow) << 64) | next) - static_cast<u128>(digit) * v;  // exact below 2^128
    return digit;
}

// numerator / divisor for a divisor of 65 to 96 bits, when the quotient is
// known to be below 2^128.
QuotientRemainder divideByLong(const Wide& numerator, u128 divisor) {
    const int shift = __builtin_clzll(static_cast<u64>(divisor >> 64));  // 32..63
    const u128 v = divisor << shift;
    // The numerator shifted left by `shift`, limb by limb from the top.
    const auto shiftedLimb = [&](int index) {
        const u64 low = index > 0 ? numerator.limb(index - 1) >> (64 - shift) : 0;
        return (numerator.limb(index) << shift) | low;
    };
    const int top = numerator.size();  // the shifted numerator has limbs 0..top
    assert(top < Wide::kCapacity);
    u128 remainder = (static_cast<u128>(shiftedLimb(top)) << 64) | shiftedLimb(top - 1);  // < 2^127 <= v
    u128 quotient = 0;
    for (int i = top - 2; i >= 0; --i) quotient = (quotient << 64) | divideStep(remainder, shiftedLimb(i), v);
    return {quotient, remainder >> shift};
}

// a / b when the shifted dividend does not fit 128 bits.
[[gnu::noinline]] DecimalValue divideLongDividend(bool negative, u128 dividend, int exponent, u128 divisor,
                                                  int scale) {
    Wide numerator(dividend);
    numerator.multiplyPow10(exponent);
    if ((divisor >> 64) == 0) {
        const u64 remainder = numerator.divideSmall(static_cast<u64>(divisor));
        return finishQuotient(negative, numerator.low128(), remainder, divisor, scale);
    }
    const QuotientRemainder result = divideByLong(numerator, divisor);
    return finishQuotient(negative, result.quotient, result.remainder, divisor, scale);
}

// The text form of an unsigned coefficient, most significant digit first.
struct Digits {
    std::array<char, 40> text;
    int size;
};

Digits digitsOf(u128 coefficient) {
    Digits digits{};
    std::array<char, 40> reversed{};
    int count = 0;
    auto emit = [&](u64 part, bool padTo19) {
        int written = 0;
        while (part != 0) {
            reversed[count++] = static_cast<char>('0' + part % 10);
            part /= 10;
            ++written;
        }
        while (padTo19 && written < 19) {
            reversed[count++] = '0';
            ++written;
        }
    };
    if ((coefficient >> 64) == 0) {
        emit(static_cast<u64>(coefficient), false);
    } else {
        // coefficient < 2^96, so its high limb is below 10^19 and the quotient fits 64 bits.
        u64 low = 0;
        const u64 high =
            dividePow10(static_cast<u64>(coefficient >> 64), static_cast<u64>(coefficient), 19, low);
        emit(low, true);
        emit(high, false);
    }
    if (count == 0) reversed[count++] = '0';
    for (int i = 0; i < count; ++i) digits.text[i] = reversed[count - 1 - i];
    digits.size = count;
    return digits;
}

// Lays out significant digits `digits` (no leading zeros) whose last digit is
// worth 10^exponent10 in plain notation: "-", integer digits (none when the
// integer part is zero), and "." with the fraction without trailing zeros.
std::string layOut(bool negative, std::string_view digits, long exponent10) {
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent10;
    }
    if (digits.empty()) return "0";
    const long size = static_cast<long>(digits.size());
    const long integerDigits = std::max(0L, size + exponent10);  // written before the point
    const long leadingZeros = std::max(0L, -exponent10 - size);  // after the point, before the digits
    const long length = (negative ? 1 : 0) + (exponent10 >= 0 ? size + exponent10 : 1 + leadingZeros + size);
    std::string text(static_cast<std::size_t>(length), '0');
    auto out = text.begin();
    if (negative) *out++ = '-';
    if (exponent10 >= 0) {
        std::copy(digits.begin(), digits.end(), out);  // the trailing zeros are already there
        return text;
    }
    out = std::copy_n(digits.begin(), std::min(integerDigits, size), out);
    *out++ = '.';
    out += leadingZeros;
    std::copy(digits.begin() + std::min(integerDigits, size), digits.end(), out);
    return text;
}

std::string withLeadingZero(std::string text) {
    if (!text.empty() && text.front() == '.') text.insert(text.begin(), '0');
    return text;
}

// Number text taken apart: sign, the digits before and after the point, and
// the exponent (saturated far beyond any value that could matter).
struct ScannedNumber {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    std::int64_t exponent = 0;
};

constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;  // 1e15

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<ScannedNumber> scanNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);

    ScannedNumber number;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) number.negative = text[pos++] == '-';
    const auto digitRun = [&]() {
        const std::size_t start = pos;
        while (pos < text.size() && isDigit(text[pos])) ++pos;
        return text.substr(start, pos - start);
    };
    number.integerDigits = digitRun();
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        number.fractionDigits = digitRun();
    }
    if (number.integerDigits.empty() && number.fractionDigits.empty()) return std::nullopt;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool exponentNegative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            exponentNegative = text[pos++] == '-';
        const std::string_view exponentDigits = digitRun();
        if (exponentDigits.empty()) return std::nullopt;
        std::int64_t exponent = 0;
        for (const char c : exponentDigits) exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
        number.exponent = exponentNegative ? -exponent : exponent;
    }
    if (pos != text.size()) return std::nullopt;
    return number;
}

// Calls `visit(digit)` for every digit of the number, integer part first.
template <typename Visitor>
void forEachDigit(const ScannedNumber& number, Visitor&& visit) {
    for (const char c : number.integerDigits) visit(c);
    for (const char c : number.fractionDigits) visit(c);
}

// Significant digits kept while reading decimal text: a coefficient has at
// most 29, rounding needs the next one, and 38 still fit 128 bits. Digits
// further out only count as "something non-zero was there".
constexpr int kKeptDigits = 38;

std::optional<DecimalValue> toDecimal(const ScannedNumber& number) {
    u64 head = 0;   // the first up to 19 significant digits
    u128 kept = 0;  // all kept digits, once there are more than 19
    std::int64_t significant = 0;
    std::int64_t dropped = 0;
    bool sticky = false;
    forEachDigit(number, [&](char c) {
        const auto digit = static_cast<u64>(c - '0');
        if (significant == 0 && digit == 0) return;
        ++significant;
        if (significant <= 19) {
            head = head * 10 + digit;
        } else if (significant <= kKeptDigits) {
            if (significant == 20) kept = head;
            kept = kept * 10 + digit;
        } else {
            ++dropped;
            sticky = sticky || digit != 0;
        }
    });
    if (significant == 0) return DecimalValue();
    const u128 value = significant <= 19 ? u128{head} : kept;

    // The exact value is value · 10^-scale, plus a little when `sticky`.
    const std::int64_t scale =
        static_cast<std::int64_t>(number.fractionDigits.size()) - number.exponent - dropped;
    if (scale > kMaxScale + kKeptDigits + 1) return DecimalValue();  // below 10^-30: rounds to 0
    if (scale < 0) {
        // A whole number with zeros from the exponent: exact, or beyond the range.
        const auto zeros = static_cast<int>(-std::max<std::int64_t>(scale, -39));
        if (zeros > kMaxScale || bitLength(value) + kPow10Bits[zeros] > 128) return std::nullopt;
        const u128 whole = value * kPow10Wide[zeros];
        if (whole >= kCoefficientLimit) return std::nullopt;
        return makeValue(number.negative, whole, 0);
    }
    if (!sticky && scale <= kMaxScale && value < kCoefficientLimit)
        return makeValue(number.negative, value, static_cast<int>(scale));
    const std::optional<Rounded> rounded = roundToFit(value, static_cast<int>(scale), sticky);
    if (!rounded) return std::nullopt;
    return makeValue(number.negative, rounded->coefficient, rounded->scale);
}

// Significant digits handed to the binary conversion: a double is decided by
// its first 768 digits, and a trailing 1 stands for any non-zero digits cut off.
constexpr std::int64_t kDoubleDigits = 800;

std::optional<double> toDouble(const ScannedNumber& number) {
    std::array<char, kDoubleDigits + 32> buffer{};
    std::size_t length = 0;
    if (number.negative) buffer[length++] = '-';
    const std::size_t firstDigit = length;
    std::int64_t significant = 0;
    bool sticky = false;
    forEachDigit(number, [&](char c) {
        if (significant == 0 && c == '0') return;
        ++significant;
        if (significant <= kDoubleDigits)
            buffer[length++] = c;
        else
            sticky = sticky || c != '0';
    });
    if (significant == 0) return number.negative ? -0.0 : 0.0;

    // Decimal exponent of the leading significant digit.
    const std::int64_t leading =
        significant - 1 + number.exponent - static_cast<std::int64_t>(number.fractionDigits.size());
    if (leading > 400) return std::nullopt;
    if (leading < -400) return number.negative ? -0.0 : 0.0;
    if (sticky) buffer[length++] = '1';
    const std::int64_t lastExponent = leading - static_cast<std::int64_t>(length - firstDigit - 1);
    buffer[length++] = 'e';
    const auto written = std::to_chars(buffer.data() + length, buffer.data() + buffer.size(), lastExponent);
    length = static_cast<std::size_t>(written.ptr - buffer.data());

    double value = 0;
    const auto result = std::from_chars(buffer.data(), buffer.data() + length, value);
    if (result.ec == std::errc::result_out_of_range) {
        if (leading > 0) return std::nullopt;
        return number.negative ? -0.0 : 0.0;
    }
    if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A double rounded to 15 significant digits: sign, digits and the decimal
// exponent of the first digit, as "%.14e" gives them.
struct FifteenDigits {
    bool negative;
    std::array<char, 15> digits;
    int exponent;
};

FifteenDigits fifteenDigitsOf(double value) {
    std::array<char, 40> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, 14);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    FifteenDigits result{};
    std::size_t pos = 0;
    result.negative = text[pos] == '-';
    if (result.negative) ++pos;
    int count = 0;
    for (; pos < text.size() && text[pos] != 'e'; ++pos)
        if (isDigit(text[pos])) result.digits[count++] = text[pos];
    ++pos;  // 'e'
    const bool exponentNegative = text[pos] == '-';
    ++pos;  // sign
    int exponent = 0;
    for (; pos < text.size(); ++pos) exponent = exponent * 10 + (text[pos] - '0');
    result.exponent = exponentNegative ? -exponent : exponent;
    return result;
}

DecimalValue doubleOperand(double value) {
    if (std::isnan(value)) throw DecimalError(DecimalError::Kind::NotANumber);
    const std::optional<DecimalValue> converted = DecimalValue::fromDouble(value);
    if (!converted) throw DecimalError(DecimalError::Kind::Overflow);
    return *converted;
}

const char* messageFor(DecimalError::Kind kind) {
    switch (kind) {
        case DecimalError::Kind::Overflow:
            return "decimal result out of range";
        case DecimalError::Kind::DivideByZero:
            return "decimal division by zero";
        case DecimalError::Kind::NotANumber:
            return "not a number";
    }
    return "decimal error";
}

}  // namespace

DecimalError::DecimalError(Kind kind, std::uint16_t divisorOrigin)
    : std::runtime_error(messageFor(kind)), kind_(kind), divisorOrigin_(divisorOrigin) {}

DecimalValue DecimalValue::fromParts(bool negative, std::uint32_t hi, std::uint64_t lo, int scale) {
    if (scale < 0 || scale > kMaxScale) throw std::invalid_argument("decimal scale outside 0..28");
    DecimalValue value;
    value.lo_ = lo;
    value.hi_ = hi;
    value.scale_ = static_cast<std::uint8_t>(scale);
    value.negative_ = negative;
    return value;
}

std::optional<DecimalValue> DecimalValue::parse(std::string_view text) {
    const std::optional<ScannedNumber> number = scanNumber(text);
    if (!number) return std::nullopt;
    return toDecimal(*number);
}

std::optional<DecimalValue> DecimalValue::fromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    std::array<char, 40> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, 14);
    return parse(std::string_view(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data())));
}

DecimalValue DecimalValue::literal(std::string_view text) {
    const std::optional<DecimalValue> value = parse(text);
    if (!value) throw std::invalid_argument("not a decimal number: \"" + std::string(text) + "\"");
    return *value;
}

double DecimalValue::toDouble() const {
    // "digits e -scale" is exact decimal text; from_chars rounds it correctly
    // and, unlike strtod, ignores the locale's decimal point.
    const Digits digits = digitsOf(coefficientOf(*this));
    std::array<char, 48> buffer{};
    std::size_t length = 0;
    if (isNegative()) buffer[length++] = '-';
    for (int i = 0; i < digits.size; ++i) buffer[length++] = digits.text[i];
    buffer[length++] = 'e';
    const auto written = std::to_chars(buffer.data() + length, buffer.data() + buffer.size(), -int{scale_});
    double value = 0;
    std::from_chars(buffer.data(), written.ptr, value);
    return value;
}

std::string DecimalValue::plainText() const {
    const Digits digits = digitsOf(coefficientOf(*this));
    return layOut(isNegative(), std::string_view(digits.text.data(), static_cast<std::size_t>(digits.size)),
                  -long{scale_});
}

std::string DecimalValue::resultText() const {
    return withLeadingZero(plainText());
}

DecimalValue operator+(const DecimalValue& a, const DecimalValue& b) {
    return addSigned(a, b, false);
}

DecimalValue operator-(const DecimalValue& a, const DecimalValue& b) {
    return addSigned(a, b, true);
}

DecimalValue operator*(const DecimalValue& a, const DecimalValue& b) {
    const bool negative = a.isNegative() != b.isNegative();
    const u128 aCoefficient = coefficientOf(a);
    const u128 bCoefficient = coefficientOf(b);
    const int scale = a.scale() + b.scale();  // up to 56
    if (bitLength(aCoefficient) + bitLength(bCoefficient) > 128)
        return makeValue(negative, roundToFit(Wide::product(aCoefficient, bCoefficient), scale, false));
    const u128 product = aCoefficient * bCoefficient;
    if (scale <= kMaxScale && product < kCoefficientLimit) return makeValue(negative, product, scale);
    return roundedValue(negative, product, scale, false);
}

DecimalValue operator/(const DecimalValue& a, const DecimalValue& b) {
    if (b.isZero()) throw DecimalError(DecimalError::Kind::DivideByZero, b.origin());
    const bool negative = a.isNegative() != b.isNegative();
    if (a.isZero()) return DecimalValue();
    const u128 dividend = coefficientOf(a);
    const u128 divisor = coefficientOf(b);

    // value · 10^s = dividend · 10^(s + b.scale - a.scale) / divisor. The
    // quotient of bit lengths bounds the largest scale that can fit, so the
    // quotient computed at that scale stays below 2^98.
    const int dividendBits = bitLength(dividend);
    const int digitsAvailable = floorLog10Of2(97 - (dividendBits - bitLength(divisor)));
    int scale = digitsAvailable - (b.scale() - a.scale());
    if (scale < 0) throw DecimalError(DecimalError::Kind::Overflow);
    scale = std::min(scale, kMaxScale);
    const int exponent = scale + b.scale() - a.scale();  // 0 .. 57

    if (exponent > 38 || dividendBits + kPow10Bits[exponent] > 128)
        return divideLongDividend(negative, dividend, exponent, divisor, scale);
    const u128 numerator = dividend * kPow10Wide[exponent];
    if ((divisor >> 64) == 0) {
        // Two 128/64 divisions: the high limb first, then its remainder with the low limb.
        const auto smallDivisor = static_cast<u64>(divisor);
        const auto high = static_cast<u64>(numerator >> 64);
        u64 remainder = 0;
        const u64 quotientLow =
            divide128By64(high % smallDivisor, static_cast<u64>(numerator), smallDivisor, remainder);
        const u128 quotient = (static_cast<u128>(high / smallDivisor) << 64) | quotientLow;
        return finishQuotient(negative, quotient, remainder, divisor, scale);
    }
    const QuotientRemainder result = divideByLong(Wide(numerator), divisor);
    return finishQuotient(negative, result.quotient, result.remainder, divisor, scale);
}

int compare(const DecimalValue& a, const DecimalValue& b) noexcept {
    if (a.isZero() && b.isZero()) return 0;
    const bool aNegative = a.isNegative();
    if (aNegative != b.isNegative()) return aNegative ? -1 : 1;
    int magnitude = 0;
    if (a.scale() == b.scale()) {
        const u128 x = coefficientOf(a);
        const u128 y = coefficientOf(b);
        magnitude = x == y ? 0 : (x < y ? -1 : 1);
    } else {
        const int scale = std::max(a.scale(), b.scale());
        Wide x(coefficientOf(a));
        x.multiplyPow10(scale - a.scale());
        Wide y(coefficientOf(b));
        y.multiplyPow10(scale - b.scale());
        magnitude = compare(x, y);
    }
    return aNegative ? -magnitude : magnitude;
}

DecimalValue operator+(const DecimalValue& a, double b) {
    return a + doubleOperand(b);
}
DecimalValue operator+(double a, const DecimalValue& b) {
    return doubleOperand(a) + b;
}
DecimalValue operator-(const DecimalValue& a, double b) {
    return a - doubleOperand(b);
}
DecimalValue operator-(double a, const DecimalValue& b) {
    return doubleOperand(a) - b;
}
DecimalValue operator*(const DecimalValue& a, double b) {
    return a * doubleOperand(b);
}
DecimalValue operator*(double a, const DecimalValue& b) {
    return doubleOperand(a) * b;
}
DecimalValue operator/(const DecimalValue& a, double b) {
    return a / doubleOperand(b);
}
DecimalValue operator/(double a, const DecimalValue& b) {
    return doubleOperand(a) / b;
}

std::string plainText(double value) {
    if (!std::isfinite(value)) return {};
    const FifteenDigits rounded = fifteenDigitsOf(value);
    return layOut(rounded.negative, std::string_view(rounded.digits.data(), rounded.digits.size()),
                  rounded.exponent - 14L);
}

std::string resultText(double value) {
    return withLeadingZero(plainText(value));
}

std::optional<double> parseDouble(std::string_view text) {
    const std::optional<ScannedNumber> number = scanNumber(text);
    if (!number) return std::nullopt;
    return toDouble(*number);
}

}  // namespace corecalc
