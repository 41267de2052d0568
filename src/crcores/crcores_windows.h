#pragma once
// C-type (Form2), R-type (Form6), OA-type (Form7) and OB-type (Form12) cores.

#include "sheet/window_desc.h"

namespace corecalc {

WindowDesc makeCCoreWindow();
WindowDesc makeRCoreWindow();
WindowDesc makeOaCoreWindow();
WindowDesc makeObCoreWindow();

}  // namespace corecalc
