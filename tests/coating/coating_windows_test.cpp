// The spray-coating windows: worked cores, the "0" outcomes, bad input, the
// window descriptions, navigation and the shared layout.
#include "coating/coating_windows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "coating/coating_sheet.h"
#include "support/sheet_testing.h"

namespace corecalc {
namespace {

using testing::OpenWindow;
using Texts = std::vector<std::pair<const char*, const char*>>;

// Maps a window name to its factory. Only "Form9", "Form10" and "Form11" are matched by name, so
// "Form13" and any unknown name both get the OB core window.
WindowDesc windowNamed(const std::string& name) {
    if (name == "Form9") return makeToroidCoatingWindow();
    if (name == "Form10") return makeCCoreCoatingWindow();
    if (name == "Form11") return makeOaCoreCoatingWindow();
    return makeObCoreCoatingWindow();
}

// Covers each branch of windowNamed once. The layout and price-note tests loop over these names
// rather than over kTables.
const char* const kWindows[] = {"Form9", "Form10", "Form11", "Form13"};

struct PressCase {
    // Label that goes into every failure message, so a failing row of kPressCases can be told
    // apart from the others.
    const char* what;
    const char* window;
    Texts entries;
    Texts expected;  // every result field
};

// Results of one press of "确     定" on a fresh window.
const PressCase kPressCases[] = {
    {"toroid 20/50/80",
     "Form9",
     {{"Text1", "20"}, {"Text2", "50"}, {"Text3", "80"}, {"Text4", "0.0002"}},
     {{"Text5", "5026.544"},
      {"Text6", "3141.59"},
      {"Text7", "6126.1005"},
      {"Text8", "14294.2345"},
      {"Text9", "2.8588469"}}},
    {"C core 10/20/60/30",
     "Form10",
     {{"Text1", "10"}, {"Text2", "20"}, {"Text3", "60"}, {"Text9", "30"}, {"Text4", "0.0002"}},
     {{"Text5", "5200"},
      {"Text6", "3600"},
      {"Text7", "4228.318"},
      {"Text8", "13028.318"},
      {"Text10", "2.6056636"}}},
    {"OA core 10/50/80",
     "Form11",
     {{"Text1", "10"}, {"Text2", "50"}, {"Text3", "80"}, {"Text4", "0.0002"}},
     {{"Text5", "31.4159"},
      {"Text6", "204.20335"},
      {"Text7", "6415.232023265"},
      {"Text8", "1.283046404653"}}},
    // 15748.9485348975 × 0.0002 is 3.1497897069795 exactly, shown in full.
    {"OB core 30/50/80",
     "Form13",
     {{"Text1", "30"}, {"Text2", "50"}, {"Text3", "80"}, {"Text4", "0.0002"}},
     {{"Text5", "77.12385"},
      {"Text6", "204.20335"},
      {"Text7", "15748.9485348975"},
      {"Text8", "3.1497897069795"}}},

    // A missing dimension writes "0" everywhere, whatever the price.
    {"toroid without outer diameter",
     "Form9",
     {{"Text1", "20"}, {"Text2", "50"}, {"Text4", "0.0002"}},
     {{"Text5", "0"}, {"Text6", "0"}, {"Text7", "0"}, {"Text8", "0"}, {"Text9", "0"}}},
    {"C core without window width, no price",
     "Form10",
     {{"Text1", "10"}, {"Text2", "20"}, {"Text3", "60"}},
     {{"Text5", "0"}, {"Text6", "0"}, {"Text7", "0"}, {"Text8", "0"}, {"Text10", "0"}}},
    {"OA core without section",
     "Form11",
     {{"Text2", "50"}, {"Text3", "80"}, {"Text4", "0.0002"}},
     {{"Text5", "0"}, {"Text6", "0"}, {"Text7", "0"}, {"Text8", "0"}}},
    {"OB core with nothing at all",
     "Form13",
     {},
     {{"Text5", "0"}, {"Text6", "0"}, {"Text7", "0"}, {"Text8", "0"}}},
    // 0 × a negative price is "0", never "-0".
    {"OB core without height, negative price",
     "Form13",
     {{"Text2", "50"}, {"Text3", "80"}, {"Text4", "-0.0002"}},
     {{"Text5", "0"}, {"Text6", "0"}, {"Text7", "0"}, {"Text8", "0"}}},

    // A missing price: the areas appear, the cost is "0".
    {"toroid without price",
     "Form9",
     {{"Text1", "20"}, {"Text2", "50"}, {"Text3", "80"}},
     {{"Text5", "5026.544"},
      {"Text6", "3141.59"},
      {"Text7", "6126.1005"},
      {"Text8", "14294.2345"},
      {"Text9", "0"}}},
    {"OA core without price",
     "Form11",
     {{"Text1", "10"}, {"Text2", "50"}, {"Text3", "80"}},
     {{"Text5", "31.4159"}, {"Text6", "204.20335"}, {"Text7", "6415.232023265"}, {"Text8", "0"}}},

    // Areas are plain decimal text (no "0" before the point); the cost is a
    // result text (with it).
    {"tiny OA core",
     "Form11",
     {{"Text1", "0.1"}, {"Text2", "0.1"}, {"Text3", "0.1"}, {"Text4", "2"}},
     {{"Text5", ".314159"}, {"Text6", ".314159"}, {"Text7", ".098695877281"}, {"Text8", "0.197391754562"}}},
    {"tiny toroid",
     "Form9",
     {{"Text1", "0.01"}, {"Text2", "0"}, {"Text3", "0.1"}, {"Text4", "1"}},
     {{"Text5", ".00314159"},
      {"Text6", "0"},
      {"Text7", ".01570795"},
      {"Text8", ".01884954"},
      {"Text9", "0.01884954"}}},
    // Long results stay whole (no field has a length limit); the total and the
    // cost are rounded to the 29 digits a decimal holds.
    {"long OB result",
     "Form13",
     {{"Text1", "33.3333333"}, {"Text2", "11.1111"}, {"Text3", "77.7777777"}, {"Text4", "0.00016"}},
     {{"Text5", "104.7196728977715"},
      {"Text6", "139.6262046467715"},
      {"Text7", "14621.610478567214523987019712"},
      {"Text8", "2.3394576765707543238379231539"}}},
};

// Each case gets a new OpenWindow, so no result from an earlier case can leak in. Results are
// compared exactly as text, since the formatting ("." versus "0.", "0" versus "-0", digit counts)
// is part of what is tested. The last loop checks that pressing reads the entries but never
// rewrites them.
TEST(CoatingPress, WorkedCoresAndZeroOutcomes) {
    for (const PressCase& c : kPressCases) {
        OpenWindow w(windowNamed(c.window));
        // The pairs are set one at a time, so the fields are typed in table order.
        for (const auto& [field, text] : c.entries) w.set({{field, text}});
        w.press("Command1");
        for (const auto& [field, text] : c.expected)
            EXPECT_EQ(w.text(field), text) << c.what << ": " << field;
        // Even the all-"0" and missing-price cases must pass without any notice.
        EXPECT_TRUE(w.notices().empty()) << c.what;
        for (const auto& [field, text] : c.entries)
            EXPECT_EQ(w.text(field), text) << c.what << ": entry changed";
    }
}

// A later press works on what the fields hold then: results of an earlier
// press are overwritten, never mixed in.
TEST(CoatingPress, LaterPressOverwritesEveryResult) {
    // Three presses on one window. The first fills every result with the 10/20/60/30 figures from
    // kPressCases. The second, with the window width cleared, must turn all five results to "0".
    OpenWindow w(makeCCoreCoatingWindow());
    w.set({{"Text1", "10"}, {"Text2", "20"}, {"Text3", "60"}, {"Text9", "30"}, {"Text4", "0.0002"}})
        .press("Command1");
    w.set({{"Text9", ""}}).press("Command1");
    for (const char* field : {"Text5", "Text6", "Text7", "Text8", "Text10"})
        EXPECT_EQ(w.text(field), "0") << field;
    // With the width back but the price cleared, the total returns to the first press's 13028.318.
    // The cost falls to "0", so the cost depends on the price field alone.
    w.set({{"Text9", "30"}, {"Text4", ""}}).press("Command1");
    EXPECT_EQ(w.text("Text8"), "13028.318");
    EXPECT_EQ(w.text("Text10"), "0");
    EXPECT_TRUE(w.notices().empty());
}

// Text that is no number stops the press with one notice naming the field and
// leaves every result as it was.
TEST(CoatingPress, BadInputUndoesThePress) {
    struct Case {
        const char* window;
        Texts entries;
        // A null notice means only the count of notices is checked, not its wording.
        const char* notice;
    };
    // The Form13 row types text that reads as numbers, yet it must still stop the press with
    // exactly one notice. Its wording is left unchecked.
    const Case cases[] = {
        {"Form9",
         {{"Text1", "20"}, {"Text2", "5o"}, {"Text3", "80"}, {"Text4", "0.0002"}},
         "“内 径” 不是有效的数字！"},
        {"Form10",
         {{"Text1", "10"}, {"Text2", "20"}, {"Text3", "60"}, {"Text9", "30"}, {"Text4", "元"}},
         "“单 价” 不是有效的数字！"},
        // The price is still read when a dimension is missing: 0 × price.
        {"Form11", {{"Text1", "10"}, {"Text2", "50"}, {"Text4", " "}}, "“单 价” 不是有效的数字！"},
        {"Form13", {{"Text1", "1e27"}, {"Text2", "0"}, {"Text3", "1e27"}, {"Text4", "1"}}, nullptr},
    };
    for (const Case& c : cases) {
        OpenWindow w(windowNamed(c.window));
        // Text5 is written straight on the sheet, so the test can see that a stopped press leaves
        // an earlier result in place. Text6 must stay "", which shows that no result was written
        // at all.
        w.sheet().writeText("Text5", "earlier");
        for (const auto& [field, text] : c.entries) w.set({{field, text}});
        w.press("Command1");
        // ASSERT ends the test at the first window whose notice count is wrong, so notices()[0]
        // below is never read out of range.
        ASSERT_EQ(w.notices().size(), 1u) << c.window;
        if (c.notice != nullptr) {
            EXPECT_EQ(w.notices()[0].text, c.notice) << c.window;
        }
        EXPECT_EQ(w.text("Text5"), "earlier") << c.window;
        EXPECT_EQ(w.text("Text6"), "") << c.window;
    }
}

// Expected description of one window. Enter visits the entryRing in order, starting at the opening
// focus Text1. The results are the locked, grey result fields.
struct WindowTable {
    const char* name;
    const char* caption;
    int width;
    int height;
    bool minimizeBox;
    std::vector<const char*> entryRing;  // Enter order
    std::vector<const char*> results;
};

// Form10 alone has the extra entry Text9 between Text3 and Text4, which pushes its cost into
// Text10. Form9 alone has no minimize box.
const WindowTable kTables[] = {
    {"Form9",
     "环型喷涂费计算",
     527,
     444,
     false,
     {"Text1", "Text2", "Text3", "Text4"},
     {"Text5", "Text6", "Text7", "Text8", "Text9"}},
    {"Form10",
     "C型喷涂费计算",
     508,
     439,
     true,
     {"Text1", "Text2", "Text3", "Text9", "Text4"},
     {"Text5", "Text6", "Text7", "Text8", "Text10"}},
    {"Form11",
     "OA型喷涂",
     505,
     411,
     true,
     {"Text1", "Text2", "Text3", "Text4"},
     {"Text5", "Text6", "Text7", "Text8"}},
    {"Form13",
     "OB型喷涂",
     505,
     411,
     true,
     {"Text1", "Text2", "Text3", "Text4"},
     {"Text5", "Text6", "Text7", "Text8"}},
};

TEST(CoatingWindow, FramesFieldsAndOpeningFocus) {
    for (const WindowTable& t : kTables) {
        const WindowDesc desc = windowNamed(t.name);
        EXPECT_EQ(desc.name, t.name);
        EXPECT_EQ(desc.caption, t.caption);
        EXPECT_EQ(desc.clientWidth, t.width) << t.name;
        EXPECT_EQ(desc.clientHeight, t.height) << t.name;
        EXPECT_EQ(desc.border, Border::FixedSingle);
        EXPECT_EQ(desc.minimizeBox, t.minimizeBox) << t.name;
        EXPECT_FALSE(desc.maximizeBox) << t.name;
        // Entries plus results account for every field, so a window with any extra field fails
        // here.
        EXPECT_EQ(desc.fields.size(), t.entryRing.size() + t.results.size()) << t.name;
        for (const FieldSpec& field : desc.fields) {
            // A maxLength of 0 on every field is what lets the long results in kPressCases stay
            // whole.
            EXPECT_EQ(field.maxLength, 0) << t.name << " " << field.name;
            EXPECT_EQ(field.initialText, "") << t.name << " " << field.name;
            EXPECT_FALSE(field.caption.empty()) << t.name << " " << field.name;
        }
        for (const char* name : t.results) {
            const FieldSpec* field = desc.field(name);
            ASSERT_NE(field, nullptr) << t.name << " " << name;
            EXPECT_EQ(field->kind, FieldKind::Result) << t.name << " " << name;
            EXPECT_TRUE(field->locked && field->grey) << t.name << " " << name;
        }
        ASSERT_NE(desc.button("Command1"), nullptr);
        EXPECT_EQ(desc.button("Command1")->caption, "确     定");

        // Opening focus is a property of a live sheet, so it is checked on an opened window rather
        // than on the description.
        OpenWindow w(windowNamed(t.name));
        EXPECT_EQ(w.sheet().focused(), "Text1") << t.name;
    }
    // Only the toroid window's cost field is checked for a bold font.
    EXPECT_EQ(makeToroidCoatingWindow().field("Text9")->font.bold, true);
}

// Enter runs down the entries and wraps round; '+' locks the field and runs
// back up; coming back unlocks it.
TEST(CoatingWindow, NavigationRings) {
    // Enter pressed n times walks the ring and wraps back to Text1. The '+' loop then goes
    // backwards: for n = 4 it moves Text1 → Text4 → Text3 → Text2 → Text1, because i % n turns i =
    // n into index 0. Each field left by '+' must be locked. Focusing ring[1], which was locked on
    // the last step, must unlock it.
    for (const WindowTable& t : kTables) {
        OpenWindow w(windowNamed(t.name));
        FormSheet& s = w.sheet();
        const std::size_t n = t.entryRing.size();
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(s.focused(), t.entryRing[i]) << t.name;
            s.keyEnter();
        }
        EXPECT_EQ(s.focused(), "Text1") << t.name;
        for (std::size_t i = n; i > 0; --i) {
            const char* here = t.entryRing[i % n];
            // ASSERT, because the lock and focus checks that follow only mean something from the
            // expected field.
            ASSERT_EQ(s.focused(), here) << t.name;
            s.keyPlus();
            EXPECT_TRUE(s.isLocked(here)) << t.name << " " << here;
            EXPECT_EQ(s.focused(), t.entryRing[i - 1]) << t.name;
        }
        s.focus(t.entryRing[1]);
        EXPECT_FALSE(s.isLocked(t.entryRing[1])) << t.name;
    }
}

// Nothing on the shared layout overlaps or leaves the client area, and every
// label is wide enough for its text.
double textWidth(const std::string& text, double points) {
    // Converts points to pixels at 96 per 72, so 9 pt gives a 12 px em. Characters are counted by
    // their UTF-8 lead byte: one-byte ones take 0.62 em and longer ones take a full em. For
    // example, "OA型" at 9 pt is 7.44 + 7.44 + 12 = 26.88 px.
    const double em = points * 96 / 72;
    double width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        width += bytes == 1 ? 0.62 * em : em;
        // Skipping the whole byte count steps over the continuation bytes, so each character is
        // counted once.
        i += bytes;
    }
    return width;
}

