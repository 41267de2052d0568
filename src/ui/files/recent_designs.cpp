/*
 * Keeps the list of recently used design paths in the user settings under one key, newest first
 * and cut to kRecentDesigns entries, and builds the submenu that shows it. rememberDesign and
 * forgetDesign read the list through recentDesigns, edit it and write it back through store. The
 * submenu is rebuilt from the settings every time it is about to show, so it never holds an old
 * copy. Choosing an entry whose file has gone drops that entry and shows a notice instead of
 * opening it.
 */
#include "ui/files/recent_designs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "ui/files/file_menu.h"
#include "ui/notice_box.h"
#include "ui/sheet_window.h"
#include "ui/user_settings.h"

namespace corecalc::ui {
namespace {

const QString kKey = QStringLiteral("recentDesigns");

void store(QStringList paths) {
    // removeDuplicates keeps the first occurrence, so the newest position wins; trimming from the
    // end then drops the oldest entries.
    paths.removeDuplicates();
    while (paths.size() > kRecentDesigns) paths.removeLast();
    userSettings().setValue(kKey, paths);
}

void openRecent(SheetWindow& window, const QString& path) {
    // Anything that is no longer a regular file, including a path that is now a folder, is
    // forgotten before the notice, so the menu stops listing it.
    if (!QFileInfo(path).isFile()) {
        forgetDesign(path);
        presentNotice(&window, {"方案文件 “" + QDir::toNativeSeparators(path).toStdString() +
                                    "” 已不存在（被移动、改名或删除），已从最近打开的方案中移除。",
                                std::string("最近打开的方案")});
        return;
    }
    openDesign(&window, path);
}

// Entries as a user tells them apart: numbered, the file name, its folder.
QString entryText(int index, const QString& path) {
    const QFileInfo info(path);
    // Indexes 0 to 8 get the mnemonics &1 to &9; index 9, the tenth entry, shows as "1&0" with 0
    // as its key.
    const QString number = index < 9 ? QStringLiteral("&%1 ").arg(index + 1) : QStringLiteral("1&0 ");
    QString name = info.fileName();
    // Ampersands are doubled so the menu shows them literally instead of taking them as mnemonic
    // markers.
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QString folder = QDir::toNativeSeparators(info.absolutePath());
    folder.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return number + name + QStringLiteral("  （") + folder + QStringLiteral("）");
}

void fill(QMenu& menu, SheetWindow& window) {
    // clear deletes the actions of the previous filling, and their connections with them.
    menu.clear();
    const QStringList paths = recentDesigns();
    if (paths.isEmpty()) {
        menu.addAction(QStringLiteral("（无）"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QAction* action = menu.addAction(entryText(i, path));
        action->setToolTip(path);
        QObject::connect(action, &QAction::triggered, &window, [&window, path] { openRecent(window, path); });
    }
    menu.addSeparator();
    QObject::connect(menu.addAction(QStringLiteral("清除列表")), &QAction::triggered, &window,
                     [] { store({}); });
}

}  // namespace

QStringList recentDesigns() {
    QStringList paths = userSettings().value(kKey).toStringList();
    // Empty strings are dropped and the list is cut again, so whatever the settings hold yields at
    // most kRecentDesigns paths.
    paths.removeAll(QString());
    while (paths.size() > kRecentDesigns) paths.removeLast();
    return paths;
}

void rememberDesign(const QString& path) {
    // Made absolute first, so one file given relatively and absolutely ends up as a single entry
    // that moves to the front.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = recentDesigns();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    store(paths);
}

void forgetDesign(const QString& path) {
    QStringList paths = recentDesigns();
    // Only exact matches are removed, so callers must pass the absolute form that rememberDesign
    // stored.
    paths.removeAll(path);
    store(paths);
}

QMenu* addRecentDesignsMenu(QMenu& fileMenu, SheetWindow& window) {
    QMenu* menu = fileMenu.addMenu(QStringLiteral("最近打开的方案(&R)"));
    menu->setObjectName(QStringLiteral("recentDesigns"));
    QObject::connect(menu, &QMenu::aboutToShow, &window, [menu, &window] { fill(*menu, window); });
    return menu;
}

}  // namespace corecalc::ui
