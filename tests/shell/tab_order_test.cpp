// The Tab order of every window: a reviewed table (tab_orders.txt), and the
// rule behind it checked on every window: each container's controls follow
// one another.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "shell/catalogue.h"
#include "support/register_checks.h"

namespace corecalc {
namespace {

TEST(TabOrder, EveryRegisteredWindowFollowsItsReviewedTable) {
    std::ifstream in(TAB_ORDERS);
    const auto reviewed = testing::readTabOrders(in);
    ASSERT_FALSE(reviewed.empty()) << TAB_ORDERS;
    EXPECT_EQ(testing::tabOrderFaults(windowRegister(), reviewed), testing::Faults{}) << TAB_ORDERS;
}

// Every container a control lies in, innermost first: its tab group, then its
// frames and tab pages outwards.
std::vector<std::string> containersOf(const WindowDesc& w, const std::string& control,
                                      std::string container) {
    std::vector<std::string> chain;
    for (const TabGroup& group : w.tabGroups)
        for (const std::string& member : group.controls)
            if (member == control) chain.push_back("group " + group.name);
    std::map<std::string, std::string> parents;
    for (const DecorSpec& decor : w.decor)
        if (decor.kind == DecorKind::Frame) parents[decor.name] = decor.place.container;
    for (const TabsSpec& tabs : w.tabs)
        for (std::size_t page = 0; page < tabs.pages.size(); ++page)
            parents[tabs.name + "/" + std::to_string(page)] = tabs.place.container;
    while (!container.empty() && parents.count(container) != 0 && chain.size() < 16) {
        chain.push_back(container);
        container = parents[container];
    }
    return chain;
}

TEST(TabOrder, EachContainerIsWalkedToItsEndBeforeTheNext) {
    for (const std::string& name : windowNames()) {
        const WindowDesc& w = *findWindow(name);
        std::map<std::string, std::string> containerOf;
        for (const FieldSpec& field : w.fields) containerOf[field.name] = field.place.container;
        for (const ListSpec& list : w.lists) containerOf[list.name] = list.place.container;
        for (const ButtonSpec& button : w.buttons) containerOf[button.name] = button.place.container;

        const std::vector<std::string> order = tabOrder(w);
        std::map<std::string, std::vector<int>> positions;  // container -> positions of its controls
        for (std::size_t i = 0; i < order.size(); ++i)
            for (const std::string& container : containersOf(w, order[i], containerOf[order[i]]))
                positions[container].push_back(static_cast<int>(i));
        for (const auto& [container, at] : positions)
            EXPECT_EQ(at.back() - at.front() + 1, static_cast<int>(at.size()))
                << name << ": " << container << " is interrupted";
    }
}

}  // namespace
}  // namespace corecalc
