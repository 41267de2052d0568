#include "threephase/threephase_window.h"

namespace corecalc {

WindowSpec makeForm5() { return {}; }  // not built yet

}  // namespace corecalc
