/*
 * Assembles a ReportDocument for one window. It holds the fixed title and precision statement, the
 * page header, cover and sign-off rows from the project info, the calculation report, the table of
 * results and the core figure. The result rows are derived from the calculation report, so that
 * report is built first; the figure reads the entries on its own.
 */
#include "report/report_document.h"

#include <algorithm>

#include "corecalc/version.h"
#include "sheet/notices.h"

namespace corecalc::report {
namespace {

// Only spaces are stripped; an all-space text becomes empty, which resultRows treats as no result.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "产品名称 · 图号 TC-1" for the running header; the window's caption when
// neither is given.
std::string pageHeader(const WindowDesc& desc, const ProjectInfo& info) {
    // The product name replaces the caption, and the drawing number is appended to whichever is
    // used.
    std::string header = info.product.empty() ? desc.caption : info.product;
    if (!info.drawingNumber.empty()) header += "　图号：" + info.drawingNumber;
    return header;
}

std::vector<CoverEntry> coverEntries(const ProjectInfo& info) {
    std::vector<CoverEntry> entries;
    for (const ProjectInfoKey& key : projectInfoKeys()) {
        // Keys are taken in projectInfoKeys order up to the designer. The designer and every key
        // after it are left to signOffs, so all cover keys must come before the designer in that
        // list.
        if (key.member == &ProjectInfo::designer) break;  // the sign-off rows follow
        entries.push_back({key.label, info.*(key.member)});
    }
    return entries;
}

std::vector<SignOff> signOffs(const ProjectInfo& info) {
    return {{"设计", info.designer, info.designerDate},
            {"校对", info.checker, info.checkerDate},
            {"审核", info.reviewer, info.reviewerDate},
            {"批准", info.approver, info.approverDate}};
}

// Every result field that holds a text, in the window's order; its symbol
// from the formula line that explains it.
// A step with no entries is set to "0" by its pass: not a result to sign.
bool setToZeroForNothing(const CalculationReport& calculation, const std::string& field) {
    // True when any section lists the field among its zeros.
    for (const CalculationSection& section : calculation.sections)
        if (std::find(section.zeros.begin(), section.zeros.end(), field) != section.zeros.end()) return true;
    return false;
}

std::vector<ResultRow> resultRows(const WindowDesc& desc, const SheetState& state,
                                  const CalculationReport& calculation) {
    std::vector<ResultRow> rows;
    for (std::size_t i = 0; i < desc.fields.size() && i < state.texts.size(); ++i) {
        const FieldSpec& field = desc.fields[i];
        if (field.kind != FieldKind::Result || trimmed(state.texts[i]).empty()) continue;
        if (setToZeroForNothing(calculation, field.name)) continue;
        // Label and unit start from the caption. Each formula line naming the field then sets the
        // symbol and, when given, the meaning and unit, so the last such line wins. The label
        // falls back to the field name, and labelWithoutItsUnit runs last so it sees the final
        // unit.
        ResultRow row{labelWithoutUnit(field.caption), "", state.texts[i], unitOfLabel(field.caption)};
        for (const CalculationSection& section : calculation.sections)
            for (const FormulaLine& line : section.lines)
                if (line.field == field.name) {
                    row.symbol = line.symbol;
                    if (!line.meaning.empty()) row.label = line.meaning;
                    if (!line.unit.empty()) row.unit = line.unit;
                }
        if (row.label.empty()) row.label = field.name;
        row.label = labelWithoutItsUnit(row.label, row.unit);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

std::string unitOfLabel(const std::string& label) {
    // The unit is the text inside the last ASCII '(' when the label ends with ')': "Flux density
    // (T)" gives "T", and a label without that ending gives "".
    const auto open = label.rfind('(');
    if (open == std::string::npos || label.empty() || label.back() != ')') return {};
    return label.substr(open + 1, label.size() - open - 2);
}

std::string labelWithoutUnit(const std::string& label) {
    const std::string unit = unitOfLabel(label);
    // Cuts the unit and its two brackets from the end, then trims: "Flux density (T)" loses 3
    // bytes and becomes "Flux density".
    return trimmed(unit.empty() ? label : label.substr(0, label.size() - unit.size() - 2));
}

ReportDocument buildReportDocument(const WindowDesc& desc, const SheetState& state, const ProjectInfo& info,
                                   const std::string& designFile) {
    ReportDocument document;
    document.title = "计 算 书";
    document.subject = desc.caption;
    document.header = pageHeader(desc, info);
    document.cover = coverEntries(info);
    document.signOffs = signOffs(info);
    document.program = std::string(kApplicationTitle) + "（corecalc " + kVersion + "）";
    document.designFile = designFile;
    document.digitsBasis =
        "全部计算以十进制精确运算进行（28 至 29 位有效数字，加、减、乘、除每步精确后取最接近的可表示值）；"
        "开方、乘方和真空磁导率 μ₀ 以双精度浮点计算，与十进制数相遇时先取 15 位有效数字。"
        "每个结果按其字段能容纳的位数截断（不四舍五入），后续各步使用截断后的数值。"
        "因此本计算书中的每一位数字都与窗口中显示的相同。";
    // This call must come before resultRows, which reads document.calculation.
    document.calculation = buildCalculationReport(desc, state);
    document.results = resultRows(desc, state, document.calculation);
    document.figure = coreFigure(desc, state);
    return document;
}

}  // namespace corecalc::report
