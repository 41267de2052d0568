#pragma once
// The 计算书 as a document: cover, 1 计算依据, 2 输入数据, 3 计算过程, 4 计算结果
// and the figure, built from a window's state and its 方案信息 without Qt.
// report_html.h writes it as HTML; the desktop program lays the same HTML
// out with Qt to print it or save it as PDF or ODF text.

#include <string>
#include <vector>

#include "report/calculation_lines.h"
#include "report/core_figure.h"
#include "sheet/form_sheet.h"
#include "sheet/window_desc.h"
#include "workfile/project_info.h"

namespace corecalc::report {

struct CoverEntry {
    std::string label, value;
};

struct SignOff {
    std::string role, name, date;
};

struct ResultRow {  // 4 计算结果
    std::string label, symbol, value, unit;
};

struct ReportDocument {
    std::string title;    // "计 算 书"
    std::string subject;  // the window's caption: what is calculated
    std::string header;   // every page's header: product and drawing number
    std::vector<CoverEntry> cover;
    std::vector<SignOff> signOffs;
    std::string program;      // the program and its version
    std::string designFile;   // the design file's name, "" when not saved
    std::string digitsBasis;  // the paragraph on digits under 计算依据
    CalculationReport calculation;
    std::vector<ResultRow> results;
    CoreFigure figure;  // empty: no 附图
};

// designFile: the file's name for the cover, "" for an unsaved design.
ReportDocument buildReportDocument(const WindowDesc& desc, const SheetState& state, const ProjectInfo& info,
                                   const std::string& designFile);

// A label's unit from its trailing bracket ("高 度(mm)" → "mm") and the label
// without it ("高 度").
std::string unitOfLabel(const std::string& label);
std::string labelWithoutUnit(const std::string& label);

}  // namespace corecalc::report
