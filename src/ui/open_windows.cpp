/*
 * Keeps one window per name. open looks the name up in a map of QPointers, creates the window from
 * the register's description when it is missing or was deleted, then shows it, centres it if new,
 * and raises it. The main window gets the register's menu bar; calculator windows get the file
 * menu, design drops and, when there is a step table, step tools. Menu actions open windows by
 * name through the singleton; without a register, create returns nullptr.
 */
#include "ui/open_windows.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "ui/files/design_drop.h"
#include "ui/files/file_menu.h"
#include "ui/sheet_window.h"
#include "ui/step_tools.h"
#include "ui/window_place.h"
#include "wound/step_arrangement.h"

namespace corecalc::ui {
namespace {

// Items with children become submenus, filled recursively; the rest become actions owned by owner
// that open the window named in item.opens.
void addMenuItems(QWidget* menu, const std::vector<MenuItem>& items, QObject* owner) {
    for (const MenuItem& item : items) {
        const QString caption = QString::fromStdString(item.caption);
        if (!item.children.empty()) {
            QMenu* sub = nullptr;
            // The top level is a QMenuBar and deeper levels are QMenus; qobject_cast tells them
            // apart.
            if (auto* bar = qobject_cast<QMenuBar*>(menu))
                sub = bar->addMenu(caption);
            else
                sub = static_cast<QMenu*>(menu)->addMenu(caption);
            sub->setObjectName(QString::fromStdString(item.name));
            addMenuItems(sub, item.children, owner);
            continue;
        }
        auto* action = new QAction(caption, owner);
        action->setObjectName(QString::fromStdString(item.name));
        // target is copied into the lambda, so the action does not depend on the items vector
        // staying alive.
        const std::string target = item.opens;
        QObject::connect(action, &QAction::triggered, owner,
                         [target] { OpenWindows::instance().open(target); });
        menu->addAction(action);
    }
}

// Centred on the main window while it is open, else on the screen; kept on
// the screen either way, title bar first. The frame counts: a window opens
// before the window manager has framed it, so it is taken to get the main
// window's frame.
void centre(QWidget* window, const QWidget* mainWindow) {
    const QScreen* screen = mainWindow != nullptr ? mainWindow->screen() : QGuiApplication::primaryScreen();
    // With no screen, the window keeps its position.
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const QPoint centre = mainWindow != nullptr ? mainWindow->frameGeometry().center() : available.center();
    const QPoint client =
        centredClientPos(window->size(), frameMargins(*window, mainWindow), centre, available);
    window->setGeometry(QRect(client, window->size()));
}

}  // namespace

OpenWindows& OpenWindows::instance() {
    static OpenWindows registry;
    return registry;
}

SheetWindow* OpenWindows::find(const std::string& name) const {
    const auto it = windows_.find(name);
    // A QPointer whose window was deleted gives nullptr, so a closed window reads as not open.
    return it == windows_.end() ? nullptr : it->second.data();
}

int OpenWindows::openCount() const {
    int count = 0;
    // Entries for deleted windows stay in the map as null pointers and are not counted.
    for (const auto& entry : windows_) count += entry.second.isNull() ? 0 : 1;
    return count;
}

SheetWindow* OpenWindows::create(const std::string& name) {
    const WindowDesc* desc = register_ == nullptr ? nullptr : register_->find(name);
    if (desc == nullptr) return nullptr;
    auto* window = new SheetWindow(*desc);  // deletes itself on close
    if (drawOnly_) window->setAttribute(Qt::WA_DontShowOnScreen);
    if (name == register_->mainWindow()) {
        addMenuItems(window->menuBar(), register_->mainMenu(), window);
        // Keeps the menu bar inside the window instead of handing it to a native menu bar.
        window->menuBar()->setNativeMenuBar(false);
        acceptDesignDrops(*window);
    } else if (register_->findCalculator(name) != nullptr) {
        addFileMenu(*window);
        acceptDesignDrops(*window);
        if (wound::hasStepTable(*desc)) addStepToolsMenu(*window);
    }
    // Assigning replaces a null pointer left by a closed window.
    windows_[name] = window;
    return window;
}

SheetWindow* OpenWindows::open(const std::string& name) {
    SheetWindow* window = find(name);
    const bool fresh = window == nullptr;
    if (fresh) window = create(name);
    if (window == nullptr) return nullptr;
    // A minimised window is restored before it is shown.
    if (window->isMinimized()) window->showNormal();
    window->show();
    // Only a newly created window is centred and pinned; a reopened one stays where it was.
    if (fresh) {
        const std::string& mainName = register_->mainWindow();
        // The main window itself, like any window while the main window is not visible, is centred
        // on the screen.
        const SheetWindow* mainWindow = name == mainName ? nullptr : find(mainName);
        centre(window, mainWindow != nullptr && mainWindow->isVisible() ? mainWindow : nullptr);
        window->pinPosition();
    }
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace corecalc::ui
