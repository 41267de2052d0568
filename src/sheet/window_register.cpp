/*
 * Keeps every window's register row by name and builds its description only when first asked for.
 * The constructor checks names for presence and uniqueness, records register order and builds the
 * menu. Each Entry keeps a pointer to its row, so the row array must outlive the register. byName_
 * points into entries_ and build fills each Entry's desc once.
 */
#include "sheet/window_register.h"

#include <algorithm>
#include <stdexcept>

namespace corecalc {

WindowRegister::WindowRegister(const WindowRegisterRow* rows, std::size_t count) {
    if (count == 0) throw std::logic_error("the window register is empty");
    for (const WindowRegisterRow* row = rows; row != rows + count; ++row) {
        // A null window pointer is read as an empty name and rejected like one.
        const std::string name = row->window == nullptr ? "" : row->window;
        if (name.empty()) throw std::logic_error("a registered window has no name");
        auto entry = std::make_unique<Entry>();
        entry->row = row;
        if (!byName_.emplace(name, entry.get()).second) throw std::logic_error(name + " is registered twice");
        names_.push_back(name);
        addToMenu(*row, name);
        entries_.push_back(std::move(entry));
    }
}

const WindowDesc* WindowRegister::build(const Entry& entry) const {
    // call_once builds at most once even with concurrent callers. If the maker or the name check
    // throws, the flag stays unset, so the next find tries again.
    std::call_once(entry.built, [&entry] {
        auto desc = std::make_unique<const WindowDesc>(entry.row->make());
        if (desc->name != entry.row->window)
            throw std::logic_error(std::string("the register's ") + entry.row->window +
                                   " builds a window named " + desc->name);
        entry.desc = std::move(desc);
    });
    return entry.desc.get();
}

const WindowDesc* WindowRegister::find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : build(*it->second);
}

const WindowDesc* WindowRegister::findCalculator(std::string_view name) const {
    const auto it = byName_.find(name);
    // The kind is checked before building, so a non-calculator is never built by this call.
    return it == byName_.end() || it->second->row->kind != WindowKind::Calculator ? nullptr
                                                                                  : build(*it->second);
}

void WindowRegister::addToMenu(const WindowRegisterRow& row, const std::string& window) {
    if (*row.command.name == '\0') return;
    MenuItem command{row.command.name, row.command.caption, window, {}};
    if (*row.subMenu.name == '\0') {
        menu_.push_back(std::move(command));
        return;
    }
    // Rows of one sub-menu follow each other; the first opens it.
    if (menu_.empty() || menu_.back().name != row.subMenu.name)
        menu_.push_back(MenuItem{row.subMenu.name, row.subMenu.caption, "", {}});
    menu_.back().children.push_back(std::move(command));
}

}  // namespace corecalc
