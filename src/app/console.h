#pragma once
// The command line's own voice. On Windows corecalc is a GUI-subsystem
// program: it has no console of its own, and Qt answers --help, --version and
// a platform plugin that cannot start with modal message boxes, which a
// script that called it waits on forever. These put every such answer on
// the console (or the redirected output) that started the program, in UTF-8.
// Elsewhere they change nothing but the fatal-message path.

#include <string_view>

namespace corecalc::app {

// Connects standard output and error to the parent's console when the
// program was started from one and they are not redirected already (Windows).
void attachToParentConsole();

// Writes the text to standard output / error as UTF-8 and flushes it.
void printOut(std::string_view text);
void printError(std::string_view text);

// For a run that only writes files (--pdf, --report): Qt's warnings (plugins,
// fonts) are not the program's messages and stay off standard error; a fatal
// one (no platform plugin, no display) is printed in a Chinese line and ends
// the run with status 3: never a modal box, never an abort dialog.
void quietQtForCommandLine();

}  // namespace corecalc::app
