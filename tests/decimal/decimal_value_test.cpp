// DecimalValue by example: the digits a window shows for known inputs, the
// number grammar of a field, and the texts written for decimals and doubles.

#include "decimal/decimal_value.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace corecalc {

// gtest shows a failing value as its text.
void PrintTo(const DecimalValue& value, std::ostream* out) {
    *out << value.plainText() << " (scale " << value.scale() << ")";
}

namespace {

// Reads a literal through DecimalValue::literal, which throws std::invalid_argument on any text
// that parse rejects, so every operand written in these tests must follow the field grammar;
// exponent forms such as "1e28" are accepted.
DecimalValue dec(const std::string& text) {
    return DecimalValue::literal(text);
}

// Builds the long runs of zeros that the long-text cases splice around a digit; for example,
// zeros(3) gives "000".
std::string zeros(std::size_t count) {
    return std::string(count, '0');
}

// --- Arithmetic -----------------------------------------------------------

struct ArithmeticCase {
    // The first operand's text is read through dec, so it must be accepted by the grammar that the
    // DecimalParse tests pin down.
    const char* a;
    // Apply maps '+', '-' and '*' to their operators, and any other character to division.
    char op;
    const char* b;
    const char* expected;  // ResultText, or nullptr for an overflow
};

// Any op character other than '+', '-' or '*' falls through to division, so a mistyped operator in
// a case is checked as a quotient instead of failing outright.
DecimalValue apply(const DecimalValue& a, char op, const DecimalValue& b) {
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        default:
            return a / b;
    }
}

// The result keeps the largest scale, up to 28, whose coefficient still fits in 96 bits. For
// example, 600 / 0.935 has three integer digits and keeps 26 places, 29 digits in all, while 1 / 3
// keeps 28 places. Expected texts are resultText, which writes "0." before a positive fraction but
// "-." before a negative one.
TEST(DecimalArithmetic, RoundsToTheLargestScaleThatFits) {
    const std::vector<ArithmeticCase> cases = {
        // Quotients carry 28 or 29 significant digits.
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"10", '/', "3", "3.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"-1", '/', "3", "-.3333333333333333333333333333"},
        {"600", '/', "0.935", "641.71122994652406417112299465"},
        {"1", '/', "0.0000000000000000000000000001", "10000000000000000000000000000"},
        {"7.65", '/', "1000", "0.00765"},
        // Exact results keep every digit.
        {"0.1", '+', "0.2", "0.3"},
        {"23.5619", '*', "0.97", "22.855043"},
        {"1", '-', "1", "0"},
        {"-2.5", '*', "4", "-10"},
        {"79228162514264337593543950335", '-', "79228162514264337593543950335", "0"},
        // Products beyond 28 places are rounded, ties to even.
        {"0.1234567890123456789012345678", '*', "0.1234567890123456789012345678",
         "0.0152415787532388367504953515"},
        {"0.0000000000000000000000000001", '*', "0.5", "0"},
        {"0.0000000000000000000000000003", '*', "0.5", "0.0000000000000000000000000002"},
        {"0.0000000000000000000000000001", '*', "0.51", "0.0000000000000000000000000001"},
        {"0.0000000000000000000000000001", '/', "2", "0"},
        {"0.0000000000000000000000000001", '/', "3", "0"},
        {"-0.0000000000000000000000000002", '/', "3", "-.0000000000000000000000000001"},
        {"0.00000000000001", '*', "0.000000000000001", "0"},
        // Sums at the top of the range: a tie on an even coefficient stays.
        {"79228162514264337593543950334", '+', "0.5", "79228162514264337593543950334"},
        {"79228162514264337593543950333", '+', "0.5", "79228162514264337593543950334"},
        {"79228162514264337593543950335", '+', "0.49", "79228162514264337593543950335"},
        {"-79228162514264337593543950333", '-', "0.5", "-79228162514264337593543950334"},
        // A coefficient that reaches 2^96 moves the result to the next scale,
        // rounded again from the exact value.
        {"7.9228162514264337593543950335", '+', "0.0000000000000000000000000001",
         "7.922816251426433759354395034"},
        {"5.5459713759985036315480765235", '/', "0.7", "7.922816251426433759354395034"},
        {"7.9228162514264337593543950335", '*', "10", "79.228162514264337593543950335"},
        // Exact results whose coefficient is exactly 2^96.
        {"7922816251", '+', "0.4264337593543950336", "7922816251.426433759354395034"},
        {"281474976710656", '*', "2814749767.10656", "792281625142643375935439.5034"},
        {"3.9614081257132168796771975168", '/', "0.5", "7.922816251426433759354395034"},
        // Long division where a running remainder's top limb equals the
        // divisor's, so the first digit estimate does not fit 64 bits.
        {"73075081866545243725.273681744", '/', "39614081257132221822438211583",
         "0.0000000018446744073709551616"},
        // Beyond the range.
        {"79228162514264337593543950335", '+', "0.5", nullptr},
        {"79228162514264337593543950335", '+', "1", nullptr},
        {"-79228162514264337593543950335", '-', "1", nullptr},
        {"10000000000000000000000000000", '*', "10", nullptr},
        {"10", '/', "0.0000000000000000000000000001", nullptr},
    };
    // Each case is checked on its own, so one wrong result does not hide the cases after it.
    for (const ArithmeticCase& c : cases) {
        // The label is the operand texts and operator, attached to every failure so the failing
        // case can be found in the table.
        const std::string label = std::string(c.a) + " " + c.op + " " + c.b;
        // Any returned result fails an overflow case, and a DecimalError of another kind fails the
        // kind check. An exception of any other type escapes the loop and fails the whole test.
        if (c.expected == nullptr) {
            try {
                const DecimalValue result = apply(dec(c.a), c.op, dec(c.b));
                ADD_FAILURE() << label << " gave " << result.resultText();
            } catch (const DecimalError& error) {
                EXPECT_EQ(error.kind(), DecimalError::Kind::Overflow) << label;
            }
            // Skips the exact-text check below, which would otherwise evaluate the overflowing
            // expression again outside the try block.
            continue;
        }
        // Compares whole strings, so a scale that is one place too short or too long shows up as a
        // text mismatch.
        EXPECT_EQ(apply(dec(c.a), c.op, dec(c.b)).resultText(), c.expected) << label;
    }
}

