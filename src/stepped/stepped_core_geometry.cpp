// The geometry pass of the stepped core: every step of the inner half, from the
// window outward, then the same steps mirrored as the outer half, then the
// totals, the core results and the material list.
//
// Every quantity a later formula needs is read back from the field it was
// written to, so the cut to the field's length travels on exactly as the user
// sees it. Decimal division rounds, so each formula keeps its grouping.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "sheet/form_sheet.h"
#include "sheet/magnetics.h"
#include "stepped/stepped_core_fields.h"
#include "wound/written_steps.h"

namespace corecalc::stepped {
namespace {

using namespace wound;

// Lengths are typed in mm; the formulas work in cm.
DecimalValue tenth(const FormSheet& s, FieldId field) {
    return s.dec(field) / 10;
}

using Row = StepCells::Row;
using RowValues = std::array<DecimalValue, kSteps>;

RowValues readRows(const FormSheet& s, const Row& rows) {
    RowValues values;
    for (int i = 0; i < kSteps; ++i) values[i] = s.dec(rows[i]);
    return values;
}

// 10 × ((v₁₁ ÷ 10) + ((v₁₀ ÷ 10) + (… + ((v₂ ÷ 10) + (v₁ ÷ 10))))): the totals
// add the rows from row 1 outward.
DecimalValue rowTotal(const RowValues& values) {
    DecimalValue sum = values[0] / 10;
    for (int i = 1; i < kSteps; ++i) sum = (values[i] / 10) + sum;
    return 10 * sum;
}

// One press of the button. No entry changes during the pass once the missing
// window size has been filled in, and no result changes after it is written,
// so each field is read the first time a formula needs it and the number is
// kept for later formulas; results are always read back from their fields.
class GeometryPass {
public:
    GeometryPass(FormSheet& s, const StepCells& cells) : s_(s), c_(cells) {}

    void run() {
        fillMissingWindow();
        innerCornerRadii();
        innerPathLengths();
        stepSections(c_.stripWidth, c_.stackThickness, c_.stepSection,
                     [this](int i) { return thickness(i + 1); });
        const RowValues innerSections = stepWeights(c_.stepSection, c_.stepPathLength, c_.stepWeight);
        s_.writePlain(c_.sectionTotal, rowTotal(innerSections));
        const RowValues innerWeights = readRows(s_, c_.stepWeight);
        s_.writePlain(c_.weightTotal, rowTotal(innerWeights));
        copyOuterSteps();
        readOuterThicknesses();
        outerCornerRadii();
        outerPathLengths();
        stepSections(c_.outerStripWidth, c_.outerStackThickness, c_.outerSection,
                     [this](int i) { return outer_ ? outer_->mm[i] : s_.dec(c_.outerStackThickness[i]); });
        stepWeights(c_.outerSection, c_.outerPathLength, c_.outerWeight);
        s_.writeText(c_.outerSectionTotal,
                     std::string(s_.text(c_.sectionTotal)));  // the same steps, the same section
        const RowValues outerWeights = readRows(s_, c_.outerWeight);
        s_.writePlain(c_.outerWeightTotal, rowTotal(outerWeights));
        coreResults();
        materialWeights(innerWeights, outerWeights);
    }

private:
    // (L ÷ 10) + (W ÷ 10): half the window's straight outline, in cm.
    const DecimalValue& halfWindowOutline() {
        if (!halfWindowOutline_) halfWindowOutline_ = tenth(s_, c_.innerLength) + tenth(s_, c_.innerWidth);
        return *halfWindowOutline_;
    }
    // R ÷ 10: the window's corner radius in cm.
    const DecimalValue& windowRadius() {
        if (!windowRadius_) windowRadius_ = tenth(s_, c_.cornerRadius);
        return *windowRadius_;
    }
    const DecimalValue& factor() { return factor_.get(s_, c_.stackingFactor); }
    // Radius cell of inner rows 2 to 11.
    FieldId innerRadiusOf(int row) const { return c_.stepCornerRadius[row - 2]; }
    // t_k of inner row k (from 1) in mm, and t_k ÷ 10 in cm.
    const DecimalValue& thickness(int row) { return thickness_[row - 1].get(s_, c_.stackThickness[row - 1]); }
    const DecimalValue& thicknessCm(int row) {
        auto& value = thicknessCm_[row - 1];
        if (!value) value = thickness(row) / 10;
        return *value;
    }

