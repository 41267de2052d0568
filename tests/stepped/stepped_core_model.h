/*
 * Recomputes the stepped-core sheet as a map from field name to text, with a parallel map of
 * maximum lengths and a list of notices, so the tests can compare it field by field with the
 * window. Every write goes through put, which cuts the text to the field's length. Every numeric
 * read goes through num, which turns anything RefDecimal cannot parse into Refused. press
 * snapshots all texts, runs one of four actions (geometry, transformer, current transformer,
 * clear), and restores the snapshot if the action refuses or overflows. The two electrical actions
 * compute only when the mean path and effective section that geometry writes are positive.
 */
#pragma once
// An independent model of the stepped-core window's sheet: its own table of
// fields and lengths, and the four button actions written straight from the
// formulas with the big-integer RefDecimal. Shares no code with the window
// module. A field that holds no number, or a zero divisor, makes the model
// throw Refused: the window must then leave every text as it was.

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "stepped_core_names.h"
#include "support/reference_decimal.h"

namespace corecalc::testing {

class SteppedCoreModel {
public:
    // Thrown by num and div. press catches it and rolls the texts back, so it needs no payload.
    struct Refused {};
    // Notices in the order they were raised. StackingFactorMissing comes from geometry when the
    // factor field is empty, and BadInput comes from press after a rollback.
    enum class Shown { StackingFactorMissing, BadInput };

    // Builds the same field set the window declares, and the window test checks the count and
    // every length against maxLength. Row-number fields start with their row k as text, and every
    // other field starts empty.
    SteppedCoreModel() {
        using namespace form4names;
        for (int k = 1; k <= 11; ++k) {
            define(rowNumber(k), 0, std::to_string(k));
            define(width(k), 5);
            define(thickness(k), 6);
            // Row 1's radius name is kCornerRadius, which is defined below, so only rows 2 to 11
            // get a radius field here.
            if (k > 1) define(radius(k), 5);
            define(path(k), k == 6 ? 5 : 6);
            define(section(k), k == 2 ? 7 : 6);
            define(weight(k), 6);
            define(outerWidth(k), 5);
            define(outerThickness(k), 5);
            define(outerRadius(k), 5);
            define(outerPath(k), 6);
            define(outerSection(k), 6);
            define(outerWeight(k), 6);
            define(materialWidth(k), 6);
            define(materialWeight(k), 6);
        }
        for (const auto& name : {kInnerWidth, kInnerLength}) define(name, 6);
        define(kCornerRadius, 5);
        for (const auto& name : {kSectionTotal, kWeightTotal, kOuterSectionTotal, kOuterWeightTotal})
            define(name, 6);
        for (const auto& name : {kMeanPath, kEffectiveSection, kTotalWeight}) define(name, 7);
        define(kStackingFactor, 5);
        for (const auto& name : {kVoltage, kTurns, kCurrent, kLoss, kFlux, kField, kInputCurrent,
                                 kInducedVoltage, kTestFlux, kTestField})
            define(name, 7);
        define(kFrequency, 5);
        define(kExcitationTurns, 4);
        define(kControlTurns, 4);
    }

    // Current text of every field. compare walks these keys, so every field is checked after each
    // press.
    std::map<std::string, std::string> texts;
    std::map<std::string, int> maxLength;
    std::vector<Shown> shown;

    // Typing gets the same cut-to-length treatment as results. An unknown name throws
    // std::out_of_range from at, and nothing here catches it.
    void type(const std::string& field, const std::string& text) { put(field, text); }