// Each operator rounds its result to what fits before the next operator sees it, so a formula's
// value depends on where its parentheses fall.
TEST(DecimalArithmetic, EachStepOfAFormulaIsRounded) {
    // The power-capacity sheet's height: gross section over the radial build.
    EXPECT_EQ((dec("600") / dec("0.935") / dec("25")).resultText(), "25.668449197860962566844919786");
    // Rounded at each step, so the order of the parentheses shows in the last digits.
    EXPECT_EQ((dec("1") / dec("3") * dec("3")).resultText(), "0.9999999999999999999999999999");
    // 1 * 3 is exactly 3 and 3 / 3 is exactly 1, whereas 1 / 3 first becomes 28 threes, and 3
    // times that is the 28 nines in the line above.
    EXPECT_EQ((dec("1") * dec("3") / dec("3")).resultText(), "1");
}

// The checks here are that each failure throws a DecimalError whose kind names the cause, that the
// divisor's origin tag is carried into the error, and that what() is never empty.
TEST(DecimalArithmetic, FailuresSayWhatWentWrong) {
    // The divisor is tagged with origin 7 and its value is zero at scale 2, so this case checks
    // that a zero with a nonzero scale still counts as a zero divisor.
    try {
        (void)(DecimalValue(1) / dec("0.00").withOrigin(7));
        ADD_FAILURE() << "no error";
    } catch (const DecimalError& error) {
        EXPECT_EQ(error.kind(), DecimalError::Kind::DivideByZero);
        EXPECT_EQ(error.divisorOrigin(), 7);
        EXPECT_STRNE(error.what(), "");
    }
    try {  // a divisor whose text rounds to 0 is a zero divisor
        (void)(DecimalValue(1) / dec("0.00000000000000000000000000001"));
        ADD_FAILURE() << "no error";
    } catch (const DecimalError& error) {
        EXPECT_EQ(error.kind(), DecimalError::Kind::DivideByZero);
    }
    // 0 / 0 is reported as DivideByZero, with no separate kind for an undefined quotient, and an
    // untagged divisor reports origin 0.
    try {
        (void)(DecimalValue(0) / DecimalValue(0));
        ADD_FAILURE() << "no error";
    } catch (const DecimalError& error) {
        EXPECT_EQ(error.kind(), DecimalError::Kind::DivideByZero);
        EXPECT_EQ(error.divisorOrigin(), 0);
    }
    // 1e28 times 1e28 is 1e56, far above the 96-bit coefficient at scale 0, so the product
    // overflows instead of rounding.
    try {
        (void)(dec("1e28") * dec("1e28"));
        ADD_FAILURE() << "no error";
    } catch (const DecimalError& error) {
        EXPECT_EQ(error.kind(), DecimalError::Kind::Overflow);
        EXPECT_STRNE(error.what(), "");
    }
}

