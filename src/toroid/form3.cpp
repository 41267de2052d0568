#include "toroid/toroid_windows.h"

namespace corecalc {

WindowSpec makeForm3() { return {}; }  // not built yet

}  // namespace corecalc
