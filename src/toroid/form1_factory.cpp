#include "toroid/toroid_windows.h"

namespace corecalc {

void addFactoryStandardTab(WindowSpec&) {}  // not built yet

}  // namespace corecalc
