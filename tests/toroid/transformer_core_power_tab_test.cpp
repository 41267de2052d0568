// The power-capacity tab of the toroid window against an independent model.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "toroid/toroid_windows.h"
#include "toroid_model.h"

namespace corecalc::toroidtest {
namespace {

const char* const kGrade = "Combo2";

struct GradeRow {
    double c;       // A = c √P
    const char* k;  // stacking factor
};

const std::map<std::string, GradeRow>& gradeTable() {
    static const std::map<std::string, GradeRow> table = {
        {"B1/B2", {0.6, "0.935"}}, {"B3/B4", {0.65, "0.935"}}, {"B5/B6", {0.7, "0.935"}},
        {"A1", {0.5, "0.975"}},    {"A2", {0.55, "0.975"}},    {"A3", {0.6, "0.975"}},
    };
    return table;
}

RefDecimal k(Model& m) {
    const auto it = gradeTable().find(m.lists[kGrade]);
    return ref(it == gradeTable().end() ? "0.975" : it->second.k);
}

// Text33 P, Text34 A, Text35 H, Text36 d, Text37 D, Text38 weight.
void section(Model& m) {
    if (m.empty("Text33")) return m.notice(9);
    if (m.lists[kGrade].empty()) return m.notice(8);
    const auto it = gradeTable().find(m.lists[kGrade]);
    if (it == gradeTable().end()) return;
    m.result("Text34", it->second.c * std::sqrt(m.dbl("Text33")));
}

RefDecimal grossMm2(Model& m) {
    return (RefDecimal(100) * m.dec("Text34")) / k(m);
}

void height(Model& m) {
    if (m.empty("Text34")) return m.notice(13);
    if (m.empty("Text36") || m.empty("Text37")) return m.notice(10);
    m.plain("Text35", grossMm2(m) / ((m.dec("Text37") - m.dec("Text36")) / RefDecimal(2)));
}

void inner(Model& m) {
    if (m.empty("Text34")) return m.notice(13);
    if (m.empty("Text35") || m.empty("Text37")) return m.notice(11);
    m.plain("Text36", m.dec("Text37") - (RefDecimal(2) * (grossMm2(m) / m.dec("Text35"))));
}

void outer(Model& m) {
    if (m.empty("Text34")) return m.notice(13);
    if (m.empty("Text35") || m.empty("Text36")) return m.notice(12);
    m.plain("Text37", m.dec("Text36") + (RefDecimal(2) * (grossMm2(m) / m.dec("Text35"))));
}

void weight(Model& m) {
    if (m.empty("Text34") || m.empty("Text36") || m.empty("Text37")) return m.notice(14);
    const RefDecimal H = m.dec("Text35"), d = m.dec("Text36"), D = m.dec("Text37");
    m.result("Text38", (ref("7.65") * (((k(m) * (H * ((D - d) / RefDecimal(2)))) / RefDecimal(100)) *
                                       ((ref("3.14159") * ((d + D) / RefDecimal(2))) / RefDecimal(10)))) /
                           RefDecimal(1000));
}

TEST(Form1PowerTab, RandomPressesMatchTheModel) {
    RandomPlan plan;
    plan.entries = {"Text33", "Text35", "Text36", "Text37"};
    // An editable list: the six grades (twice, to be chosen more often), texts
    // that only look like them, and "".
    plan.choices[kGrade] = {"B1/B2", "B3/B4", "B5/B6", "A1", "A2",    "A3",  "B1/B2", "B3/B4", "B5/B6",
                            "A1",    "A2",    "A3",    "B7", "b1/b2", " A1", "A1 ",   ""};
    plan.actions = {
        {"Command7", section}, {"Command8", height},  {"Command9", inner},
        {"Command10", outer},  {"Command11", weight},
    };
    plan.firstPresses = {"Command7"};
    runRandomPresses(makeToroidTransformerCoreWindow, plan, 3000, 7);
}

// The square root of a negative power is no number: the press is refused and
// the section keeps its text.
TEST(Form1PowerTab, NegativePowerIsRefusedWithoutWriting) {
    testing::OpenWindow w(makeToroidTransformerCoreWindow());
    w.sheet().choose(kGrade, "B1/B2");
    w.set({{"Text33", "100"}}).press("Command7");
    ASSERT_EQ(w.text("Text34"), "6");
    w.set({{"Text33", "-100"}}).press("Command7");
    EXPECT_EQ(w.text("Text34"), "6");
    ASSERT_EQ(w.notices().size(), 1u);
    EXPECT_FALSE(w.notices()[0].title.has_value());
}

// No field of the tab takes navigation: '+' is typed like any character.
TEST(Form1PowerTab, PlusIsTypedInTheDimensionFields) {
    testing::OpenWindow w(makeToroidTransformerCoreWindow());
    FormSheet& s = w.sheet();
    for (const char* field : {"Text33", "Text35", "Text36", "Text37"}) {
        s.focus(field);
        s.type(field, "12");
        ASSERT_TRUE(s.keyPlus());
        EXPECT_EQ(s.text(field), "12+");
        EXPECT_FALSE(s.isLocked(field));
        EXPECT_EQ(s.focused(), field);
    }
}

}  // namespace
}  // namespace corecalc::toroidtest
