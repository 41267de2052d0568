#pragma once
// Three-phase wound core (Form5).

#include "sheet/window_desc.h"

namespace corecalc {

WindowDesc makeThreePhaseCoreWindow();

}  // namespace corecalc
