// Adding a window as the README's recipe says, with a throwaway window: its
// module and register row (support/throwaway_window.h), its reviewed Tab
// order and a worked example. Every check that the register tests run on the
// program's windows takes the new one in with no other list to edit, and the
// checks that need its Tab order say what to add when it is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/register_checks.h"
#include "support/throwaway_window.h"
#include "workfile/design_file.h"

namespace corecalc {
namespace {

using testing::Faults;

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::map<std::string, std::string> reviewedTabOrders() {
    std::ifstream in(TAB_ORDERS);
    return testing::readTabOrders(in);
}

TEST(AddingAWindow, ItsRowPutsItOnTheMenuAndAmongTheCalculators) {
    const testing::ThrowawayRegister added;
    const std::vector<std::string> commands = testing::menuCommands(added.catalogue.mainMenu());
    EXPECT_EQ(commands, testing::commandsOfRows(added.rows));
    EXPECT_TRUE(contains(commands, "FZ>Form99"));
    EXPECT_TRUE(contains(testing::calculatorNames(added.catalogue), "Form99"));
    EXPECT_EQ(testing::linkFaults(added.catalogue), Faults{});
    EXPECT_EQ(testing::roleFaults(added.catalogue), Faults{});
}

TEST(AddingAWindow, ItsTabOrderIsReviewedInTheTableKeyedByWindow) {
    const testing::ThrowawayRegister added;
    std::map<std::string, std::string> reviewed = reviewedTabOrders();
    const Faults missing = testing::tabOrderFaults(added.catalogue, reviewed);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0],
              "Form99 has no reviewed Tab order; after checking it, add \"Form99: Text1 Text2 Text3 "
              "Command1\"");

    reviewed["Form99"] = "Text1 Text2 Text3 Command1";
    EXPECT_EQ(testing::tabOrderFaults(added.catalogue, reviewed), Faults{});
    reviewed["Form98"] = "Text1";  // a line left behind by a window no longer registered
    EXPECT_EQ(testing::tabOrderFaults(added.catalogue, reviewed),
              Faults{"Form98 has a reviewed Tab order but is not registered"});
}

TEST(AddingAWindow, ItsWorkedExampleAndItsDesignFileWorkThroughTheRegister) {
    const testing::ThrowawayRegister added;
    const WindowDesc& desc = *added.catalogue.findCalculator("Form99");
    testing::OpenWindow window(desc);
    window.press("Command1");
    EXPECT_EQ(window.notices(), std::vector<Notice>{standardNotice(NoticeId::DataIncomplete)});
    window.set({{"Text1", "40"}, {"Text2", "25.5"}, {"Text3", "0.96"}}).press("Command1");
    EXPECT_EQ(window.text("Text4"), "9.792");

    const std::string file = writeDesignFile(desc, window.sheet().state(), "2026-05-04T09:30:00");
    const Design design =
        readDesignFile(file, [&](std::string_view name) { return added.catalogue.findCalculator(name); });
    EXPECT_EQ(design.window, &desc);
    EXPECT_TRUE(design.state == window.sheet().state());
}

}  // namespace
}  // namespace corecalc
