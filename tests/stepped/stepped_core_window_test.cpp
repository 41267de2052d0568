// The stepped-core window as a table: its fields and their lengths, the layout
// on the 792 × 557 client area, keyboard navigation, help links, the clear
// button and the menu entry.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "shell/catalogue.h"
#include "stepped/stepped_window.h"
#include "stepped_core_model.h"
#include "stepped_core_names.h"
#include "support/form4_example.h"
#include "support/sheet_testing.h"

namespace corecalc::testing {
namespace {

using namespace form4names;

// The window opens with only the row numbers filled, each showing its name without the "Text"
// prefix (Text7 shows "7"), and with focus on width(1), Text13. The row-number boxes are unlocked,
// yet Tab skips them and they have no border.
TEST(SteppedWindow, OpensEmptyWithRowNumbersAndFocusInTheFirstWidth) {
    const WindowDesc desc = makeSteppedCoreWindow();
    EXPECT_EQ(desc.name, "Form4");
    EXPECT_EQ(desc.caption, "单相阶梯型铁芯计算");
    EXPECT_EQ(desc.clientWidth, 792);
    EXPECT_EQ(desc.clientHeight, 557);
    EXPECT_EQ(desc.border, Border::FixedSingle);
    EXPECT_TRUE(desc.minimizeBox);
    EXPECT_FALSE(desc.maximizeBox);

    OpenWindow w(makeSteppedCoreWindow());
    EXPECT_EQ(w.sheet().focused(), "Text13");
    for (const FieldSpec& field : desc.fields) {
        const bool isRowNumber = field.role == "rowNumber";
        EXPECT_EQ(w.text(field.name.c_str()), isRowNumber ? field.name.substr(4) : "") << field.name;
    }
    for (int k = 1; k <= 11; ++k) {
        const FieldSpec* box = desc.field(rowNumber(k));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->locked);
        EXPECT_FALSE(box->tabStop);
        EXPECT_FALSE(box->border);
    }
}

// Every field with its maximum length (the model's own table), and which of
// them the user may type into.
TEST(SteppedWindow, FieldsAndMaximumLengthsAreThoseOfTheTable) {
    const WindowDesc desc = makeSteppedCoreWindow();
    const SteppedCoreModel model;
    // Equal counts, plus every window field being in the model's map, mean both list the same
    // names, unless the window lists a name twice.
    ASSERT_EQ(desc.fields.size(), model.maxLength.size());
    std::vector<std::string> open;
    for (const FieldSpec& field : desc.fields) {
        ASSERT_TRUE(model.maxLength.count(field.name)) << field.name;
        EXPECT_EQ(field.maxLength, model.maxLength.at(field.name)) << field.name;
        EXPECT_FALSE(field.caption.empty()) << field.name;
        // The unlocked fields form the set the user may type into.
        if (!field.locked) open.push_back(field.name);
    }
    std::vector<std::string> expected;
    for (int k = 1; k <= 11; ++k) expected.push_back(rowNumber(k));
    for (int k = 1; k <= 11; ++k) expected.push_back(width(k));
    for (int k = 1; k <= 11; ++k) expected.push_back(thickness(k));
    // Row 1's path, section and weight cells are open to typing, while the other result cells are
    // locked.
    for (const std::string& name : {kInnerWidth, kInnerLength, kCornerRadius, path(1), section(1), weight(1),
                                    kStackingFactor, kVoltage, kTurns, kCurrent, kLoss, kFrequency,
                                    kExcitationTurns, kControlTurns, kInputCurrent, kInducedVoltage})
        expected.push_back(name);
    // Both lists are sorted, so only membership counts, not the window's field order.
    std::sort(open.begin(), open.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(open, expected);
}

TEST(SteppedWindow, TypingIsCutToTheMaximumLengthAndRefusedInLockedCells) {
    OpenWindow w(makeSteppedCoreWindow());
    // Each text is longer than its field allows: width holds 5 characters, thickness 6 and
    // stacking factor 5. Text48, row 2's section, is locked, so its text is refused.
    w.set({{"Text13", "123.456"},
           {"Text25", "12.3456"},
           {"Text46", "0.9712"},
           {"Text41", "1.5"},
           {"Text48", "9"}});
    EXPECT_EQ(w.text("Text13"), "123.4");
    EXPECT_EQ(w.text("Text25"), "12.345");
    EXPECT_EQ(w.text("Text46"), "0.971");
    EXPECT_EQ(w.text("Text41"), "1.5");  // row 1's results are open to typing
    EXPECT_EQ(w.text("Text48"), "");
}

// ---- Layout: all 22 rows, both totals and both frames on the client area.

// Frames hold their children inside, below the caption. (Fit and overlap of
// every window: tests/ui/layout_test.cpp.)
TEST(SteppedLayout, FramesHoldTheirChildrenBelowTheCaption) {
    const WindowDesc desc = makeSteppedCoreWindow();
    const Rect client{0, 0, desc.clientWidth, desc.clientHeight};
    for (const DecorSpec& frame : desc.decor) {
        if (frame.kind != DecorKind::Frame) continue;
        // Children's places are relative to their frame, so they are checked against the frame's
        // own width and height, with a margin of 2.
        const Rect outer = absoluteRect(desc, frame.place);
        EXPECT_LE(outer.x + outer.w, client.w) << frame.text;
        EXPECT_LE(outer.y + outer.h, client.h) << frame.text;
        const auto inside = [&](const Place& place, const std::string& what) {
            // Only places whose container is this frame are checked.
            if (place.container != frame.name) return;
            const Rect& r = place.rect;
            EXPECT_GE(r.x, 2) << what;
            EXPECT_GE(r.y, 20) << what;  // below the caption
            EXPECT_LE(r.x + r.w, outer.w - 2) << what;
            EXPECT_LE(r.y + r.h, outer.h - 2) << what;
        };
        for (const FieldSpec& field : desc.fields) inside(field.place, field.name);
        for (const ButtonSpec& button : desc.buttons) inside(button.place, button.name);
        for (const DecorSpec& decor : desc.decor) inside(decor.place, decor.text);
    }
}

TEST(SteppedLayout, TableColumnsLineUpUnderTheirHeadings) {
    const WindowDesc desc = makeSteppedCoreWindow();
    std::map<std::string, Rect> heading;
    for (const DecorSpec& decor : desc.decor)
        if (decor.kind == DecorKind::Label) heading.emplace(decor.text, absoluteRect(desc, decor.place));
    const auto column = [&](const char* title, const std::vector<std::string>& cells) {
        ASSERT_TRUE(heading.count(title)) << title;
        int previousBottom = heading[title].y + heading[title].h;
        for (const std::string& cell : cells) {
            const FieldSpec* field = desc.field(cell);
            ASSERT_NE(field, nullptr) << cell;
            const Rect r = absoluteRect(desc, field->place);
            // Centred under a heading that may reach into the column gaps.
            EXPECT_EQ(2 * r.x + r.w, 2 * heading[title].x + heading[title].w) << cell;
            EXPECT_GE(heading[title].w, r.w) << cell;
            // Each cell starts no higher than the bottom of the heading or of the cell above it.
            EXPECT_GE(r.y, previousBottom) << cell;  // top to bottom in row order
            previousBottom = r.y + r.h;
        }
    };
    std::vector<std::string> widths, thicknesses, radii, paths, sections, weights;
    for (int k = 1; k <= 11; ++k) {
        widths.push_back(width(k)), thicknesses.push_back(thickness(k)), radii.push_back(radius(k));
        paths.push_back(path(k)), sections.push_back(section(k)), weights.push_back(weight(k));
    }
    // The section and weight columns also carry the totals, placed between the inner and the outer
    // rows.
    sections.push_back(kSectionTotal), weights.push_back(kWeightTotal);
    for (int j = 1; j <= 11; ++j) {
        widths.push_back(outerWidth(j)), thicknesses.push_back(outerThickness(j)),
            radii.push_back(outerRadius(j));
        paths.push_back(outerPath(j)), sections.push_back(outerSection(j)), weights.push_back(outerWeight(j));
    }
    sections.push_back(kOuterSectionTotal), weights.push_back(kOuterWeightTotal);
    column("片宽mm", widths);
    column("叠厚mm", thicknesses);
    column("R角", radii);
    column("磁路长", paths);
    column("截面积", sections);
    column("重量kg", weights);
    std::vector<std::string> numbers;
    for (int k = 1; k <= 11; ++k) numbers.push_back(rowNumber(k));
    column("层次", numbers);
    column("内窗宽mm", {kInnerWidth});
    column("内窗长mm", {kInnerLength});
}

// ---- Navigation and help links.

struct Hop {
    // The field, where Enter moves focus from it, and where '+' moves focus from it.
    std::string field;
    std::string enter;
    std::string plus;
};

TEST(SteppedNavigation, EnterAndPlusTargetsFollowTheTable) {
    std::vector<Hop> hops;
    for (int k = 1; k <= 11; ++k) {
        // Enter walks down each column and goes on from width(11) to thickness(1). '+' walks back
        // up, and from row 1 of either column it jumps to row 1 of the other.
        hops.push_back({width(k), k < 11 ? width(k + 1) : thickness(1), k > 1 ? width(k - 1) : thickness(1)});
        hops.push_back(
            {thickness(k), k < 11 ? thickness(k + 1) : kInnerWidth, k > 1 ? thickness(k - 1) : width(1)});
    }
    // After the corner radius, Enter goes to the stacking factor, where it stays. The electrical
    // entries form two rings in which '+' runs opposite to Enter.
    const std::vector<Hop> rest = {
        {kInnerWidth, kInnerLength, thickness(1)},
        {kInnerLength, kCornerRadius, kInnerWidth},
        {kCornerRadius, kStackingFactor, kInnerLength},
        {kStackingFactor, kStackingFactor, kCornerRadius},
        {kVoltage, kTurns, kFrequency},
        {kTurns, kCurrent, kVoltage},
        {kCurrent, kLoss, kTurns},
        {kLoss, kFrequency, kCurrent},
        {kFrequency, kVoltage, kLoss},
        {kExcitationTurns, kControlTurns, kInducedVoltage},
        {kControlTurns, kInputCurrent, kExcitationTurns},
        {kInputCurrent, kInducedVoltage, kControlTurns},
        {kInducedVoltage, kExcitationTurns, kInputCurrent},
    };
    hops.insert(hops.end(), rest.begin(), rest.end());

    for (const Hop& hop : hops) {
        // Each key gets a fresh window, so locks from one check do not carry into the other.
        OpenWindow enter(makeSteppedCoreWindow());
        enter.sheet().focusGained(hop.field);
        EXPECT_TRUE(enter.sheet().keyEnter());
        EXPECT_EQ(enter.sheet().focused(), hop.enter) << "Enter in " << hop.field;
        EXPECT_FALSE(enter.sheet().isLocked(hop.field)) << hop.field;

        OpenWindow plus(makeSteppedCoreWindow());
        // "12" is typed first so the check can see that '+' adds no character while it locks the
        // field.
        plus.sheet().type(hop.field, "12");
        plus.sheet().focusGained(hop.field);
        EXPECT_TRUE(plus.sheet().keyPlus());
        EXPECT_EQ(plus.sheet().focused(), hop.plus) << "'+' in " << hop.field;
        EXPECT_TRUE(plus.sheet().isLocked(hop.field)) << hop.field;
        EXPECT_EQ(plus.text(hop.field.c_str()), "12") << hop.field;  // no '+' typed
        // Coming back unlocks every entry but the stacking factor.
        plus.sheet().focusGained(hop.field);
        EXPECT_EQ(plus.sheet().isLocked(hop.field), hop.field == kStackingFactor) << hop.field;
    }
}

TEST(SteppedNavigation, StackingFactorLockedByPlusStaysLockedButStillOpensItsHelp) {
    OpenWindow w(makeSteppedCoreWindow());
    // After '+' locks the stacking factor and moves focus to the corner radius, Text39, a click
    // still opens Form19 while typing leaves "0.97" in place.
    w.set({{"Text46", "0.97"}});
    w.sheet().focusGained("Text46");
    w.sheet().keyPlus();
    EXPECT_EQ(w.sheet().focused(), "Text39");
    w.sheet().click("Text46");
    w.sheet().type("Text46", "0.92");
    EXPECT_EQ(w.text("Text46"), "0.97");
    EXPECT_TRUE(w.sheet().isLocked("Text46"));
    EXPECT_EQ(w.host().opened, std::vector<std::string>{"Form19"});
}

TEST(SteppedNavigation, EnterWalksTheStepTableColumnByColumnAndStopsInTheStackingFactor) {
    OpenWindow w(makeSteppedCoreWindow());
    // Starting at Text13, 26 presses give 27 visits: 11 widths, 11 thicknesses, the three window
    // entries, and the stacking factor twice, because Enter there stays put.
    std::vector<std::string> visited{w.sheet().focused()};
    for (int i = 0; i < 26; ++i) {
        w.sheet().keyEnter();
        visited.push_back(w.sheet().focused());
    }
    std::vector<std::string> expected;
    for (int k = 1; k <= 11; ++k) expected.push_back(width(k));
    for (int k = 1; k <= 11; ++k) expected.push_back(thickness(k));
    for (const std::string& name :
         {kInnerWidth, kInnerLength, kCornerRadius, kStackingFactor, kStackingFactor})
        expected.push_back(name);
    EXPECT_EQ(visited, expected);
}

TEST(SteppedNavigation, OnlyTheFirstThicknessAndTheStackingFactorOpenHelpWindows) {
    const WindowDesc desc = makeSteppedCoreWindow();
    OpenWindow w(makeSteppedCoreWindow());
    // Clicking every field once and then Text25 again must yield Form16, Form19, Form16. Only
    // Text25 and Text46 open help, and the expected order requires Text25 to come before Text46 in
    // the field list.
    for (const FieldSpec& field : desc.fields) w.sheet().click(field.name);
    w.sheet().click("Text25");
    EXPECT_EQ(w.host().opened, (std::vector<std::string>{"Form16", "Form19", "Form16"}));
    // The stacking factor's tooltip is a single space.
    EXPECT_EQ(desc.field("Text46")->toolTip, " ");
}

// ---- Clear button.

TEST(SteppedClear, EmptiesTheStepTableEntriesAndZeroesOnlyTheCoreResults) {
    OpenWindow w(makeSteppedCoreWindow());
    // The example table is set one entry at a time, then the electrical entries, and both
    // computations run before clearing.
    for (const auto& [field, text] : kForm4Entries) w.set({{field, text}});
    w.set({{"Text191", "220"}, {"Text192", "500"}, {"Text193", "100"}, {"Text195", "50"}, {"Text198", "10"}});
    w.press("Command1").press("Command2");
    w.sheet().focusGained("Text46");
    w.sheet().keyPlus();  // locks the stacking factor for good
    // A snapshot of every field's text and lock state, used to check that clearing changes only
    // the listed texts and no locks.
    std::map<std::string, std::pair<std::string, bool>> before;
    for (const FieldSpec& field : w.sheet().desc().fields)
        before[field.name] = {w.text(field.name.c_str()), w.sheet().isLocked(field.name)};
    const std::string focus = w.sheet().focused();

    // Focus is on Text40, row 1's path, before the press. Pressing the button then moves focus to
    // it.
    w.sheet().focusGained("Text40");
    w.press("Command4");

    std::map<std::string, std::string> changed;
    // The only expected changes are the step-table and window entries emptied and the core results
    // set to "0". Every other field, electrical results included, keeps its computed text.
    for (int k = 1; k <= 11; ++k) changed[width(k)] = changed[thickness(k)] = "";
    changed[kInnerWidth] = changed[kInnerLength] = changed[kCornerRadius] = "";
    changed[kMeanPath] = changed[kEffectiveSection] = changed[kTotalWeight] = "0";
    for (const auto& [name, state] : before) {
        const auto it = changed.find(name);
        EXPECT_EQ(w.text(name.c_str()), it == changed.end() ? state.first : it->second) << name;
        EXPECT_EQ(w.sheet().isLocked(name), state.second) << name;
    }
    EXPECT_EQ(w.sheet().focused(), "Command4");  // the click, not the action, moved it
    EXPECT_TRUE(w.notices().empty());
}

TEST(SteppedMenu, TheMenuCommandOpensTheWindow) {
    const MenuItem* found = nullptr;
    // Keeps the last menu item with this caption, then checks that it opens Form4 and that the
    // catalogue resolves Form4.
    for (const MenuItem& item : mainMenu())
        if (item.caption == "单相阶梯") found = &item;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->opens, "Form4");
    const WindowDesc* desc = findWindow("Form4");
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->caption, "单相阶梯型铁芯计算");
}

}  // namespace
}  // namespace corecalc::testing