    // 1. Missing window size or corner radius counts as 0, and the field shows it.
    void fillMissingWindow() {
        for (const FieldId field : {c_.innerWidth, c_.innerLength, c_.cornerRadius})
            if (s_.empty(field)) s_.writeText(field, "0");
    }

    // 2. Each step's inner corner radius: the window's radius grown by the build
    // of the steps inside it (cm).
    void innerCornerRadii() {
        if (!s_.anyEmpty({c_.stackThickness[1], c_.stackThickness[0]}))
            s_.writeResult(innerRadiusOf(2), thicknessCm(1) + windowRadius());
        else
            s_.writeText(innerRadiusOf(2), "0");
        for (int row = 3; row <= kSteps; ++row) {
            if (s_.empty(c_.stackThickness[row - 1])) {
                s_.writeText(innerRadiusOf(row), "0");
                continue;
            }
            s_.writeResult(innerRadiusOf(row), s_.dec(innerRadiusOf(row - 1)) + thicknessCm(row - 1));
        }
    }

    // S_k, the build of the steps inside inner row k (cm): S₂ = t₁ ÷ 10,
    // S_k = (t_(k−1) ÷ 10) + S_(k−1). Rows ask in rising order, and only rows
    // that hold a thickness ask, so a gap is read only when a row above needs it.
    const DecimalValue& innerBuildBelow(int row) {
        for (; innerBuildRow_ < row; ++innerBuildRow_) {
            const DecimalValue& step = thicknessCm(innerBuildRow_);
            innerBuild_ = innerBuildRow_ == 1 ? step : step + innerBuild_;
        }
        return innerBuild_;
    }

    // 3. Mean path of each inner step: the outline of the window grown by the
    // build S inside the step, corners of radius r, plus π·t for the step's own
    // half thickness: 2(W + L) + 8S − (8 − 2π)r + πt, in cm.
    void innerPathLengths() {
        for (int row = 1; row <= kSteps; ++row) {
            const FieldId path = c_.stepPathLength[row - 1];
            if (s_.empty(c_.stackThickness[row - 1])) {
                s_.writeText(path, "0");
                continue;
            }
            const DecimalValue ownHalf = (thickness(row) * kPi) / 10;
            if (row == 1) {
                s_.writeResult(path,
                               (ownHalf + (2 * halfWindowOutline())) - (windowRadius() * kCornerShortening));
            } else {
                const DecimalValue inside = 4 * innerBuildBelow(row);
                s_.writeResult(path, (ownHalf + (2 * (inside + halfWindowOutline()))) -
                                         (s_.dec(innerRadiusOf(row)) * kCornerShortening));
            }
        }
    }

    // 4./10. Net section of each step (cm²): K × t × a, with t and a in cm.
    // thicknessOf(i) gives the number in thicknesses[i], read once per pass.
    template <typename ThicknessOf>
    void stepSections(const Row& widths, const Row& thicknesses, const Row& sections,
                      ThicknessOf thicknessOf) {
        const bool factorGiven = !s_.empty(c_.stackingFactor);
        for (int i = 0; i < kSteps; ++i) {
            if (factorGiven && !s_.anyEmpty({widths[i], thicknesses[i]}))
                s_.writePlain(sections[i], factor() * ((thicknessOf(i) * (s_.dec(widths[i]) / 10)) / 10));
            else
                s_.writeText(sections[i], "0");
        }
    }

    // 5./11. Weight of each step (kg): section × path × 7.65 g/cm³. Returns the
    // sections as read, for the total.
    RowValues stepWeights(const Row& sections, const Row& paths, const Row& weights) {
        RowValues sectionValues;
        for (int i = 0; i < kSteps; ++i) {
            sectionValues[i] = s_.dec(sections[i]);
            s_.writePlain(weights[i], steelWeight(sectionValues[i], s_.dec(paths[i])));
        }
        return sectionValues;
    }

