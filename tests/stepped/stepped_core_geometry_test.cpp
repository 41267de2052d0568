// The geometry pass of the stepped-core window on hand-checked cores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/notices.h"
#include "stepped/stepped_window.h"
#include "stepped_core_names.h"
#include "support/form4_example.h"
#include "support/sheet_testing.h"

namespace corecalc::testing {
namespace {

using namespace form4names;

// The notice expected for an empty stacking factor: its text breaks lines with CR LF and carries
// no second part.
const Notice kStackingFactorNotice{
    "     叠片系数  没输入！ \r\n A料一般取 0.95--0.97 之间 \r\n   如果是0.1mm厚料则取0.92 ", std::nullopt};

// Six cells of one step row, compared as the texts shown, including forms with a leading dot such
// as ".90865".
struct Row {
    const char* width;
    const char* thickness;
    const char* radius;
    const char* path;
    const char* section;
    const char* weight;
};

// Two steps, 40 × 5 and 50 × 10, around a 100 × 200 window with R 2, factor 0.97.
class WorkedExample : public ::testing::Test {
protected:
    // Each test gets its own fresh window.
    WorkedExample() : w(makeSteppedCoreWindow()) {}
    // Types the worked example's entries one field at a time, in the order kForm4Entries lists
    // them.
    void enterSteps() {
        for (const auto& [field, text] : kForm4Entries) w.set({{field, text}});
    }
    // Field names are passed in because outer rows 10 and 11 are named directly, not through the
    // row helpers; where labels each failure.
    void expectRow(const Row& want, const std::string& width, const std::string& thickness,
                   const std::string& radius, const std::string& path, const std::string& section,
                   const std::string& weight, const std::string& where) {
        EXPECT_EQ(w.text(width.c_str()), want.width) << where;
        EXPECT_EQ(w.text(thickness.c_str()), want.thickness) << where;
        EXPECT_EQ(w.text(radius.c_str()), want.radius) << where;
        EXPECT_EQ(w.text(path.c_str()), want.path) << where;
        EXPECT_EQ(w.text(section.c_str()), want.section) << where;
        EXPECT_EQ(w.text(weight.c_str()), want.weight) << where;
    }
    // Every field's text keyed by its name, so whole-window states can be compared.
    std::map<std::string, std::string> allTexts() {
        std::map<std::string, std::string> texts;
        for (const FieldSpec& field : w.sheet().desc().fields) texts[field.name] = w.text(field.name.c_str());
        return texts;
    }
    OpenWindow w;
};

TEST_F(WorkedExample, EveryCellOfBothHalvesTheCoreAndTheMaterialList) {
    enterSteps();
    w.press("Command1");

    // Unused inner rows keep empty width and thickness, but every computed cell, the radius
    // included, shows "0".
    const Row emptyInner{"", "", "0", "0", "0", "0"};
    const Row inner[11] = {{"40", "5", "2", "61.226", "1.94", ".90865"},
                           {"50", "10", "0.7", "65.937", "4.85", "2.4464"},
                           emptyInner,
                           emptyInner,
                           emptyInner,
                           emptyInner,
                           emptyInner,
                           emptyInner,
                           emptyInner,
                           emptyInner,
                           emptyInner};
    for (int k = 1; k <= 11; ++k)
        expectRow(inner[k - 1], width(k), thickness(k), radius(k), path(k), section(k), weight(k),
                  "inner row " + std::to_string(k));
    // Totals of the inner half: sections 1.94 + 4.85 = 6.79, and weights .90865 + 2.4464 =
    // 3.35505, shown as 3.3550.
    EXPECT_EQ(w.text("Text78"), "6.79");
    EXPECT_EQ(w.text("Text79"), "3.3550");

    // The outer half holds the steps in reverse order: rows 1–9 stay empty, row 10 holds 50 × 10
    // and row 11 holds 40 × 5.
    const Row emptyOuter{"", "0", "0", "0", "0", "0"};
    for (int j = 1; j <= 9; ++j)
        expectRow(emptyOuter, outerWidth(j), outerThickness(j), outerRadius(j), outerPath(j), outerSection(j),
                  outerWeight(j), "outer row " + std::to_string(j));
    expectRow({"50", "10", "1.7", "72.217", "4.85", "2.6794"}, "Text126", "Text138", "Text150", "Text128",
              "Text181", "Text182", "outer row 10");
    expectRow({"40", "5", "2.7", "76.926", "1.94", "1.1416"}, "Text127", "Text139", "Text151", "Text140",
              "Text184", "Text185", "outer row 11");
    // Outer totals: the same section 6.79, and weights 2.6794 + 1.1416 = 3.821.
    EXPECT_EQ(w.text("Text187"), "6.79");
    EXPECT_EQ(w.text("Text188"), "3.821");

    // Core results: section 13.58 = 6.79 + 6.79 from the two halves, and weight 7.176 = 3.3550 +
    // 3.821. The material list repeats that weight per width: 2.0502 + 5.1258 = 7.176.
    EXPECT_EQ(w.text("Text43"), "69.0807");
    EXPECT_EQ(w.text("Text44"), "13.58");
    EXPECT_EQ(w.text("Text45"), "7.176");
    EXPECT_EQ(w.text("Text80"), "40");
    EXPECT_EQ(w.text("Text92"), "2.0502");
    EXPECT_EQ(w.text("Text81"), "50");
    EXPECT_EQ(w.text("Text93"), "5.1258");
    // Material rows past the two widths show an empty width and a "0" weight.
    for (int k = 3; k <= 11; ++k) {
        EXPECT_EQ(w.text(materialWidth(k).c_str()), "") << k;
        EXPECT_EQ(w.text(materialWeight(k).c_str()), "0") << k;
    }
    EXPECT_TRUE(w.notices().empty());
}

// A second press on unchanged entries must reproduce every field's text, so no press builds on the
// cells of the previous one.
TEST_F(WorkedExample, PressingAgainGivesTheSameTexts) {
    enterSteps();
    w.press("Command1");
    const auto first = allTexts();
    w.press("Command1");
    EXPECT_EQ(allTexts(), first);
}

// The first press leaves a section of 13.58; emptying the factor then zeroes every section, weight
// and total, while the paths and the earlier core path and section keep their texts.
TEST_F(WorkedExample, MissingStackingFactorZeroesSectionsAndWeightsAndKeepsTheOldSection) {
    enterSteps();
    w.press("Command1");  // effectiveSection now 13.58
    w.set({{"Text46", ""}});
    w.press("Command1");

    ASSERT_EQ(w.notices(), std::vector<Notice>{kStackingFactorNotice});
    for (int k = 1; k <= 11; ++k) {
        for (const std::string& field :
             {section(k), weight(k), outerSection(k), outerWeight(k), materialWeight(k)})
            EXPECT_EQ(w.text(field.c_str()), "0") << field;
    }
    for (const char* total : {"Text78", "Text79", "Text187", "Text188", "Text45"})
        EXPECT_EQ(w.text(total), "0");
    EXPECT_EQ(w.text("Text43"), "69.0807");
    EXPECT_EQ(w.text("Text44"), "13.58");
    EXPECT_EQ(w.text("Text40"), "61.226");  // paths need no factor
}

// Without an earlier press, Text44 stays as empty as a fresh window holds it, while Text45 is set
// to "0".
TEST_F(WorkedExample, MissingStackingFactorOnAFreshWindowLeavesTheSectionEmpty) {
    enterSteps();
    w.set({{"Text46", ""}});
    w.press("Command1");
    EXPECT_EQ(w.notices().size(), 1u);
    EXPECT_EQ(w.text("Text44"), "");
    EXPECT_EQ(w.text("Text45"), "0");
}

// Text46 is emptied too, yet no notice appears: with row 1's width missing, the core results are
// simply "0". Row 2 still gets its worked-example path of 65.937.
TEST_F(WorkedExample, MissingFirstRowGivesZeroCoreResultsWithoutNotice) {
    // Row 1 lacks its width: the core results need it, the filled rows are still computed.
    enterSteps();
    w.set({{"Text13", ""}, {"Text46", ""}});
    w.press("Command1");
    EXPECT_TRUE(w.notices().empty());
    for (const char* core : {"Text43", "Text44", "Text45"}) EXPECT_EQ(w.text(core), "0");
    EXPECT_EQ(w.text("Text47"), "65.937");
}

// A fresh window with nothing typed: Command1 writes "0" into the window, radius and every
// computed cell, and leaves the outer and material widths empty. Row 1's radius is left out of the
// loop.
TEST(SteppedGeometry, AllEntriesEmptyShowsZerosAndEmptyWidths) {
    OpenWindow w(makeSteppedCoreWindow());
    w.press("Command1");
    EXPECT_TRUE(w.notices().empty());
    for (const char* filled : {"Text37", "Text38", "Text39"}) EXPECT_EQ(w.text(filled), "0");
    for (int k = 1; k <= 11; ++k) {
        for (const std::string& field : {path(k), section(k), weight(k), outerThickness(k), outerRadius(k),
                                         outerPath(k), outerSection(k), outerWeight(k), materialWeight(k)})
            EXPECT_EQ(w.text(field.c_str()), "0") << field;
        if (k > 1) {
            EXPECT_EQ(w.text(radius(k).c_str()), "0");
        }
        EXPECT_EQ(w.text(outerWidth(k).c_str()), "");
        EXPECT_EQ(w.text(materialWidth(k).c_str()), "");
    }
    for (const char* field : {"Text78", "Text79", "Text187", "Text188", "Text43", "Text44", "Text45"})
        EXPECT_EQ(w.text(field), "0") << field;
}

TEST(SteppedGeometry, SixCharacterThicknessIsCutToFiveInTheOuterHalfAndTheMeanPath) {
    OpenWindow w(makeSteppedCoreWindow());
    w.set({{"Text13", "40"},
           {"Text25", "12.345"},
           {"Text37", "100"},
           {"Text38", "200"},
           {"Text39", "2"},
           {"Text46", "0.97"}});
    w.press("Command1");
    // Inner row 1 uses 12.345: 1.2345π + 60 − 0.344.
    EXPECT_EQ(w.text("Text40"), "63.534");
    // 1.2345π ≈ 3.8783, so row 1's path is 3.8783 + 60 − 0.344 = 63.534. The outer thickness cell
    // shows the text cut to five characters.
    EXPECT_EQ(w.text("Text139"), "12.34");
    // Outer row 11 and the mean path use 12.34.
    EXPECT_EQ(w.text("Text151"), "1.434");
    EXPECT_EQ(w.text("Text140"), "71.282");
    EXPECT_EQ(w.text("Text43"), "67.4094");
}

// With thickness 0 the inner path is 0·π + 60 − 0.344 = 59.656, while the outer thickness, radius
// and path all show "0".
TEST(SteppedGeometry, ThicknessZeroGivesAnInnerPathButNoOuterRadiusOrPath) {
    OpenWindow w(makeSteppedCoreWindow());
    w.set({{"Text13", "40"},
           {"Text25", "0"},
           {"Text37", "100"},
           {"Text38", "200"},
           {"Text39", "2"},
           {"Text46", "0.97"}});
    w.press("Command1");
    EXPECT_EQ(w.text("Text40"), "59.656");
    EXPECT_EQ(w.text("Text139"), "0");
    EXPECT_EQ(w.text("Text151"), "0");
    EXPECT_EQ(w.text("Text140"), "0");
}

TEST(SteppedGeometry, ResultCellsKeepTheirOwnLengthsAndLaterStepsReadTheCutText) {
    // Seven steps of 1.5 × 33.3: the paths and sections run to many decimals;
    // each cell keeps its own length and the weights use the cut texts.
    OpenWindow w(makeSteppedCoreWindow());
    // Rows 1–7 each get the same step, typed through the user path.
    for (int k = 1; k <= 7; ++k) {
        w.sheet().type(width(k), "33.3");
        w.sheet().type(thickness(k), "1.5");
    }
    w.set({{"Text37", "100"}, {"Text38", "200"}, {"Text39", "2"}, {"Text46", "0.97"}});
    w.press("Command1");
    EXPECT_EQ(w.text("Text59"), "64.83");    // row 6: 64.8372385 keeps 5 characters
    EXPECT_EQ(w.text("Text62"), "65.779");   // row 7: 65.7792385 keeps 6
    EXPECT_EQ(w.text("Text60"), ".48451");   // 0.484515 keeps 6
    // The same section text is shown at two lengths, six characters in row 6 and seven in row 2.
    EXPECT_EQ(w.text("Text48"), ".484515");  // row 2's section keeps 7
    // Row 6's weight from the cut texts: 7.65 × (.48451 × 64.83) ÷ 1000.
    EXPECT_EQ(w.text("Text61"), ".24029");
}

// Texts typed into row 1's result cells, even "abc", are not read: with no step entries the press
// overwrites all three with "0".
TEST(SteppedGeometry, TypedRowOneResultsAreOverwritten) {
    OpenWindow w(makeSteppedCoreWindow());
    w.set({{"Text40", "abc"}, {"Text41", "1"}, {"Text42", "2"}});
    EXPECT_EQ(w.text("Text40"), "abc");
    w.press("Command1");
    for (const char* cell : {"Text40", "Text41", "Text42"}) EXPECT_EQ(w.text(cell), "0");
}

// A thickness row left empty above a filled one, or a text that is no number,
// leaves the whole window as it was and names the field.
TEST(SteppedGeometry, BadStepTableUndoesThePressAndNamesTheField) {
    // Each case gets a fresh window with its entries typed and a snapshot of every field taken.
    // The press must then leave each field exactly as it was and show exactly one notice.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> entries;
        const char* notice;
    } cases[] = {
        {"gap in the thickness column",
         {{"Text13", "40"}, {"Text25", "5"}, {"Text27", "3"}},
         "“第2层 叠厚mm” 没有数据，无法计算！"},
        {"thickness that is no number",
         {{"Text13", "40"}, {"Text25", "5x"}},
         "“第1层 叠厚mm” 不是有效的数字！"},
        {"width that is no number",
         {{"Text13", "4o"}, {"Text25", "5"}, {"Text46", "0.97"}},
         "“第1层 片宽mm” 不是有效的数字！"},
        {"stacking factor that is no number",
         {{"Text13", "40"}, {"Text25", "5"}, {"Text46", "."}},
         "“叠 片 系 数” 不是有效的数字！"},
    };
    for (const Case& c : cases) {
        OpenWindow w(makeSteppedCoreWindow());
        for (const auto& [field, text] : c.entries) w.sheet().type(field, text);
        std::map<std::string, std::string> before;
        for (const FieldSpec& field : w.sheet().desc().fields)
            before[field.name] = w.text(field.name.c_str());
        w.press("Command1");
        for (const auto& [name, text] : before)
            EXPECT_EQ(w.text(name.c_str()), text) << c.what << ": " << name;
        ASSERT_EQ(w.notices().size(), 1u) << c.what;
        EXPECT_EQ(w.notices()[0].text, c.notice) << c.what;
    }
}

}  // namespace
}  // namespace corecalc::testing
