// B and H of the stepped core for a transformer (Command2) and a current
// transformer (Command3).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "stepped/stepped_window.h"
#include "support/sheet_testing.h"

namespace corecalc::testing {
namespace {

using Texts = std::vector<std::pair<const char*, const char*>>;

// One press of one sheet. The core texts are written straight into the sheet before any entry is
// typed, and flux and field hold the expected B and H texts; nullptr means the result must still
// read "old", the marker written before the press.
struct Case {
    const char* what;
    // The loop writes these into Text43 and Text44; "" stands for a core whose geometry was never
    // computed.
    const char* core[2];  // meanPathLength, effectiveSection as the sheet holds them
    Texts entries;
    const char* button;
    const char* flux;  // expected B and H; nullptr: the field keeps "old"
    const char* field;
};

// The core of the two-step worked example: path 69.0807 cm, section 13.58 cm².
TEST(SteppedElectrical, BothSheetsOnTheirCases) {
    const Texts transformer = {{"Text191", "220"}, {"Text192", "500"}, {"Text193", "100"}, {"Text195", "50"}};
    const Texts currentTransformer = {
        {"Text198", "10"}, {"Text199", "100"}, {"Text12", "2"}, {"Text24", "500"}};
    // Takes the list by value, so each case gets its own copy with one entry emptied; a field name
    // not in the list leaves the copy unchanged.
    const auto without = [](Texts texts, const char* field) {
        for (auto& entry : texts)
            if (std::string(entry.first) == field) entry.second = "";
        return texts;
    };
    // On the transformer sheet a missing entry zeroes only the result that needs it. On the
    // current-transformer sheet a missing entry with a usable core leaves both results at "old". A
    // zero, negative or empty core gives "0" on either sheet, and in the zero-section case this
    // wins over the emptied Text24.
    const Case cases[] = {
        {"transformer", {"69.0807", "13.58"}, transformer, "Command2", "1.45948", "0.72379"},
        {"no current: H is 0",
         {"69.0807", "13.58"},
         without(transformer, "Text193"),
         "Command2",
         "1.45948",
         "0"},
        {"no voltage: B is 0",
         {"69.0807", "13.58"},
         without(transformer, "Text191"),
         "Command2",
         "0",
         "0.72379"},
        {"no frequency: B is 0",
         {"69.0807", "13.58"},
         without(transformer, "Text195"),
         "Command2",
         "0",
         "0.72379"},
        {"no turns: both 0", {"69.0807", "13.58"}, without(transformer, "Text192"), "Command2", "0", "0"},
        {"cleared core", {"0", "0"}, transformer, "Command2", "0", "0"},
        {"negative path", {"-5", "13.58"}, transformer, "Command2", "0", "0"},
        {"negative section", {"69.0807", "-1"}, transformer, "Command2", "0", "0"},
        {"core not computed yet", {"", ""}, transformer, "Command2", "0", "0"},
        {"current transformer", {"69.0807", "13.58"}, currentTransformer, "Command3", "0.01656", "0.28951"},
        {"one entry missing keeps the results",
         {"69.0807", "13.58"},
         without(currentTransformer, "Text12"),
         "Command3",
         nullptr,
         nullptr},
        {"cleared core, current transformer", {"0", "0"}, currentTransformer, "Command3", "0", "0"},
        {"section not computed yet", {"69.0807", ""}, currentTransformer, "Command3", "0", "0"},
        {"zero section", {"69.0807", "0"}, without(currentTransformer, "Text24"), "Command3", "0", "0"},
    };
    for (const Case& c : cases) {
        // A fresh window for each case, so no case sees the results of another.
        OpenWindow w(makeSteppedCoreWindow());
        FormSheet& sheet = w.sheet();
        sheet.writeText("Text43", c.core[0]);
        sheet.writeText("Text44", c.core[1]);
        // Command2 is checked on Text196 and Text197; any other button, here Command3, is checked
        // on Text36 and Text77.
        const bool transformerSheet = std::string(c.button) == "Command2";
        const char* flux = transformerSheet ? "Text196" : "Text36";
        const char* field = transformerSheet ? "Text197" : "Text77";
        // Seeding "old" tells a result written as "0" apart from a result the press never touched.
        sheet.writeText(flux, "old");
        sheet.writeText(field, "old");
        for (const auto& [name, text] : c.entries) sheet.type(name, text);
        w.press(c.button);
        EXPECT_EQ(w.text(flux), c.flux ? c.flux : "old") << c.what;
        EXPECT_EQ(w.text(field), c.field ? c.field : "old") << c.what;
        // No case raises a notice: even the cases with missing entries or a bad core end silently.
        EXPECT_TRUE(w.notices().empty()) << c.what;
        // Neither sheet touches the other's results.
        EXPECT_EQ(w.text(transformerSheet ? "Text36" : "Text196"), "") << c.what;
    }
}

// Text194 is typed only into b. Equal results from both windows show that Command2 does not read
// that entry.
TEST(SteppedElectrical, NoLoadLossChangesNothing) {
    OpenWindow a(makeSteppedCoreWindow()), b(makeSteppedCoreWindow());
    for (OpenWindow* w : {&a, &b}) {
        w->sheet().writeText("Text43", "69.0807");
        w->sheet().writeText("Text44", "13.58");
        w->set({{"Text191", "220"}, {"Text192", "500"}, {"Text193", "100"}, {"Text195", "50"}});
    }
    b.set({{"Text194", "35"}});
    a.press("Command2");
    b.press("Command2");
    EXPECT_EQ(a.text("Text196"), b.text("Text196"));
    EXPECT_EQ(a.text("Text197"), b.text("Text197"));
}

// A frequency of 0 is not treated like an empty one, which gives B 0. It stops the press with
// exactly one notice naming the field. Text196 keeps "old", and Text197 stays as empty as a fresh
// window holds it.
TEST(SteppedElectrical, ZeroDivisorUndoesThePressAndNamesTheField) {
    OpenWindow w(makeSteppedCoreWindow());
    w.sheet().writeText("Text43", "69.0807");
    w.sheet().writeText("Text44", "13.58");
    w.set({{"Text191", "220"}, {"Text192", "500"}, {"Text193", "100"}, {"Text195", "0"}});
    w.sheet().writeText("Text196", "old");
    w.press("Command2");
    EXPECT_EQ(w.text("Text196"), "old");
    EXPECT_EQ(w.text("Text197"), "");
    ASSERT_EQ(w.notices().size(), 1u);
    EXPECT_EQ(w.notices()[0].text, "“电源频率” 为零，不能作除数，无法计算！");
}

// After the clear button both core fields hold "0": both sheets give zeros.
TEST(SteppedElectrical, AfterClearingBothSheetsGiveZeros) {
    // Row 1 of the step table, the window, the stacking factor and the entries of both sheets.
    // Command1 computes the core first, so both sheets start from a real path and section.
    OpenWindow w(makeSteppedCoreWindow());
    w.set({{"Text13", "40"},
           {"Text25", "5"},
           {"Text37", "100"},
           {"Text38", "200"},
           {"Text46", "0.97"},
           {"Text191", "220"},
           {"Text192", "500"},
           {"Text193", "100"},
           {"Text195", "50"},
           {"Text198", "10"},
           {"Text199", "100"},
           {"Text12", "2"},
           {"Text24", "500"}});
    w.press("Command1").press("Command2").press("Command3");
    // Guards the final check: a later "0" then comes from clearing and not from a core that never
    // computed.
    ASSERT_NE(w.text("Text196"), "0");
    // Command4 clears the table, which leaves "0" in both core fields, so both sheets take their
    // zero-core path.
    w.press("Command4").press("Command2").press("Command3");
    for (const char* result : {"Text196", "Text197", "Text36", "Text77"})
        EXPECT_EQ(w.text(result), "0") << result;
}

}  // namespace
}  // namespace corecalc::testing
