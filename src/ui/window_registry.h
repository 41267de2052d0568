#pragma once
// One instance of each window: opening an open window brings it to the front
// with its contents unchanged.

#include <QPointer>
#include <map>
#include <string>

namespace corecalc::ui {

class SheetWindow;

class WindowRegistry {
public:
    static WindowRegistry& instance();

    // Opens the window modeless and centred, or brings the open one to the
    // front. nullptr when there is no such window (or it is not built yet).
    SheetWindow* open(const std::string& name);
    // The open window of that name, or nullptr.
    SheetWindow* find(const std::string& name) const;
    // How many windows of the system are open.
    int openCount() const;

private:
    SheetWindow* create(const std::string& name);
    std::map<std::string, QPointer<SheetWindow>> windows_;
};

// The name of the main window, whose menu opens the others.
inline constexpr const char* kMainWindowName = "frmInputInfo";

}  // namespace corecalc::ui
