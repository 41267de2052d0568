#pragma once
// The open windows, one instance of each: opening an open window brings it
// to the front with its contents unchanged. What there is to open comes from
// the window register the program hands over.

#include <QPointer>
#include <map>
#include <string>
#include <string_view>

#include "sheet/window_register.h"

namespace corecalc::ui {

class SheetWindow;

class OpenWindows {
public:
    static OpenWindows& instance();

    // The windows there are to open; the program hands them over before it
    // opens the first. Without a register nothing opens.
    void setWindowRegister(const WindowRegister& windows) { register_ = &windows; }
    const WindowRegister* registered() const { return register_; }
    // The calculator window of that name in the register, or nullptr.
    const WindowDesc* findCalculator(std::string_view name) const {
        return register_ == nullptr ? nullptr : register_->findCalculator(name);
    }

    // Opens the window modeless and centred, or brings the open one to the
    // front. nullptr when there is no such window.
    SheetWindow* open(const std::string& name);
    // The open window of that name, or nullptr.
    SheetWindow* find(const std::string& name) const;
    // How many windows of the system are open.
    int openCount() const;
    // From now on windows are made and laid out but never put on the screen:
    // a command-line run draws them into files only.
    void drawOnly() { drawOnly_ = true; }

private:
    SheetWindow* create(const std::string& name);
    const WindowRegister* register_ = nullptr;
    bool drawOnly_ = false;
    std::map<std::string, QPointer<SheetWindow>> windows_;
};

}  // namespace corecalc::ui
