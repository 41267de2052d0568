// Every calculator window walked as a user would: filled, computed, then one
// entry edited or emptied at a time.
//
// Stale marks follow what each result was computed from: typing into one
// entry marks stale at least every result that a new press would change, and
// pressing the buttons again makes everything current; the panels users
// named keep their results current while another panel is edited. A notice
// that says an entry holds nothing leaves the focus in that entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sheet/notices.h"
#include "sheet/recording_host.h"
#include "shell/catalogue.h"
#include "wound/step_table.h"

namespace corecalc {
namespace {

// 清零 of a step table.
bool clears(const ButtonSpec& button) {
    return button.caption.find("清") != std::string::npos;
}

// The buttons that compute results, in the window's order: not the clear
// button, nor the buttons that solve for one entry from the others (each
// rewrites what the others read, so after pressing them all some are stale
// by right).
std::vector<std::string> computingButtons(const FormSheet& filled) {
    const WindowDesc& desc = filled.desc();
    const auto entries = [&desc](const FormSheet& sheet) {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < desc.fields.size(); ++i)
            if (desc.fields[i].kind == FieldKind::Entry) texts.push_back(sheet.fieldText(int(i)));
        return texts;
    };
    RecordingHost host;
    FormSheet trial(filled, host);
    std::set<std::string> solvers;
    for (int round = 0; round < 2; ++round) {
        for (const ButtonSpec& button : desc.buttons) {
            if (clears(button)) continue;
            const std::vector<std::string> before = entries(trial);
            trial.press(button.name);
            if (entries(trial) != before) solvers.insert(button.name);
        }
    }
    std::vector<std::string> buttons;
    for (const ButtonSpec& button : desc.buttons)
        if (button.action && button.visible && !clears(button) && solvers.count(button.name) == 0)
            buttons.push_back(button.name);
    return buttons;
}

// Twice: a panel that reads another's results gets them fresh the second time.
void pressAll(FormSheet& sheet, const std::vector<std::string>& buttons) {
    for (int round = 0; round < 2; ++round)
        for (const std::string& button : buttons) sheet.press(button);
}

// Distinct numbers, so that no difference of two entries is zero.
std::string entryValue(int k) {
    return std::to_string(k + 2) + ".5";
}

// Every entry gets a number, every list its first item.
void fill(FormSheet& sheet) {
    const WindowDesc& desc = sheet.desc();
    for (std::size_t i = 0; i < desc.fields.size(); ++i)
        if (desc.fields[i].kind == FieldKind::Entry) sheet.type(desc.fields[i].name, entryValue(int(i)));
    for (const ListSpec& list : desc.lists)
        if (!list.items.empty()) sheet.choose(list.name, list.items.front());
    if (std::none_of(desc.buttons.begin(), desc.buttons.end(), clears)) return;
    // A step table takes widths that narrow row by row: three steps of a worked core.
    for (const auto* rows : {&wound::stripWidth, &wound::stackThickness, &wound::outerStripWidth,
                             &wound::outerStackThickness, &wound::outerCornerRadius})
        for (const char* field : *rows)
            if (desc.field(field) != nullptr) sheet.type(field, "");
    for (const auto& [field, text] : {std::pair<const char*, const char*>{wound::innerWidth, "100"},
                                      {wound::innerLength, "200"},
                                      {wound::cornerRadius, "2"},
                                      {wound::stackingFactor, "0.95"},
                                      {"Text13", "60"},
                                      {"Text25", "10"},
                                      {"Text14", "50"},
                                      {"Text26", "5"},
                                      {"Text15", "40"},
                                      {"Text27", "5"}})
        sheet.type(field, text);
}

std::set<std::string> staleFields(const FormSheet& sheet) {
    std::set<std::string> stale;
    for (std::size_t i = 0; i < sheet.desc().fields.size(); ++i)
        if (sheet.fieldStale(int(i))) stale.insert(sheet.desc().fields[i].name);
    return stale;
}

std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

TEST(StaleMarks, EveryResultAnEditWouldChangeLooksStaleUntilPressedAgain) {
    for (const std::string& name : windowNames()) {
        const WindowDesc* desc = findCalculator(name);
        if (desc == nullptr) continue;
        RecordingHost host;
        FormSheet computed(*desc, host);
        fill(computed);
        const std::vector<std::string> buttons = computingButtons(computed);
        pressAll(computed, buttons);
        EXPECT_TRUE(staleFields(computed).empty()) << name << ": stale after its own presses";
        const SheetState before = computed.state();

        int changedResults = 0;
        for (std::size_t e = 0; e < desc->fields.size(); ++e) {
            const FieldSpec& entry = desc->fields[e];
            if (entry.kind != FieldKind::Entry || computed.fieldLocked(int(e))) continue;
            RecordingHost editHost;
            FormSheet sheet(computed, editHost);
            sheet.type(entry.name, "1" + entryValue(int(e)));
            const std::set<std::string> stale = staleFields(sheet);
            EXPECT_EQ(stale.count(entry.name), 0U) << name << " " << entry.name << ": typed, so current";

            pressAll(sheet, buttons);
            std::set<std::string> changedButNotStale;
            for (std::size_t f = 0; f < desc->fields.size(); ++f) {
                if (f == e || sheet.fieldText(int(f)) == before.texts[f]) continue;
                ++changedResults;
                if (stale.count(desc->fields[f].name) == 0) changedButNotStale.insert(desc->fields[f].name);
            }
            EXPECT_TRUE(changedButNotStale.empty())
                << name << ": typing " << entry.name << " left " << joined(changedButNotStale)
                << " looking current, but pressing again changed them";
            // Unless the new text stopped a press with a notice the first
            // computation did not meet, every result is written afresh.
            if (editHost.notices == host.notices) {
                EXPECT_TRUE(staleFields(sheet).empty())
                    << name << " " << entry.name
                    << ": still stale after pressing again: " << joined(staleFields(sheet));
            }
        }
        EXPECT_GT(changedResults, 0) << name << ": no edit changed a result, so nothing was checked";
    }
}

// A result of one panel stays current while the user types into another, and
// turns stale when an entry it was computed from is typed.
TEST(StaleMarks, OnlyTheResultsOfTheEditedEntryTurnStale) {
    struct Case {
        const char* window;
        std::vector<std::string> presses;  // none: every computing button
        const char* typed;                 // the entry the user types into
        std::vector<const char*> current;
        std::vector<const char*> stale;
    };
    const Case cases[] = {
        // 变压器铁芯: the frame's B 值 against the six results above it and the frame's own.
        {"Form1",
         {},
         "Text16",
         {"Text10", "Text11", "Text12", "Text13", "Text14(0)", "Text15(0)"},
         {"Text20", "Text21"}},
        // 变压器铁芯, 功率容量: the diameters (the intended workflow) against 所需截面积;
        // the height computed from them is stale; the power makes both stale.
        {"Form1", {"Command7", "Command8"}, "Text36", {"Text34"}, {"Text35"}},
        {"Form1", {"Command7", "Command8"}, "Text37", {"Text34"}, {"Text35"}},
        {"Form1", {"Command7", "Command8"}, "Text33", {}, {"Text34", "Text35"}},
        // 电感铁芯: the 磁导率 panel against 电感量, and the other way round.
        {"Form21", {}, "Text6", {"Text5"}, {"Text10"}},
        {"Form21", {}, "Text1", {"Text10"}, {"Text5"}},
        // 互感器铁芯: the second measurement group against the first and the third;
        // the core's height: its section and every B computed from it.
        {"Form3", {}, "Text16", {"Text12", "Text13", "Text24", "Text25"}, {"Text18", "Text19"}},
        {"Form3", {}, "Text1", {}, {"Text6", "Text12", "Text18", "Text24"}},
        // 三相铁芯: the electrical entries against the step table's results.
        {"Form5",
         {},
         "Text191",
         {"Text40", "Text41", "Text42", "Text78", "Text79", "Text43", "Text44", "Text45", "Text80"},
         {"Text196"}},
        // 三相铁芯: a strip width: its row, the totals and B computed from them.
        {"Form5", {}, "Text14", {}, {"Text48", "Text78", "Text44", "Text196"}},
    };
    for (const Case& c : cases) {
        const WindowDesc& desc = *findCalculator(c.window);
        RecordingHost host;
        FormSheet sheet(desc, host);
        fill(sheet);
        pressAll(sheet, c.presses.empty() ? computingButtons(sheet) : c.presses);
        sheet.type(c.typed, "1" + sheet.text(c.typed));
        for (const char* field : c.current)
            EXPECT_FALSE(sheet.fieldStale(sheet.fieldIndex(field)))
                << c.window << ": typing " << c.typed << " greys " << field;
        for (const char* field : c.stale)
            EXPECT_TRUE(sheet.fieldStale(sheet.fieldIndex(field)))
                << c.window << ": typing " << c.typed << " leaves " << field << " current";
    }
}

// 清零 empties the step table's entries: every result computed from them
// turns stale (the core's results it sets to 0 are its own), and pressing the
// button computes them afresh.
TEST(StaleMarks, ClearingTheStepTableMarksItsResults) {
    for (const char* window : {"Form4", "Form5"}) {
        const WindowDesc& desc = *findCalculator(window);
        RecordingHost host;
        FormSheet sheet(desc, host);
        fill(sheet);
        const std::vector<std::string> buttons = computingButtons(sheet);
        pressAll(sheet, buttons);
        sheet.press("Command4");
        for (const char* field : {"Text40", "Text41", "Text78", "Text79"})
            EXPECT_TRUE(sheet.fieldStale(sheet.fieldIndex(field))) << window << " " << field;
        sheet.type("Text13", "100");
        sheet.type("Text25", "10");
        sheet.type("Text37", "50");
        sheet.type("Text38", "80");
        pressAll(sheet, buttons);
        EXPECT_TRUE(staleFields(sheet).empty()) << window << ": " << joined(staleFields(sheet));
    }
}

// Each press of each window with one entry emptied: where the press says
// that an entry holds nothing, the focus is in the emptied entry, and its
// help window (a click on it would open one) stays shut.
TEST(NoticeFocus, ANoticeNamingAnEmptyEntryPutsTheFocusThere) {
    const NoticeId namingOneEntry[] = {
        NoticeId::FrequencyMissing,
        NoticeId::ToroidStackingFactorMissing,
        NoticeId::PowerMissing,
        NoticeId::InducedVoltageMissing,
        NoticeId::CurrentMissing,
        NoticeId::CurrentTransformerStackingFactorMissing,
        NoticeId::CCoreStackingFactorMissing,
        NoticeId::RCoreStackingFactorMissing,
        NoticeId::OCoreStackingFactorMissing,
        NoticeId::CoreFrequencyMissing,
        NoticeId::SteppedCoreStackingFactorMissing,
        NoticeId::ThreePhaseStackingFactorMissing,
    };
    std::set<std::string> met;
    for (const std::string& name : windowNames()) {
        const WindowDesc* desc = findCalculator(name);
        if (desc == nullptr) continue;
        RecordingHost host;
        FormSheet filled(*desc, host);
        fill(filled);
        pressAll(filled, computingButtons(filled));
        for (std::size_t e = 0; e < desc->fields.size(); ++e) {
            const FieldSpec& entry = desc->fields[e];
            if (entry.kind != FieldKind::Entry) continue;
            for (const ButtonSpec& button : desc->buttons) {
                RecordingHost pressHost;
                FormSheet sheet(filled, pressHost);
                sheet.type(entry.name, "");
                sheet.press(button.name);
                for (const NoticeId id : namingOneEntry) {
                    const Notice& notice = standardNotice(id);
                    if (std::find(pressHost.notices.begin(), pressHost.notices.end(), notice) ==
                        pressHost.notices.end())
                        continue;
                    met.insert(notice.text);
                    EXPECT_EQ(sheet.focused(), entry.name)
                        << name << " " << button.name << " \"" << notice.text << "\"";
                    EXPECT_TRUE(pressHost.opened.empty())
                        << name << " " << entry.name << " opened its help window";
                }
            }
        }
    }
    for (const NoticeId id : namingOneEntry)
        EXPECT_EQ(met.count(standardNotice(id).text), 1U) << "never shown: " << standardNotice(id).text;
}

// 电感铁芯's C型铁芯 panel stands in three columns: Tab walks them as Enter does.
TEST(PanelWalk, TabFollowsTheColumnsOfTheCCorePanelAsEnterDoes) {
    RecordingHost host;
    FormSheet sheet(*findCalculator("Form21"), host);
    sheet.focusGained("Text30");
    std::vector<std::string> byEnter{sheet.focused()};
    for (int i = 0; i < 8; ++i) {
        sheet.keyEnter();
        byEnter.push_back(sheet.focused());
    }
    sheet.focusGained("Text30");
    std::vector<std::string> byTab{sheet.focused()};
    for (int i = 0; i < 8; ++i) {
        sheet.keyTab();
        byTab.push_back(sheet.focused());
    }
    EXPECT_EQ(byTab, byEnter);
    EXPECT_EQ(byEnter, (std::vector<std::string>{"Text30", "Text31", "Text32", "Text33", "Text35", "Text42",
                                                 "Text34", "Text41", "Text40"}));
}

}  // namespace
}  // namespace corecalc