    // 7. The outer half repeats the steps in mirror order; the material list
    // names the widths in table order.
    void copyOuterSteps() {
        std::array<std::string, kSteps> widths;
        for (int k = 0; k < kSteps; ++k) widths[k] = s_.text(c_.stripWidth[k]);
        for (int j = 0; j < kSteps; ++j) s_.writeText(c_.outerStripWidth[j], widths[kSteps - 1 - j]);
        for (int j = 0; j < kSteps; ++j) {
            const std::string& thickness = s_.text(c_.stackThickness[kSteps - 1 - j]);
            s_.writeText(c_.outerStackThickness[j], thickness.empty() ? std::string_view("0") : thickness);
        }
        for (int k = 0; k < kSteps; ++k) s_.writeText(c_.materialWidth[k], widths[k]);
    }

    // An outer row whose thickness reads as 0 has no radius and no path. The
    // thicknesses themselves are read as decimals once a row needs them.
    void readOuterThicknesses() {
        for (int j = 0; j < kSteps; ++j) outerRowEmpty_[j] = s_.dbl(c_.outerStackThickness[j]) == 0;
    }
    struct OuterThicknesses {
        std::array<DecimalValue, kSteps> mm;
        std::array<DecimalValue, kSteps> once;   // t'ᵢ ÷ 10
        std::array<DecimalValue, kSteps> twice;  // 2 × (t'ᵢ ÷ 10)
    };
    const OuterThicknesses& outer() {
        if (!outer_) {
            outer_.emplace();
            for (int i = 0; i < kSteps; ++i) {
                outer_->mm[i] = s_.dec(c_.outerStackThickness[i]);
                outer_->once[i] = outer_->mm[i] / 10;
                outer_->twice[i] = 2 * outer_->once[i];
            }
        }
        return *outer_;
    }
    // Term i of the build seen from outer row j (both from 0): the outer steps
    // inside row j lie over the whole inner half, so they count twice.
    const DecimalValue& buildTerm(int i, int j) { return i < j ? outer().twice[i] : outer().once[i]; }

    // 8. Corner radius of outer row j (cm): the window's radius plus the whole
    // inner half, plus the outer steps inside row j, summed from row 11 inward.
    void outerCornerRadii() {
        for (int j = 0; j < kSteps; ++j) {
            if (outerRowEmpty_[j]) {
                s_.writeText(c_.outerCornerRadius[j], "0");
                continue;
            }
            DecimalValue radius = windowRadius();
            for (int i = kSteps - 1; i >= 0; --i) radius = buildTerm(i, j) + radius;
            s_.writeResult(c_.outerCornerRadius[j], radius);
        }
    }

    // 9. Mean path of outer row j, as for an inner step, with the build Y below it.
    void outerPathLengths() {
        for (int j = 0; j < kSteps; ++j) {
            if (outerRowEmpty_[j]) {
                s_.writeText(c_.outerPathLength[j], "0");
                continue;
            }
            DecimalValue inside = buildTerm(kSteps - 1, j);
            for (int i = kSteps - 2; i >= 0; --i) inside = buildTerm(i, j) + inside;
            const DecimalValue ownHalf = (outer().mm[j] * kPi) / 10;
            s_.writeResult(c_.outerPathLength[j], (ownHalf + (2 * ((4 * inside) + halfWindowOutline()))) -
                                                      (s_.dec(c_.outerCornerRadius[j]) * kCornerShortening));
        }
    }

    // 13. Mean path, effective section and weight of the whole core. The path
    // is the outline at the middle of the build, one half's build Z out from
    // the window: 2(W + L) + 2πZ − 1.72R.
    void coreResults() {
        if (s_.anyEmpty({c_.stripWidth[0], c_.stackThickness[0]})) {
            for (const FieldId field : {c_.meanPathLength, c_.effectiveSection, c_.totalWeight})
                s_.writeText(field, "0");
            return;
        }
        DecimalValue halfBuild = outer().once[kSteps - 1];
        for (int i = kSteps - 2; i >= 0; --i) halfBuild = outer().once[i] + halfBuild;
        s_.writeResult(c_.meanPathLength, ((2 * (halfBuild * kPi)) + (2 * halfWindowOutline())) -
                                              ((s_.dec(c_.cornerRadius) * kCornerShortening) / 10));
        if (!s_.empty(c_.stackingFactor))
            s_.writeResult(c_.effectiveSection,
                           10 * (tenth(s_, c_.outerSectionTotal) + tenth(s_, c_.sectionTotal)));
        else  // the section keeps its text; the pass goes on
            s_.noticeMissing(NoticeId::SteppedCoreStackingFactorMissing, c_.stackingFactor);
        s_.writeResult(c_.totalWeight, 10 * (tenth(s_, c_.outerWeightTotal) + tenth(s_, c_.weightTotal)));
    }

