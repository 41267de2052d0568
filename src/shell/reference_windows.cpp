#include "shell/reference_windows.h"

namespace corecalc {

WindowSpec makeMainWindow() { return {}; }
WindowSpec makeForm8() { return {}; }
WindowSpec makeForm15() { return {}; }
WindowSpec makeForm16() { return {}; }
WindowSpec makeForm17() { return {}; }
WindowSpec makeForm18() { return {}; }
WindowSpec makeForm19() { return {}; }
WindowSpec makeForm20() { return {}; }
WindowSpec makeCalendarWindow() { return {}; }

}  // namespace corecalc
