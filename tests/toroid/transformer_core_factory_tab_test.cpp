// The 42-turn factory-test tab of the toroid window against an independent
// model, plus the behaviour a model run does not show (list, navigation).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "toroid/toroid_windows.h"
#include "toroid_model.h"

namespace corecalc::toroidtest {
namespace {

// Name of the grade list. Reading it with `m.lists[kGrade]` yields "" until a grade is chosen, and
// the models take that empty text as "no grade".
const char* const kGrade = "Combo1(0)";

// Each value is a decimal literal, turned into a RefDecimal with `ref` when used, so the model
// never rounds through a double.
struct GradeRow {
    const char* b;      // flux density, T
    const char* p;      // magnetising power, VA/kg
    const char* rho;    // weight constant
    const char* stack;  // stacking factor of 计算
};

// `.at` on this table is reached only after a non-empty grade check, and the driver chooses only
// these nine names.
const std::map<std::string, GradeRow>& gradeTable() {
    static const std::map<std::string, GradeRow> table = {
        {"B1", {"1.5", "1.8", "5.8", "0.93"}}, {"B2", {"1.45", "1.9", "5.8", "0.93"}},
        {"B3", {"1.4", "2", "5.8", "0.93"}},   {"B4", {"1.35", "2.1", "5.8", "0.93"}},
        {"B5", {"1.3", "2.2", "5.8", "0.93"}}, {"A1", {"1.68", "1.7", "6", "0.97"}},
        {"A2", {"1.58", "1.75", "6", "0.97"}}, {"A3", {"1.5", "1.75", "6", "0.97"}},
        {"A4", {"1.48", "1.75", "6", "0.97"}},
    };
    return table;
}

// Straight from the workshop's sheet: H, d, D in mm; Text26 U, Text27 I.
void fluctuation(Model& m, const char* factor) {
    // The dimension check comes before the grade check, so an empty dimension shows notice 5 even
    // when no grade is chosen. Nothing has been written yet, so neither notice needs an undo.
    if (m.empty("Text23") || m.empty("Text24") || m.empty("Text25")) return m.notice(5);
    if (m.lists[kGrade].empty()) return m.notice(7);
    const GradeRow& g = gradeTable().at(m.lists[kGrade]);
    // Example, grade B1, H=30, d=50, D=100 and factor 1.2. Text26 = 1.5·(3·((10−5)/2)) = 11.25.
    // The mass is 5.8·(30·(15·5))/10 = 1305. Text27 = 1.2·(1.8·1305/11.25) = 250.56.
    const RefDecimal ten = 10, two = 2;
    m.result("Text26", ref(g.b) * ((m.dec("Text23") / ten) *
                                   (((m.dec("Text25") / ten) - (m.dec("Text24") / ten)) / two)));
    const RefDecimal mass =
        ref(g.rho) * ((m.dec("Text23") * (((m.dec("Text24") / ten) + (m.dec("Text25") / ten)) *
                                          ((m.dec("Text25") / ten) - (m.dec("Text24") / ten)))) /
                      ten);
    // Text26 is read back from its written, possibly cut, text. When D equals d it is 0, the
    // division throws, and the press also undoes Text26.
    m.result("Text27", ref(factor) * ((ref(g.p) * mass) / m.dec("Text26")));
}

// Command6 writes Text28, only with a grade, and always writes Text29 before its check for notice
// 6. A plain notice undoes nothing, so those writes stay even when the press then stops.
void computeFromTest(Model& m) {
    if (m.empty("Text23") || m.empty("Text24") || m.empty("Text25")) return m.notice(5);
    const RefDecimal ten = 10, two = 2;
    const std::string grade = m.lists[kGrade];
    if (!grade.empty())
        m.result("Text28",
                 ((m.dec("Text23") / ten) * (((m.dec("Text25") / ten) - (m.dec("Text24") / ten)) / two)) *
                     ref(gradeTable().at(grade).stack));
    m.result("Text29", ref("3.14159") * (((m.dec("Text24") / ten) + (m.dec("Text25") / ten)) / two));
    if (m.empty("Text26") || m.empty("Text27") || m.empty("Text28") || m.empty("Text29")) return m.notice(6);
    // Each division is its own decimal step, in the window's order, so intermediate rounding
    // matches.
    m.result("Text30",
             ((((m.dec("Text26") * RefDecimal(10000)) / ref("4.44")) / RefDecimal(50)) / RefDecimal(42)) /
                 m.dec("Text28"));
    m.result("Text31", (RefDecimal(42) * (m.dec("Text27") / RefDecimal(1000))) / m.dec("Text29"));
    if (!grade.empty())
        m.result("Text32", (ref(gradeTable().at(grade).rho) *
                            ((m.dec("Text23") * (((m.dec("Text24") / ten) + (m.dec("Text25") / ten)) *
                                                 ((m.dec("Text25") / ten) - (m.dec("Text24") / ten)))) /
                             ten)) /
                               RefDecimal(1000));
}

TEST(Form1FactoryTab, RandomPressesMatchTheModel) {
    RandomPlan plan;
    plan.entries = {"Text23", "Text24", "Text25"};
    plan.choices[kGrade] = {"B1", "B2", "B3", "B4", "B5", "A1", "A2", "A3", "A4"};
    plan.actions = {
        {"Command3", [](Model& m) { fluctuation(m, "1.3"); }},
        {"Command4", [](Model& m) { fluctuation(m, "1.2"); }},
        {"Command5", [](Model& m) { fluctuation(m, "1.1"); }},
        {"Command6", computeFromTest},
    };
    // Command4 fills Text26 and Text27 when the dimensions and a grade are set. That gives
    // Command6 values to work from beyond notice 6.
    plan.firstPresses = {"Command4"};
    // A fixed seed makes every failing case replayable by its trail.
    runRandomPresses(makeToroidTransformerCoreWindow, plan, 3000, 20240601);
}

TEST(Form1FactoryTab, GradeListOffersTheNineGradesOnly) {
    testing::OpenWindow w(makeToroidTransformerCoreWindow());
    FormSheet& s = w.sheet();
    EXPECT_EQ(s.desc().list(kGrade)->items,
              (std::vector<std::string>{"B1", "B2", "B3", "B4", "B5", "A1", "A2", "A3", "A4"}));
    // The list starts with no selection. Choosing is refused for an unknown name or one that
    // differs only in case, and the selection stays empty.
    EXPECT_TRUE(s.listEmpty(kGrade));
    EXPECT_FALSE(s.choose(kGrade, "B6"));
    EXPECT_FALSE(s.choose(kGrade, "b1"));
    EXPECT_TRUE(s.listEmpty(kGrade));
}

// Enter runs height → inner → outer → height; '+' locks and runs back; coming
// back unlocks.
TEST(Form1FactoryTab, DimensionsFormANavigationRing) {
    testing::OpenWindow w(makeToroidTransformerCoreWindow());
    FormSheet& s = w.sheet();
    const char* ring[] = {"Text23", "Text24", "Text25"};
    // Enter moves to the next ring field. '+' is not typed, locks the field and moves two ahead,
    // which is the previous field. Focusing the field again unlocks it.
    for (int i = 0; i < 3; ++i) {
        s.focus(ring[i]);
        ASSERT_TRUE(s.keyEnter());
        EXPECT_EQ(s.focused(), ring[(i + 1) % 3]);
        s.focus(ring[i]);
        s.type(ring[i], "12");
        ASSERT_TRUE(s.keyPlus());
        EXPECT_EQ(s.text(ring[i]), "12");
        EXPECT_TRUE(s.isLocked(ring[i]));
        EXPECT_EQ(s.focused(), ring[(i + 2) % 3]);
        s.focus(ring[i]);
        EXPECT_FALSE(s.isLocked(ring[i]));
    }
}

}  // namespace
}  // namespace corecalc::toroidtest
