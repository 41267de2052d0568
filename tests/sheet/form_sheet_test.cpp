// The sheet's contract with actions: cut on write, read-back of cut texts,
// the empty test, and the undo of a press that meets bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "sheet/layout.h"
#include "sheet/magnetics.h"
#include "support/sheet_testing.h"

namespace corecalc {
namespace {

using testing::OpenWindow;

// A small window: two entries, a result of 7 characters, one of none.
WindowDesc tinyWindow(Action action) {
    WindowDesc w;
    w.name = "Tiny";
    w.fields.push_back(entryField("Text1", "a", "甲(mm)", 10, {}));
    w.fields.push_back(entryField("Text2", "b", " 乙 ", 6, {}));
    w.fields.push_back(resultField("Text3", "short", "短", 7, {}));
    w.fields.push_back(resultField("Text4", "long", "长", 0, {}));
    w.buttons.push_back(button("Command1", "计算", {}, std::move(action)));
    return w;
}

TEST(FormSheetWrites, ResultTextIsCutNeverRounded) {
    struct Case {
        const char* a;
        const char* b;
        const char* shortText;
        const char* longText;
    };
    const Case cases[] = {
        {"1", "4", "0.25", "0.25"},
        {"0", "4", "0", "0"},
        {"25", "2", "12.5", "12.5"},
        {"-12", "4", "-3", "-3"},
        {"-2", "4", "-.5", "-.5"},
        {"1", "3", "0.33333", "0.3333333333333333333333333333"},
        {"123.456789", "1", "123.456", "123.456789"},
        {"2", "3", "0.66666", "0.6666666666666666666666666667"},
    };
    for (const Case& c : cases) {
        OpenWindow w(tinyWindow([](FormSheet& s) {
            s.writeResult("Text3", s.dec("Text1") / s.dec("Text2"));
            s.writeResult("Text4", s.dec("Text1") / s.dec("Text2"));
        }));
        w.set({{"Text1", c.a}, {"Text2", c.b}}).press("Command1");
        EXPECT_EQ(w.text("Text3"), c.shortText) << c.a << "/" << c.b;
        EXPECT_EQ(w.text("Text4"), c.longText) << c.a << "/" << c.b;
    }
}

TEST(FormSheetWrites, LaterFormulasReadTheCutText) {
    OpenWindow w(tinyWindow([](FormSheet& s) {
        s.writeResult("Text3", s.dec("Text2"));
        s.writeResult("Text4", s.dec("Text3") * 1000);
    }));
    w.sheet().type("Text2", "1.23456789");  // typing is cut to 6: "1.2345"
    EXPECT_EQ(w.text("Text2"), "1.2345");
    w.press("Command1");
    EXPECT_EQ(w.text("Text3"), "1.2345");
    EXPECT_EQ(w.text("Text4"), "1234.5");
}

TEST(FormSheetWrites, PlainTextHasNoLeadingZeroAndDoublesKeepFifteenDigits) {
    OpenWindow w(tinyWindow([](FormSheet& s) {
        s.writePlain("Text3", s.dec("Text1"));
        s.writeResult("Text4", 0.6 * std::sqrt(s.dbl("Text2")));
    }));
    w.set({{"Text1", ".90865"}, {"Text2", "50"}}).press("Command1");
    EXPECT_EQ(w.text("Text3"), ".90865");
    EXPECT_EQ(w.text("Text4"), "4.24264068711928");
}

TEST(FormSheetReads, OnlyTheExactlyEmptyTextIsMissing) {
    OpenWindow w(tinyWindow(nullptr));
    EXPECT_TRUE(w.sheet().empty("Text1"));
    w.set({{"Text1", " "}});
    EXPECT_FALSE(w.sheet().empty("Text1"));
}

TEST(FormSheetReads, NumbersMayCarryBlanksSignsAndExponents) {
    OpenWindow w(tinyWindow(nullptr));
    const std::pair<const char*, const char*> cases[] = {{" 12 ", "12"},  {"-0.5", "-.5"},  {"+3", "3"},
                                                         {"1e3", "1000"}, {"25E-1", "2.5"}, {"5.", "5"}};
    for (const auto& [text, plain] : cases) {
        w.set({{"Text1", text}});
        EXPECT_EQ(w.sheet().dec("Text1").plainText(), plain) << text;
    }
}

// Bad input: the whole press is undone and one notice names the field.
TEST(FormSheetBadInput, UndoesThePressAndNamesTheField) {
    struct Case {
        const char* a;
        const char* b;
        const char* notice;
        const char* focus;  // the field named: the user retypes it
    };
    const Case cases[] = {
        {"abc", "2", "“甲(mm)” 不是有效的数字！", "Text1"},
        {"12", "", "“乙” 没有数据，无法计算！", "Text2"},
        {"12", " ", "“乙” 不是有效的数字！", "Text2"},
        {"12", "0", "“乙” 为零，不能作除数，无法计算！", "Text2"},
        {"1e30", "2", "“甲(mm)” 的数值超出范围，无法计算！", "Text1"},
        {"１２", "2", "“甲(mm)” 不是有效的数字！", "Text1"},
    };
    for (const Case& c : cases) {
        OpenWindow w(tinyWindow([](FormSheet& s) {
            s.writeText("Text3", "first");
            s.writeResult("Text4", s.dec("Text2") + 1);
            s.writeResult("Text4", s.dec("Text1") / s.dec("Text2"));
            s.writeText("Text1", "0");
        }));
        w.sheet().type("Text1", c.a);
        w.sheet().type("Text2", c.b);
        w.sheet().writeText("Text3", "before");
        w.press("Command1");
        ASSERT_EQ(w.notices().size(), 1u) << c.a << "," << c.b;
        EXPECT_EQ(w.notices()[0].text, c.notice);
        EXPECT_FALSE(w.notices()[0].title.has_value());
        EXPECT_EQ(w.text("Text3"), "before");
        EXPECT_EQ(w.text("Text1"), c.a);
        EXPECT_EQ(w.text("Text4"), "");
        EXPECT_EQ(w.sheet().focused(), c.focus);
    }
}

TEST(FormSheetBadInput, OverflowAndComputedZeroDivisorsAreReportedToo) {
    OpenWindow w(tinyWindow([](FormSheet& s) {
        s.writeText("Text4", "x");
        s.writeResult("Text3", s.dec("Text1") / (s.dec("Text2") - s.dec("Text2")));
    }));
    w.sheet().focus("Text2");
    w.set({{"Text1", "1"}, {"Text2", "5"}});
    w.sheet().keyEnter();  // no default button: the focus stays in Text2
    w.press("Command1");
    EXPECT_EQ(w.notices().back().text, "计算中出现除数为零，无法计算！");
    EXPECT_EQ(w.text("Text4"), "");
    EXPECT_EQ(w.sheet().focused(), "Command1");  // a notice naming no field leaves the focus

    OpenWindow big(tinyWindow(
        [](FormSheet& s) { s.writeResult("Text4", s.dec("Text1") * s.dec("Text1") * s.dec("Text1")); }));
    big.set({{"Text1", "9e10"}}).press("Command1");
    EXPECT_EQ(big.notices().back().text, "计算结果超出数值范围，无法计算！");
}

TEST(FormSheetBadInput, NoticesBeforeTheFaultStayShownAndFieldsStillRollBack) {
    OpenWindow w(tinyWindow([](FormSheet& s) {
        s.writeText("Text3", "1");
        s.notice(NoticeId::SteppedCoreStackingFactorMissing);
        s.writeResult("Text4", s.dec("Text1"));
    }));
    w.set({{"Text1", "x"}}).press("Command1");
    ASSERT_EQ(w.notices().size(), 2u);
    EXPECT_EQ(w.notices()[0], standardNotice(27));
    EXPECT_EQ(w.text("Text3"), "");
}

// A press is undone as a whole however it stops, its list choices included,
// and a fault other than bad input still reaches the caller.
TEST(FormSheetBadInput, APressThatStopsHalfWayLeavesNothingBehind) {
    struct Case {
        const char* what;
        void (*fault)(FormSheet&);
        bool escapes;
    };
    const Case cases[] = {
        {"bad input", [](FormSheet& s) { s.dec("Text2"); }, false},
        {"a fault", [](FormSheet&) { throw std::logic_error("no such field"); }, true},
    };
    for (const Case& c : cases) {
        WindowDesc desc = tinyWindow([&c](FormSheet& s) {
            s.writeText("Text3", "1");
            s.lock("Text1");
            s.choose("Combo1", "A1");
            c.fault(s);
        });
        desc.lists.push_back(ListSpec{"Combo1", "材料", {"B1", "A1"}, false, {}, {}});
        OpenWindow w(std::move(desc));
        w.sheet().choose("Combo1", "B1");
        w.set({{"Text2", "x"}});
        if (c.escapes)
            EXPECT_THROW(w.press("Command1"), std::logic_error) << c.what;
        else
            w.press("Command1");
        EXPECT_EQ(w.text("Text3"), "") << c.what;
        EXPECT_FALSE(w.sheet().isLocked("Text1")) << c.what;
        EXPECT_EQ(w.sheet().listText("Combo1"), "B1") << c.what;
        EXPECT_EQ(w.notices().size(), c.escapes ? 0u : 1u) << c.what;
    }
}

TEST(FormSheetBadInput, PasteTooLongNoticeNamesTheFieldAndItsLimit) {
    OpenWindow w(tinyWindow(nullptr));
    EXPECT_EQ(w.sheet().tooLongNotice("Text2").text,
              "“乙” 最多只能容纳 6 个字符，粘贴的内容过长，没有粘贴！");
    EXPECT_FALSE(w.sheet().tooLongNotice("Text2").title.has_value());
}

// A spreadsheet cell pastes with a line break and perhaps blanks: one value
// goes in trimmed; several cells are refused with a notice that lists them.
TEST(FormSheetPaste, OneCellIsTrimmedSeveralAreNamed) {
    struct Case {
        const char* pasted;
        const char* value;  // nullptr: refused
        const char* listed;
    };
    const Case cases[] = {
        {"30\r\n", "30", ""},
        {"  12345\n", "12345", ""},
        {"\t1.5 \r\n\r\n", "1.5", ""},
        {"7 5", "7 5", ""},  // a blank inside stays: reading it says it is no number
        {"\r\n", "", ""},
        {"30\t40\r\n", nullptr, "2 个单元格（30、40）"},
        {"30\r\n40\r\n50\r\n", nullptr, "3 个单元格（30、40、50）"},
        {"1\t\t2", nullptr, "2 个单元格（1、2）"},
        {"1\t2\t3\t4\t5\t6\t7", nullptr, "7 个单元格（1、2、3、4、5、6……）"},
    };
    OpenWindow w(tinyWindow(nullptr));
    for (const Case& c : cases) {
        const std::optional<std::string> value = FormSheet::pastedValue(c.pasted);
        if (c.value != nullptr) {
            EXPECT_EQ(value, std::optional<std::string>(c.value)) << c.pasted;
            continue;
        }
        EXPECT_FALSE(value.has_value()) << c.pasted;
        EXPECT_EQ(w.sheet().severalCellsNotice("Text2", c.pasted).text,
                  std::string("“乙” 只能粘贴一个数值，粘贴的内容是 ") + c.listed + "，没有粘贴！");
    }
}

// A result is stale once a field or list its action read before writing it
// has changed, or a result it read is stale; writing it again, even with the
// same text, makes it current. A press that fails changes no mark.
TEST(FormSheetStale, ResultsFollowWhatTheirActionRead) {
    WindowDesc desc = tinyWindow([](FormSheet& s) {
        s.writeResult("Text3", s.dec("Text1") * 0 + (s.listText("Combo1(0)") == "A1" ? 2 : 1));
        s.writeResult("Text4", s.dec("Text2"));  // read after Text3 was written
    });
    desc.lists.push_back(ListSpec{"Combo1(0)", "材料级别", {"B1", "A1"}, false, {}, {}});
    desc.fields.push_back(resultField("Text5", "derived", "导出", 0, {}));
    desc.buttons.push_back(button("Command2", "导出", {}, [](FormSheet& s) {
        if (!s.empty("Text3")) s.writeResult("Text5", s.dec("Text3") * 10);
    }));
    desc.buttons.push_back(button("Command3", "清 零", {}, [](FormSheet& s) { s.writeText("Text2", ""); }));
    OpenWindow w(std::move(desc));
    FormSheet& s = w.sheet();
    const auto stale = [&s](const char* field) { return s.fieldStale(s.fieldIndex(field)); };
    w.set({{"Text1", "2"}, {"Text2", "5"}}).press("Command1").press("Command2");
    EXPECT_FALSE(stale("Text3") || stale("Text4") || stale("Text5"));

    const auto before = s.fieldRevision(s.fieldIndex("Text4"));
    w.set({{"Text2", "6"}});
    EXPECT_TRUE(stale("Text4"));
    EXPECT_GT(s.fieldRevision(s.fieldIndex("Text4")), before);  // the binding redraws it
    EXPECT_FALSE(stale("Text3"));                               // written before Text2 was read
    EXPECT_FALSE(stale("Text5"));
    EXPECT_FALSE(stale("Text2"));  // typed texts never are

    w.set({{"Text1", "3"}});
    EXPECT_TRUE(stale("Text3"));
    EXPECT_TRUE(stale("Text5"));                // through the result it read
    w.set({{"Text1", "x"}}).press("Command1");  // bad input: undone, marks as they were
    EXPECT_TRUE(stale("Text3") && stale("Text4") && stale("Text5"));
    w.set({{"Text1", "3"}}).press("Command1");  // same text "1" written again
    EXPECT_EQ(w.text("Text3"), "1");
    EXPECT_FALSE(stale("Text3") || stale("Text4") || stale("Text5"));  // Text3 did not change

    s.choose("Combo1(0)", "A1");
    EXPECT_TRUE(stale("Text3") && stale("Text5"));
    s.press("Command1");  // Text3 becomes 2: what Text5 was computed from changed
    EXPECT_FALSE(stale("Text3"));
    EXPECT_TRUE(stale("Text5"));
    s.press("Command2");
    EXPECT_FALSE(stale("Text5"));

    // A button that empties an entry changes it for the results that read it.
    s.press("Command3");
    EXPECT_TRUE(stale("Text4"));
    EXPECT_FALSE(stale("Text2") || stale("Text3"));
    s.restore(s.state());  // a restored window shows what it holds as current
    EXPECT_FALSE(stale("Text4"));
}

TEST(FormSheetPrototype, CopyStartsAsThePrototypeAndShowsToItsOwnHost) {
    const WindowDesc desc = tinyWindow([](FormSheet& s) {
        s.writeResult("Text3", s.dec("Text1") * 2);
        s.notice(Notice{"done", std::nullopt});
    });
    testing::RecordingHost prototypeHost, host;
    FormSheet prototype(desc, prototypeHost);
    FormSheet sheet(prototype, host);
    EXPECT_EQ(sheet.focused(), prototype.focused());
    sheet.type("Text1", "21");
    sheet.press("Command1");
    EXPECT_EQ(sheet.text("Text3"), "42");
    EXPECT_EQ(host.notices.size(), 1u);
    EXPECT_TRUE(prototypeHost.notices.empty());
    EXPECT_EQ(prototype.text("Text1"), "");
    EXPECT_EQ(prototype.text("Text3"), "");
}

// One sheet serves a table's rows: after a reset nothing of the last row is
// left (texts, locks, lists, focus, stale marks, undo), and revisions only grow.
TEST(FormSheetPrototype, ResetMakesTheSheetFreshAgain) {
    WindowDesc desc = tinyWindow([](FormSheet& s) {
        s.rememberForUndo("撤销");
        s.writeResult("Text3", s.dec("Text1") * 2);
        s.lock("Text1");
    });
    desc.lists.push_back(ListSpec{"Combo1(0)", "材料级别", {"B1", "A1"}, false, {}, {}});
    testing::RecordingHost host;
    const FormSheet fresh(desc, host);
    FormSheet sheet(fresh, host);
    sheet.type("Text1", "21");
    sheet.choose("Combo1(0)", "A1");
    sheet.press("Command1");
    sheet.unlock("Text1");
    sheet.type("Text1", "22");  // Text3 is now stale
    const int result = sheet.fieldIndex("Text3");
    ASSERT_TRUE(sheet.fieldStale(result));
    const auto revisionBefore = sheet.fieldRevision(result);

    sheet.resetTo(fresh);
    EXPECT_TRUE(sheet.state() == fresh.state());
    EXPECT_FALSE(sheet.fieldStale(result));
    EXPECT_FALSE(sheet.canUndo());
    EXPECT_GT(sheet.fieldRevision(result), revisionBefore);
    sheet.type("Text1", "4");  // unlocked again, and computes as a fresh sheet would
    sheet.press("Command1");
    EXPECT_EQ(sheet.text("Text3"), "8");

    const FormSheet other(tinyWindow({}), host);
    EXPECT_THROW(sheet.resetTo(other), std::logic_error);
}

TEST(FormSheetFieldIds, ResolvedFieldsActAsTheirNames) {
    const WindowDesc desc = tinyWindow([](FormSheet& s) {
        const FieldId a = FieldId::of(s.desc(), "Text1"), result = FieldId::of(s.desc(), "Text3");
        s.writeResult(result, s.dec(a) / 3);
    });
    testing::RecordingHost host;
    FormSheet sheet(desc, host);
    sheet.type("Text1", "1");
    sheet.press("Command1");
    EXPECT_EQ(sheet.text("Text3"), "0.33333");
    EXPECT_THROW(FieldId::of(desc, "Text9"), std::logic_error);
    EXPECT_THROW(sheet.text(FieldId(4)), std::logic_error);  // a field of some other window
    EXPECT_THROW(sheet.text(FieldId()), std::logic_error);
}

TEST(FormSheetLists, ChoiceOnlyListsRefuseOtherTexts) {
    WindowDesc desc = tinyWindow(nullptr);
    desc.lists.push_back(ListSpec{"Combo1(0)", "材料级别", {"B1", "A1"}, false, {}, {}});
    desc.lists.push_back(ListSpec{"Combo2", "材料级别", {"B1/B2"}, true, {}, {}});
    OpenWindow w(std::move(desc));
    EXPECT_TRUE(w.sheet().listEmpty("Combo1(0)"));
    EXPECT_FALSE(w.sheet().choose("Combo1(0)", "B7"));
    EXPECT_TRUE(w.sheet().listEmpty("Combo1(0)"));
    EXPECT_TRUE(w.sheet().choose("Combo1(0)", "A1"));
    EXPECT_EQ(w.sheet().listText("Combo1(0)"), "A1");
    EXPECT_TRUE(w.sheet().choose("Combo2", "B7"));
    EXPECT_EQ(w.sheet().listText("Combo2"), "B7");
}

// A window with every kind of state: fields, a choice-only and an editable
// list, and a tab control.
WindowDesc stateWindow() {
    WindowDesc desc =
        tinyWindow([](FormSheet& s) { s.writeResult("Text3", s.dec("Text1") / s.dec("Text2")); });
    desc.lists.push_back(ListSpec{"Combo1(0)", "材料级别", {"B1", "A1"}, false, {}, {}});
    desc.lists.push_back(ListSpec{"Combo2", "材料", {"B1/B2"}, true, {}, {}});
    desc.tabs.push_back(TabsSpec{"SSTab1", {}, {"甲", "乙", "丙"}, 1});
    return desc;
}

TEST(SheetState, RestoresTextsLocksListsPagesAndFocusWithoutComputing) {
    OpenWindow source(stateWindow());
    source.set({{"Text1", "1"}, {"Text2", "3"}}).press("Command1");
    source.sheet().choose("Combo1(0)", "A1");
    source.sheet().choose("Combo2", "自定义");
    source.sheet().showPage(0, 2);
    source.sheet().unlock("Text3");
    source.sheet().lock("Text1");
    source.sheet().focus("Text2");
    const SheetState saved = source.sheet().state();

    OpenWindow target(stateWindow());
    EXPECT_EQ(target.sheet().shownPage(0), 1);
    const auto before = target.sheet().fieldRevision(2);
    target.sheet().restore(saved);
    EXPECT_EQ(target.sheet().state(), saved);
    EXPECT_EQ(target.text("Text3"), "0.33333");
    EXPECT_FALSE(target.sheet().isLocked("Text3"));
    EXPECT_TRUE(target.sheet().isLocked("Text1"));
    EXPECT_EQ(target.sheet().shownPage(0), 2);
    EXPECT_EQ(target.sheet().focused(), "Text2");
    EXPECT_NE(target.sheet().fieldRevision(2), before);  // widgets learn of the change
    EXPECT_TRUE(target.notices().empty());
}

// A clearing press remembers the whole state; undo brings back texts, locks,
// lists, pages, focus and the stale marks, and is then used up. A refused
// press keeps the earlier point; restoring a design drops it.
TEST(FormSheetUndo, BringsBackTheWholeStateAsBeforeTheClearingPress) {
    WindowDesc desc = stateWindow();
    desc.buttons.push_back(button("Command2", "清零", {}, [](FormSheet& s) {
        s.rememberForUndo("撤销清零");
        s.writeText("Text1", "");
        s.writeText("Text2", "");
        s.unlock("Text4");
        s.writeResult("Text3", s.dec("Text1"));  // refused while the entries are empty
    }));
    desc.buttons.push_back(button("Command3", "全清", {}, [](FormSheet& s) {
        s.writeText("Text2", "9");  // written before the point: still undone
        s.rememberForUndo("撤销全清");
        s.writeText("Text1", "");
        s.writeText("Text2", "");
    }));
    OpenWindow w(std::move(desc));
    FormSheet& s = w.sheet();
    EXPECT_FALSE(s.canUndo());
    EXPECT_EQ(s.undoLabel(), "");
    EXPECT_FALSE(s.undo());

    w.set({{"Text1", "1"}, {"Text2", "3"}}).press("Command1");
    w.set({{"Text2", "4"}});  // the result is stale now
    s.choose("Combo1(0)", "A1");
    s.showPage(0, 2);
    s.lock("Text4");
    ASSERT_TRUE(s.fieldStale(s.fieldIndex("Text3")));
    const SheetState before = s.state();

    w.press("Command2");  // the last write meets an empty entry: refused
    EXPECT_FALSE(s.canUndo());
    EXPECT_EQ(s.state().texts, before.texts);

    s.press("Command3");
    ASSERT_TRUE(s.canUndo());
    EXPECT_EQ(s.undoLabel(), "撤销全清");
    EXPECT_EQ(w.text("Text1"), "");
    const auto revision = s.fieldRevision(s.fieldIndex("Text1"));
    s.focus("Text1");

    EXPECT_TRUE(s.undo());
    SheetState expected = before;
    expected.focus = "Command3";  // as the press left it
    EXPECT_EQ(s.state(), expected);
    EXPECT_TRUE(s.fieldStale(s.fieldIndex("Text3")));
    EXPECT_GT(s.fieldRevision(s.fieldIndex("Text1")), revision);
    EXPECT_FALSE(s.canUndo());
    EXPECT_FALSE(s.undo());

    s.press("Command3");
    s.restore(before);
    EXPECT_FALSE(s.canUndo());
    EXPECT_EQ(w.notices().size(), 1u);  // the refused press's
}

TEST(SheetState, RefusesAStateThatDoesNotFitAndChangesNothing) {
    struct Case {
        const char* what;
        void (*spoil)(SheetState&);
    };
    const Case cases[] = {
        {"a field missing", [](SheetState& s) { s.texts.pop_back(); }},
        {"a lock missing", [](SheetState& s) { s.locks.pop_back(); }},
        {"a list missing", [](SheetState& s) { s.lists.pop_back(); }},
        {"a tab control too many", [](SheetState& s) { s.pages.push_back(0); }},
        {"a text longer than its field", [](SheetState& s) { s.texts[2] = "12345678"; }},
        {"a choice the list lacks", [](SheetState& s) { s.lists[0] = "B7"; }},
        {"a page that is not there", [](SheetState& s) { s.pages[0] = 3; }},
        {"a negative page", [](SheetState& s) { s.pages[0] = -1; }},
        {"focus on no control", [](SheetState& s) { s.focus = "Text99"; }},
    };
    for (const Case& c : cases) {
        OpenWindow w(stateWindow());
        w.set({{"Text1", "7"}});
        const SheetState before = w.sheet().state();
        const auto revision = w.sheet().revision();
        SheetState spoilt = before;
        spoilt.texts[0] = "changed";  // would be applied first if restore were not all-or-nothing
        c.spoil(spoilt);
        EXPECT_FALSE(w.sheet().checkState(spoilt).empty()) << c.what;
        EXPECT_THROW(w.sheet().restore(spoilt), std::invalid_argument) << c.what;
        EXPECT_EQ(w.sheet().state(), before) << c.what;
        EXPECT_EQ(w.sheet().revision(), revision) << c.what;
    }
}

TEST(SheetState, TextsAreMeasuredInCharactersNotBytes) {
    OpenWindow w(stateWindow());
    SheetState state = w.sheet().state();
    state.texts[2] = "七个汉字的文本";  // 7 characters, 21 bytes, in a field of 7
    EXPECT_NO_THROW(w.sheet().restore(state));
    EXPECT_EQ(w.text("Text3"), "七个汉字的文本");
}

TEST(Notices, TableKeepsItsBlanksAndLineBreaks) {
    EXPECT_EQ(standardNotice(2).text, "  电源频率  没输入！");
    EXPECT_EQ(standardNotice(3).title, std::optional<std::string>(" 数据不完整"));
    EXPECT_EQ(standardNotice(27).text,
              "     叠片系数  没输入！ \r\n A料一般取 0.95--0.97 之间 \r\n   如果是0.1mm厚料则取0.92 ");
    EXPECT_FALSE(standardNotice(16).title.has_value());
    EXPECT_EQ(standardNotice(14).text, "  铁芯尺寸数据不完整，无法计算 ！ ");
    EXPECT_THROW(standardNotice(0), std::out_of_range);
    EXPECT_THROW(standardNotice(29), std::out_of_range);
}

// The names follow the numbering: the first and the last name each reach
// their notice, and the table holds exactly as many notices as there are names.
TEST(Notices, EveryNameHasItsNotice) {
    EXPECT_EQ(&standardNotice(NoticeId::DataIncomplete), &standardNotice(1));
    EXPECT_EQ(standardNotice(NoticeId::CoreFrequencyMissing).text, " 电源频率 没输入！");
    EXPECT_EQ(standardNoticeCount(), static_cast<int>(NoticeId::ThreePhaseStackingFactorMissing));
    EXPECT_EQ(standardNotice(NoticeId::ThreePhaseStackingFactorMissing).text,
              "    叠片系数  没输入！ \r\n A料一般取 0.95--0.98 之间 \r\n   如果是0.1厚料则取0.92 ");
}

}  // namespace
}  // namespace corecalc