    // Runs a button; on Refused every text goes back and one notice is added.
    void press(const std::string& button) {
        // A full copy, since an action may have written several fields before it refuses.
        const auto saved = texts;
        try {
            if (button == "Command1") geometry();
            if (button == "Command2") transformer();
            if (button == "Command3") currentTransformer();
            // A name other than these four changes nothing and adds no notice.
            if (button == "Command4") clear();
        } catch (const Refused&) {
            // Only texts are restored, so a StackingFactorMissing notice pushed before the refusal
            // would stay in shown.
            texts = saved;
            shown.push_back(Shown::BadInput);
        } catch (const std::overflow_error&) {  // beyond the decimal range
            texts = saved;
            shown.push_back(Shown::BadInput);
        }
    }

private:
    void define(const std::string& name, int length, std::string text = {}) {
        maxLength[name] = length;
        texts[name] = std::move(text);
    }
    void put(const std::string& field, const std::string& text) {
        texts.at(field) = cut(text, maxLength.at(field));
    }
    bool empty(const std::string& field) const { return texts.at(field).empty(); }
    // Every numeric read goes through here, so one unparseable text anywhere an action reads
    // aborts the whole action.
    RefDecimal num(const std::string& field) const {
        const auto value = RefDecimal::parse(texts.at(field));
        if (!value) throw Refused{};
        return *value;
    }
    double dbl(const std::string& field) const {
        // The value is discarded. The call only refuses texts outside RefDecimal's grammar before
        // strtod reads them as a double.
        num(field);  // the same grammar decides what is a number
        return std::strtod(texts.at(field).c_str(), nullptr);
    }
    // Refuses a zero divisor instead of dividing, so zero turns, frequency or control turns end in
    // a rollback.
    static RefDecimal div(const RefDecimal& a, const RefDecimal& b) {
        if (b.isZero()) throw Refused{};
        return a / b;
    }
    // Meant only for literals written in this file, since the optional is dereferenced without a
    // check.
    static RefDecimal lit(const char* text) { return *RefDecimal::parse(text); }
    // result and plain differ only in which RefDecimal text form is stored. Both are then cut to
    // the field's length.
    void result(const std::string& field, const RefDecimal& v) { put(field, v.resultText()); }
    void plain(const std::string& field, const RefDecimal& v) { put(field, v.plainText()); }

    // Many formulas divide each entry by ten first and multiply sums back by ten; for example,
    // thickness 20 gives 2.
    RefDecimal tenth(const std::string& field) const { return num(field) / RefDecimal(10); }

