#pragma once
// 复制结果: a window's fields as text a spreadsheet pastes as rows and
// columns. Labelled fields give one line each (label, text, unit where the
// window shows one); step tables and material lists come as tables under
// their headings, in reading order.

#include <string>

#include "sheet/form_sheet.h"
#include "sheet/window_desc.h"

namespace corecalc {

struct CopiedResults {
    std::string tsv;   // tab-separated, lines end in "\n"
    std::string html;  // the same rows as one HTML table
};

CopiedResults copyResults(const WindowDesc& window, const SheetState& state);

}  // namespace corecalc