    // 14. Each width's weight: its outer step plus its inner step.
    void materialWeights(const RowValues& innerWeights, const RowValues& outerWeights) {
        for (int k = 0; k < kSteps; ++k)
            s_.writeResult(c_.materialWeight[k],
                           10 * ((outerWeights[kSteps - 1 - k] / 10) + (innerWeights[k] / 10)));
    }

    FormSheet& s_;
    const StepCells& c_;
    std::optional<DecimalValue> halfWindowOutline_;
    std::optional<DecimalValue> windowRadius_;
    CachedCell factor_;
    std::array<CachedCell, kSteps> thickness_;
    std::array<std::optional<DecimalValue>, kSteps> thicknessCm_;
    int innerBuildRow_ = 1;  // innerBuild_ holds S of this row (nothing yet for row 1)
    DecimalValue innerBuild_;
    std::array<bool, kSteps> outerRowEmpty_{};
    std::optional<OuterThicknesses> outer_;
};

}  // namespace

Action geometryAction(const WindowDesc& window) {
    return passAction<GeometryPass, StepCells>(window);
}

// ---- The pass written out. Each formula keeps the grouping of the pass; a
// zero the pass adds (an outer step mirrored from an empty one) is left out.
namespace {

constexpr const char* kHalfWindowOutline = "(L ÷ 10 + W ÷ 10)";

class GeometryWriter {
public:
    explicit GeometryWriter(const FormSheet& s) : s_(s) {}

    WrittenCalculation write() {
        c_.title = "阶梯铁芯叠片计算";
        c_.basis =
            "卷绕铁芯每一级叠片的平均磁路长 = 2 × (窗宽 + 窗长) + 8 × 内侧叠厚 + π × 本级叠厚 − 1.72 × "
            "本级圆角半径（圆角半径 = 窗口圆角加内侧叠厚）；每级截面积 = 叠片系数 × 片宽 × 叠厚，重量 = "
            "密度 × 截面积 × 磁路长。外半部为内半部各级的镜像，全芯结果为两半之和，材料需求量为同一片宽"
            "内外两级重量之和。";
        c_.windowTables = {"叠片表", "材料总需求量"};
        declareStepTableSymbols(c_, "内半部", "外半部");
        c_.intermediate("Z", "半边叠厚", "cm");
        writeStepCopies(c_, s_);
        const RowFlags inner = innerHalf();
        const RowFlags outer = outerHalf();
        coreResults();
        writeMaterialLines(c_, inner, outer, [](int k) {
            return "10 × (" + stepSymbol("G′", kSteps + 1 - k) + " ÷ 10 + " + stepSymbol("G", k) + " ÷ 10)";
        });
        return std::move(c_);
    }

private:
    bool empty(const char* field) const { return s_.empty(field); }
    bool outerRowEmpty(int j) const { return s_.dbl(outerStackThickness[j - 1]) == 0; }

    // 10 × (v₁₁ ÷ 10 + (v₁₀ ÷ 10 + (… + v₁ ÷ 10))), as the pass totals a
    // column, over the rows whose cells hold more than the pass's "0".
    std::string rowTotal(const char* symbol, const RowNames& cells) const {
        std::string sum;
        for (int row = 1; row <= kSteps; ++row) {
            if (writtenZero(s_, cells[row - 1])) continue;
            sum = sum.empty() ? stepSymbol(symbol, row) + " ÷ 10"
                              : stepSymbol(symbol, row) + " ÷ 10 + (" + sum + ")";
        }
        return sum.empty() ? "0" : "10 × (" + sum + ")";
    }

    // S_k, the build inside inner row k, for every row below it not yet written.
    void innerBuildBelow(int row) {
        for (; buildRow_ < row; ++buildRow_)
            c_.line(stepSymbol("S", buildRow_ + 1),
                    buildRow_ == 1 ? std::string("t_{1} ÷ 10")
                                   : stepSymbol("t", buildRow_) + " ÷ 10 + " + stepSymbol("S", buildRow_));
    }

