// The four C/R/O core windows as tables: what each window is, how it is laid
// out, that the electrical sheets are one and the same in all four, and what
// a press does with input it cannot use.
#include "crcores/crcores_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/window_desc.h"
#include "support/sheet_testing.h"

namespace {

using corecalc::absoluteRect;
using corecalc::FieldKind;
using corecalc::Rect;
using corecalc::WindowDesc;
using corecalc::testing::OpenWindow;

struct WindowFacts {
    WindowDesc (*make)();
    const char* name;
    const char* caption;
    int width, height;
    const char* firstField;
    std::vector<std::string> dimensions;  // entry rows, top to bottom
    const char* factorTip;
    const char* factorHelp;
    bool cornerRadius;
    bool tallButton;
};

const std::vector<WindowFacts>& windows() {
    static const std::vector<WindowFacts> facts = {
        {corecalc::makeCCoreWindow,
         "Form2",
         "C型铁芯计算",
         551,
         431,
         "Text1",
         {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"},
         " A料取0.97，B料或0.1mm厚料取0.92 ",
         "Form19",
         true,
         true},
        {corecalc::makeRCoreWindow,
         "Form6",
         "R-型铁芯计算",
         566,
         455,
         "Text2",
         {"Text2", "Text3", "Text4", "Text5", "Text6"},
         " 叠片系数： 一般情况取0.95 ！",
         "Form18",
         true,
         true},
        {corecalc::makeOaCoreWindow,
         "Form7",
         "OA-型铁芯计算",
         559,
         447,
         "Text2",
         {"Text2", "Text3", "Text4", "Text6"},
         " A料取0.95， 0.2mm厚料取0.93 ！",
         "Form18",
         false,
         false},
        {corecalc::makeObCoreWindow,
         "Form12",
         "OB-型铁芯计算",
         584,
         450,
         "Text2",
         {"Text2", "Text3", "Text4", "Text6"},
         "一般 A料取0.95， 0.2mm厚料取0.93",
         "Form18",
         false,
         false},
    };
    return facts;
}

TEST(CoreWindows, CaptionSizeFocusAndHelpLinks) {
    for (const WindowFacts& facts : windows()) {
        SCOPED_TRACE(facts.name);
        const WindowDesc desc = facts.make();
        EXPECT_EQ(desc.name, facts.name);
        EXPECT_EQ(desc.caption, facts.caption);
        EXPECT_EQ(desc.clientWidth, facts.width);
        EXPECT_EQ(desc.clientHeight, facts.height);
        EXPECT_FALSE(desc.maximizeBox);
        EXPECT_EQ(corecalc::openingFocus(desc), facts.firstField);

        const corecalc::FieldSpec* factor = desc.field("Text6");
        ASSERT_NE(factor, nullptr);
        EXPECT_EQ(factor->toolTip, facts.factorTip);
        EXPECT_EQ(factor->helpWindow, facts.factorHelp);
        EXPECT_FALSE(factor->unlockOnFocus);
        const corecalc::FieldSpec* corner = desc.field("Text5");
        ASSERT_EQ(corner != nullptr, facts.cornerRadius);
        if (corner) {
            EXPECT_EQ(corner->helpWindow, "Form20");
        }
        EXPECT_EQ(desc.field("Text1") != nullptr, std::string(facts.name) == "Form2");

        // Only the two help fields open anything.
        for (const auto& field : desc.fields)
            if (field.name != "Text5" && field.name != "Text6") {
                EXPECT_EQ(field.helpWindow, "") << field.name;
            }
    }
}

// The electrical sheets are one implementation: every control of Text10 to
// Text31 and Command2 to Command4 is alike in all four windows, apart from
// where Enter in Text21 returns to (the window's first dimension) and where
// the windows' different sizes put things.
TEST(CoreWindows, ElectricalSheetsAreTheSameInAllFour) {
    const WindowDesc c = corecalc::makeCCoreWindow();
    for (const WindowFacts& facts : windows()) {
        SCOPED_TRACE(facts.name);
        const WindowDesc other = facts.make();
        for (int n = 7; n <= 31; ++n) {
            const std::string name = "Text" + std::to_string(n);
            const corecalc::FieldSpec* a = c.field(name);
            const corecalc::FieldSpec* b = other.field(name);
            ASSERT_TRUE(a && b) << name;
            EXPECT_EQ(a->role, b->role) << name;
            EXPECT_EQ(a->caption, b->caption) << name;
            EXPECT_EQ(a->kind, b->kind) << name;
            EXPECT_EQ(a->maxLength, b->maxLength) << name;
            EXPECT_EQ(a->locked, b->locked) << name;
            EXPECT_EQ(a->textColor, b->textColor) << name;
            EXPECT_EQ(a->unlockOnFocus, b->unlockOnFocus) << name;
            EXPECT_EQ(a->plusTo, b->plusTo) << name;
            if (n != 21) {
                EXPECT_EQ(a->enterTo, b->enterTo) << name;
            }
        }
        EXPECT_EQ(other.field("Text21")->enterTo, facts.firstField);
        EXPECT_EQ(other.field(facts.firstField)->plusTo, "Text6");
        for (const char* name : {"Command1", "Command2", "Command3", "Command4"})
            EXPECT_EQ(c.button(name)->caption, other.button(name)->caption) << name;
    }
}

// A user's Enter and '+' walk: forward through the dimensions and on through
// both small sheets, back to the first dimension; '+' from the first
// dimension stays in its group. The stacking factor, once locked by '+', stays
// locked and still opens its help window.
TEST(CoreWindows, EnterPlusAndTheStackingFactorLock) {
    for (const WindowFacts& facts : windows()) {
        SCOPED_TRACE(facts.name);
        OpenWindow w(facts.make());
        auto& sheet = w.sheet();
        std::vector<std::string> walk = facts.dimensions;
        for (const char* field :
             {"Text10", "Text11", "Text12", "Text13", "Text14", "Text18", "Text19", "Text20", "Text21"})
            walk.emplace_back(field);
        for (std::size_t i = 0; i < walk.size(); ++i) {
            EXPECT_EQ(sheet.focused(), walk[i]);
            sheet.keyEnter();
        }
        EXPECT_EQ(sheet.focused(), facts.firstField);
        sheet.keyPlus();
        EXPECT_EQ(sheet.focused(), "Text6");
        EXPECT_TRUE(sheet.isLocked(facts.firstField));

        w.set({{"Text6", "0.95"}});
        sheet.keyPlus();  // locks the factor for good
        sheet.keyEnter();
        sheet.focusGained("Text6");
        w.set({{"Text6", "0.5"}});
        EXPECT_EQ(w.text("Text6"), "0.95");
        EXPECT_TRUE(sheet.isLocked("Text6"));
        sheet.click("Text6");
        sheet.click("Text6");
        EXPECT_EQ(w.host().opened, (std::vector<std::string>{facts.factorHelp, facts.factorHelp}));

        // Coming back to any other entry unlocks it.
        sheet.focusGained(facts.firstField);
        EXPECT_FALSE(sheet.isLocked(facts.firstField));

        // The conversion sheet is a ring of its own.
        sheet.focusGained("Text28");
        sheet.keyEnter();
        EXPECT_EQ(sheet.focused(), "Text24");
        sheet.keyPlus();
        EXPECT_EQ(sheet.focused(), "Text28");
    }
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// About how wide a 9 pt text is: 12 px for a Chinese character, 7 px for
// anything narrower.
int textWidth(const std::string& text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        width += length >= 3 ? 12 : 7;
        i += static_cast<std::size_t>(length);
    }
    return width;
}

TEST(CoreWindows, LayoutFitsTheClientAreaWithoutOverlaps) {
    for (const WindowFacts& facts : windows()) {
        SCOPED_TRACE(facts.name);
        const WindowDesc desc = facts.make();
        struct Box {
            std::string what;
            Rect rect;
        };
        std::vector<Box> boxes;
        for (const auto& field : desc.fields) {
            boxes.push_back({field.name, absoluteRect(desc, field.place)});
            const int scale = field.font.points >= 12 ? 10 : 8;
            if (field.maxLength > 0) {
                EXPECT_GE(field.place.rect.w, scale * field.maxLength + 8) << field.name;
            }
        }
        for (const auto& button : desc.buttons)
            boxes.push_back({button.name, absoluteRect(desc, button.place)});
        for (const auto& decor : desc.decor) {
            if (decor.kind == corecalc::DecorKind::Label) {
                boxes.push_back({decor.text, absoluteRect(desc, decor.place)});
                EXPECT_GE(decor.place.rect.w, textWidth(decor.text)) << decor.text;
            }
            const Rect r = absoluteRect(desc, decor.place);
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= desc.clientWidth &&
                        r.y + r.h <= desc.clientHeight)
                << decor.name << decor.text;
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Rect& r = boxes[i].rect;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= desc.clientWidth &&
                        r.y + r.h <= desc.clientHeight)
                << boxes[i].what;
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(overlaps(r, boxes[j].rect)) << boxes[i].what << " / " << boxes[j].what;
        }

        // The geometry button: tall beside the rows, or wide between the rows
        // and the results.
        const Rect button = absoluteRect(desc, desc.button("Command1")->place);
        const Rect firstRow = absoluteRect(desc, desc.field(facts.dimensions.front())->place);
        const Rect lastRow = absoluteRect(desc, desc.field(facts.dimensions.back())->place);
        const Rect path = absoluteRect(desc, desc.field("Text7")->place);
        if (facts.tallButton) {
            EXPECT_GT(button.h, 3 * button.w);
            EXPECT_GE(button.x, firstRow.x + firstRow.w);
            EXPECT_LE(button.y, firstRow.y);
            EXPECT_GE(button.y + button.h, lastRow.y + lastRow.h);
        } else {
            EXPECT_GT(button.w, 3 * button.h);
            EXPECT_GE(button.y, lastRow.y + lastRow.h);
            EXPECT_LE(button.y + button.h, path.y);
        }
    }
}

