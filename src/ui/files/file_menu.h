#pragma once
// The 文件 menu of the calculator windows and the commands behind it: design
// files, copy as a table, print and PDF. The file format and the copied text
// come from src/workfile, which corecalc-batch shares.

#include <QString>
#include <string>

class QMenu;
class QWidget;

namespace corecalc::ui {

class SheetWindow;

// Builds the 文件 menu on the window's menu bar and returns it.
QMenu* addFileMenu(SheetWindow& window);

// Writes the window's design file through the safe writer; a failure is a notice
// naming the file and the cause, and the window keeps everything. The title
// shows the file name once saved.
bool saveDesign(SheetWindow& window, const QString& path);

// 保存方案: to the window's file, or asks for one (另存为) when it has none.
// False when not saved (cancelled or failed, with its notice).
bool saveWindow(SheetWindow& window);

// Opens a design file in its own window (opened or brought forward), after
// asking about unsaved changes there. A bad file gives a notice on `parent`
// and changes nothing; nullptr then (also when the user cancelled).
SheetWindow* openDesign(QWidget* parent, const QString& path);
// The same without a notice: the reason goes to *error (for --pdf); "" when
// the user cancelled.
SheetWindow* openDesign(const QString& path, std::string* error);

// 复制结果: the tab-separated table as text, the same rows as HTML.
void copyResults(SheetWindow& window);

}  // namespace corecalc::ui