// Treats rectangles as half-open, so boxes that only share an edge (a.x + a.w == b.x) do not count
// as overlapping.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Gathers the absolute rectangles of all fields, buttons and decor. It requires each label that is
// not word-wrapped to be at least its estimated text width. Every box must then lie inside the
// client area and overlap no other box, checked pair by pair.
TEST(CoatingWindow, LayoutFitsWithoutOverlap) {
    for (const char* name : kWindows) {
        const WindowDesc desc = windowNamed(name);
        std::vector<std::pair<std::string, Rect>> boxes;
        for (const FieldSpec& f : desc.fields) boxes.emplace_back(f.name, absoluteRect(desc, f.place));
        for (const ButtonSpec& b : desc.buttons) boxes.emplace_back(b.name, absoluteRect(desc, b.place));
        for (const DecorSpec& d : desc.decor) {
            const Rect r = absoluteRect(desc, d.place);
            // Frames all get the name "frame", so the exemption below can recognise them. Other
            // decor is named by its text, which is how the price note is found.
            boxes.emplace_back(d.kind == DecorKind::Frame ? "frame" : d.text, r);
            if (d.kind == DecorKind::Label && !d.wordWrap) {
                EXPECT_GE(r.w, textWidth(d.text, d.font.points)) << name << " label " << d.text;
            }
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Rect& r = boxes[i].second;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= desc.clientWidth &&
                        r.y + r.h <= desc.clientHeight)
                << name << " " << boxes[i].first << " leaves the client area";
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const bool inFrame = boxes[i].first == "frame" || boxes[j].first == "frame";
                const bool note =
                    boxes[i].first == coating::priceNoteText() || boxes[j].first == coating::priceNoteText();
                // The skip applies only to a pair made of a frame and the price note. Two frames,
                // or the note and any other control, are still checked.
                if (inFrame && note) continue;  // the note sits inside its frame
                EXPECT_FALSE(overlap(r, boxes[j].second))
                    << name << ": " << boxes[i].first << " / " << boxes[j].first;
            }
        }
    }
}

