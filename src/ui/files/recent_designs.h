#pragma once
// 文件 → 最近打开的方案: the last ten design files opened or saved, newest
// first, kept in the user's settings.

#include <QStringList>

class QMenu;

namespace corecalc::ui {

class SheetWindow;

constexpr int kRecentDesigns = 10;

QStringList recentDesigns();
// Puts the file first (it moves up if already there).
void rememberDesign(const QString& path);
void forgetDesign(const QString& path);

// The submenu, filled each time it opens; a file that is gone when chosen
// is dropped from the list with a notice.
QMenu* addRecentDesignsMenu(QMenu& fileMenu, SheetWindow& window);

}  // namespace corecalc::ui
