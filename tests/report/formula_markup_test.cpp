// The formula language of the report: grouping, the decimal and double rules,
// substitution and the plain one-line form.
#include "report/formula_markup.h"

#include <gtest/gtest.h>

#include "report/calculation_lines.h"

namespace corecalc::report {
namespace {

TEST(FormulaMarkup, EvaluatesWithTheCodesRules) {
    struct Case {
        const char* markup;
        const char* result;  // resultText of the value
    };
    const Case cases[] = {
        // Left to right at one level: each decimal step rounds to 28-29 digits.
        {"10000 × 220 ÷ 4.44 ÷ 50 ÷ 1000 ÷ 7.275", "1.3621869291972384755889910529"},
        {"2 ÷ 3", "0.6666666666666666666666666667"},
        {"10 ÷ 3 × 3", "10"},
        {"10 × (1 ÷ 3)", "3.333333333333333333333333333"},
        {"1 + 2 × 3 − 4", "3"},
        {"30 × \\frac{100 − 50}{2} × .97 ÷ 100", "7.275"},
        {"3.14159 × \\frac{50 ÷ 10 + 100 ÷ 10}{2}", "23.561925"},
        {"(−5) × 2", "-10"},
        {"-.5 + 1", "0.5"},
        // Roots and powers are doubles; a double meeting a decimal is first
        // rounded to 15 significant digits.
        {"\\sqrt{2}", "1.4142135623731"},
        {"1.2 × \\sqrt{5000}", "84.85281374238576"},
        {"1.2 · \\sqrt{5000}", "84.8528137423857"},
        {"12.345^{2} · (0.4 · 3.14159)", "191.5101011799"},
        {"7^{2}", "49"},
        {"\\sqrt{2} × \\sqrt{2}", "2"},
    };
    for (const Case& c : cases) EXPECT_EQ(evaluate(c.markup).resultText(), c.result) << c.markup;
}

TEST(FormulaMarkup, RefusesWhatIsNoFormula) {
    for (const char* bad : {"", "1 +", "(1", "\\frac{1}", "1 2", "\\cos{1}", "x", "1 ÷ 0"})
        EXPECT_ANY_THROW(evaluate(bad)) << bad;
}

TEST(FormulaMarkup, SubstitutesSymbolsAsWritten) {
    const SymbolLookup values = [](std::string_view name) -> std::optional<std::string> {
        if (name == "S_{c}") return "7.275";
        if (name == "N′") return "-3";
        if (name == "π") return "3.14159";
        return std::nullopt;
    };
    EXPECT_EQ(symbolsOf("π × S_{c} ÷ N′ + S_{c}"), (std::vector<std::string>{"π", "S_{c}", "N′"}));
    EXPECT_EQ(substitute("π × \\frac{S_{c}}{N′}", values), "3.14159 × \\frac{7.275}{(−3)}");
    EXPECT_EQ(evaluate("S_{c} × N′", values).resultText(), "-21.825");
    EXPECT_THROW(substitute("S_{c} × x", values), FormulaError);
}

TEST(FormulaMarkup, PlainMathIsOneLine) {
    EXPECT_EQ(plainMath("S_{c} = h × \\frac{D − d}{2}"), "Sc = h × (D − d)/2");
    EXPECT_EQ(plainMath("\\sqrt{P} + N^{2} + x^{a+1}"), "√P + N² + x^(a+1)");
}

}  // namespace
}  // namespace corecalc::report
