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

}  // namespace
}  // namespace corecalc
