#pragma once
// Three-phase wound core (Form5).

#include "sheet/window_spec.h"

namespace corecalc {

WindowSpec makeForm5();

}  // namespace corecalc
