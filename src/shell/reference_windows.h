#pragma once
// The main window, the help and hint windows, the About window and the calendar.

#include "sheet/window_desc.h"

namespace corecalc {

WindowSpec makeMainWindow();  // frmInputInfo: title picture; its menu is shell/menu.h
WindowSpec makeForm8();       // About
WindowSpec makeForm15();      // toroid stacking factors
WindowSpec makeForm16();      // how stack thickness is entered
WindowSpec makeForm17();      // stack-thickness illustration
WindowSpec makeForm18();      // R/O core stacking factors
WindowSpec makeForm19();      // stacking factors
WindowSpec makeForm20();      // window corner radius
WindowSpec makeCalendarWindow();  // 日期

}  // namespace corecalc