    std::optional<std::string> innerPath(int k) {
        if (empty(stackThickness[k - 1])) return std::nullopt;
        const std::string ownHalf = stepSymbol("t", k) + " × π ÷ 10";
        if (k == 1)
            return ownHalf + " + 2 × " + kHalfWindowOutline + " − R ÷ 10 × " + kCornerShortening.plainText();
        innerBuildBelow(k);
        return ownHalf + " + 2 × (4 × " + stepSymbol("S", k) + " + " + kHalfWindowOutline + ") − " +
               stepSymbol("r", k) + " × " + kCornerShortening.plainText();
    }

    RowFormula section(const char* width, const char* thickness, const RowNames& widths,
                       const RowNames& thicknesses) const {
        return [this, width, thickness, &widths, &thicknesses](int k) -> std::optional<std::string> {
            if (empty(stackingFactor) || empty(widths[k - 1]) || empty(thicknesses[k - 1]))
                return std::nullopt;
            return "K × (" + stepSymbol(thickness, k) + " × (" + stepSymbol(width, k) + " ÷ 10) ÷ 10)";
        };
    }

    RowFlags innerHalf() {
        const RowFlags weighed =
            writeStepHalf(c_, {"", 2, innerCornerRadius(s_), [this](int k) { return innerPath(k); },
                               section("a", "t", stripWidth, stackThickness), writtenSteelWeight});
        c_.line("ΣA", rowTotal("A", stepSection)).line("ΣG", rowTotal("G", stepWeight));
        return weighed;
    }

    // The build seen from outer row j, summed from row 11 inward onto `last`:
    // the outer steps inside row j lie over the whole inner half, so they
    // count twice. Steps mirrored from empty ones add nothing.
    std::string outerBuild(int j, std::string last) const {
        for (int i = kSteps; i >= 1; --i) {
            if (writtenZero(s_, outerStackThickness[i - 1])) continue;
            const std::string term =
                i < j ? "2 × (" + stepSymbol("t′", i) + " ÷ 10)" : stepSymbol("t′", i) + " ÷ 10";
            last = last.empty() ? term : term + " + (" + last + ")";
        }
        return last;
    }

    RowFlags outerHalf() {
        const auto radius = [this](int j) -> std::optional<std::string> {
            if (outerRowEmpty(j)) return std::nullopt;
            return outerBuild(j, "R ÷ 10");
        };
        const auto path = [this](int j) -> std::optional<std::string> {
            if (outerRowEmpty(j)) return std::nullopt;
            return stepSymbol("t′", j) + " × π ÷ 10 + 2 × (4 × (" + outerBuild(j, "") + ") + " +
                   kHalfWindowOutline + ") − " + stepSymbol("r′", j) + " × " + kCornerShortening.plainText();
        };
        const RowFlags weighed = writeStepHalf(
            c_, {"′", 1, radius, path, section("a′", "t′", outerStripWidth, outerStackThickness),
                 writtenSteelWeight});
        c_.copies.emplace_back(outerSectionTotal, sectionTotal);  // the same steps, the same section
        c_.line("ΣG′", rowTotal("G′", outerWeight));
        return weighed;
    }

    void coreResults() {
        if (empty(stripWidth[0]) || empty(stackThickness[0])) {
            c_.line("l_{c}", "0").line("S_{c}", "0").line("G_{c}", "0");
            return;
        }
        std::string halfBuild;
        for (int i = kSteps; i >= 1; --i) {
            if (writtenZero(s_, outerStackThickness[i - 1])) continue;
            halfBuild = halfBuild.empty() ? stepSymbol("t′", i) + " ÷ 10"
                                          : stepSymbol("t′", i) + " ÷ 10 + (" + halfBuild + ")";
        }
        c_.line("Z", halfBuild.empty() ? "0" : halfBuild)
            .line("l_{c}", std::string("2 × (Z × π) + 2 × ") + kHalfWindowOutline + " − R × " +
                               kCornerShortening.plainText() + " ÷ 10")
            .line("S_{c}", "10 × (ΣA′ ÷ 10 + ΣA ÷ 10)")
            .line("G_{c}", "10 × (ΣG′ ÷ 10 + ΣG ÷ 10)");
    }

    const FormSheet& s_;
    WrittenCalculation c_;
    int buildRow_ = 1;  // the last S_k written
};

}  // namespace

WrittenCalculation writeGeometry(const FormSheet& sheet) {
    return GeometryWriter(sheet).write();
}

}  // namespace corecalc::stepped
