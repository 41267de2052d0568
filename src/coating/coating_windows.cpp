#include "coating/coating_windows.h"

namespace corecalc {

// Not built yet.
WindowSpec makeForm9() { return {}; }
WindowSpec makeForm10() { return {}; }
WindowSpec makeForm11() { return {}; }
WindowSpec makeForm13() { return {}; }

}  // namespace corecalc
