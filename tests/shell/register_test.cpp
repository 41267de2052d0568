// The window register: every name by which one window reaches another (a menu
// command, a field's help link, a button that opens a window) resolves to a
// registered window, and the register refuses windows it cannot tell apart.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "shell/catalogue.h"
#include "support/register_checks.h"

namespace corecalc {
namespace {

// Comparing with an empty Faults list makes a failure print every link that does not resolve, not
// just a count.
TEST(WindowRegister, EveryLinkReachesARegisteredWindow) {
    EXPECT_EQ(testing::linkFaults(windowRegister()), testing::Faults{});
}

TEST(WindowRegister, MenuFollowsTheRegisterRowsInOrder) {
    const std::vector<std::string> commands = testing::menuCommands(mainMenu());
    EXPECT_EQ(commands, testing::commandsOfRows(windowRegisterRows()));
    // Without this check, an empty menu and an empty row list would still compare equal and pass.
    EXPECT_FALSE(commands.empty());
    EXPECT_EQ(windowRegister().mainWindow(), "frmInputInfo");
}

TEST(WindowRegister, EveryFieldHasARole) {
    EXPECT_EQ(testing::roleFaults(windowRegister()), testing::Faults{});
}

// A description holding only a name is enough for the register, which tells windows apart by name
// alone.
WindowDesc named(const char* name) {
    WindowDesc desc;
    desc.name = name;
    return desc;
}

TEST(WindowRegister, RefusesANamelessOrTwiceRegisteredWindow) {
    // The two rows differ in their last member yet are still refused, so a repeated name counts as
    // a duplicate whatever else the rows hold.
    const WindowRegisterRow twice[] = {{"Form1", [] { return named("Form1"); }, {}, {}},
                                       {"Form1", [] { return named("Form1"); }, {}, {"X", "x"}}};
    EXPECT_THROW(WindowRegister{twice}, std::logic_error);
    const WindowRegisterRow nameless[] = {{"", [] { return named(""); }, {}, {}}};
    EXPECT_THROW(WindowRegister{nameless}, std::logic_error);
    // Rows a and b share the submenu entry {"S", "s"}, so the menu has one top entry with two
    // children; main contributes none.
    const WindowRegisterRow fine[] = {{"main", [] { return named("main"); }, {}, {}},
                                      {"a", [] { return named("a"); }, {"S", "s"}, {"S1", "a"}},
                                      {"b", [] { return named("b"); }, {"S", "s"}, {"S2", "b"}}};
    const WindowRegister catalogue{fine};
    ASSERT_EQ(catalogue.mainMenu().size(), 1u);
    EXPECT_EQ(catalogue.mainMenu()[0].children.size(), 2u);
    // Two lookups return the same pointer, so find hands back one instance each time.
    EXPECT_EQ(catalogue.find("b"), catalogue.find("b"));
    EXPECT_EQ(catalogue.find("c"), nullptr);
    // A row whose maker builds another window than the row names.
    const WindowRegisterRow misnamed[] = {{"main", [] { return named("main"); }, {}, {}},
                                          {"a", [] { return named("b"); }, {}, {}}};
    // Building this register does not throw; the mismatch between row and maker shows only when
    // find reaches row a.
    const WindowRegister wrong{misnamed};
    EXPECT_NE(wrong.find("main"), nullptr);
    EXPECT_THROW(wrong.find("a"), std::logic_error);
}

TEST(WindowRegister, CalculatorsAreTheRowsMarkedSo) {
    // All three rows are registered, but findCalculator answers only for the row marked
    // WindowKind::Calculator.
    const WindowRegisterRow rows[] = {
        {"main", [] { return named("main"); }, {}, {}},
        {"calc", [] { return named("calc"); }, {}, {"C", "calc"}, WindowKind::Calculator},
        {"help", [] { return named("help"); }, {}, {}}};
    const WindowRegister catalogue{rows};
    EXPECT_EQ(catalogue.findCalculator("calc"), catalogue.find("calc"));
    EXPECT_EQ(catalogue.findCalculator("main"), nullptr);
    EXPECT_EQ(catalogue.findCalculator("help"), nullptr);
    EXPECT_EQ(catalogue.findCalculator("none"), nullptr);
}

}  // namespace
}  // namespace corecalc
