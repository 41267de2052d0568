#pragma once
// Single-phase stepped wound core (Form4).

#include "sheet/window_desc.h"

namespace corecalc {

WindowDesc makeSteppedCoreWindow();

}  // namespace corecalc
