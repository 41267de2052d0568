#pragma once
// Spray-coating cost of toroidal (Form9), C-type (Form10), OA-type (Form11) and
// OB-type (Form13) cores.

#include "sheet/window_desc.h"

namespace corecalc {

WindowDesc makeToroidCoatingWindow();
WindowDesc makeCCoreCoatingWindow();
WindowDesc makeOaCoreCoatingWindow();
WindowDesc makeObCoreCoatingWindow();

}  // namespace corecalc