    void geometry() {
        using namespace form4names;
        const RefDecimal pi = lit("3.14159"), k172 = lit("1.72"), density = lit("7.65");
        // 1
        for (const auto& f : {kInnerWidth, kInnerLength, kCornerRadius})
            if (empty(f)) put(f, "0");
        // 2
        if (!empty(thickness(2)) && !empty(thickness(1)))
            result(radius(2), tenth(thickness(1)) + tenth(kCornerRadius));
        else
            put(radius(2), "0");
        // Radii chain from row to row: radius(2) = thickness(1)/10 + corner/10, then radius(k) =
        // radius(k-1) + thickness(k-1)/10. With thicknesses 20 and 10 in rows 1 and 2 and corner
        // 5, radius(2) = 2 + 0.5 = 2.5 and radius(3) = 2.5 + 1 = 3.5. Each row reads the previous
        // row's stored, already cut text rather than an exact value.
        for (int k = 3; k <= 11; ++k) {
            if (!empty(thickness(k)))
                result(radius(k), num(radius(k - 1)) + tenth(thickness(k - 1)));
            else
                put(radius(k), "0");
        }
        // 3
        for (int k = 1; k <= 11; ++k) {
            // A row with no thickness gets path "0", which the weight step below can still read as
            // a number.
            if (empty(thickness(k))) {
                put(path(k), "0");
                continue;
            }
            // Half the window perimeter in tenths: inner length 40 and width 20 give 4 + 2 = 6.
            const RefDecimal window = tenth(kInnerLength) + tenth(kInnerWidth);
            const RefDecimal own = (num(thickness(k)) * pi) / RefDecimal(10);
            if (k == 1) {
                // Row 1 subtracts the corner radius instead of a stacked offset: own + 2·window −
                // corner/10·1.72.
                result(path(k), (own + RefDecimal(2) * window) - (tenth(kCornerRadius) * k172));
            } else {
                // s sums the tenths of thicknesses 1..k-1, each new term added on the left. For k
                // = 2 the loop does not run and s is thickness(1)/10. The path then subtracts the
                // radius text stored above, times 1.72.
                RefDecimal s = tenth(thickness(1));
                for (int i = 3; i <= k; ++i) s = tenth(thickness(i - 1)) + s;
                result(path(k),
                       (own + RefDecimal(2) * ((RefDecimal(4) * s) + window)) - (num(radius(k)) * k172));
            }
        }
        // 4, 5, 6
        for (int k = 1; k <= 11; ++k) sectionOf(width(k), thickness(k), section(k));
        // Every row gets a weight, including rows whose section and path are "0".
        for (int k = 1; k <= 11; ++k)
            plain(weight(k), (density * (num(section(k)) * num(path(k)))) / RefDecimal(1000));
        plain(kSectionTotal, total(section));
        plain(kWeightTotal, total(weight));
        // 7
        for (int j = 1; j <= 11; ++j) put(outerWidth(j), texts.at(width(12 - j)));
        for (int j = 1; j <= 11; ++j)
            put(outerThickness(j), empty(thickness(12 - j)) ? "0" : texts.at(thickness(12 - j)));
        for (int k = 1; k <= 11; ++k) put(materialWidth(k), texts.at(width(k)));
        // 8
        const auto term = [&](int i, int j) {
            return i < j ? RefDecimal(2) * tenth(outerThickness(i)) : tenth(outerThickness(i));
        };
        for (int j = 1; j <= 11; ++j) {
            // Zero is tested by numeric value, so "0" and "0.0" both skip. For j = 1 every
            // thickness counts once in the radius, and for j = 3 outer rows 1 and 2 count twice.
            if (dbl(outerThickness(j)) == 0) {
                put(outerRadius(j), "0");
                continue;
            }
            RefDecimal x = tenth(kCornerRadius);
            for (int i = 11; i >= 1; --i) x = term(i, j) + x;
            result(outerRadius(j), x);
        }
        // 9
        for (int j = 1; j <= 11; ++j) {
            if (dbl(outerThickness(j)) == 0) {
                put(outerPath(j), "0");
                continue;
            }
            // y is the same weighted sum as the radius but without the corner term, accumulated
            // from row 11 down.
            RefDecimal y = term(11, j);
            for (int i = 10; i >= 1; --i) y = term(i, j) + y;
            const RefDecimal window = tenth(kInnerLength) + tenth(kInnerWidth);
            result(outerPath(j), (((num(outerThickness(j)) * pi) / RefDecimal(10)) +
                                  RefDecimal(2) * ((RefDecimal(4) * y) + window)) -
                                     (num(outerRadius(j)) * k172));
        }
        // 10, 11, 12
        for (int j = 1; j <= 11; ++j) sectionOf(outerWidth(j), outerThickness(j), outerSection(j));
        for (int j = 1; j <= 11; ++j)
            plain(outerWeight(j), (density * (num(outerSection(j)) * num(outerPath(j)))) / RefDecimal(1000));
        // The outer section total is the inner total's text copied over, not a sum over the outer
        // rows.
        put(kOuterSectionTotal, texts.at(kSectionTotal));
        plain(kOuterWeightTotal, total(outerWeight));
        // 13
        if (!empty(width(1)) && !empty(thickness(1))) {
            // z is the sum of all outer thicknesses in tenths. The mean path is 2·z·π + 2·window −
            // corner·1.72/10.
            RefDecimal z = tenth(outerThickness(11));
            for (int i = 10; i >= 1; --i) z = tenth(outerThickness(i)) + z;
            const RefDecimal window = tenth(kInnerLength) + tenth(kInnerWidth);
            result(kMeanPath, (RefDecimal(2) * (z * pi) + RefDecimal(2) * window) -
                                  ((num(kCornerRadius) * k172) / RefDecimal(10)));
            // Without a stacking factor, the effective section keeps its old text and a notice is
            // raised, but the total weight is still written.
            if (!empty(kStackingFactor))
                result(kEffectiveSection,
                       RefDecimal(10) * (tenth(kOuterSectionTotal) + tenth(kSectionTotal)));
            else
                shown.push_back(Shown::StackingFactorMissing);
            result(kTotalWeight, RefDecimal(10) * (tenth(kOuterWeightTotal) + tenth(kWeightTotal)));
        } else {
            for (const auto& f : {kMeanPath, kEffectiveSection, kTotalWeight}) put(f, "0");
        }
        // 14
        for (int k = 1; k <= 11; ++k)
            result(materialWeight(k), RefDecimal(10) * (tenth(outerWeight(12 - k)) + tenth(weight(k))));
    }

