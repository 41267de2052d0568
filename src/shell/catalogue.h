#pragma once
// Every window of the system by name, built once from its module's table.

#include <string>
#include <string_view>
#include <vector>

#include "sheet/window_desc.h"

namespace corecalc {

// nullptr for a name that is no window (or one whose module is not built yet).
const WindowDesc* findWindow(std::string_view name);
// The calculator windows: those with a 文件 menu, whose state design files
// keep. nullptr for the main window, the reference windows and unknown names.
const WindowDesc* findCalculator(std::string_view name);
// The names of all windows that exist, in catalogue order.
const std::vector<std::string>& windowNames();

}  // namespace corecalc
