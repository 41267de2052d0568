// The four coating windows against an independent model: the formulas written
// out again over the big-integer decimal model, the texts kept in a plain map,
// compared field by field over thousands of random presses.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "coating/coating_windows.h"
#include "support/reference_decimal.h"
#include "support/sheet_testing.h"

namespace corecalc {
namespace {

using testing::RefDecimal;

// Thrown by Model::num on a text that is not a number; pressModel catches it and treats the press
// as refused.
struct Rejected {};

// The texts of one window and the reading and writing rules of a sheet.
struct Model {
    // Every field of the window is keyed here by name, starting empty. Lookups use at(), so a
    // field the window lacks throws std::out_of_range, which pressModel does not catch.
    std::map<std::string, std::string> texts;

    bool blank(const std::string& f) const { return texts.at(f).empty(); }
    RefDecimal num(const std::string& f) const {
        const auto value = RefDecimal::parse(texts.at(f));
        if (!value) throw Rejected{};
        return *value;
    }
    // Computed fields get the reference's plainText; cost writes resultText instead, and the test
    // compares each form against the window's text.
    void plain(const std::string& f, const RefDecimal& v) { texts[f] = v.plainText(); }
    void zero(std::initializer_list<const char*> fields) {
        for (const char* f : fields) texts[f] = "0";
    }
};

const RefDecimal kPi = *RefDecimal::parse("3.14159");
const RefDecimal k2 = 2, k4 = 4, k10 = 10;

// cost runs after either branch, and both branches leave the total non-blank (a result or "0"). So
// the price alone decides: blank gives "0", and a non-number rejects the press even when the
// geometry entries are blank.
void cost(Model& m, const char* total, const char* price, const char* out) {
    m.texts[out] = (!m.blank(total) && !m.blank(price)) ? (m.num(price) * m.num(total)).resultText() : "0";
}

void form9(Model& m) {
    // All three entries are checked for blanks first, but the lambdas parse on each call. A bad
    // text therefore throws at its first use, after earlier fields may already be written;
    // pressModel undoes those writes.
    if (!m.blank("Text1") && !m.blank("Text2") && !m.blank("Text3")) {
        const auto w = [&] { return m.num("Text1"); };
        const auto d = [&] { return m.num("Text2"); };
        const auto D = [&] { return m.num("Text3"); };
        m.plain("Text5", w() * (kPi * D()));
        m.plain("Text6", w() * (kPi * d()));
        // With d = 20 and D = 40, M = 10 × π × (2 + 4) ÷ 2 = 30π ≈ 94.25, and Text7 = 2 × 10 × (4
        // − 2) × M ÷ 2 ≈ 1884.95.
        const RefDecimal M = k10 * (kPi * ((d() / k10 + D() / k10) / k2));
        m.plain("Text7", k2 * (k10 * (((D() / k10 - d() / k10) * M) / k2)));
        // The total reparses the texts just written, so it is built from the written results
        // rather than from unrounded values.
        m.plain("Text8", k10 * (m.num("Text7") / k10 + (m.num("Text6") / k10 + m.num("Text5") / k10)));
    } else {
        m.zero({"Text5", "Text6", "Text7", "Text8"});
    }
    cost(m, "Text8", "Text4", "Text9");
}

void form10(Model& m) {
    // This window has a fourth geometry entry, Text9, and its cost goes to Text10 rather than
    // Text8.
    if (!m.blank("Text1") && !m.blank("Text2") && !m.blank("Text3") && !m.blank("Text9")) {
        const auto t = [&] { return m.num("Text1"); };
        const auto w = [&] { return m.num("Text2"); };
        const auto a = [&] { return m.num("Text3"); };
        const auto b = [&] { return m.num("Text9"); };
        m.plain("Text5", w() * (k2 * (k4 * t() + k10 * (b() / k10 + a() / k10))));
        m.plain("Text6", w() * (k10 * (k2 * (b() / k10 + a() / k10))));
        m.plain("Text7", k2 * (t() * (t() * kPi + k10 * (k2 * (b() / k10 + a() / k10)))));
        m.plain("Text8", k10 * (m.num("Text7") / k10 + (m.num("Text6") / k10 + m.num("Text5") / k10)));
    } else {
        m.zero({"Text5", "Text6", "Text7", "Text8"});
    }
    cost(m, "Text8", "Text4", "Text10");
}

// ringTotal reads Text2 and Text3 without a blank check, relying on the caller's. With d = 20 and
// D = 40, Text6 = 10 × π × 3 ≈ 94.25, and Text7 multiplies Text6 by Text5 as they were written.
void ringTotal(Model& m) {
    const RefDecimal d = m.num("Text2"), D = m.num("Text3");
    m.plain("Text6", k10 * (kPi * ((d / k10 + D / k10) / k2)));
    m.plain("Text7", m.num("Text6") * m.num("Text5"));
}

void form11(Model& m) {
    if (!m.blank("Text1") && !m.blank("Text2") && !m.blank("Text3")) {
        m.plain("Text5", kPi * m.num("Text1"));
        ringTotal(m);
    } else {
        m.zero({"Text5", "Text6", "Text7"});
    }
    cost(m, "Text7", "Text4", "Text8");
}

void form13(Model& m) {
    if (!m.blank("Text1") && !m.blank("Text2") && !m.blank("Text3")) {
        const RefDecimal h = m.num("Text1"), d = m.num("Text2"), D = m.num("Text3");
        // With h = 10, d = 20 and D = 40, the straight part 2 × (10 − 10) is 0, so Text5 = π × 10
        // ≈ 31.42.
        m.plain("Text5", k2 * (h - (D - d) / k2) + kPi * ((D - d) / k2));
        ringTotal(m);
    } else {
        m.zero({"Text5", "Text6", "Text7"});
    }
    cost(m, "Text7", "Text4", "Text8");
}

// A press of the model: the texts change, or (bad input, overflow) nothing
// changes and a notice is due.
bool pressModel(Model& m, const std::function<void(Model&)>& action) {
    // A refused press restores the whole snapshot, undoing any fields written before the throw,
    // and returns true so the test expects exactly one notice.
    const auto before = m.texts;
    try {
        action(m);
        return false;
    } catch (const Rejected&) {
    } catch (const std::overflow_error&) {
    }
    m.texts = before;
    return true;
}

// Texts a user might leave in a field: mostly numbers of every shape, some
// empty, a few that are no number or too large to work with.
class TextSource {
public:
    // A fixed seed makes every run draw the same texts.
    explicit TextSource(unsigned seed) : rng_(seed) {}

