#pragma once
// Toroidal transformer core (Form1), toroidal current-transformer core (Form3)
// and inductor core (Form21).

#include "sheet/window_desc.h"

namespace corecalc {

WindowSpec makeForm1();
WindowSpec makeForm3();
WindowSpec makeForm21();

// Form1's second and third tabs ("厂标计算", "功率容量"), added to the tab
// control "SSTab1" pages 1 and 2.
void addFactoryStandardTab(WindowSpec& form1);
void addPowerCapacityTab(WindowSpec& form1);

}  // namespace corecalc
