// The current-transformer core window against an independent model, and its
// one Enter cycle through all twenty entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toroid/toroid_windows.h"
#include "toroid_model.h"

namespace corecalc::toroidtest {
namespace {

// Text1 H, Text2 d, Text3 D, Text4 k; Text5 path, Text6 section, Text7 weight.
void core(Model& m) {
    if (m.empty("Text1") || m.empty("Text2")) return m.notice(21);
    if (m.empty("Text4")) return m.notice(20);
    const RefDecimal two = 2;
    m.result("Text5", (ref("3.14159") * ((m.dec("Text2") / two) + (m.dec("Text3") / two))) / RefDecimal(10));
    m.result("Text6", (m.dec("Text4") * (m.dec("Text1") * ((m.dec("Text3") - m.dec("Text2")) / two))) /
                          RefDecimal(100));
    m.result("Text7", (ref("7.65") * (m.dec("Text6") * m.dec("Text5"))) / RefDecimal(1000));
}

// Fields of a group from its first: N1, N2, I, U (mV), B, H.
void group(Model& m, int first, bool turnsGuarded) {
    const auto f = [first](int offset) { return "Text" + std::to_string(first + offset); };
    if (m.empty("Text5") || m.empty("Text6") || (turnsGuarded && (m.empty(f(0)) || m.empty(f(1))))) {
        m.put(f(4), "0");
        m.put(f(5), "0");
        return;
    }
    if (m.empty(f(2))) return m.notice(17);
    m.result(f(5), (m.dec(f(2)) * m.dec(f(0))) / m.dec("Text5"));
    if (m.empty(f(3))) return m.notice(16);
    m.result(f(4), (RefDecimal(45) * (m.dec(f(3)) / RefDecimal(1000))) / (m.dec(f(1)) * m.dec("Text6")));
}

void backCalculation(Model& m) {
    if (m.empty("Text5") || m.empty("Text6")) return m.notice(19);
    if (m.empty("Text26") || m.empty("Text27") || m.empty("Text28") || m.empty("Text29")) return m.notice(18);
    m.result("Text30", (m.dec("Text29") * m.dec("Text5")) / m.dec("Text26"));
    m.result("Text31",
             ((m.dec("Text28") * (m.dec("Text27") * m.dec("Text6"))) / RefDecimal(45)) * RefDecimal(1000));
}

TEST(Form3, RandomPressesMatchTheModel) {
    RandomPlan plan;
    for (int i : {1, 2, 3, 4, 8, 9, 10, 11, 14, 15, 16, 17, 20, 21, 22, 23, 26, 27, 28, 29})
        plan.entries.push_back("Text" + std::to_string(i));
    // The middle group's results and the frame's results are not locked: the
    // user may type over them, and the next press writes them again.
    for (int i : {18, 19, 30, 31}) plan.entries.push_back("Text" + std::to_string(i));
    plan.actions = {
        {"Command4", core},
        {"Command1", [](Model& m) { group(m, 8, true); }},
        {"Command2", [](Model& m) { group(m, 14, false); }},
        {"Command3", [](Model& m) { group(m, 20, false); }},
        {"Command5", backCalculation},
    };
    plan.firstPresses = {"Command4"};
    runRandomPresses(makeCurrentTransformerCoreWindow, plan, 3000, 33);
}

TEST(Form3, LocksOfTheResults) {
    testing::OpenWindow w(makeCurrentTransformerCoreWindow());
    for (const char* locked : {"Text5", "Text6", "Text7", "Text12", "Text13", "Text24", "Text25"})
        EXPECT_TRUE(w.sheet().isLocked(locked)) << locked;
    for (const char* open : {"Text18", "Text19", "Text30", "Text31"})
        EXPECT_FALSE(w.sheet().isLocked(open)) << open;
}

const std::vector<std::string>& enterCycle() {
    static const std::vector<std::string> cycle = {
        "Text1",  "Text2",  "Text3",  "Text4",  "Text8",  "Text9",  "Text10", "Text11", "Text14", "Text15",
        "Text16", "Text17", "Text20", "Text21", "Text22", "Text23", "Text26", "Text27", "Text28", "Text29"};
    return cycle;
}

TEST(Form3, EnterWalksAllTwentyEntriesInOneCycle) {
    testing::OpenWindow w(makeCurrentTransformerCoreWindow());
    FormSheet& s = w.sheet();
    s.focus("Text1");
    for (std::size_t i = 1; i <= enterCycle().size(); ++i) {
        ASSERT_TRUE(s.keyEnter());
        EXPECT_EQ(s.focused(), enterCycle()[i % enterCycle().size()]);
    }
}

// '+' runs the cycle backwards, except that from the height it goes to the
// stacking factor; the stacking factor stays locked once '+' has locked it.
TEST(Form3, PlusRunsBackAndLocks) {
    testing::OpenWindow w(makeCurrentTransformerCoreWindow());
    FormSheet& s = w.sheet();
    const auto& cycle = enterCycle();
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        s.focus(cycle[i]);
        ASSERT_TRUE(s.keyPlus());
        EXPECT_TRUE(s.isLocked(cycle[i])) << cycle[i];
        const std::string expected = i == 0 ? "Text4" : cycle[i - 1];
        EXPECT_EQ(s.focused(), expected) << "'+' in " << cycle[i];
    }
    for (const std::string& field : cycle) {
        s.focus(field);
        EXPECT_EQ(s.isLocked(field), field == "Text4") << field;
    }
    s.click("Text4");
    EXPECT_EQ(w.host().opened, std::vector<std::string>{"Form15"});
}

}  // namespace
}  // namespace corecalc::toroidtest
