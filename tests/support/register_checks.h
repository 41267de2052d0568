#pragma once
// What every registered window must satisfy, written over a catalogue rather
// than a list of windows: the register tests run these on the program's
// register, and the recipe test on the register plus a throwaway window. Each
// returns its faults, one line each; none is a pass.

#include <algorithm>
#include <cctype>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "sheet/window_register.h"
#include "support/sheet_testing.h"

namespace corecalc::testing {

using Faults = std::vector<std::string>;

inline void addMenuLinks(const std::vector<MenuItem>& items, const std::string& path,
                         std::vector<std::string>& commands) {
    for (const MenuItem& item : items) {
        const std::string at = path.empty() ? item.name : path + "/" + item.name;
        if (item.children.empty()) commands.push_back(at + ">" + item.opens);
        addMenuLinks(item.children, at, commands);
    }
}

// The menu's commands as "FA/FA1>Form1", in menu order.
inline std::vector<std::string> menuCommands(const std::vector<MenuItem>& menu) {
    std::vector<std::string> commands;
    addMenuLinks(menu, "", commands);
    return commands;
}

// The same as the rows ask for them: each row with a command, in row order.
inline std::vector<std::string> commandsOfRows(const std::vector<WindowRegisterRow>& rows) {
    std::vector<std::string> commands;
    for (const WindowRegisterRow& row : rows) {
        if (*row.command.name == '\0') continue;
        const std::string subMenu = row.subMenu.name;
        commands.push_back((subMenu.empty() ? "" : subMenu + "/") + row.command.name + ">" + row.window);
    }
    return commands;
}

// Every name by which one window reaches another (a menu command, a field's
// help link, a button pressed in a fresh window) names a registered window.
inline Faults linkFaults(const WindowRegister& catalogue) {
    Faults faults;
    const auto check = [&](const std::string& from, const std::string& to) {
        if (catalogue.find(to) == nullptr) faults.push_back(from + " opens \"" + to + "\", no window");
    };
    for (const std::string& command : menuCommands(catalogue.mainMenu()))
        check("menu " + command, command.substr(command.find('>') + 1));
    for (const std::string& name : catalogue.names()) {
        const WindowDesc& desc = *catalogue.find(name);
        for (const FieldSpec& field : desc.fields)
            if (!field.helpWindow.empty()) check(name + " " + field.name, field.helpWindow);
        for (const ButtonSpec& button : desc.buttons) {
            OpenWindow window(desc);
            window.press(button.name.c_str());
            for (const std::string& opened : window.host().opened) check(name + " " + button.name, opened);
        }
    }
    return faults;
}

// A field's role is its widget's accessible name: every field has one, in
// lowerCamelCase. (A step table's rows share their column's role, and the
// tabs of one window may repeat a role.)
inline Faults roleFaults(const WindowRegister& catalogue) {
    Faults faults;
    for (const std::string& name : catalogue.names()) {
        for (const FieldSpec& field : catalogue.find(name)->fields) {
            const bool camel = !field.role.empty() &&
                               std::islower(static_cast<unsigned char>(field.role[0])) &&
                               std::all_of(field.role.begin(), field.role.end(),
                                           [](unsigned char c) { return std::isalnum(c); });
            if (!camel) faults.push_back(name + " " + field.name + " role \"" + field.role + "\"");
        }
    }
    return faults;
}

// window name -> its reviewed Tab order as one line of control names, from
// lines "window: controls in order" ('#' starts a comment).
inline std::map<std::string, std::string> readTabOrders(std::istream& in) {
    std::map<std::string, std::string> orders;
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
        const auto first = line.find_first_not_of(' ', colon + 1);
        orders[line.substr(0, colon)] = first == std::string::npos ? "" : line.substr(first);
    }
    return orders;
}

inline std::string joined(const std::vector<std::string>& names) {
    std::string line;
    for (const std::string& name : names) line += (line.empty() ? "" : " ") + name;
    return line;
}

// Every registered window has a reviewed Tab order, the window follows it, and
// the reviewed table names no window the register lacks.
inline Faults tabOrderFaults(const WindowRegister& catalogue,
                             const std::map<std::string, std::string>& reviewed) {
    Faults faults;
    for (const std::string& name : catalogue.names()) {
        const std::string actual = joined(tabOrder(*catalogue.find(name)));
        const auto it = reviewed.find(name);
        if (it == reviewed.end())
            faults.push_back(name + " has no reviewed Tab order; after checking it, add \"" + name + ": " +
                             actual + "\"");
        else if (it->second != actual)
            faults.push_back(name + " is walked \"" + actual + "\", reviewed \"" + it->second + "\"");
    }
    for (const auto& entry : reviewed)
        if (catalogue.find(entry.first) == nullptr)
            faults.push_back(entry.first + " has a reviewed Tab order but is not registered");
    return faults;
}

// The calculator windows, in register order.
inline std::vector<std::string> calculatorNames(const WindowRegister& catalogue) {
    std::vector<std::string> names;
    for (const std::string& name : catalogue.names())
        if (catalogue.findCalculator(name) != nullptr) names.push_back(name);
    return names;
}

}  // namespace corecalc::testing
