// A press refused for bad input changes nothing: texts, locks, lists and pages
// are as they were before it, whatever the window and whichever button. The
// window fuzz target checks the same on random scripts; this runs the case
// that once slipped through (a field locked with '+' and then named by the
// refusal) deterministically over every calculator window.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sheet/recording_host.h"
#include "shell/catalogue.h"

namespace corecalc {
namespace {

bool navigates(const FieldSpec& field) {
    return !field.enterTo.empty() || !field.plusTo.empty();
}

struct Outcome {
    int refusals = 0;
    std::vector<std::string> changed;  // "Form11 Command1 (Text1 = r)": presses that changed the sheet
};

// Presses the button; when the press is refused, the sheet must be as before
// it (the focus aside: a press gives its button or the named field the focus).
void pressAndCompare(FormSheet& sheet, RecordingHost& host, const std::set<std::string>& refusals,
                     const std::string& button, const std::string& what, Outcome& outcome) {
    const SheetState before = sheet.state();
    const std::size_t notices = host.notices.size();
    sheet.press(button);
    if (host.notices.size() == notices || refusals.count(host.notices.back().text) == 0) return;
    ++outcome.refusals;
    SheetState after = sheet.state();
    after.focus = before.focus;
    if (after != before) outcome.changed.push_back(what);
}

// Locks every navigating field the way a user does: focus it and press '+'.
void lockWithPlus(FormSheet& sheet, const std::vector<int>& fields) {
    for (const int index : fields) {
        sheet.focus(sheet.desc().fields[index].name);
        sheet.keyPlus();
    }
}

TEST(RefusedPress, LeavesEveryCalculatorWindowAsItWas) {
    for (const std::string& name : windowNames()) {
        const WindowDesc* desc = findCalculator(name);
        if (desc == nullptr) continue;
        std::vector<int> entries;
        std::vector<int> navigating;
        for (std::size_t i = 0; i < desc->fields.size(); ++i) {
            if (desc->fields[i].kind == FieldKind::Entry) entries.push_back(static_cast<int>(i));
            if (navigates(desc->fields[i])) navigating.push_back(static_cast<int>(i));
        }
        Outcome outcome;
        for (const ButtonSpec& button : desc->buttons) {
            for (const int bad : entries) {
                RecordingHost host;
                FormSheet sheet(*desc, host);
                const std::set<std::string> refusals = sheet.refusalNotices();
                for (const int entry : entries)
                    sheet.type(desc->fields[entry].name, entry == bad ? "r" : "2");
                lockWithPlus(sheet, navigating);
                pressAndCompare(sheet, host, refusals, button.name,
                                name + " " + button.name + " (" + desc->fields[bad].name + " = r)", outcome);
            }
        }
        EXPECT_GT(outcome.refusals, 0) << name << ": no press was refused, so nothing was checked";
        EXPECT_TRUE(outcome.changed.empty())
            << "a refused press changed the sheet: " << outcome.changed.front();
    }
}

// The coating windows as the fuzz target found them: bad texts in every entry,
// one field locked with '+', each button pressed.
TEST(RefusedPress, KeepsTheLocksOfTheCoatingWindows) {
    struct Case {
        const char* window;
        const char* lockedField;
    };
    const Case cases[] = {
        {"Form9", "Text1"}, {"Form10", "Text1"}, {"Form11", "Text1"}, {"Form13", "Text1"},
        {"Form9", "Text3"}, {"Form10", "Text2"}, {"Form11", "Text2"}, {"Form13", "Text3"},
    };
    for (const Case& c : cases) {
        const WindowDesc& desc = *findCalculator(c.window);
        for (const ButtonSpec& button : desc.buttons) {
            RecordingHost host;
            FormSheet sheet(desc, host);
            for (const FieldSpec& field : desc.fields)
                if (field.kind == FieldKind::Entry) sheet.type(field.name, "r");
            sheet.focus(c.lockedField);
            sheet.keyPlus();
            ASSERT_TRUE(sheet.isLocked(c.lockedField)) << c.window;
            const SheetState before = sheet.state();
            sheet.press(button.name);
            if (host.notices.empty() || sheet.refusalNotices().count(host.notices.back().text) == 0) continue;
            SheetState after = sheet.state();
            after.focus = before.focus;
            EXPECT_EQ(after, before) << c.window << " " << button.name << " after \""
                                     << host.notices.back().text << "\" with " << c.lockedField << " locked";
            EXPECT_TRUE(sheet.isLocked(c.lockedField)) << c.window << " " << button.name;
        }
    }
}

}  // namespace
}  // namespace corecalc
