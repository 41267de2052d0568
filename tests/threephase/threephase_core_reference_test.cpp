// Thousands of random three-phase tables against an independent model of the
// window: plain code from the core formulas over RefDecimal (big integers),
// with its own table of cell names and maximum lengths. Every field is compared
// after every press.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "sheet/notices.h"
#include "support/reference_decimal.h"
#include "support/sheet_testing.h"
#include "threephase/threephase_window.h"

namespace corecalc {
namespace {

using testing::cut;
using testing::OpenWindow;
using testing::RefDecimal;

// Builds a control name from its number, as the window's fields are named.
std::string T(int n) {
    return "Text" + std::to_string(n);
}

// ---- Cell names, numbered as on the form (k, m = 1 .. 11).
std::string w(int k) {
    // Steps 1 to 11 map to Text13 to Text23.
    return T(12 + k);
}
std::string t(int k) {
    // Steps 1 to 11 map to Text25 to Text35.
    return T(24 + k);
}
std::string r(int k) {
    // Steps 2 to 11 map to Text104 to Text113.
    return T(102 + k);
}  // k >= 2
std::string p(int k) {
    // Step 1 is Text40; later steps take every third number from Text47 (step 2) up to Text74
    // (step 11).
    return k == 1 ? T(40) : T(41 + 3 * k);
}
std::string a(int k) {
    // Step 1 is Text41, step 2 Text48, so a(k) sits right after p(k).
    return k == 1 ? T(41) : T(42 + 3 * k);
}
std::string g(int k) {
    // Step 1 is Text42, step 2 Text49, right after a(k).
    return k == 1 ? T(42) : T(43 + 3 * k);
}
std::string wo(int m) {
    // Outer steps 1 to 11 map to Text117 to Text127.
    return T(116 + m);
}
std::string to(int m) {
    // Outer steps 1 to 11 map to Text129 to Text139.
    return T(128 + m);
}
std::string ro(int m) {
    // Outer steps 1 to 11 map to Text141 to Text151.
    return T(140 + m);
}
std::string po(int m) {
    // Steps 1 to 4 lie just before ao(m) and go(m); from step 5 on the cells come from the table
    // and are not in sequence.
    static const int cells[] = {153, 156, 159, 162, 91, 103, 114, 115, 116, 128, 140};
    return T(cells[m - 1]);
}
// Step 1 is Text154, each later step three further.
std::string ao(int m) {
    return T(151 + 3 * m);
}
// Step 1 is Text155, right after ao(m).
std::string go(int m) {
    return T(152 + 3 * m);
}
// Steps 1 to 11 map to Text80 to Text90.
std::string mw(int k) {
    return T(79 + k);
}
// Steps 1 to 11 map to Text92 to Text102.
std::string mg(int k) {
    return T(91 + k);
}
// Single cells; U, N, I, f, B and H are read or written only by computeElectrical.
const std::string W = "Text37", L = "Text38", R = "Text39", K = "Text46";
const std::string Wo = "Text12", Lo = "Text24";
const std::string aSum = "Text78", gSum = "Text79", aoSum = "Text187", goSum = "Text188";
const std::string lPath = "Text43", Sc = "Text44", mass = "Text45";
const std::string U = "Text191", N = "Text192", I = "Text193", f = "Text195", B = "Text196", H = "Text197";

// Thrown by v() when a cell's text does not parse; press turns it into a "bad" notice.
struct BadInput : std::runtime_error {
    BadInput() : std::runtime_error("bad input") {}
};

// Used only for constant literals, whose parse result is dereferenced unchecked.
RefDecimal lit(const char* s) {
    return *RefDecimal::parse(s);
}

class Model {
public:
    // Defines every cell once with its maximum length; T(1) to T(11) start as "1" to "11". The
    // test checks that the count equals the window's fields, so a name defined twice or left out
    // is caught.
    Model() {
        for (int k = 1; k <= 11; ++k) {
            define(T(k), 0, std::to_string(k));
            define(w(k), 5);
            define(t(k), 6);
            if (k >= 2) define(r(k), 5);
            define(p(k), k == 6 ? 5 : 6);
            define(a(k), k == 2 ? 7 : 6);
            define(g(k), 6);
            define(wo(k), 5);
            define(to(k), 5);
            define(ro(k), 5);
            define(po(k), 6);
            define(ao(k), 6);
            define(go(k), 6);
            define(mw(k), 6);
            define(mg(k), 6);
        }
        for (const std::string& n : {W, L, Wo, Lo, aSum, gSum, aoSum, goSum}) define(n, 6);
        for (const std::string& n : {R, K, f}) define(n, 5);
        for (const std::string& n : {lPath, Sc, mass, U, N, I, B, H}) define(n, 7);
    }