// The price note: three items, each after a run of blanks wide enough to
// push it onto a line of its own.
TEST(CoatingWindow, PriceNoteItemsFollowLongBlankRuns) {
    const std::string& note = coating::priceNoteText();
    // rfind with start position 0 can only return 0, and does so only when the note begins with
    // item 1 and its three leading blanks.
    EXPECT_EQ(note.rfind("   1. 喷涂厚度在0.3—0.5mm厚的单价定为0.00016—0.0002元/平方毫米 ", 0), 0u);
    for (const char* item :
         {"2. 喷涂厚度在0.6—1.0mm厚的单价定为0.0002—0.00025元/平方毫米",
          "3. 在允许的单价范围内应根据具体喷涂要求（公差尺寸和外观）难度来选定单价的高低"}) {
        const std::size_t at = note.find(item);
        ASSERT_NE(at, std::string::npos) << item;
        // Guarantees at − 30 cannot wrap below zero before substr reads the 30 characters in front
        // of the item.
        EXPECT_GE(at, 30u);
        EXPECT_EQ(note.substr(at - 30, 30), std::string(30, ' ')) << item;
    }
    // The note must end with the tail of item 3, so nothing follows the last item.
    EXPECT_EQ(note.substr(note.size() - std::string("来选定单价的高低").size()), "来选定单价的高低");
    for (const char* name : kWindows) {
        const WindowDesc desc = windowNamed(name);
        int notes = 0;
        for (const DecorSpec& d : desc.decor)
            if (d.text == note) {
                ++notes;
                EXPECT_TRUE(d.wordWrap) << name;
            }
        EXPECT_EQ(notes, 1) << name;
    }
}

}  // namespace
}  // namespace corecalc