// Arithmetic results, negation included, carry origin 0 whatever their operands carry, and the
// operands keep their own tags.
TEST(DecimalArithmetic, ResultsAreUntagged) {
    const DecimalValue a = dec("2").withOrigin(3);
    const DecimalValue b = dec("4").withOrigin(5);
    for (const DecimalValue& result : {a + b, a - b, a * b, a / b, -a}) EXPECT_EQ(result.origin(), 0);
    EXPECT_EQ(a.origin(), 3);
    // Equality compares only the number, so a value tagged 3 equals an untagged 2.
    EXPECT_EQ(a, DecimalValue(2));  // the tag is not part of the value
}

// The most negative int64 must convert exactly, and fromParts must take a full 96-bit coefficient
// at scale 28.
TEST(DecimalArithmetic, WholeNumbersAndPartsAreExact) {
    EXPECT_EQ(DecimalValue(std::numeric_limits<std::int64_t>::min()).plainText(), "-9223372036854775808");
    EXPECT_EQ(DecimalValue(42).plainText(), "42");
    // The arguments are the sign, then the high 32 bits and the low 64 bits of the coefficient,
    // then the scale. All ones in both parts gives 79228162514264337593543950335, and scale 28
    // puts the point after its first digit.
    EXPECT_EQ(DecimalValue::fromParts(true, 0xFFFFFFFFu, ~std::uint64_t{0}, 28).plainText(),
              "-7.9228162514264337593543950335");
    // Scales outside 0 to 28 are refused with std::invalid_argument, and the error is not clamped
    // away.
    EXPECT_THROW(DecimalValue::fromParts(false, 0, 1, 29), std::invalid_argument);
    EXPECT_THROW(DecimalValue::fromParts(false, 0, 1, -1), std::invalid_argument);
}

// Values that differ only in trailing zeros, scale or the sign of zero compare equal.
TEST(DecimalArithmetic, ComparesValuesNotRepresentations) {
    EXPECT_EQ(dec("1.50"), dec("1.5"));
    EXPECT_EQ(dec("-0"), dec("0.000"));
    EXPECT_EQ(-DecimalValue(0), DecimalValue(0));
    EXPECT_LT(dec("-1"), dec("0.5"));
    EXPECT_LT(dec("-2"), dec("-1.99"));
    EXPECT_GT(dec("0.0000000000000000000000000001"), DecimalValue(0));
    EXPECT_GT(dec("79228162514264337593543950335"), dec("7.9228162514264337593543950335"));
    EXPECT_NE(dec("0.3333333333333333333333333333"), dec("0.3333333333333333333333333334"));
    // compare returns 0 for equal values even when their scales differ, here 0 against 25.
    EXPECT_EQ(compare(dec("10"), dec("10.0000000000000000000000000")), 0);
    // A negative zero reads as zero and is not reported as negative.
    EXPECT_FALSE(dec("-0").isNegative());
}

// --- Reading field text ----------------------------------------------------