    // Every cell's text by control name, compared field by field with the real window.
    std::map<std::string, std::string> text;
    std::vector<std::string> notices;  // "28" or "bad"

    // at() makes typing into an undefined name throw instead of adding a cell.
    void type(const std::string& name, const std::string& value) {
        text.at(name) = cut(value, maxLength.at(name));
    }

    // A press: on bad input every text goes back and a notice says so.
    void press(const std::function<void(Model&)>& action) {
        // Only the texts are restored on failure; notices pushed before the throw, such as "28",
        // stay.
        const auto saved = text;
        // The three exception kinds are handled alike; any other exception escapes press.
        try {
            action(*this);
        } catch (const BadInput&) {
            text = saved;
            notices.push_back("bad");
        } catch (const std::overflow_error&) {
            text = saved;
            notices.push_back("bad");
        } catch (const std::domain_error&) {
            text = saved;
            notices.push_back("bad");
        }
    }

    static void geometry(Model& m) { m.computeGeometry(); }
    static void electrical(Model& m) { m.computeElectrical(); }
    // Clears steps and W, L, R and zeroes the three totals, with no notice.
    static void clear(Model& m) {
        for (int k = 1; k <= 11; ++k) m.text[w(k)] = m.text[t(k)] = "";
        m.text[W] = m.text[L] = m.text[R] = "";
        m.text[lPath] = m.text[Sc] = m.text[mass] = "0";
    }

private:
    // Each cell's limit, used by every write through type and put.
    std::map<std::string, int> maxLength;

    void define(const std::string& name, int maxLen, std::string initial = "") {
        maxLength[name] = maxLen;
        text[name] = std::move(initial);
    }
    bool empty(const std::string& n) const { return text.at(n).empty(); }
    // A cell that does not parse throws BadInput, which aborts the whole press.
    RefDecimal v(const std::string& n) const {
        const auto value = RefDecimal::parse(text.at(n));
        if (!value) throw BadInput();
        return *value;
    }
    // put also writes through the cell's limit; an unknown name throws out_of_range, which press
    // does not catch.
    void put(const std::string& n, const std::string& s) { text[n] = cut(s, maxLength.at(n)); }
    void res(const std::string& n, const RefDecimal& x) { put(n, x.resultText()); }
    void plain(const std::string& n, const RefDecimal& x) { put(n, x.plainText()); }

    // Sum of the eleven outer thicknesses; step 7 writes "0" for missing ones.
    RefDecimal Tprime() const {
        RefDecimal sum;
        for (int m = 1; m <= 11; ++m) sum = sum + v(to(m));
        return sum;
    }

