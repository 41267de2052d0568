#pragma once
// The user's own settings: recent designs, the folders last used, the names
// typed last. One place for all of them, so they land in one file or key
// (~/.config/corecalc/corecalc.conf; on Windows the registry key
// HKCU\Software\corecalc\corecalc, which the uninstaller offers to remove).

#include <QSettings>

namespace corecalc::ui {

QSettings userSettings();

}  // namespace corecalc::ui
