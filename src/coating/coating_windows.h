#pragma once
// Spray-coating cost of toroidal (Form9), C-type (Form10), OA-type (Form11) and
// OB-type (Form13) cores.

#include "sheet/window_desc.h"

namespace corecalc {

WindowSpec makeForm9();
WindowSpec makeForm10();
WindowSpec makeForm11();
WindowSpec makeForm13();

}  // namespace corecalc
