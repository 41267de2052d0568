#pragma once
// Single-phase stepped wound core (Form4).

#include "sheet/window_spec.h"

namespace corecalc {

WindowSpec makeForm4();

}  // namespace corecalc