TEST(DecimalParse, AcceptsTheFieldGrammar) {
    // Each pair is an accepted field text and its plainText, which drops the leading zero before a
    // point. Extra digits round ties to even: 1.5e-28 and 2.5e-28 both give 2e-28, 5e-29 gives 0,
    // and 5.1e-29 rounds up to 1e-28.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"5.", "5"},
        {".5", ".5"},
        {"  12.50 ", "12.5"},
        {"\t-3\t", "-3"},
        {"+7", "7"},
        {"-0", "0"},
        {"-0.000", "0"},
        {"007.50", "7.5"},
        {"1e3", "1000"},
        {"1E+2", "100"},
        {"2.5E-2", ".025"},
        {"-.5e1", "-5"},
        {"5.e-1", ".5"},
        {"1e0003", "1000"},
        {"1e-28", ".0000000000000000000000000001"},
        {"1.5e-28", ".0000000000000000000000000002"},
        {"2.5e-28", ".0000000000000000000000000002"},
        {"1e-29", "0"},
        {"5e-29", "0"},
        {"5.1e-29", ".0000000000000000000000000001"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"79228162514264337593543950335.4", "79228162514264337593543950335"},
        {"79228162514264337593543950334.5", "79228162514264337593543950334"},
        {"0.12345678901234567890123456789", ".1234567890123456789012345679"},
        {"1.23456789012345678901234567890", "1.2345678901234567890123456789"},
        {"7.92281625142643375935439503355", "7.922816251426433759354395034"},
        {"0.0000000000000000000000000000000000000000000000000001e52", "1"},
    };
    // Each pair is taken as its text and the plainText expected for it.
    for (const auto& [text, plain] : cases) {
        const std::optional<DecimalValue> value = DecimalValue::parse(text);
        // ASSERT stops at the first rejected text, because the dereference on the next line needs
        // a value.
        ASSERT_TRUE(value.has_value()) << '"' << text << '"';
        EXPECT_EQ(value->plainText(), plain) << '"' << text << '"';
    }
}

// Only spaces and tabs are trimmed from the ends: a newline, an embedded NUL or a full-width
// character rejects the text, and so does any value still beyond the 96-bit range after rounding.
TEST(DecimalParse, RejectsAnythingElse) {
    const std::vector<std::string> rejected = {
        "",
        " ",
        "\t",
        ".",
        "-",
        "+",
        "-.",
        "e5",
        ".e5",
        "1e",
        "1e+",
        "1e-",
        "1E 5",
        "1,5",
        "1 5",
        "1..5",
        "1.2.3",
        "--1",
        "+-1",
        "- 1",
        ". 5",
        "abc",
        "1a",
        "0x10",
        "1e5.5",
        "1_000",
        "\n1",
        "1\n",
        "inf",
        "nan",
        "\xEF\xBC\x91\xEF\xBC\x92",  // full-width 12
        "1\xE3\x80\x80",             // ideographic space after the digit
        std::string("1\0", 2),
        // Beyond the range after rounding.
        "79228162514264337593543950335.5",
        "79228162514264337593543950336",
        "1e29",
        "-1e29",
        "1e999999999999",
        "-1e99999999999999999999999",
    };
    // parse reports rejection as an empty optional and never throws for these texts.
    for (const std::string& text : rejected)
        EXPECT_FALSE(DecimalValue::parse(text).has_value()) << '"' << text << '"';
    // literal turns the same rejection into std::invalid_argument, which is what makes dec fail
    // loudly on a bad test literal.
    EXPECT_THROW(DecimalValue::literal("1,5"), std::invalid_argument);
    EXPECT_EQ(DecimalValue::literal("3.14159").plainText(), "3.14159");
}

