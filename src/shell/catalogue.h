#pragma once
// The window register: every window of the system, the main window first,
// in menu order, each with its place on the main window's menu.

#include <string>
#include <string_view>
#include <vector>

#include "sheet/window_register.h"

namespace corecalc {

const WindowRegister& windowRegister();
// The register's rows, from which windowRegister() is built; a register of
// more windows starts from these.
std::vector<WindowRegisterRow> windowRegisterRows();

// Shorthands for windowRegister(): nullptr for a name that is no window.
const WindowDesc* findWindow(std::string_view name);
// The calculator windows: those with a 文件 menu, whose state design files
// keep. nullptr for the main window, the reference windows and unknown names.
const WindowDesc* findCalculator(std::string_view name);
// The names of all windows, in register order.
const std::vector<std::string>& windowNames();
// The main window's menu.
const std::vector<MenuItem>& mainMenu();

}  // namespace corecalc
