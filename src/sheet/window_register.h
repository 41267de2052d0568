#pragma once
// Every window of the system by name, built from a register of makers the
// first time it is asked for (building all of them is a millisecond and a
// megabyte a start-up does not need), and the main window's menu, built from
// the same rows: a window is added by one row, and a menu entry cannot name a
// window that does not exist. The shell holds the program's rows; the program
// hands the register to the Qt binding.

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/window_desc.h"

namespace corecalc {

// An entry of the main window's menu: a command that opens a window, or a
// sub-menu with its children.
struct MenuItem {
    std::string name;     // "FA1"
    std::string caption;  // "变压器铁芯"
    std::string opens;    // window name; "" for a sub-menu
    std::vector<MenuItem> children;
};

// A menu entry's name and caption; an empty name means none.
struct MenuLabel {
    const char* name = "";
    const char* caption = "";
};

enum class WindowKind {
    Other,       // the main window, help, hint and reference windows
    Calculator,  // has a 文件 menu; design files keep its state
};

// One row of the window register.
struct WindowRegisterRow {
    const char* window;  // the name the maker gives its window
    WindowDesc (*make)();
    MenuLabel subMenu;  // the sub-menu the command sits in; none: the menu bar itself
    MenuLabel command;  // none: the window is not on the menu (help and hint windows)
    WindowKind kind = WindowKind::Other;
};

class WindowRegister {
public:
    // The first row is the main window, which carries the menu. Throws
    // std::logic_error for a nameless or twice-registered window.
    WindowRegister(const WindowRegisterRow* rows, std::size_t count);
    template <std::size_t N>
    explicit WindowRegister(const WindowRegisterRow (&rows)[N]) : WindowRegister(rows, N) {}

    // nullptr for a name that is no window. Throws std::logic_error when the
    // maker builds a window of another name than its row says.
    const WindowDesc* find(std::string_view name) const;
    // nullptr for a name that is no calculator window.
    const WindowDesc* findCalculator(std::string_view name) const;
    // The names of all windows, in register order.
    const std::vector<std::string>& names() const { return names_; }
    const std::string& mainWindow() const { return names_.front(); }
    const std::vector<MenuItem>& mainMenu() const { return menu_; }

private:
    struct Entry {
        const WindowRegisterRow* row;
        mutable std::once_flag built;
        mutable std::unique_ptr<const WindowDesc> desc;
    };
    void addToMenu(const WindowRegisterRow& row, const std::string& window);
    const WindowDesc* build(const Entry& entry) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::string> names_;
    std::map<std::string, const Entry*, std::less<>> byName_;
    std::vector<MenuItem> menu_;
};

}  // namespace corecalc