// Input the formulas cannot use costs the user nothing: the press is undone
// whole and a notice names the field. Covers the cases the sheets leave open:
// text that is no number, a zero divisor, and the current test run before any
// geometry (its path is read without a guard).
TEST(CoreWindows, UnusableInputUndoesThePressAndNamesTheField) {
    struct Case {
        const char* why;
        std::vector<std::pair<const char*, const char*>> texts;
        std::vector<const char*> presses;
        const char* notice;
        std::vector<const char*> untouched;
    };
    const std::vector<Case> cases = {
        {"factor not a number",
         {{"Text1", "20"}, {"Text2", "30"}, {"Text3", "40"}, {"Text4", "100"}, {"Text6", "abc"}},
         {"Command1"},
         "“系 数” 不是有效的数字！",
         {"Text7", "Text8", "Text9"}},
        {"zero turns",
         {{"Text1", "20"},
          {"Text2", "30"},
          {"Text3", "40"},
          {"Text4", "100"},
          {"Text6", "0.95"},
          {"Text10", "100"},
          {"Text11", "0"},
          {"Text12", "50"},
          {"Text13", "3"},
          {"Text14", "50"}},
         {"Command1", "Command2"},
         "“初级匝数(Ts)” 为零，不能作除数，无法计算！",
         {"Text15", "Text16", "Text17"}},
        {"current test before the geometry",
         {{"Text18", "10"}, {"Text19", "100"}, {"Text20", "2"}, {"Text21", "500"}},
         {"Command3"},
         "“平均磁路长度” 没有数据，无法计算！",
         {"Text22", "Text23"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        OpenWindow w(corecalc::makeCCoreWindow());
        for (const auto& [field, text] : c.texts) w.sheet().type(field, text);
        for (const char* button : c.presses) w.press(button);
        ASSERT_EQ(w.notices().size(), 1u);
        EXPECT_EQ(w.notices()[0].text, c.notice);
        EXPECT_FALSE(w.notices()[0].title.has_value());
        for (const char* field : c.untouched) EXPECT_EQ(w.text(field), "") << field;
    }
}

}  // namespace
