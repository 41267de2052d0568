#pragma once
// One instance of each window: opening an open window brings it to the front
// with its contents unchanged.

#include <QPointer>
#include <map>
#include <string>
#include <string_view>

#include "sheet/window_catalogue.h"

namespace corecalc::ui {

class SheetWindow;

class WindowRegistry {
public:
    static WindowRegistry& instance();

    // The windows there are to open; the program hands them over before it
    // opens the first. Without a catalogue nothing opens.
    void setCatalogue(const WindowCatalogue& catalogue) { catalogue_ = &catalogue; }
    const WindowCatalogue* catalogue() const { return catalogue_; }
    // The calculator window of that name in the catalogue, or nullptr.
    const WindowDesc* findCalculator(std::string_view name) const {
        return catalogue_ == nullptr ? nullptr : catalogue_->findCalculator(name);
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
    const WindowCatalogue* catalogue_ = nullptr;
    bool drawOnly_ = false;
    std::map<std::string, QPointer<SheetWindow>> windows_;
};

}  // namespace corecalc::ui
