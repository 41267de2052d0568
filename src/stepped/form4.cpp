#include "stepped/stepped_window.h"

namespace corecalc {

WindowSpec makeForm4() { return {}; }  // not built yet

}  // namespace corecalc
