#pragma once
// What a calculator window computed and how, as the 计算书 shows it: its
// inputs, and for every calculation the relation it uses and each result as a
// written formula with the values substituted. Built from the window's state
// and the formulas each window declares beside the code that computes them.

#include <string>
#include <string_view>
#include <vector>

#include "sheet/form_sheet.h"
#include "sheet/window_desc.h"

namespace corecalc::report {

// Math text markup used in every formula string: plain UTF-8 with
//   _{...}  subscript      ^{...}  superscript
//   \frac{a}{b}  a fraction      \sqrt{...}  a square root
//   ×, ÷, −, ·, π as themselves.
// A renderer turns it into rich text; plainMath() gives a one-line text form.
std::string plainMath(std::string_view markup);

struct SymbolNote {       // one 式中 entry
    std::string symbol;   // markup, e.g. "S_{c}"
    std::string meaning;  // "铁芯净截面积"
    std::string unit;     // "cm²", "" for none
};

struct FormulaLine {          // one 式 3-n line
    std::string field;        // control name of the result field it explains ("" for an intermediate)
    std::string meaning;      // the result's name, as the window labels it
    std::string symbol;       // markup
    std::string formula;      // markup, in symbols
    std::string substituted;  // markup, the formula with the values as the fields hold them
    std::string fullValue;    // the value before it was cut to its field; "" when equal to shown
    std::string shownValue;   // exactly the field's text (or the intermediate's value)
    std::string unit;
    std::vector<SymbolNote> newSymbols;  // symbols first used on this line
};

struct ReportTable {  // step tables, material lists
    std::string title;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

struct CalculationSection {  // one calculation (usually one button) of the window
    std::string title;       // e.g. "铁芯参数计算"
    std::string basis;       // 计算依据 paragraph: the engineering relation, in Chinese
    std::string notice;      // non-empty when not computed / stopped at a notice: shown instead of numbers
    std::vector<FormulaLine> lines;  // in the order computed
    std::vector<ReportTable> tables;
    std::vector<std::string> zeros;  // fields set to "0" with nothing to compute (an empty step)
};

struct InputRow {  // 输入数据
    std::string field, label, symbol, value, unit;
};

// A window's label without the unit it names, as the unit column shows it:
// "高 度(mm)" and "片宽mm" of mm are "高 度" and "片宽"; a label that is only
// the unit, or names another, stays as it is.
std::string labelWithoutItsUnit(const std::string& label, const std::string& unit);

// Everything of a window's state that the report shows, in order.
struct CalculationReport {
    std::vector<InputRow> inputs;
    std::vector<CalculationSection> sections;
};
CalculationReport buildCalculationReport(const WindowDesc& desc, const SheetState& state);

}  // namespace corecalc::report