    void computeGeometry() {
        // Steps follow the numbered comments; every later step reads cells that earlier steps
        // wrote.
        const RefDecimal pi = lit("3.14159"), c172 = lit("1.72"), rho = lit("7.65");
        // 1
        for (const std::string& n : {W, L, R})
            if (empty(n)) put(n, "0");
        // 2
        if (!empty(t(1)) && !empty(t(2)))
            res(r(2), v(t(1)) / 10 + v(R) / 10);
        else
            put(r(2), "0");
        // Each radius is the one before plus the previous thickness over 10: R = 5 and t(1) = 10
        // give r(2) = 1 + 0.5 = 1.5, then t(2) = 20 gives r(3) = 1.5 + 2 = 3.5.
        for (int k = 3; k <= 11; ++k) {
            if (!empty(t(k)))
                res(r(k), v(r(k - 1)) + v(t(k - 1)) / 10);
            else
                put(r(k), "0");
        }
        // 3
        for (int k = 1; k <= 11; ++k) {
            // A missing thickness sets p(k) to "0" and skips the rest, so later sums still parse.
            if (empty(t(k))) {
                put(p(k), "0");
                continue;
            }
            RefDecimal S;
            for (int i = 1; i < k; ++i) S = S + v(t(i)) / 10;
            const RefDecimal radius = k == 1 ? v(R) / 10 : v(r(k));
            // S sums earlier thicknesses over 10. With t(1) = 10, L = 100, W = 50, R = 5 the value
            // before formatting is 3.14159 + 2 × 15 − 0.5 × 1.72 = 32.28159.
            res(p(k), v(t(k)) * pi / 10 + 2 * (v(L) / 10 + v(W) / 10 + 4 * S) - radius * c172);
        }
        // 4, 5, 6
        for (int k = 1; k <= 11; ++k) {
            // All three inputs are needed: K = 0.97, t = 10, w = 50 give 4.85.
            if (!empty(w(k)) && !empty(t(k)) && !empty(K))
                plain(a(k), v(K) * v(t(k)) * v(w(k)) / 100);
            else
                put(a(k), "0");
        }
        // a(k) and p(k) were just written, so both always hold text.
        for (int k = 1; k <= 11; ++k) plain(g(k), rho * v(a(k)) * v(p(k)) / 1000);
        RefDecimal sa, sg;
        for (int k = 1; k <= 11; ++k) sa = sa + v(a(k));
        plain(aSum, sa);
        for (int k = 1; k <= 11; ++k) sg = sg + v(g(k));
        plain(gSum, sg);
        // 7
        for (int m = 1; m <= 11; ++m) put(wo(m), text[w(12 - m)]);
        for (int m = 1; m <= 11; ++m) put(to(m), empty(t(12 - m)) ? "0" : text[t(12 - m)]);
        // 8
        plain(Wo, 2 * v(W) + 4 * Tprime());
        plain(Lo, v(L) + 2 * Tprime());
        // 9
        for (int k = 1; k <= 11; ++k) put(mw(k), text[w(k)]);
        // 10
        for (int m = 1; m <= 11; ++m) {
            // Needs a non-zero outer thickness and non-zero outer sizes; every outer radius starts
            // from R + T' and adds earlier outer thicknesses, all over 10.
            if (v(to(m)).sign() != 0 && v(Wo).sign() != 0 && v(Lo).sign() != 0) {
                RefDecimal sum = v(R) + Tprime();
                for (int i = 1; i < m; ++i) sum = sum + v(to(i));
                res(ro(m), sum / 10);
            } else {
                put(ro(m), "0");
            }
        }
        // 11
        for (int m = 1; m <= 11; ++m) {
            // Same form as the inner p(k), with Lo, Wo and ro in place of L, W and r.
            if (v(to(m)).sign() == 0) {
                put(po(m), "0");
                continue;
            }
            RefDecimal S;
            for (int i = 1; i < m; ++i) S = S + v(to(i)) / 10;
            res(po(m), v(to(m)) * pi / 10 + 2 * (v(Lo) / 10 + v(Wo) / 10 + 4 * S) - v(ro(m)) * c172);
        }
        // 12, 13, 14
        for (int m = 1; m <= 11; ++m) {
            // to(m) is not tested for emptiness because step 7 never leaves it empty.
            if (!empty(wo(m)) && !empty(K))
                plain(ao(m), v(K) * v(to(m)) * v(wo(m)) / 100);
            else
                put(ao(m), "0");
        }
        for (int m = 1; m <= 11; ++m) plain(go(m), rho * v(ao(m)) * v(po(m)) / 1000);
        // aoSum takes aSum's text as it stands; the ao cells are not summed.
        put(aoSum, text[aSum]);
        RefDecimal sgo;
        for (int m = 1; m <= 11; ++m) sgo = sgo + v(go(m));
        plain(goSum, sgo);
        // 15
        if (!empty(w(1)) && !empty(t(1))) {
            res(lPath, (v(W) + v(L) + 4 * Tprime()) / 10);
            if (!empty(K))
                res(Sc, v(aoSum) + v(aSum));
            else
                notices.push_back("28");
            res(mass, v(goSum) + 2 * v(gSum));
        } else {
            put(lPath, "0");
            put(Sc, "0");
            put(mass, "0");
        }
        // 16
        for (int k = 1; k <= 11; ++k) res(mg(k), v(go(12 - k)) + 2 * v(g(k)));
    }

