#pragma once
// Spray-coating cost of toroidal (Form9), C-type (Form10), OA-type (Form11) and
// OB-type (Form13) cores.

#include "sheet/window_desc.h"

namespace corecalc {

WindowDesc makeForm9();
WindowDesc makeForm10();
WindowDesc makeForm11();
WindowDesc makeForm13();

}  // namespace corecalc
