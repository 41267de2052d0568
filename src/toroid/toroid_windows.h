#pragma once
// Toroidal transformer core (Form1), toroidal current-transformer core (Form3)
// and inductor core (Form21).

#include "sheet/window_desc.h"

namespace corecalc {

WindowDesc makeToroidTransformerCoreWindow();
WindowDesc makeCurrentTransformerCoreWindow();
WindowDesc makeInductorCoreWindow();

// Form1's second and third tabs ("厂标计算", "功率容量"), added to the tab
// control "SSTab1" pages 1 and 2.
void addFactoryStandardTab(WindowDesc& form1);
void addPowerCapacityTab(WindowDesc& form1);

}  // namespace corecalc