    // Section = factor · (t · (w/10)) / 10; for example, factor 0.97, thickness 20 and width 30
    // give 0.97 · 60 / 10 = 5.82. Any empty input gives "0".
    void sectionOf(const std::string& w, const std::string& t, const std::string& out) {
        using namespace form4names;
        if (!empty(w) && !empty(t) && !empty(kStackingFactor))
            plain(out, num(kStackingFactor) * ((num(t) * (num(w) / RefDecimal(10))) / RefDecimal(10)));
        else
            put(out, "0");
    }

    // Sums a row-indexed column as ten times the sum of its tenths, adding each row on the left:
    // 1.5 and 2.5 give 10 · (0.15 + 0.25) = 4. All 11 fields must parse.
    template <typename Name>
    RefDecimal total(Name name) const {
        RefDecimal sum = tenth(name(1));
        for (int k = 2; k <= 11; ++k) sum = tenth(name(k)) + sum;
        return RefDecimal(10) * sum;
    }

    // An empty core field counts as 0, like the cleared core.
    bool corePositive() const {
        using namespace form4names;
        // Both values must be strictly positive. A text that is not a number is refused by dbl
        // rather than returning false.
        for (const auto& f : {kMeanPath, kEffectiveSection})
            if (empty(f) || !(dbl(f) > 0)) return false;
        return true;
    }

    void transformer() {
        using namespace form4names;
        // A core that is not positive zeroes both results without reading any electrical field.
        if (!corePositive()) {
            put(kFlux, "0");
            put(kField, "0");
            return;
        }
        // Flux = 10000·V / 4.44 / f / N / effective section, with each division refused on a zero
        // divisor.
        if (!empty(kVoltage) && !empty(kTurns) && !empty(kFrequency))
            result(kFlux, div(div(div(div(RefDecimal(10000) * num(kVoltage), lit("4.44")), num(kFrequency)),
                                  num(kTurns)),
                              num(kEffectiveSection)));
        else
            put(kFlux, "0");
        // Field = N · (I/1000) / mean path. Flux and field are decided separately, so one can be
        // "0" while the other computes.
        if (!empty(kTurns) && !empty(kCurrent))
            result(kField, div(num(kTurns) * (num(kCurrent) / RefDecimal(1000)), num(kMeanPath)));
        else
            put(kField, "0");
    }

    void currentTransformer() {
        using namespace form4names;
        if (!corePositive()) {
            put(kTestFlux, "0");
            put(kTestField, "0");
            return;
        }
        // If any of the four entries is empty, the action returns and leaves both test results as
        // they were, unlike the zeroing above.
        for (const auto& f : {kExcitationTurns, kControlTurns, kInputCurrent, kInducedVoltage})
            if (empty(f)) return;
        // Test flux = 45·(U/1000) / effective section / control turns. Test field = input current
        // · excitation turns / mean path.
        result(kTestFlux,
               div(div(RefDecimal(45) * (num(kInducedVoltage) / RefDecimal(1000)), num(kEffectiveSection)),
                   num(kControlTurns)));
        result(kTestField, div(num(kInputCurrent) * num(kExcitationTurns), num(kMeanPath)));
    }

    // Electrical entries, per-row results and the stacking factor keep their texts.
    void clear() {
        using namespace form4names;
        for (int k = 1; k <= 11; ++k) put(width(k), "");
        for (int k = 1; k <= 11; ++k) put(thickness(k), "");
        for (const auto& f : {kInnerWidth, kInnerLength, kCornerRadius}) put(f, "");
        for (const auto& f : {kMeanPath, kEffectiveSection, kTotalWeight}) put(f, "0");
    }
};

}  // namespace corecalc::testing
