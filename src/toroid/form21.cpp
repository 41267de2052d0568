#include "toroid/toroid_windows.h"

namespace corecalc {

WindowSpec makeForm21() { return {}; }  // not built yet

}  // namespace corecalc
