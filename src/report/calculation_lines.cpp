#include "report/calculation_lines.h"

namespace corecalc::report {
namespace {

// A label names its unit in a trailing bracket: "高 度(mm)".
std::string unitOfLabel(const std::string& label) {
    const auto open = label.rfind('(');
    if (open == std::string::npos || label.empty() || label.back() != ')') return {};
    return label.substr(open + 1, label.size() - open - 2);
}

}  // namespace

std::string plainMath(std::string_view markup) {
    return std::string(markup);
}

CalculationReport buildCalculationReport(const WindowDesc& desc, const SheetState& state) {
    CalculationReport report;
    for (std::size_t i = 0; i < desc.fields.size() && i < state.texts.size(); ++i) {
        const FieldSpec& field = desc.fields[i];
        if (field.kind != FieldKind::Entry) continue;
        report.inputs.push_back({field.name, field.caption, "", state.texts[i], unitOfLabel(field.caption)});
    }
    return report;
}

}  // namespace corecalc::report
