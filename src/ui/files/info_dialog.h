#pragma once
// 方案信息…: edits the 计算书's cover (product, drawing number, sign-off
// names and dates). Designer and company start from what was typed last.

namespace corecalc::ui {

class SheetWindow;

// Shows the dialog; OK stores the entries in the window (and the last
// designer and company in the settings). Dates are yyyy-MM-dd or empty.
void editProjectInfo(SheetWindow& window);

}  // namespace corecalc::ui
