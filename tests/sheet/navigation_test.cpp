// Enter and '+' as the sheet handles them: focus moves, '+' locks first,
// unlock-on-focus, help links, buttons and reading order.
#include <gtest/gtest.h>

#include "sheet/layout.h"
#include "support/sheet_testing.h"

namespace corecalc {
namespace {

using testing::OpenWindow;

WindowDesc ringWindow() {
    WindowDesc w;
    w.name = "Ring";
    w.fields.push_back(entryField("Text1", "a", "甲", 5, at(10, 10, 50, 20)));
    w.fields.push_back(entryField("Text2", "b", "乙", 5, at(70, 10, 50, 20)));
    w.fields.push_back(entryField("Text3", "factor", "系 数", 5, at(130, 10, 50, 20)));
    w.fields.push_back(entryField("Text4", "free", "自由", 5, at(10, 40, 50, 20)));  // no navigation
    w.fields.push_back(resultField("Text5", "out", "结果", 5, at(70, 40, 50, 20)));
    fieldOf(w, "Text3").helpWindow = "Form15";
    navigationRing(w, {"Text1", "Text2", "Text3"}, {"Text3"});
    w.buttons.push_back(
        button("Command1", "确定", at(10, 70, 80, 24), [](FormSheet& s) { s.writeText("Text5", "1"); }));
    return w;
}

TEST(Navigation, EnterWalksTheRingAndWrapsRound) {
    OpenWindow w(ringWindow());
    FormSheet& s = w.sheet();
    EXPECT_EQ(s.focused(), "Text1");  // first field in reading order
    const char* expected[] = {"Text2", "Text3", "Text1", "Text2"};
    for (const char* field : expected) {
        EXPECT_TRUE(s.keyEnter());
        EXPECT_EQ(s.focused(), field);
    }
}

TEST(Navigation, PlusLocksTheFieldTypesNothingAndComingBackUnlocks) {
    OpenWindow w(ringWindow());
    FormSheet& s = w.sheet();
    s.focus("Text2");
    s.type("Text2", "12");
    s.keyPlus();
    EXPECT_EQ(s.focused(), "Text1");
    EXPECT_EQ(s.text("Text2"), "12");
    EXPECT_TRUE(s.isLocked("Text2"));
    s.type("Text2", "99");  // a locked field takes no typing
    EXPECT_EQ(s.text("Text2"), "12");
    s.keyEnter();  // back to Text2 by Enter
    EXPECT_FALSE(s.isLocked("Text2"));
    s.keyPlus();
    s.click("Text2");  // and by the mouse
    EXPECT_FALSE(s.isLocked("Text2"));
}

TEST(Navigation, StackingFactorStaysLockedAfterPlusButItsClickStillOpensHelp) {
    OpenWindow w(ringWindow());
    FormSheet& s = w.sheet();
    s.focus("Text3");
    s.keyPlus();
    EXPECT_EQ(s.focused(), "Text2");
    s.keyEnter();
    EXPECT_EQ(s.focused(), "Text3");
    EXPECT_TRUE(s.isLocked("Text3"));
    s.click("Text3");
    s.click("Text3");
    EXPECT_TRUE(s.isLocked("Text3"));
    EXPECT_EQ(w.host().opened,
              (std::vector<std::string>{"Form15", "Form15"}));  // the host keeps one instance
}

TEST(Navigation, FieldsWithoutNavigationTypePlusAndIgnoreEnter) {
    OpenWindow w(ringWindow());
    FormSheet& s = w.sheet();
    s.focus("Text4");
    s.type("Text4", "1");
    EXPECT_TRUE(s.keyPlus());
    EXPECT_EQ(s.text("Text4"), "1+");
    EXPECT_FALSE(s.isLocked("Text4"));
    EXPECT_FALSE(s.keyEnter());
    EXPECT_EQ(s.focused(), "Text4");
}

TEST(Navigation, PressedButtonTakesTheFocusAndEnterPressesItAgain) {
    OpenWindow w(ringWindow());
    FormSheet& s = w.sheet();
    s.press("Command1");
    EXPECT_EQ(s.focused(), "Command1");
    s.writeText("Text5", "");
    EXPECT_TRUE(s.keyEnter());
    EXPECT_EQ(s.text("Text5"), "1");
    EXPECT_FALSE(s.keyPlus());
}

TEST(Navigation, TabOrderReadsRowsTopToBottomLeftToRight) {
    const WindowDesc w = ringWindow();
    EXPECT_EQ(tabOrder(w), (std::vector<std::string>{"Text1", "Text2", "Text3", "Text4", "Command1"}));
}

// Two panels side by side on the first page of a tab control, a loose group
// beside a frame on the second, a list in the left panel.
WindowDesc panelWindow() {
    WindowDesc w;
    w.name = "Panels";
    w.tabs.push_back(TabsSpec{"Tabs", at(0, 0, 400, 300), {"一", "二"}, 0});
    w.decor.push_back(frame("Left", "左", at(0, 0, 190, 200, "Tabs/0")));
    w.decor.push_back(frame("Right", "右", at(200, 4, 190, 200, "Tabs/0")));
    for (int row = 0; row < 3; ++row) {
        const std::string n = std::to_string(row);
        w.fields.push_back(entryField("L" + n, "l", "左" + n, 5, at(10, 20 + 30 * row, 60, 24, "Left")));
        w.fields.push_back(entryField("R" + n, "r", "右" + n, 5, at(10, 20 + 30 * row, 60, 24, "Right")));
        w.fields.push_back(entryField("G" + n, "g", "组" + n, 5, at(10, 10 + 30 * row, 60, 24, "Tabs/1")));
        w.fields.push_back(entryField("H" + n, "h", "组" + n, 5, at(80, 10 + 30 * row, 60, 24, "Tabs/1")));
    }
    w.lists.push_back(ListSpec{"Combo1(0)", "级别", {"B1"}, false, at(80, 20, 60, 24, "Left"), {}});
    w.decor.push_back(frame("Beside", "旁", at(160, 0, 190, 200, "Tabs/1")));
    w.fields.push_back(entryField("B0", "b", "旁", 5, at(10, 20, 60, 24, "Beside")));
    w.tabGroups.push_back(TabGroup{"rows", {"G0", "H0", "G1", "H1", "G2", "H2"}});
    navigationRing(w, {"L0", "L1", "L2"});
    return w;
}

TEST(Navigation, TabWalksEachPanelToItsEndAndARowAcrossBeforeTheNext) {
    EXPECT_EQ(tabOrder(panelWindow()),
              (std::vector<std::string>{"L0", "Combo1(0)", "L1", "L2", "R0", "R1", "R2",  // page 一
                                        "G0", "H0", "G1", "H1", "G2", "H2", "B0"}));      // page 二
}

TEST(Navigation, TabKeyStaysOnTheShownPageAndWrapsRoundBothWays) {
    OpenWindow w(panelWindow());
    FormSheet& s = w.sheet();
    EXPECT_EQ(s.focused(), "L0");
    const char* forwards[] = {"Combo1(0)", "L1", "L2", "R0", "R1", "R2", "L0"};
    for (const char* control : forwards) {
        EXPECT_TRUE(s.keyTab());
        EXPECT_EQ(s.focused(), control);
    }
    EXPECT_TRUE(s.keyTab(true));
    EXPECT_EQ(s.focused(), "R2");
    s.focus("H2");  // the user showed the second page
    s.keyTab();
    EXPECT_EQ(s.focused(), "B0");
    s.keyTab();
    EXPECT_EQ(s.focused(), "G0");
}

// A result takes no Tab stop, but one clicked (to copy it) is where Tab and
// Shift+Tab go on from, not the window's first field.
TEST(Navigation, TabFromAClickedResultGoesOnFromWhereItStands) {
    OpenWindow w(ringWindow());
    FormSheet& s = w.sheet();
    s.click("Text5");
    EXPECT_EQ(s.focused(), "Text5");
    EXPECT_TRUE(s.keyTab());
    EXPECT_EQ(s.focused(), "Command1");
    s.click("Text5");
    EXPECT_TRUE(s.keyTab(true));
    EXPECT_EQ(s.focused(), "Text4");
    EXPECT_TRUE(s.keyTab());
    EXPECT_EQ(s.focused(), "Command1");  // the result is no stop of its own
}

TEST(Navigation, AListWithTheFocusTakesEnterAndDoesNothing) {
    OpenWindow w(panelWindow());
    FormSheet& s = w.sheet();
    s.keyTab();
    EXPECT_EQ(s.focused(), "Combo1(0)");
    EXPECT_FALSE(s.keyEnter());
    EXPECT_EQ(s.focused(), "Combo1(0)");
    EXPECT_FALSE(s.keyPlus());
}

}  // namespace
}  // namespace corecalc