    void computeElectrical() {
        if (empty(lPath) || empty(Sc)) {
            put(B, "0");
            put(H, "0");
            return;
        }
        // B needs U, N and f present and Sc positive; 1.732 divides the whole term last.
        const bool scPositive = v(Sc).sign() > 0;
        if (!empty(U) && !empty(N) && scPositive && !empty(f))
            res(B, (10000 * v(U) / lit("4.44") / v(f) / v(N) / v(Sc)) / lit("1.732"));
        else
            put(B, "0");
        const bool lPositive = v(lPath).sign() > 0;
        if (lPositive && !empty(N) && !empty(I))
            res(H, v(N) * (v(I) / 1000) / v(lPath));
        else
            put(H, "0");
    }
};

// ---- Random tables.
class Inputs {
public:
    // A fixed seed makes every run repeat the same tables.
    explicit Inputs(unsigned seed) : rng_(seed) {}

    // Inclusive bounds: upTo(9) gives 0 to 9.
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(rng_); }
    // upTo(99) < percent is true for percent of the 100 values, so chance(12) is 12 %.
    bool chance(int percent) { return upTo(99) < percent; }

    // A length as an engineer might type it, now and then at the field's limit,
    // a fraction below 1, or something unusual.
    std::string length(int maxLen, int big) {
        // Cases 0 to 3 each come one time in ten, the plain integer 1 to big + 1 six in ten.
        switch (upTo(9)) {
            case 0:
                // ".1" to ".99".
                return "." + std::to_string(1 + upTo(98));
            case 1:
                // "0.01" to "0.99", never ending in 0.
                return "0." + std::to_string(upTo(9)) + std::to_string(1 + upTo(8));
            case 2: {  // as many digits as the field keeps
                // Cut to the field's limit, so it can end on the point: "1234.5" with maxLen 5
                // becomes "1234.".
                std::string s = std::to_string(1 + upTo(big)) + "." + std::to_string(upTo(999999));
                return s.substr(0, maxLen);
            }
            case 3:
                return std::to_string(upTo(big)) + "." + std::to_string(upTo(9)) + "5";
            default:
                return std::to_string(1 + upTo(big));
        }
    }
    // One factor in eight is left empty, which reaches the missing-K notice.
    std::string factor() {
        static const char* factors[] = {"0.95", "0.97", ".92", "1", "0.955", "0.9", "0.333"};
        if (chance(12)) return "";
        return factors[upTo(6)];
    }
    std::string oddity() {
        // upTo(7) picks any of the eight.
        static const char* odd[] = {"x", " ", "-5", "1e2", "2.5E-1", "0", "-0.5", "1e25"};
        return odd[upTo(7)];
    }

private:
    // Draws for all the inputs of a run come from this one engine, in order.
    std::mt19937 rng_;
};

// Types each value into both the model and the real sheet, so both start every press from the same
// text.
void fillTable(Inputs& in, Model& m, FormSheet& s) {
    auto type = [&](const std::string& name, const std::string& value) {
        m.type(name, value);
        s.type(name, value);
    };
    // 0 to 11 steps are filled from the top.
    const int steps = in.upTo(11);
    for (int k = 1; k <= 11; ++k) {
        const bool filled = k <= steps;
        type(t(k), filled ? in.length(6, 30) : "");
        // Widths mostly go with thicknesses; sometimes one is missing or extra.
        const bool width = filled ? !in.chance(10) : (k == steps + 1 && in.chance(20));
        type(w(k), width ? in.length(5, 250) : "");
    }
    // Picks a thickness from 1 to steps − 1 to blank.
    if (steps >= 2 && in.chance(4)) type(t(1 + in.upTo(steps - 2)), "");  // a gap above a filled step
    for (const std::string& n : {W, L}) type(n, in.chance(10) ? "" : in.length(6, 600));
    // Builds that cancel out leave the outer window empty while its steps are not.
    if (steps >= 2 && in.chance(3)) {
        // W becomes empty or "0" with the negative step.
        type(t(2), cut("-" + m.text.at(t(1)), 6));
        type(W, in.chance(50) ? "" : "0");
    }
    // R is empty one time in four.
    type(R, in.chance(25) ? "" : in.length(5, 12));
    type(K, in.factor());
    // An odd value goes into one of steps 1 to 11.
    if (in.chance(3)) type(w(1 + in.upTo(10)), in.oddity());
    if (in.chance(3)) type(t(1 + in.upTo(10)), in.oddity());
}

// Each input is empty one time in ten; f is "50" seventy times in a hundred when present.
void fillElectrical(Inputs& in, Model& m, FormSheet& s) {
    auto type = [&](const std::string& name, const std::string& value) {
        m.type(name, value);
        s.type(name, value);
    };
    type(U, in.chance(10) ? "" : in.length(7, 1000));
    type(N, in.chance(10) ? "" : in.length(7, 2000));
    type(I, in.chance(10) ? "" : in.length(7, 3000));
    type(f, in.chance(10) ? "" : (in.chance(70) ? "50" : in.length(5, 400)));
    // A zero f or N reaches the divisions in computeElectrical.
    if (in.chance(3)) type(in.chance(50) ? f : N, "0");
    if (in.chance(2)) type(I, in.oddity());
}

// Notice 28 maps to "28", every other notice to "bad", the two kinds the model records.
std::string kindOf(const Notice& notice) {
    return notice == standardNotice(28) ? "28" : "bad";
}

// 3000 fresh window and model pairs, each with 1 to 6 presses, compared after every press.
TEST(Form5Reference, RandomTablesAgreeFieldByFieldWithTheModel) {
    Inputs in(20240613);
    const WindowDesc desc = makeThreePhaseCoreWindow();
    for (int run = 0; run < 3000; ++run) {
        OpenWindow sheet(desc);
        Model model;
        ASSERT_EQ(model.text.size(), desc.fields.size());
        const int presses = 1 + in.upTo(5);
        for (int i = 0; i < presses; ++i) {
            // 0 to 4 press Command3 (half the time), 5 to 7 Command2, 8 clears, 9 presses
            // Command1, which the model treats as changing nothing.
            const int choice = in.upTo(9);
            std::string button;
            std::function<void(Model&)> action;
            if (choice <= 4) {
                // The first press always fills the table, so geometry never runs on the initial
                // texts alone.
                if (i == 0 || in.chance(60)) fillTable(in, model, sheet.sheet());
                button = "Command3";
                action = Model::geometry;
            } else if (choice <= 7) {
                fillElectrical(in, model, sheet.sheet());
                if (in.chance(20)) {  // row 1's computed cells take typing
                    model.type(T(40), "99");
                    sheet.sheet().type("Text40", "99");
                }
                button = "Command2";
                action = Model::electrical;
            } else if (choice == 8) {
                button = "Command4";
                action = Model::clear;
            } else {
                button = "Command1";
                action = [](Model&) {};
            }
            // The model runs first, then the sheet; both must then agree on every field and on the
            // whole list of notice kinds so far.
            model.press(action);
            sheet.press(button.c_str());

            for (const FieldSpec& field : desc.fields)
                ASSERT_EQ(sheet.text(field.name.c_str()), model.text.at(field.name))
                    << "run " << run << ", press " << i << " (" << button << "), field " << field.name;
            std::vector<std::string> kinds;
            for (const Notice& notice : sheet.notices()) kinds.push_back(kindOf(notice));
            ASSERT_EQ(kinds, model.notices) << "run " << run << ", press " << i << " (" << button << ")";
        }
    }
}

}  // namespace
}  // namespace corecalc
