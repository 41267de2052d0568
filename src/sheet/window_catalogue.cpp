/*
 * Builds every window description up front from an array of register rows and indexes each by its
 * own name; rows flagged as calculators also go into a second index. The catalogue owns the
 * descriptions through descs_, both indexes hold raw pointers into them, and the menu grows row by
 * row in register order.
 */
#include "sheet/window_catalogue.h"

#include <algorithm>
#include <stdexcept>

namespace corecalc {

WindowCatalogue::WindowCatalogue(const WindowRegisterRow* rows, std::size_t count) {
    if (count == 0) throw std::logic_error("the window register is empty");
    for (const WindowRegisterRow* row = rows; row != rows + count; ++row) {
        auto desc = std::make_unique<const WindowDesc>(row->make());
        const std::string& name = desc->name;
        if (name.empty()) throw std::logic_error("a registered window has no name");
        // The stored pointer stays valid when the unique_ptr is moved into descs_ below, because
        // moving it does not move the description.
        if (!byName_.emplace(name, desc.get()).second) throw std::logic_error(name + " is registered twice");
        if (row->calculator) calculators_.emplace(name, desc.get());
        names_.push_back(name);
        addToMenu(*row, name);
        descs_.push_back(std::move(desc));
    }
}

const WindowDesc* WindowCatalogue::find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const WindowDesc* WindowCatalogue::findCalculator(std::string_view name) const {
    const auto it = calculators_.find(name);
    return it == calculators_.end() ? nullptr : it->second;
}

void WindowCatalogue::addToMenu(const WindowRegisterRow& row, const std::string& window) {
    if (*row.command.name == '\0') return;
    MenuItem command{row.command.name, row.command.caption, window, {}};
    if (*row.subMenu.name == '\0') {
        menu_.push_back(std::move(command));
        return;
    }
    // Rows of one sub-menu follow each other; the first opens it.
    if (menu_.empty() || menu_.back().name != row.subMenu.name)
        menu_.push_back(MenuItem{row.subMenu.name, row.subMenu.caption, "", {}});
    // Only a directly preceding sub-menu is reused: sub-menu rows S, S, none, S give S with two
    // commands, a bare command, then a second S.
    menu_.back().children.push_back(std::move(command));
}

}  // namespace corecalc
