// The three-phase wound core window as a sheet: opening state, navigation,
// locks, help links, the clear action and what a press does with bad input.
// The worked examples live in tests/batch/cases/form5.jsonl.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sheet/notices.h"
#include "support/sheet_testing.h"
#include "threephase/threephase_window.h"

namespace corecalc {
namespace {

using testing::OpenWindow;

// Builds a field name from its number, so the tests can address cells as Text13, Text25 and so on
// by arithmetic on the number.
std::string text(int n) {
    return "Text" + std::to_string(n);
}

// Snapshot of every field in the window description, keyed by name; comparing two snapshots shows
// whether anything changed anywhere, including fields a test never mentions.
std::map<std::string, std::string> allTexts(FormSheet& s) {
    std::map<std::string, std::string> texts;
    for (const FieldSpec& field : s.desc().fields) texts[field.name] = s.text(field.name);
    return texts;
}

// Three steps, window 100 × 200, radius 2, factor 0.95.
void fillWorkedExample(OpenWindow& w) {
    // Text13 to Text15 are the first three widths and Text25 to Text27 their thicknesses (60/10,
    // 50/5, 40/5); Text37, Text38, Text39 and Text46 hold the window, radius and factor entries.
    w.set({{"Text37", "100"},
           {"Text38", "200"},
           {"Text39", "2"},
           {"Text46", "0.95"},
           {"Text13", "60"},
           {"Text25", "10"},
           {"Text14", "50"},
           {"Text26", "5"},
           {"Text15", "40"},
           {"Text27", "5"}});
}

TEST(Form5Opening, FocusInFirstWidthRowNumbersShownEverythingElseEmpty) {
    OpenWindow w(makeThreePhaseCoreWindow());
    // The window opens with the focus on the first width, not on the first field of the sheet.
    EXPECT_EQ(w.sheet().focused(), "Text13");
    // Text1 to Text11 show their own row number from the start.
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(w.text(text(k).c_str()), std::to_string(k));
    // Any field whose role is not rowNumber must start empty, so this also catches stray defaults
    // in result cells.
    for (const FieldSpec& field : w.sheet().desc().fields) {
        if (field.role != "rowNumber") {
            EXPECT_EQ(w.text(field.name.c_str()), "") << field.name;
        }
    }
}

// Row 1's path, section and weight take typing; every other computed cell and
// the row-number cells' neighbours in the outer table do not.
TEST(Form5Opening, OnlyRowOneResultCellsAcceptTyping) {
    OpenWindow w(makeThreePhaseCoreWindow());
    // Text40, Text41 and Text42 keep what is set into them.
    for (int n : {40, 41, 42}) {
        w.set({{text(n).c_str(), "7"}});
        EXPECT_EQ(w.text(text(n).c_str()), "7") << n;
    }
    // Each of these stays empty after the same set, which is how the test detects that a cell
    // refuses typing.
    for (int n : {47, 48, 104, 78, 117, 129, 12, 24, 141, 153, 187, 188, 43, 44, 45, 80, 92, 196, 197}) {
        w.set({{text(n).c_str(), "7"}});
        EXPECT_EQ(w.text(text(n).c_str()), "") << n;
    }
}

TEST(Form5Opening, TypingStopsAtTheMaximumLength) {
    OpenWindow w(makeThreePhaseCoreWindow());
    const std::map<std::string, std::string> typed = {
        {"Text13", "123456789"}, {"Text25", "123456789"}, {"Text37", "123456789"},  {"Text38", "123456789"},
        {"Text39", "123456789"}, {"Text46", "123456789"}, {"Text191", "123456789"}, {"Text195", "123456789"}};
    const std::map<std::string, std::string> kept = {
        {"Text13", "12345"}, {"Text25", "123456"}, {"Text37", "123456"},   {"Text38", "123456"},
        {"Text39", "12345"}, {"Text46", "12345"},  {"Text191", "1234567"}, {"Text195", "12345"}};
    // type() goes through the length limit, so the kept map gives each field's maximum: 5 for
    // Text13, 6 for Text25, 7 for Text191, and so on.
    for (const auto& [field, input] : typed) w.sheet().type(field, input);
    for (const auto& [field, want] : kept) EXPECT_EQ(w.text(field.c_str()), want) << field;
}

// One navigation rule: from field, Enter moves to enterTo and '+' moves to plusTo, all as field
// numbers.
struct Move {
    int field;
    int enterTo;
    int plusTo;
};

// The whole table, odd entries included: Enter from the corner radius goes to
// the width of row 2, and '+' in the first width and thickness steps down.
std::vector<Move> navigationTable() {
    std::vector<Move> moves = {{13, 25, 14},    {23, 25, 22},    {25, 37, 26},    {35, 37, 34},
                               {37, 38, 25},    {38, 39, 37},    {39, 14, 38},    {46, 46, 39},
                               {191, 192, 195}, {192, 193, 191}, {193, 195, 192}, {195, 191, 193}};
    // Middle widths step by one in both directions, so Text22 goes to Text23 on Enter and to
    // Text21 on '+'.
    for (int n = 14; n <= 22; ++n) moves.push_back({n, n + 1, n - 1});
    // Middle thicknesses follow the same pattern as the widths.
    for (int n = 26; n <= 34; ++n) moves.push_back({n, n + 1, n - 1});
    return moves;
}

TEST(Form5Navigation, EnterAndPlusFollowTheTable) {
    for (const Move& move : navigationTable()) {
        // A fresh window for each move, so a lock set by one row's '+' cannot affect the next row.
        OpenWindow w(makeThreePhaseCoreWindow());
        FormSheet& s = w.sheet();
        s.focus(text(move.field));
        ASSERT_TRUE(s.keyEnter());
        EXPECT_EQ(s.focused(), text(move.enterTo)) << "Enter in " << move.field;
        // Enter moves the focus without locking the field it leaves.
        EXPECT_FALSE(s.isLocked(text(move.field)));

        s.focus(text(move.field));
        s.type(text(move.field), "12");
        // '+' is a navigation key here: it moves the focus, is not inserted into the text, and
        // locks the field it leaves.
        ASSERT_TRUE(s.keyPlus());
        EXPECT_EQ(s.focused(), text(move.plusTo)) << "+ in " << move.field;
        EXPECT_EQ(s.text(text(move.field)), "12") << "no '+' typed into " << move.field;
        EXPECT_TRUE(s.isLocked(text(move.field))) << move.field;
    }
}

TEST(Form5Navigation, EnterFromTheOpeningFocusWalksRowOneThenDownTheWidths) {
    OpenWindow w(makeThreePhaseCoreWindow());
    std::vector<std::string> visited;
    // Sixteen presses from Text13 cover row 1, the widths Text14 to Text23, and then the jump from
    // Text23 back to Text25. Text13 is never revisited because Text39 leads to Text14.
    for (int i = 0; i < 16; ++i) {
        w.sheet().keyEnter();
        visited.push_back(w.sheet().focused());
    }
    const std::vector<std::string> expected = {"Text25", "Text37", "Text38", "Text39", "Text14", "Text15",
                                               "Text16", "Text17", "Text18", "Text19", "Text20", "Text21",
                                               "Text22", "Text23", "Text25", "Text37"};
    EXPECT_EQ(visited, expected);
}

TEST(Form5Navigation, PlusLockLastsUntilTheFieldRegainsFocusExceptForTheStackingFactor) {
    OpenWindow w(makeThreePhaseCoreWindow());
    FormSheet& s = w.sheet();
    s.type("Text37", "100");
    s.focus("Text37");
    s.keyPlus();  // to Text25
    EXPECT_TRUE(s.isLocked("Text37"));
    // Typing into a locked field leaves the old text in place.
    s.type("Text37", "5");
    EXPECT_EQ(s.text("Text37"), "100");
    // A click gives the field the focus back, and that releases the lock.
    s.click("Text37");
    EXPECT_FALSE(s.isLocked("Text37"));

    s.type("Text46", "0.95");
    s.focus("Text46");
    s.keyPlus();
    EXPECT_EQ(s.focused(), "Text39");
    // Neither the click nor later refocusing unlocks Text46, unlike every other locked field.
    s.click("Text46");
    s.keyEnter();
    s.focus("Text39");
    s.focus("Text46");
    EXPECT_TRUE(s.isLocked("Text46"));
    s.type("Text46", "0.97");
    EXPECT_EQ(s.text("Text46"), "0.95");
}

TEST(Form5Navigation, ResultCellsAndTheElectricalResultsTakeNoNavigation) {
    OpenWindow w(makeThreePhaseCoreWindow());
    FormSheet& s = w.sheet();
    s.focus("Text40");  // row 1's path cell: typeable, but outside the Enter chains
    s.type("Text40", "1");
    s.keyPlus();
    // Outside the navigation chains '+' is ordinary text and the focus stays put.
    EXPECT_EQ(s.text("Text40"), "1+");
    EXPECT_EQ(s.focused(), "Text40");
}

TEST(Form5HelpLinks, FirstThicknessAndStackingFactorOpenTheirWindowsAndKeepTheirText) {
    OpenWindow w(makeThreePhaseCoreWindow());
    w.set({{"Text25", "10"}, {"Text46", "0.95"}});
    w.sheet().click("Text25");
    w.sheet().click("Text46");
    w.sheet().click("Text26");
    w.sheet().click("Text13");
    // Only Text25 and Text46 open a window, in click order, and the clicks leave their text
    // untouched.
    EXPECT_EQ(w.host().opened, (std::vector<std::string>{"Form16", "Form19"}));
    EXPECT_EQ(w.text("Text25"), "10");
    EXPECT_EQ(w.text("Text46"), "0.95");
}

TEST(Form5Clear, EmptiesEntriesZeroesCoreResultsAndKeepsEverythingElse) {
    OpenWindow w(makeThreePhaseCoreWindow());
    fillWorkedExample(w);
    w.set({{"Text191", "380"}, {"Text192", "400"}, {"Text193", "500"}, {"Text195", "50"}});
    // Command3 and then Command2 fill the core and electrical results, so the clear has computed
    // values to act on.
    w.press("Command3").press("Command2");
    // A '+' lock survives the clear.
    w.sheet().focus("Text14");
    w.sheet().keyPlus();
    const auto before = allTexts(w.sheet());

    // Command4 empties the widths, thicknesses and window entries and sets Text43 to Text45 to
    // "0". The factor, the electrical fields and every other result keep their values.
    w.press("Command4");

    auto expected = before;
    for (int n = 13; n <= 23; ++n) expected[text(n)] = "";
    for (int n = 25; n <= 35; ++n) expected[text(n)] = "";
    for (int n : {37, 38, 39}) expected[text(n)] = "";
    for (int n : {43, 44, 45}) expected[text(n)] = "0";
    EXPECT_EQ(allTexts(w.sheet()), expected);
    EXPECT_TRUE(w.sheet().isLocked("Text14"));
    EXPECT_TRUE(w.notices().empty());
}

// Enter on the clear button reached by mistake: Ctrl+Z brings every entry, result
// and lock back as it was.
TEST(Form5Clear, UndoRestoresTheWholeWindow) {
    OpenWindow w(makeThreePhaseCoreWindow());
    fillWorkedExample(w);
    w.press("Command3").press("Command2");
    w.sheet().focus("Text14");
    w.sheet().keyPlus();
    // The state covers entries, results, locks and focus, so the equality below checks all of
    // them.
    SheetState before = w.sheet().state();

    w.sheet().focusGained("Command4");
    // Undo is expected to leave the focus on the button, so the reference state is adjusted to
    // match.
    before.focus = "Command4";
    // Enter on a focused button presses it.
    w.sheet().keyEnter();
    ASSERT_EQ(w.text("Text13"), "");
    ASSERT_EQ(w.sheet().undoLabel(), "撤销清零");

    EXPECT_TRUE(w.sheet().undo());
    EXPECT_EQ(w.sheet().state(), before);
}

TEST(Form5HiddenButton, PressingItChangesNothing) {
    OpenWindow w(makeThreePhaseCoreWindow());
    fillWorkedExample(w);
    w.press("Command3");
    const auto before = allTexts(w.sheet());
    w.press("Command1");
    EXPECT_EQ(allTexts(w.sheet()), before);
    EXPECT_TRUE(w.notices().empty());
}

struct BadInputCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> entries;
    const char* button;
    const char* notice;
};

// A press that meets text it cannot use changes nothing and says which field.
TEST(Form5BadInput, PressIsUndoneAndTheFieldNamed) {
    // The first case blanks the second thickness while a later step still has one. The notice
    // names the step that has the gap, not the step that was filled.
    const std::vector<BadInputCase> cases = {
        {"thickness gap above a filled step",
         {{"Text26", ""}, {"Text28", "4"}},
         "Command3",
         "“第2层 叠厚mm” 没有数据，无法计算！"},
        {"width that is no number", {{"Text14", "5o"}}, "Command3", "“第2层 片宽mm” 不是有效的数字！"},
        {"blank window width", {{"Text37", " "}}, "Command3", "“内窗宽mm” 不是有效的数字！"},
        {"zero frequency", {{"Text195", "0"}}, "Command2", "“电源频率” 为零，不能作除数，无法计算！"},
        {"zero turns", {{"Text192", "0"}}, "Command2", "“初级匝数” 为零，不能作除数，无法计算！"},
        {"current that is no number", {{"Text193", "x"}}, "Command2", "“空载电流” 不是有效的数字！"},
    };
    for (const BadInputCase& c : cases) {
        OpenWindow w(makeThreePhaseCoreWindow());
        fillWorkedExample(w);
        w.set({{"Text191", "380"}, {"Text192", "400"}, {"Text193", "500"}, {"Text195", "50"}});
        w.press("Command3").press("Command2");
        // The bad text is typed after the first computation, so the snapshot already contains it.
        // The failed press must keep it, and every result, unchanged.
        for (const auto& [field, entry] : c.entries) w.sheet().type(field, entry);
        const auto before = allTexts(w.sheet());
        // The notice count is recorded so that exactly one new notice is required per failed
        // press.
        const std::size_t noticesBefore = w.notices().size();

        w.press(c.button);

        EXPECT_EQ(allTexts(w.sheet()), before) << c.what;
        ASSERT_EQ(w.notices().size(), noticesBefore + 1) << c.what;
        EXPECT_EQ(w.notices().back().text, c.notice) << c.what;
    }
}

}  // namespace
}  // namespace corecalc