// Very long texts and huge exponents must be read without running out of range: every digit still
// counts for rounding, and a zero or tiny value with an enormous exponent becomes 0.
TEST(DecimalParse, LongTextIsReadExactlyAndRounded) {
    struct Case {
        std::string text;
        std::optional<std::string> plain;
    };
    // A missing plain text means the text must be rejected. Here that happens only for a 1
    // followed by 100000 zeros, while huge negative exponents give 0.
    const std::vector<Case> cases = {
        {"0." + zeros(10000) + "1", "0"},
        {"1" + zeros(100000), std::nullopt},
        {"0." + std::string(100000, '3'), ".3333333333333333333333333333"},
        {"0." + std::string(100000, '6'), ".6666666666666666666666666667"},
        {"1e-999999999999", "0"},
        {"-0e999999999999", "0"},
        {"0.0e-99999999999999999999999999", "0"},
        {"123e-99999999999999999999999999", "0"},
        {"1" + zeros(60) + "e-60", "1"},
        {"0." + zeros(50) + "7e52", "70"},
        // Digits far beyond the kept ones still decide a tie.
        {"0." + zeros(28) + "5", "0"},
        {"0." + zeros(28) + "5" + zeros(100) + "1", ".0000000000000000000000000001"},
        {"1." + zeros(28) + "5", "1"},
        {"1." + zeros(28) + "5" + zeros(200) + "1", "1.0000000000000000000000000001"},
        {"1." + zeros(27) + "15" + zeros(200), "1.0000000000000000000000000002"},
        {"2." + zeros(28) + "4" + std::string(300, '9'), "2"},
    };
    for (const Case& c : cases) {
        const std::optional<DecimalValue> value = DecimalValue::parse(c.text);
        // Texts over 80 characters are cut to their first 40 plus an ellipsis, so a failure
        // message does not print 100000 digits.
        const std::string label = c.text.size() > 80 ? c.text.substr(0, 40) + "…" : c.text;
        // Checking presence first with ASSERT keeps the dereference of c.plain below reached only
        // when both the value and the expectation exist.
        ASSERT_EQ(value.has_value(), c.plain.has_value()) << label;
        if (value) {
            EXPECT_EQ(value->plainText(), *c.plain) << label;
        }
    }
}

// --- Writing results -------------------------------------------------------

TEST(DecimalText, PlainAndResultText) {
    // Each case pairs one value with both its writings, plainText and resultText.
    struct Case {
        DecimalValue value;
        const char* plain;
        const char* result;
    };
    // The two writings differ only for positive fractions, which resultText prefixes with "0". A
    // negative zero at scale 3 prints as "0" with no sign, and 10^19 at scale 19 prints as "1".
    const std::vector<Case> cases = {
        {DecimalValue(0), "0", "0"},
        {DecimalValue::fromParts(true, 0, 0, 3), "0", "0"},
        {dec("0.25"), ".25", "0.25"},
        {dec("-0.5"), "-.5", "-.5"},
        {dec("12.5"), "12.5", "12.5"},
        {dec("12.500"), "12.5", "12.5"},
        {DecimalValue(3), "3", "3"},
        {DecimalValue(-2), "-2", "-2"},
        {DecimalValue(100), "100", "100"},
        {dec("1.000"), "1", "1"},
        {dec("0.999"), ".999", "0.999"},
        {dec("1e-28"), ".0000000000000000000000000001", "0.0000000000000000000000000001"},
        {DecimalValue::fromParts(false, 0xFFFFFFFFu, ~std::uint64_t{0}, 0), "79228162514264337593543950335",
         "79228162514264337593543950335"},
        {DecimalValue::fromParts(false, 0xFFFFFFFFu, ~std::uint64_t{0}, 28), "7.9228162514264337593543950335",
         "7.9228162514264337593543950335"},
        {DecimalValue::fromParts(false, 0, 10000000000000000000u, 19), "1", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.plainText(), c.plain);
        EXPECT_EQ(c.value.resultText(), c.result);
    }
}

// Doubles are written with at most 15 significant digits and are padded with zeros instead of
// using an exponent. NaN and both infinities give an empty text.
TEST(DecimalText, DoublesShowAtMostFifteenDigitsAndNoExponent) {
    struct Case {
        double value;
        const char* plain;
        const char* result;
    };
    const std::vector<Case> cases = {
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        {12.5, "12.5", "12.5"},
        {-2.0, "-2", "-2"},
        {0.1 + 0.2, ".3", "0.3"},
        {1.0 / 3, ".333333333333333", "0.333333333333333"},
        {-2.0 / 3, "-.666666666666667", "-.666666666666667"},
        {0.000012, ".000012", "0.000012"},
        {1e-20, ".00000000000000000001", "0.00000000000000000001"},
        {1e20, "100000000000000000000", "100000000000000000000"},
        {123456789012345678.0, "123456789012346000", "123456789012346000"},
        {4.24264068711929, "4.24264068711929", "4.24264068711929"},
        // sqrt(18) is 4.24264068711928477..., so its 15 digits end in 8.
        {std::sqrt(18.0), "4.24264068711928", "4.24264068711928"},
        {0.6 * std::sqrt(50.0), "4.24264068711928", "4.24264068711928"},
        // Just below 1 rounds to 1 at 15 digits: no leading zero then.
        {0.9999999999999999, "1", "1"},
        {std::numeric_limits<double>::quiet_NaN(), "", ""},
        {std::numeric_limits<double>::infinity(), "", ""},
        {-std::numeric_limits<double>::infinity(), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plainText(c.value), c.plain) << c.value;
        EXPECT_EQ(resultText(c.value), c.result) << c.value;
    }
    // 1e300 is written out as 301 digits with no exponent.
    EXPECT_EQ(plainText(1e300).size(), 301u);
    // The smallest subnormal double is written as 323 zeros after the point, then its 15
    // significant digits.
    EXPECT_EQ(plainText(5e-324), "." + zeros(323) + "494065645841247");
}

