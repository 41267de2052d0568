#include "crcores/crcores_windows.h"

namespace corecalc {

// Not built yet.
WindowSpec makeForm2() { return {}; }
WindowSpec makeForm6() { return {}; }
WindowSpec makeForm7() { return {}; }
WindowSpec makeForm12() { return {}; }

}  // namespace corecalc
