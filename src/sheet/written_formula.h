#pragma once
// The written form of a calculation: how the 计算书 states what a button
// computes. Each window declares it beside the action it describes; a test
// re-evaluates every written line from its printed numbers and compares with
// what the action wrote, so the two cannot drift apart.
//
// Formulas are math markup (see report/calculation_lines.h): numbers, symbols,
// + − × ÷ ·, brackets, \frac{a}{b}, \sqrt{x}, x^{y}. Operators of one level group
// from the left, exactly as the code groups them, because every decimal step
// rounds: "10000 × U ÷ 4.44 ÷ f" is ((10000 × U) ÷ 4.44) ÷ f. A number is a
// decimal; \sqrt, ^ and · (a product of doubles) work in doubles, and a
// double meeting a decimal is rounded to 15 significant digits first.

#include <string>
#include <utility>
#include <vector>

namespace corecalc {

// A symbol and what it stands for: a field's text, a constant, or (neither
// given) the value of an intermediate line of the same calculation.
struct FormulaSymbol {
    std::string markup;   // "S_{c}"
    std::string meaning;  // "铁芯净截面积"
    std::string unit;     // "cm²"; "" for none
    std::string field;    // control name whose text it stands for
    std::string value;    // or a constant's text: "3.14159"
};

// symbol = formula. The symbol is bound to the result field it explains, or
// to nothing for an intermediate value that no field shows.
struct WrittenLine {
    std::string symbol;
    std::string formula;
};

struct WrittenTable {
    std::string title;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

struct WrittenCalculation {
    std::string title;  // "铁芯参数计算"
    std::string basis;  // the engineering relation, one short paragraph
    std::vector<FormulaSymbol> symbols;
    std::vector<WrittenLine> lines;  // in the order computed
    std::vector<WrittenTable> tables;
    // Captions of the window's own tables (TableSpec) the press fills: the
    // report shows them with the fields' texts.
    std::vector<std::string> windowTables;
    // Fields the press fills with another field's text as it stands (the
    // mirrored half of a step table): (field, source); a source of "" means
    // the field got "0" because it was empty.
    std::vector<std::pair<std::string, std::string>> copies;
    // Result fields the press sets to "0" with nothing to compute (a step of
    // a table with no entries): the report gives them no line.
    std::vector<std::string> zeros;
    // Buttons that compute the same thing in one of several ways (a factor
    // per button) share a group: the report shows the one that was pressed.
    std::string group;

    WrittenCalculation& field(std::string markup, std::string meaning, std::string unit, std::string field) {
        symbols.push_back({std::move(markup), std::move(meaning), std::move(unit), std::move(field), {}});
        return *this;
    }
    WrittenCalculation& constant(std::string markup, std::string meaning, std::string unit,
                                 std::string value) {
        symbols.push_back({std::move(markup), std::move(meaning), std::move(unit), {}, std::move(value)});
        return *this;
    }
    WrittenCalculation& intermediate(std::string markup, std::string meaning, std::string unit) {
        symbols.push_back({std::move(markup), std::move(meaning), std::move(unit), {}, {}});
        return *this;
    }
    WrittenCalculation& line(std::string symbol, std::string formula) {
        lines.push_back({std::move(symbol), std::move(formula)});
        return *this;
    }
    // The field of a declared symbol, set to "0": no line.
    WrittenCalculation& zero(const std::string& markup) {
        for (const FormulaSymbol& symbol : symbols)
            if (symbol.markup == markup && !symbol.field.empty()) zeros.push_back(symbol.field);
        return *this;
    }
};

}  // namespace corecalc