    // kind sets the shape. 0–11 (12%) gives an empty text and 12–15 (4%) a junk text. 16–18 gives
    // a 20–28 digit whole part, and 16–21 a 20–28 digit fraction. Otherwise a price gets 0–1 whole
    // digits and 3–7 fraction digits, and any other entry 0–4 and 0–6.
    std::string next(bool price) {
        const int kind = pick(100);
        if (kind < 12) return "";
        if (kind < 16) {
            static const char* const junk[] = {" ", "abc", "1..2", "+",     "-",
                                               ".", "1e",  "12 3", "０.２", "1,5"};
            return junk[pick(10)];
        }
        std::string text;
        if (pick(100) < 8) text += '-';
        const int whole = kind < 19 ? 20 + pick(9) : (price ? pick(2) : pick(5));
        for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + pick(10));
        const int fraction = kind < 22 ? 20 + pick(9) : (price ? 3 + pick(5) : pick(7));
        // With no whole digits, a point and at least one digit are still added, so the text is
        // never "" or a bare "-".
        if (fraction > 0 || whole == 0) {
            text += '.';
            for (int i = 0; i < std::max(fraction, 1); ++i) text += static_cast<char>('0' + pick(10));
        }
        // About 4% of texts get an exponent from e-3 to e3, and independently about 4% get
        // surrounding spaces.
        if (pick(100) < 4) text += "e" + std::to_string(pick(7) - 3);
        if (pick(100) < 4) text = " " + text + " ";
        return text;
    }
    // Every draw shares one generator, so the order of pick calls fixes the whole sequence.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

private:
    std::mt19937 rng_;
};

struct Window {
    const char* name;
    WindowDesc (*make)();
    void (*model)(Model&);
};

const Window kWindows[] = {
    {"Form9", makeToroidCoatingWindow, form9},
    {"Form10", makeCCoreCoatingWindow, form10},
    {"Form11", makeOaCoreCoatingWindow, form11},
    {"Form13", makeObCoreCoatingWindow, form13},
};

TEST(CoatingReference, RandomPressesAgreeFieldByField) {
    TextSource source(20240607);
    for (const Window& window : kWindows) {
        int presses = 0, rejected = 0;
        for (int trial = 0; trial < 1500; ++trial) {
            // Each trial opens a fresh window and a model with every field empty, so trials share
            // no state.
            testing::OpenWindow w(window.make());
            Model model;
            std::vector<std::string> entries;
            for (const FieldSpec& f : w.sheet().desc().fields) {
                model.texts[f.name] = "";
                if (f.kind == FieldKind::Entry) entries.push_back(f.name);
            }
            // Each trial has one to three presses. After the first, each entry is retyped with 40%
            // chance, so old texts stay in both the window and the model.
            const int rounds = 1 + source.pick(3);
            for (int round = 0; round < rounds; ++round) {
                for (const std::string& entry : entries) {
                    if (round > 0 && source.pick(100) < 60) continue;
                    // Text4 is the price entry in all four windows, matching what each model
                    // passes to cost.
                    const std::string text = source.next(entry == "Text4");
                    w.sheet().type(entry, text);
                    model.texts[entry] = text;
                }
                // Notices are counted before the press, so only the notices the press adds are
                // checked against the model's outcome.
                const std::size_t noticesBefore = w.notices().size();
                w.press("Command1");
                const bool refused = pressModel(model, window.model);
                ++presses, rejected += refused;
                ASSERT_EQ(w.notices().size() - noticesBefore, refused ? 1u : 0u)
                    << window.name << " trial " << trial << " round " << round;
                // Every field is compared, including after a refused press, so the window must
                // also leave all texts unchanged when it refuses.
                for (const auto& [field, text] : model.texts)
                    ASSERT_EQ(w.text(field.c_str()), text)
                        << window.name << " trial " << trial << " round " << round << " field " << field;
            }
        }
        // The sample reaches both outcomes often enough to mean something.
        EXPECT_GT(rejected, presses / 20) << window.name;
        // Between 5% and 50% of each window's presses must be refused.
        EXPECT_LT(rejected, presses / 2) << window.name;
    }
}

}  // namespace
}  // namespace corecalc
