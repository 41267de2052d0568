// The window register: every name by which one window reaches another (a menu
// command, a field's help link, a button that opens a window) resolves to a
// registered window, and the register refuses windows it cannot tell apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/catalogue.h"
#include "support/sheet_testing.h"

namespace corecalc {
namespace {

struct Link {
    std::string from;  // "menu FA1", "Form1 Text8", "Form16 Command2"
    std::string to;    // a window name
};

void addMenuLinks(const std::vector<MenuItem>& items, std::vector<Link>& links) {
    for (const MenuItem& item : items) {
        if (item.children.empty()) links.push_back({"menu " + item.name, item.opens});
        addMenuLinks(item.children, links);
    }
}

// Every link of every window: its help links, and what each button opens
// when pressed in a fresh window.
std::vector<Link> everyLink(const WindowCatalogue& catalogue) {
    std::vector<Link> links;
    addMenuLinks(catalogue.mainMenu(), links);
    for (const std::string& name : catalogue.names()) {
        const WindowDesc& desc = *catalogue.find(name);
        for (const FieldSpec& field : desc.fields)
            if (!field.helpWindow.empty()) links.push_back({name + " " + field.name, field.helpWindow});
        for (const ButtonSpec& button : desc.buttons) {
            testing::OpenWindow window(desc);
            window.press(button.name.c_str());
            for (const std::string& opened : window.host().opened)
                links.push_back({name + " " + button.name, opened});
        }
    }
    return links;
}

TEST(WindowRegister, EveryLinkReachesARegisteredWindow) {
    const std::vector<Link> links = everyLink(windowCatalogue());
    ASSERT_GE(links.size(), 15u + 10u);  // the menu's commands and at least the help links seen so far
    for (const Link& link : links)
        EXPECT_NE(windowCatalogue().find(link.to), nullptr)
            << link.from << " opens \"" << link.to << "\", no window";
}

TEST(WindowRegister, MenuFollowsTheRegisterRowsInOrder) {
    std::vector<std::string> commands;
    for (const MenuItem& item : mainMenu()) {
        if (item.children.empty()) commands.push_back(item.name + ">" + item.opens);
        for (const MenuItem& child : item.children)
            commands.push_back(item.name + "/" + child.name + ">" + child.opens);
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"FA/FA1>Form1", "FA/FA2>Form3", "FL>Form21", "FB>Form2",
                                                  "FC>Form4", "FD>Form5", "FE/FE1>Form6", "FE/FE2>Form7",
                                                  "FE/FE3>Form12", "FG/FG1>Form9", "FG/FG2>Form10",
                                                  "FG/FG3>Form11", "FG/FG4>Form13", "RI>日期", "K>Form8"}));
    EXPECT_EQ(windowCatalogue().mainWindow(), "frmInputInfo");
}

// A field's role is its widget's accessible name: every field has one, in
// lowerCamelCase. (A step table's rows share their column's role, and the
// tabs of one window may repeat a role.)
TEST(WindowRegister, EveryFieldHasARole) {
    for (const std::string& name : windowNames()) {
        for (const FieldSpec& field : findWindow(name)->fields) {
            const bool camel = !field.role.empty() &&
                               std::islower(static_cast<unsigned char>(field.role[0])) &&
                               std::all_of(field.role.begin(), field.role.end(),
                                           [](unsigned char c) { return std::isalnum(c); });
            EXPECT_TRUE(camel) << name << " " << field.name << " role \"" << field.role << "\"";
        }
    }
}

WindowDesc named(const char* name) {
    WindowDesc desc;
    desc.name = name;
    return desc;
}

TEST(WindowRegister, RefusesANamelessOrTwiceRegisteredWindow) {
    const WindowRegisterRow twice[] = {{"Form1", [] { return named("Form1"); }, {}, {}},
                                       {"Form1", [] { return named("Form1"); }, {}, {"X", "x"}}};
    EXPECT_THROW(WindowCatalogue{twice}, std::logic_error);
    const WindowRegisterRow nameless[] = {{"", [] { return named(""); }, {}, {}}};
    EXPECT_THROW(WindowCatalogue{nameless}, std::logic_error);
    const WindowRegisterRow fine[] = {{"main", [] { return named("main"); }, {}, {}},
                                      {"a", [] { return named("a"); }, {"S", "s"}, {"S1", "a"}},
                                      {"b", [] { return named("b"); }, {"S", "s"}, {"S2", "b"}}};
    const WindowCatalogue catalogue{fine};
    ASSERT_EQ(catalogue.mainMenu().size(), 1u);
    EXPECT_EQ(catalogue.mainMenu()[0].children.size(), 2u);
    EXPECT_EQ(catalogue.find("b"), catalogue.find("b"));
    EXPECT_EQ(catalogue.find("c"), nullptr);
    // A row whose maker builds another window than the row names.
    const WindowRegisterRow misnamed[] = {{"main", [] { return named("main"); }, {}, {}},
                                          {"a", [] { return named("b"); }, {}, {}}};
    const WindowCatalogue wrong{misnamed};
    EXPECT_NE(wrong.find("main"), nullptr);
    EXPECT_THROW(wrong.find("a"), std::logic_error);
}

TEST(WindowRegister, CalculatorsAreTheRowsMarkedSo) {
    const WindowRegisterRow rows[] = {{"main", [] { return named("main"); }, {}, {}},
                                      {"calc", [] { return named("calc"); }, {}, {"C", "calc"}, true},
                                      {"help", [] { return named("help"); }, {}, {}}};
    const WindowCatalogue catalogue{rows};
    EXPECT_EQ(catalogue.findCalculator("calc"), catalogue.find("calc"));
    EXPECT_EQ(catalogue.findCalculator("main"), nullptr);
    EXPECT_EQ(catalogue.findCalculator("help"), nullptr);
    EXPECT_EQ(catalogue.findCalculator("none"), nullptr);
}

}  // namespace
}  // namespace corecalc
