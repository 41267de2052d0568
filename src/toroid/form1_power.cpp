#include "toroid/toroid_windows.h"

namespace corecalc {

void addPowerCapacityTab(WindowSpec&) {}  // not built yet

}  // namespace corecalc
