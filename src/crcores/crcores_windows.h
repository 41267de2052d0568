#pragma once
// C-type (Form2), R-type (Form6), OA-type (Form7) and OB-type (Form12) cores.

#include "sheet/window_desc.h"

namespace corecalc {

WindowSpec makeForm2();
WindowSpec makeForm6();
WindowSpec makeForm7();
WindowSpec makeForm12();

}  // namespace corecalc
