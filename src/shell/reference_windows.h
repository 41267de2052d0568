#pragma once
// The main window, the help and hint windows, the About window and the calendar.

#include "sheet/window_desc.h"

namespace corecalc {

WindowDesc makeMainWindow();   // frmInputInfo: title picture; its menu comes from the window register
                               // (shell/catalogue.cpp)
WindowDesc makeAboutWindow();  // About
WindowDesc makeToroidStackingFactorsWindow();  // toroid stacking factors
WindowDesc makeStackThicknessHintWindow();     // how stack thickness is entered
WindowDesc makeStackThicknessPictureWindow();  // stack-thickness illustration
WindowDesc makeRoCoreStackingFactorsWindow();  // R/O core stacking factors
WindowDesc makeStackingFactorsWindow();        // stacking factors
WindowDesc makeCornerRadiusWindow();           // window corner radius
WindowDesc makeCalendarWindow();               // 日期

}  // namespace corecalc
