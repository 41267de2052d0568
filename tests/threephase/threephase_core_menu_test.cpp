// The main window's menu opens the three-phase window through the catalogue.
#include <gtest/gtest.h>

#include "shell/catalogue.h"
#include "shell/menu.h"

namespace corecalc {
namespace {

TEST(Form5Menu, ThreePhaseCommandOpensTheWindow) {
    const MenuItem* item = nullptr;
    for (const MenuItem& entry : mainMenu())
        if (entry.caption == "三相铁芯") item = &entry;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->opens, "Form5");
    const WindowDesc* window = findWindow("Form5");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->caption, "三相卷绕铁芯计算");
    EXPECT_EQ(window->clientWidth, 792);
    EXPECT_EQ(window->clientHeight, 551);
}

}  // namespace
}  // namespace corecalc
