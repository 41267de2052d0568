// The inductor core window against an independent model, its opening tab and
// its two kinds of fields (plain on the first two tabs, navigated on the third).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/window_desc.h"
#include "toroid/toroid_windows.h"
#include "toroid_model.h"

namespace corecalc::toroidtest {
namespace {

// μ₀ in units of 10⁻⁸ H/cm, as the double product the workshop formula uses.
const double kMu0 = 0.4 * 3.14159;

bool anyEmpty(const Model& m, std::initializer_list<const char*> fields) {
    for (const char* f : fields)
        if (m.empty(f)) return true;
    return false;
}

// Text1 μ, Text2 N, Text3 A, Text4 l → Text5 L.
void inductanceNoGap(Model& m) {
    if (anyEmpty(m, {"Text1", "Text2", "Text3", "Text4"})) return m.notice(15);
    const double n = m.dbl("Text2");
    m.result("Text5", (ref("0.00000001") *
                       (m.dec("Text3") * (refFromDouble(n * n) * (m.dec("Text1") * refFromDouble(kMu0))))) /
                          m.dec("Text4"));
}

// Text6 L, Text7 l, Text8 A, Text9 N → Text10 μ.
void permeability(Model& m) {
    if (anyEmpty(m, {"Text6", "Text7", "Text8", "Text9"})) return m.notice(15);
    const double n = m.dbl("Text9");
    m.result("Text10", (RefDecimal(100000000) * (m.dec("Text7") * m.dec("Text6"))) /
                           (m.dec("Text8") * refFromDouble((n * n) * kMu0)));
}

// Text11 N, Text12 A, Text13 gap → Text14 L.
void inductanceWithGap(Model& m) {
    if (anyEmpty(m, {"Text11", "Text12", "Text13"})) return m.notice(15);
    const double n = m.dbl("Text11");
    m.result("Text14",
             (ref("0.00000001") * (m.dec("Text12") * refFromDouble((n * n) * kMu0))) / m.dec("Text13"));
}

// Text15 N, Text16 A, Text17 L → Text18 gap.
void gapLength(Model& m) {
    if (anyEmpty(m, {"Text15", "Text16", "Text17"})) return m.notice(15);
    const double n = m.dbl("Text15");
    m.result("Text18",
             (ref("0.00000001") * (m.dec("Text16") * refFromDouble((n * n) * kMu0))) / m.dec("Text17"));
}

// B and weight of either core-size panel; a zero section gives B "0".
void fluxAndWeight(Model& m, const char* U, const char* N, const char* f, const char* S, const char* l,
                   const char* B, const char* weight) {
    if (!anyEmpty(m, {S, U, N, f}) && m.dec(S).sign() != 0)
        m.result(B, ((((RefDecimal(10000) * m.dec(U)) / ref("4.44")) / m.dec(f)) / m.dec(N)) / m.dec(S));
    else
        m.put(B, "0");
    if (m.dbl(S) == 0 || m.dbl(l) == 0)
        m.put(weight, "0");
    else
        m.result(weight, (ref("7.65") * (m.dec(l) * m.dec(S))) / RefDecimal(1000));
}

// Text19 H, Text20 d, Text21 D, Text22 U, Text23 N, Text24 k, Text25 f.
void toroidSize(Model& m) {
    if (!anyEmpty(m, {"Text19", "Text20", "Text21", "Text24"}))
        m.result("Text26", (m.dec("Text24") *
                            (m.dec("Text19") * ((m.dec("Text21") - m.dec("Text20")) / RefDecimal(2)))) /
                               RefDecimal(100));
    else
        m.put("Text26", "0");
    if (!anyEmpty(m, {"Text19", "Text20", "Text21"}))
        m.result("Text27",
                 (ref("3.14159") * ((m.dec("Text20") + m.dec("Text21")) / RefDecimal(2))) / RefDecimal(10));
    else
        m.put("Text27", "0");
    fluxAndWeight(m, "Text22", "Text23", "Text25", "Text26", "Text27", "Text28", "Text29");
}

// Text30 build-up, Text31 strip width, Text32 window height, Text33 window
// width, Text35 corner radius, Text42 k, Text34 U, Text41 N, Text40 f.
void cCoreSize(Model& m) {
    if (!anyEmpty(m, {"Text30", "Text31", "Text32", "Text33", "Text42"}))
        m.result("Text36", (m.dec("Text42") * (m.dec("Text31") * m.dec("Text30"))) / RefDecimal(100));
    else
        m.put("Text36", "0");
    if (!anyEmpty(m, {"Text30", "Text31", "Text32", "Text33", "Text35"}))
        m.result("Text37", (((m.dec("Text30") * ref("3.14159")) / RefDecimal(10)) +
                            (RefDecimal(2) * ((m.dec("Text33") + m.dec("Text32")) / RefDecimal(10)))) -
                               ((m.dec("Text35") * ref("1.72")) / RefDecimal(10)));
    else
        m.put("Text37", "0");
    fluxAndWeight(m, "Text34", "Text41", "Text40", "Text36", "Text37", "Text38", "Text39");
}

std::vector<std::string> fieldNames(std::initializer_list<int> numbers) {
    std::vector<std::string> names;
    for (int n : numbers) names.push_back("Text" + std::to_string(n));
    return names;
}

TEST(Form21, RandomPressesMatchTheModel) {
    RandomPlan plan;
    plan.entries = fieldNames({1,  2,  3,  4,  6,  7,  8,  9,  11, 12, 13, 15, 16, 17, 19,
                               20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34, 35, 40, 41, 42});
    plan.actions = {
        {"Command1", inductanceNoGap}, {"Command2", permeability}, {"Command3", inductanceWithGap},
        {"Command4", gapLength},       {"Command5", toroidSize},   {"Command6", cCoreSize},
    };
    runRandomPresses(makeInductorCoreWindow, plan, 4000, 21);
}

TEST(Form21, OpensOnTheCoreSizeTab) {
    const WindowDesc desc = makeInductorCoreWindow();
    ASSERT_EQ(desc.tabs.size(), 1u);
    EXPECT_EQ(desc.tabs[0].pages, (std::vector<std::string>{"无气隙铁芯", "有气隙铁芯", "铁芯尺寸"}));
    testing::OpenWindow w(makeInductorCoreWindow());
    EXPECT_EQ(pageOf(desc, desc.field(w.sheet().focused())->place), desc.tabs[0].name + "/2");
}

// The first two tabs' fields take no navigation: Enter moves nowhere and '+'
// is typed; they are never locked.
TEST(Form21, FormulaTabFieldsTypePlus) {
    testing::OpenWindow w(makeInductorCoreWindow());
    FormSheet& s = w.sheet();
    for (const std::string& field : fieldNames({1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 15, 16, 17})) {
        s.focus(field);
        s.type(field, "1");
        ASSERT_TRUE(s.keyPlus());
        EXPECT_EQ(s.text(field), "1+") << field;
        EXPECT_FALSE(s.isLocked(field)) << field;
        EXPECT_FALSE(s.keyEnter()) << field;
        EXPECT_EQ(s.focused(), field);
    }
}

// Enter rings of the third tab (the C core column by column); '+' runs back,
// locks, and the lock lasts until the field gains the focus again.
TEST(Form21, CoreSizeTabNavigationRings) {
    const std::vector<std::vector<std::string>> rings = {
        fieldNames({19, 20, 21, 22, 23, 24, 25}),
        fieldNames({30, 31, 32, 33, 35, 42, 34, 41, 40}),
    };
    testing::OpenWindow w(makeInductorCoreWindow());
    FormSheet& s = w.sheet();
    for (const auto& ring : rings) {
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i < n; ++i) {
            s.focus(ring[i]);
            ASSERT_TRUE(s.keyEnter());
            EXPECT_EQ(s.focused(), ring[(i + 1) % n]);
            s.focus(ring[i]);
            ASSERT_TRUE(s.keyPlus());
            EXPECT_TRUE(s.isLocked(ring[i]));
            EXPECT_EQ(s.focused(), ring[(i + n - 1) % n]);
            s.focus(ring[i]);
            EXPECT_FALSE(s.isLocked(ring[i]));
        }
    }
}

}  // namespace
}  // namespace corecalc::toroidtest
