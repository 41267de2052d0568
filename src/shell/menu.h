#pragma once
// The main window's menu: items in order, sub-menus with their children.

#include <string>
#include <vector>

namespace corecalc {

struct MenuItem {
    std::string name;     // "FA1"
    std::string caption;  // "变压器铁芯"
    std::string opens;    // window name; "" for a sub-menu
    std::vector<MenuItem> children;
};

const std::vector<MenuItem>& mainMenu();

}  // namespace corecalc
