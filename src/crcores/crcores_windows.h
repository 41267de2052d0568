#pragma once
// C-type (Form2), R-type (Form6), OA-type (Form7) and OB-type (Form12) cores.

#include "sheet/window_desc.h"

namespace corecalc {

WindowDesc makeForm2();
WindowDesc makeForm6();
WindowDesc makeForm7();
WindowDesc makeForm12();

}  // namespace corecalc
