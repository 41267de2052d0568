#pragma once
// The main window, the help and hint windows, the About window and the calendar.

#include "sheet/window_desc.h"

namespace corecalc {

WindowDesc makeMainWindow();  // frmInputInfo: title picture; its menu is shell/menu.h
WindowDesc makeForm8();       // About
WindowDesc makeForm15();      // toroid stacking factors
WindowDesc makeForm16();      // how stack thickness is entered
WindowDesc makeForm17();      // stack-thickness illustration
WindowDesc makeForm18();      // R/O core stacking factors
WindowDesc makeForm19();      // stacking factors
WindowDesc makeForm20();      // window corner radius
WindowDesc makeCalendarWindow();  // 日期

}  // namespace corecalc
