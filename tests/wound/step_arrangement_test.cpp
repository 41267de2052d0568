// 自动排阶: the programme against brute force, the best fills it reaches with
// fine widths and grid, the parameters it refuses, the texts it writes into the
// step table and the section read back from them.
#include "wound/step_arrangement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "sheet/form_sheet.h"
#include "stepped/stepped_window.h"
#include "support/sheet_testing.h"
#include "threephase/threephase_window.h"
#include "wound/section_geometry.h"
#include "wound/step_table.h"

namespace corecalc::testing {
namespace {

using wound::ArrangeInput;
using wound::Arrangement;
using wound::ArrangeRequest;

ArrangeInput input(const ArrangeRequest& request) {
    const auto read = wound::readArrangeRequest(request);
    if (const auto* notice = std::get_if<Notice>(&read)) ADD_FAILURE() << notice->text;
    return std::get<ArrangeInput>(read);
}

// Every choice of up to n widths and every strictly growing stack (in whole
// sheets) whose corners stay in the circle, by plain enumeration; the largest
// half-section in width units × sheets.
std::int64_t bruteForce(const ArrangeInput& in) {
    std::vector<std::int64_t> widths = in.widths;
    std::sort(widths.begin(), widths.end(), std::greater<>());
    const auto fits = [&in](std::int64_t w, std::int64_t y) {
        return w * w + 4 * (y * in.sheet) * (y * in.sheet) <= in.diameter * in.diameter;
    };
    std::int64_t best = 0;
    std::function<void(std::size_t, int, std::int64_t, std::int64_t)> grow =
        [&](std::size_t next, int used, std::int64_t reached, std::int64_t section) {
            best = std::max(best, section);
            if (used == in.count) return;
            for (std::size_t j = next; j < widths.size(); ++j)
                for (std::int64_t y = reached + 1; fits(widths[j], y); ++y)
                    grow(j + 1, used + 1, y, section + widths[j] * (y - reached));
        };
    grow(0, 0, 0, 0);
    return best;
}

// Every corner in the circle and the sum of the steps equal to the section
// reported, checked in decimals from the steps themselves.
void expectSound(const Arrangement& arrangement) {
    const DecimalValue d2 = arrangement.diameter * arrangement.diameter;
    DecimalValue reach, half;
    for (std::size_t k = 0; k < arrangement.steps.size(); ++k) {
        const auto& step = arrangement.steps[k];
        EXPECT_GT(compare(step.thickness, DecimalValue(0)), 0);
        reach = reach + step.thickness;
        EXPECT_EQ(reach, step.reach);
        EXPECT_LE(compare(step.width * step.width + DecimalValue(4) * reach * reach, d2), 0) << "step " << k;
        if (k > 0) {
            EXPECT_LT(compare(step.width, arrangement.steps[k - 1].width), 0);
        }
        half = half + step.width * step.thickness;
    }
    EXPECT_EQ(half, arrangement.halfSection);
}

TEST(StepArrangement, EqualsBruteForceOnSmallWidthSets) {
    const ArrangeRequest requests[] = {
        {"20", "3", "6,10,13,16,19", "1", ""},
        {"20", "5", "6,10,13,16,19", "1", ""},
        {"20", "2", "19,18,17,5", "0.5", ""},
        {"21.5", "4", "4-20/2.5", "0.7", ""},
        {"33", "4", "8,12.5,17,21,24.5,28,30,32", "1.5", ""},
        {"12", "3", "11.9,11.5,3", "0.25", ""},
        {"30", "11", "5-28/1", "2", ""},
    };
    for (const ArrangeRequest& request : requests) {
        SCOPED_TRACE(request.diameter + " / " + request.count + " / " + request.widths + " / " +
                     request.thicknessStep);
        const ArrangeInput in = input(request);
        const Arrangement arrangement = wound::arrangeSteps(in);
        expectSound(arrangement);
        EXPECT_LE(static_cast<int>(arrangement.steps.size()), in.count);
        // The brute force counts width units × sheets; the section is that × s / 10^(2·scale).
        const DecimalValue unit = DecimalValue::fromParts(false, 0, 1, in.scale);
        EXPECT_EQ(DecimalValue(bruteForce(in)) * unit * (DecimalValue(in.sheet) * unit),
                  arrangement.halfSection);
    }
}

TEST(StepArrangement, ReachesTheBestFillOfEachCountWithFineWidthsAndGrid) {
    for (int n = 1; n <= wound::kMaxArrangedSteps; ++n) {
        const Arrangement arrangement =
            wound::arrangeSteps(input({"200", std::to_string(n), "1-199.9/0.1", "0.01", ""}));
        expectSound(arrangement);
        EXPECT_EQ(static_cast<int>(arrangement.steps.size()), n);
        // Within 0.01 % of the circle below the known optimum, never above it
        // (the list is rounded to four places).
        EXPECT_NEAR(arrangement.grossFill, wound::bestFill(n), 0.0001) << n << " steps";
        EXPECT_LT(arrangement.grossFill, wound::bestFill(n) + 0.00005) << n << " steps";
    }
}

TEST(StepArrangement, BadParametersAreNamed) {
    struct Case {
        ArrangeRequest request;
        const char* named;
    };
    const Case cases[] = {
        {{"", "9", "30,35,40", "0.5", ""}, "圆直径 D 没输入"},
        {{"abc", "9", "30,35,40", "0.5", ""}, "圆直径 D “abc” 不是有效的数字"},
        {{"200", "0", "30,35,40", "0.5", ""}, "阶数 “0” 应为 1 到 11 的整数"},
        {{"200", "12", "30,35,40", "0.5", ""}, "阶数 “12”"},
        {{"200", "2.5", "30,35,40", "0.5", ""}, "阶数 “2.5”"},
        {{"200", "9", "", "0.5", ""}, "现有片宽没输入"},
        {{"200", "9", "200,250", "0.5", ""}, "没有比圆直径 D 窄的片宽"},
        {{"200", "9", "30,x", "0.5", ""}, "“x” 不是有效的片宽"},
        {{"200", "9", "60-30/5", "0.5", ""}, "“60-30/5” 不是有效的片宽范围"},
        {{"200", "9", "30-60", "0.5", ""}, "“30-60” 不是有效的片宽范围"},
        {{"200", "9", "30-60/0", "0.5", ""}, "“30-60/0” 不是有效的片宽范围"},
        {{"200", "9", "100.25", "0.5", ""}, "片宽 100.25 超过 5 个字符"},
        {{"200", "9", "30,35", "", ""}, "叠厚步长（片厚）没输入"},
        {{"200", "9", "30,35", "0", ""}, "叠厚步长（片厚） “0” 不是有效的数字"},
        {{"200", "9", "30,35", "0.5", "1.2"}, "叠片系数 “1.2” 应在 0 和 1 之间"},
        {{"200", "9", "30,35", "100.5", ""}, "叠厚步长（片厚）比圆半径还大"},
        {{"200.000001", "9", "30", "999999999999999", ""}, "叠厚步长（片厚）比圆半径还大"},
        {{"200", "9", "1-200/0.01", "0.5", ""}, "片宽太多"},
    };
    for (const Case& c : cases) {
        const auto read = wound::readArrangeRequest(c.request);
        ASSERT_TRUE(std::holds_alternative<Notice>(read)) << c.named;
        EXPECT_NE(std::get<Notice>(read).text.find(c.named), std::string::npos)
            << std::get<Notice>(read).text;
    }
}

TEST(StepArrangement, ListsAndRangesMix) {
    const ArrangeInput in = input({"100", "3", "30-40/5，50、20 60;60", "0.5", "0.96"});
    EXPECT_EQ(in.scale, 1);  // the grid's tenths
    EXPECT_EQ(in.widths, (std::vector<std::int64_t>{600, 500, 400, 350, 300, 200}));
    ASSERT_TRUE(in.stackingFactor);
    EXPECT_EQ(in.stackingFactor->plainText(), ".96");
}

// A thickness the grid makes longer than its field is refused whole.
TEST(StepArrangement, AThicknessTooLongForItsFieldChangesNothing) {
    OpenWindow w(makeSteppedCoreWindow());
    w.set({{wound::stripWidth[0], "7"}});
    wound::arrangeStepTable(w.sheet(), {"200", "3", "30,60,90", "0.0007", ""});
    ASSERT_EQ(w.notices().size(), 1u);
    EXPECT_NE(w.notices()[0].text.find("叠厚栏填不下"), std::string::npos) << w.notices()[0].text;
    EXPECT_EQ(w.text(wound::stripWidth[0]), "7");
    EXPECT_FALSE(w.sheet().canUndo());
}

// Row 1 is wound next to the window: narrowest first, widest last; the texts
// fit their fields and read back to the same steps; rows beyond are emptied.
TEST(StepArrangement, WritesTheTableNarrowToWideAndReadsBackTheSameSection) {
    for (const auto& make : {makeSteppedCoreWindow, makeThreePhaseCoreWindow}) {
        OpenWindow w(make());
        ASSERT_TRUE(wound::hasStepTable(w.sheet().desc()));
        for (int r = 0; r < wound::kSteps; ++r)
            w.set({{wound::stripWidth[r], "99"}, {wound::stackThickness[r], "1"}});
        const ArrangeRequest request{"186.5", "9", "20-180/2.5", "0.27", "0.96"};
        const Arrangement arrangement = wound::arrangeSteps(input(request));
        wound::arrangeStepTable(w.sheet(), request);
        EXPECT_TRUE(w.notices().empty());

        const std::size_t used = arrangement.steps.size();
        ASSERT_EQ(used, 9u);
        for (std::size_t r = 0; r < wound::kSteps; ++r) {
            const std::string& width = w.text(wound::stripWidth[r]);
            const std::string& thickness = w.text(wound::stackThickness[r]);
            if (r >= used) {
                EXPECT_EQ(width, "");
                EXPECT_EQ(thickness, "");
                continue;
            }
            const auto& step = arrangement.steps[used - 1 - r];
            EXPECT_LE(width.size(), 5u);
            EXPECT_LE(thickness.size(), 6u);
            EXPECT_EQ(DecimalValue::parse(width), step.width) << width;
            EXPECT_EQ(DecimalValue::parse(thickness), step.thickness) << thickness;
        }
        EXPECT_EQ(w.sheet().undoLabel(), "撤销排阶");
        const auto section = wound::sectionOfTable(w.sheet(), DecimalValue::literal("186.5"));
        EXPECT_EQ(section.halfSection, arrangement.halfSection);
        EXPECT_FALSE(section.anyOutside());
        ASSERT_TRUE(section.grossFill);
        EXPECT_DOUBLE_EQ(*section.grossFill, arrangement.grossFill);
    }
}

TEST(SectionGeometry, FlagsTheStepsWhoseCornersLeaveTheCircle) {
    // D = 10, steps from the centre line: 8 wide to y = 2 (64 + 16 = 80),
    // 6 wide to y = 4.001 (36 + 64.032004 > 100: out by a hair), 2 wide to
    // y = 4.501 (4 + 81.036004). An empty row is skipped.
    const std::vector<wound::TypedStep> rows = {{"2", "0.5"}, {"", ""}, {"6", "2.001"}, {"8", "2"}};
    const auto section = wound::sectionOf(rows, DecimalValue(10), DecimalValue::literal("0.95"));
    ASSERT_EQ(section.steps.size(), 3u);
    EXPECT_EQ(section.steps[0].row, 4);
    EXPECT_EQ(section.steps[2].row, 1);
    EXPECT_EQ(section.steps[2].outer, DecimalValue::literal("4.501"));
    EXPECT_FALSE(section.steps[0].outside);
    EXPECT_TRUE(section.steps[1].outside);
    EXPECT_FALSE(section.steps[2].outside);
    EXPECT_EQ(section.halfSection, DecimalValue::literal("29.006"));
    ASSERT_TRUE(section.netFill);
    EXPECT_NEAR(*section.netFill, 2 * 29.006 / (3.14159265358979 * 25) * 0.95, 1e-12);

    const auto onTheCircle = wound::sectionOf({{"6", "4"}}, DecimalValue(10), std::nullopt);
    EXPECT_FALSE(onTheCircle.anyOutside());
    const auto justOut = wound::sectionOf({{"6", "4.0000001"}}, DecimalValue(10), std::nullopt);
    EXPECT_TRUE(justOut.anyOutside());

    // Unreadable rows are named, not drawn.
    const auto bad = wound::sectionOf({{"6", "x"}, {"-3", "1"}, {"4", "1"}}, DecimalValue(10), std::nullopt);
    EXPECT_EQ(bad.unreadableRows, (std::vector<int>{1, 2}));
    EXPECT_EQ(bad.steps.size(), 1u);
}

// The arrangement only fills entries: the window's own button then gives the
// same digits as the same table typed by hand.
TEST(StepArrangement, PressingTheStepButtonAfterwardsGivesTheDigitsOfTheTableTypedByHand) {
    for (const auto& make : {makeSteppedCoreWindow, makeThreePhaseCoreWindow}) {
        OpenWindow arranged(make()), typed(make());
        for (OpenWindow* w : {&arranged, &typed})
            w->set({{wound::innerWidth, "60"},
                    {wound::innerLength, "150"},
                    {wound::cornerRadius, "3"},
                    {wound::stackingFactor, "0.96"}});
        wound::arrangeStepTable(arranged.sheet(), {"120", "7", "25-115/5", "0.3", ""});
        for (int r = 0; r < wound::kSteps; ++r) {
            // Typed as a user would: character for character what the table shows.
            typed.sheet().type(wound::stripWidth[r], std::string(arranged.text(wound::stripWidth[r])));
            typed.sheet().type(wound::stackThickness[r],
                               std::string(arranged.text(wound::stackThickness[r])));
        }
        const std::string button = arranged.sheet().desc().name == "Form4" ? "Command1" : "Command3";
        arranged.sheet().press(button);
        typed.sheet().press(button);
        EXPECT_EQ(arranged.sheet().state(), typed.sheet().state());
        EXPECT_TRUE(arranged.notices().empty());
        EXPECT_NE(arranged.text(wound::effectiveSection), "0");
        EXPECT_NE(arranged.text(wound::effectiveSection), "");
    }
}

}  // namespace
}  // namespace corecalc::testing