// --- Doubles meeting decimals ------------------------------------------------

TEST(DecimalDoubles, FromDoubleKeepsFifteenDigits) {
    // A missing result means fromDouble must refuse the double.
    struct Case {
        double value;
        std::optional<std::string> result;
    };
    // fromDouble rounds to 15 significant digits before it makes the decimal, so 1/3 keeps 15
    // threes. 1e-30 lies below the smallest step of 1e-28 and becomes 0. 7.9e28 fits, while 8e28
    // exceeds 79228162514264337593543950335, and NaN and infinity have no decimal at all.
    const std::vector<Case> cases = {
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {-1.0 / 3, "-.333333333333333"},
        {std::sqrt(18.0), "4.24264068711928"},
        {0.4 * 3.14159, "1.256636"},
        {1e20 / 3, "33333333333333300000"},
        {-0.0, "0"},
        {1e-30, "0"},
        {7.9e28, "79000000000000000000000000000"},
        {8e28, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<DecimalValue> value = DecimalValue::fromDouble(c.value);
        ASSERT_EQ(value.has_value(), c.result.has_value()) << c.value;
        if (value) {
            EXPECT_EQ(value->resultText(), *c.result) << c.value;
        }
    }
}

// A double meeting a decimal is first rounded to 15 digits, as fromDouble does. So 2 times (1/3)
// is 2 times 0.333333333333333, which is 0.666666666666666 and not ...667, whereas 3.0 is exact
// and 1 / 3.0 keeps all 28 places.
TEST(DecimalDoubles, MixedOperatorsRoundTheDoubleFirst) {
    EXPECT_EQ((DecimalValue(2) * (1.0 / 3)).resultText(), "0.666666666666666");
    EXPECT_EQ(((1.0 / 3) * DecimalValue(2)).resultText(), "0.666666666666666");
    EXPECT_EQ((DecimalValue(1) / 3.0).resultText(), "0.3333333333333333333333333333");
    EXPECT_EQ((1.0 / dec("3")).resultText(), "0.3333333333333333333333333333");
    EXPECT_EQ((dec("1") + 0.1).resultText(), "1.1");
    EXPECT_EQ((0.1 + dec("1")).resultText(), "1.1");
    EXPECT_EQ((dec("1") - 0.1).resultText(), "0.9");
    EXPECT_EQ((0.1 - dec("1")).resultText(), "-.9");
    // The inductor sheet: N² × (0.4 × 3.14159) joins the decimals as 1256636.
    EXPECT_EQ((dec("0.00000001") * (1000.0 * 1000.0 * (0.4 * 3.14159))).resultText(), "0.01256636");

    // A double that has no decimal fails by its cause: infinity and 1e30 overflow, NaN is
    // NotANumber, and dividing by 0.0 is DivideByZero.
    try {
        (void)(dec("1") * std::numeric_limits<double>::infinity());
        ADD_FAILURE() << "no error";
    } catch (const DecimalError& error) {
        EXPECT_EQ(error.kind(), DecimalError::Kind::Overflow);
    }
    try {
        (void)(dec("1") + 1e30);
        ADD_FAILURE() << "no error";
    } catch (const DecimalError& error) {
        EXPECT_EQ(error.kind(), DecimalError::Kind::Overflow);
    }
    try {
        (void)(std::sqrt(-1.0) * dec("1"));
        ADD_FAILURE() << "no error";
    } catch (const DecimalError& error) {
        EXPECT_EQ(error.kind(), DecimalError::Kind::NotANumber);
    }
    try {
        (void)(dec("1") / 0.0);
        ADD_FAILURE() << "no error";
    } catch (const DecimalError& error) {
        EXPECT_EQ(error.kind(), DecimalError::Kind::DivideByZero);
    }
}

TEST(DecimalDoubles, ToDoubleIsTheNearestDouble) {
    EXPECT_EQ(dec("0.1").toDouble(), 0.1);
    EXPECT_EQ(dec("-2.5").toDouble(), -2.5);
    EXPECT_EQ(dec("0").toDouble(), 0.0);
    EXPECT_EQ((dec("2") / dec("3")).toDouble(), 2.0 / 3);
    EXPECT_EQ(dec("1e-28").toDouble(), 1e-28);
    EXPECT_EQ(dec("79228162514264337593543950335").toDouble(), std::ldexp(1.0, 96));
    EXPECT_EQ(dec("9007199254740993").toDouble(), 9007199254740992.0);  // halfway: to even
    EXPECT_EQ(dec("9007199254740995").toDouble(), 9007199254740996.0);
}

// parseDouble reads the same field grammar and rounds correctly from every digit. Underflow gives
// 0, while a value beyond the largest double, a hex float, inf or nan is rejected.
TEST(DecimalDoubles, ParseDoubleUsesTheFieldGrammar) {
    const std::vector<std::pair<std::string, double>> accepted = {
        {"0.1", 0.1},
        {" -2.5e3 ", -2500.0},
        {"5.", 5.0},
        {".5", 0.5},
        {"+1E-2", 0.01},
        {"-0", 0.0},
        {"1e-400", 0.0},
        {"0." + zeros(10000) + "1", 0.0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
        {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
        {"9007199254740993", 9007199254740992.0},
        // A tie broken by a digit far beyond the first 800.
        {"9007199254740993." + zeros(1000) + "1", 9007199254740994.0},
        {"0." + std::string(100000, '3'), 1.0 / 3},
        {"1" + zeros(300) + "e-300", 1.0},
    };
    for (const auto& [text, expected] : accepted) {
        const std::optional<double> value = parseDouble(text);
        // Long texts are cut to 40 characters plus an ellipsis for the failure message.
        const std::string label = text.size() > 80 ? text.substr(0, 40) + "…" : text;
        ASSERT_TRUE(value.has_value()) << label;
        EXPECT_EQ(*value, expected) << label;
    }
    // Each text here must give an empty optional. Labels print only the first 40 characters, so
    // the 100000-digit text stays short.
    for (const std::string& text :
         {std::string(""), std::string(" "), std::string("."), std::string("1e"), std::string("e5"),
          std::string("1,5"), std::string("1 5"), std::string("inf"), std::string("nan"),
          std::string("0x1p3"), std::string("1e400"), std::string("-1.8e308"),
          std::string("1" + zeros(100000)), std::string("1e999999999999")})
        EXPECT_FALSE(parseDouble(text).has_value()) << '"' << text.substr(0, 40) << '"';
}

// Qt applications run with the user's locale, where the decimal point may be a
// comma; field text is always read and written with ".".
TEST(DecimalDoubles, TextIgnoresTheLocale) {
    // A null name queries the current locale without changing it. The string is copied because a
    // later setlocale call may overwrite the returned text.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    bool switched = false;
    // Locale names differ between systems, so several spellings are tried and the first that
    // installs wins.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_ALL, name) != nullptr) {
            switched = true;
            break;
        }
    // Without a decimal-comma locale the test would prove nothing, so it is skipped and the locale
    // is left unchanged.
    if (!switched) GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(parseDouble("2.5"), 2.5);
    EXPECT_EQ(dec("2.5").toDouble(), 2.5);
    EXPECT_EQ(plainText(2.5), "2.5");
    EXPECT_EQ(DecimalValue::fromDouble(2.5)->plainText(), "2.5");
    // The saved locale is restored even when an EXPECT above fails, since EXPECT does not return
    // early, so later tests run in the original locale.
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace corecalc
