// Geometry pass of the three-phase wound core: two equal inner frames side by
// side, each wound on the window W × L with corner radius R, and one outer frame
// wound round the pair from the same strips in reverse order. Every result a
// later step uses is read back from its field, as the field keeps it.
#include <array>
#include <memory>
#include <optional>

#include "sheet/form_sheet.h"
#include "sheet/magnetics.h"
#include "threephase/threephase_core_controls.h"
#include "threephase/threephase_core_parts.h"
#include "wound/step_table.h"
#include "wound/written_steps.h"

namespace corecalc::threephase {

using namespace wound;

namespace {

// Mean line of one step: half the step's own build (π t) round a window of
// (length + width + 4·build) half-perimeter, less the rounded corners.
DecimalValue stepPath(const DecimalValue& thickness, const DecimalValue& length, const DecimalValue& width,
                      const DecimalValue& build, const DecimalValue& radius) {
    return thickness * kPi / 10 + 2 * (length / 10 + width / 10 + 4 * build) - radius * kCornerShortening;
}

// The step table's cells and the two this window adds, resolved when the
// window is built.
struct Cells : StepCells {
    explicit Cells(const WindowDesc& window)
        : StepCells(window),
          outerWindowWidth(FieldId::of(window, threephase::outerWindowWidth)),
          outerWindowLength(FieldId::of(window, threephase::outerWindowLength)) {}
    FieldId outerWindowWidth, outerWindowLength;
};

class GeometryPass {
public:
    GeometryPass(FormSheet& s, const Cells& cells) : s_(s), c_(cells) {}

    void run() {
        fillMissingWindow();
        noteEntries();
        innerCornerRadii();
        innerPathLengths();
        innerSectionsAndWeights();
        copyToOuterFrame();
        outerWindow();
        for (int k = 0; k < kSteps; ++k) s_.writeText(c_.materialWidth[k], s_.text(c_.stripWidth[k]));
        outerCornerRadii();
        outerPathLengths();
        outerSectionsAndWeights();
        coreResults();
        materialWeights();
    }

private:
    const DecimalValue& thickness(int i) { return thickness_[i].get(s_, c_.stackThickness[i]); }
    const DecimalValue& outerThickness(int m) {
        return outerThickness_[m].get(s_, c_.outerStackThickness[m]);
    }
    const DecimalValue& factor() { return factor_.get(s_, c_.stackingFactor); }

    // Sum of a column's cells as they stand.
    DecimalValue columnSum(const StepCells::Row& cells) const {
        DecimalValue sum;
        for (const FieldId cell : cells) sum = sum + s_.dec(cell);
        return sum;
    }

    // Weight in kg from a section (cm²) and a path (cm) as their cells keep them.
    void writeWeight(FieldId weight, FieldId section, FieldId path) {
        s_.writePlain(weight, steelWeightDensityFirst(s_.dec(section), s_.dec(path)));
    }

    void fillMissingWindow() {
        for (const FieldId field : {c_.innerWidth, c_.innerLength, c_.cornerRadius})
            if (s_.empty(field)) s_.writeText(field, "0");
    }

    // Widths, thicknesses and the stacking factor are entries the pass never writes.
    void noteEntries() {
        for (int i = 0; i < kSteps; ++i) {
            hasWidth_[i] = !s_.empty(c_.stripWidth[i]);
            hasThickness_[i] = !s_.empty(c_.stackThickness[i]);
        }
        hasFactor_ = !s_.empty(c_.stackingFactor);
    }

    // Each step's corner radius is the window's radius plus the build inside it.
    void innerCornerRadii() {
        if (hasThickness_[0] && hasThickness_[1])
            s_.writeResult(c_.stepCornerRadius[0], thickness(0) / 10 + s_.dec(c_.cornerRadius) / 10);
        else
            s_.writeText(c_.stepCornerRadius[0], "0");
        for (int i = 2; i < kSteps; ++i) {
            if (hasThickness_[i])
                s_.writeResult(c_.stepCornerRadius[i - 1],
                               s_.dec(c_.stepCornerRadius[i - 2]) + thickness(i - 1) / 10);
            else
                s_.writeText(c_.stepCornerRadius[i - 1], "0");
        }
    }

    // The build inside a step, Σ t/10 over the steps before it, is summed in
    // step order, and only for a step that has a thickness of its own.
    void innerPathLengths() {
        DecimalValue build;
        int builtUpTo = 0;  // steps summed into build
        CachedCell length, width;
        for (int i = 0; i < kSteps; ++i) {
            if (!hasThickness_[i]) {
                s_.writeText(c_.stepPathLength[i], "0");
                continue;
            }
            for (; builtUpTo < i; ++builtUpTo) build = build + thickness(builtUpTo) / 10;
            const DecimalValue radius =
                i == 0 ? s_.dec(c_.cornerRadius) / 10 : s_.dec(c_.stepCornerRadius[i - 1]);
            s_.writeResult(c_.stepPathLength[i], stepPath(thickness(i), length.get(s_, c_.innerLength),
                                                          width.get(s_, c_.innerWidth), build, radius));
        }
    }

    // Net section in cm²: stacking factor × thickness × width (mm²) / 100.
    void innerSectionsAndWeights() {
        for (int i = 0; i < kSteps; ++i) {
            if (hasWidth_[i] && hasThickness_[i] && hasFactor_)
                s_.writePlain(c_.stepSection[i], factor() * thickness(i) * s_.dec(c_.stripWidth[i]) / 100);
            else
                s_.writeText(c_.stepSection[i], "0");
        }
        for (int i = 0; i < kSteps; ++i)
            writeWeight(c_.stepWeight[i], c_.stepSection[i], c_.stepPathLength[i]);
        s_.writePlain(c_.sectionTotal, columnSum(c_.stepSection));
        s_.writePlain(c_.weightTotal, columnSum(c_.stepWeight));
    }

    // The outer frame starts with the step next to the middle of the build.
    void copyToOuterFrame() {
        for (int m = 0; m < kSteps; ++m)
            s_.writeText(c_.outerStripWidth[m], s_.text(c_.stripWidth[kSteps - 1 - m]));
        for (int m = 0; m < kSteps; ++m) {
            const int i = kSteps - 1 - m;
            s_.writeText(c_.outerStackThickness[m], hasThickness_[i] ? s_.text(c_.stackThickness[i]) : "0");
        }
    }

    // Two inner frames side by side, each W + 2T' wide and L + 2T' long, where
    // T' is the build of one inner frame as the outer thickness cells hold it.
    void outerWindow() {
        innerBuild_ = DecimalValue();
        for (int m = 0; m < kSteps; ++m) innerBuild_ = innerBuild_ + outerThickness(m);
        s_.writePlain(c_.outerWindowWidth, 2 * s_.dec(c_.innerWidth) + 4 * innerBuild_);
        s_.writePlain(c_.outerWindowLength, s_.dec(c_.innerLength) + 2 * innerBuild_);
    }

    // The outer frame is wound on the outer corner of the inner frames, whose
    // radius is R + T'; each outer step adds the build of the ones inside it.
    void outerCornerRadii() {
        const DecimalValue zero;
        const bool windowOpen = s_.dec(c_.outerWindowWidth) != zero && s_.dec(c_.outerWindowLength) != zero;
        std::optional<DecimalValue> radius;  // R + T' + Σ t' of the steps before
        int builtUpTo = 0;
        for (int m = 0; m < kSteps; ++m) {
            if (outerThickness(m) != zero && windowOpen) {
                if (!radius) radius = s_.dec(c_.cornerRadius) + innerBuild_;
                for (; builtUpTo < m; ++builtUpTo) *radius = *radius + outerThickness(builtUpTo);
                s_.writeResult(c_.outerCornerRadius[m], *radius / 10);
            } else {
                s_.writeText(c_.outerCornerRadius[m], "0");
            }
        }
    }

    void outerPathLengths() {
        const DecimalValue zero;
        const DecimalValue length = s_.dec(c_.outerWindowLength);
        const DecimalValue width = s_.dec(c_.outerWindowWidth);
        DecimalValue build;
        int builtUpTo = 0;
        for (int m = 0; m < kSteps; ++m) {
            if (outerThickness(m) == zero) {
                s_.writeText(c_.outerPathLength[m], "0");
                continue;
            }
            for (; builtUpTo < m; ++builtUpTo) build = build + outerThickness(builtUpTo) / 10;
            s_.writeResult(c_.outerPathLength[m], stepPath(outerThickness(m), length, width, build,
                                                           s_.dec(c_.outerCornerRadius[m])));
        }
    }

    void outerSectionsAndWeights() {
        for (int m = 0; m < kSteps; ++m) {
            if (hasWidth_[kSteps - 1 - m] && hasFactor_)
                s_.writePlain(c_.outerSection[m],
                              factor() * outerThickness(m) * s_.dec(c_.outerStripWidth[m]) / 100);
            else
                s_.writeText(c_.outerSection[m], "0");
        }
        for (int m = 0; m < kSteps; ++m)
            writeWeight(c_.outerWeight[m], c_.outerSection[m], c_.outerPathLength[m]);
        // The outer frame holds the same strips as one inner frame.
        s_.writeText(c_.outerSectionTotal, s_.text(c_.sectionTotal));
        s_.writePlain(c_.outerWeightTotal, columnSum(c_.outerWeight));
    }

    // A limb holds two inner-frame sections; the core weighs the outer frame
    // plus two inner frames. Without step 1 there is no core to speak of.
    void coreResults() {
        if (!hasWidth_[0] || !hasThickness_[0]) {
            for (const FieldId field : {c_.meanPathLength, c_.effectiveSection, c_.totalWeight})
                s_.writeText(field, "0");
            return;
        }
        s_.writeResult(c_.meanPathLength,
                       (s_.dec(c_.innerWidth) + s_.dec(c_.innerLength) + 4 * innerBuild_) / 10);
        if (hasFactor_)
            s_.writeResult(c_.effectiveSection, s_.dec(c_.outerSectionTotal) + s_.dec(c_.sectionTotal));
        else  // the pass goes on: paths and radii are still worth showing
            s_.noticeMissing(NoticeId::ThreePhaseStackingFactorMissing, c_.stackingFactor);
        s_.writeResult(c_.totalWeight, s_.dec(c_.outerWeightTotal) + 2 * s_.dec(c_.weightTotal));
    }

    // Each strip width is wound once in the outer frame and once in each inner frame.
    void materialWeights() {
        for (int k = 0; k < kSteps; ++k)
            s_.writeResult(c_.materialWeight[k],
                           s_.dec(c_.outerWeight[kSteps - 1 - k]) + 2 * s_.dec(c_.stepWeight[k]));
    }

    FormSheet& s_;
    const Cells& c_;
    std::array<bool, kSteps> hasWidth_{};
    std::array<bool, kSteps> hasThickness_{};
    bool hasFactor_ = false;
    std::array<CachedCell, kSteps> thickness_;
    std::array<CachedCell, kSteps> outerThickness_;  // read once the copies are written
    CachedCell factor_;
    DecimalValue innerBuild_;  // T'
};

}  // namespace

Action geometryAction(const WindowDesc& window) {
    return passAction<GeometryPass, Cells>(window);
}

// ---- The pass written out. Each formula keeps the grouping of the pass; a
// zero the pass adds (an outer step mirrored from an empty one) is left out.
namespace {

std::string writtenStepPath(const std::string& thickness, const std::string& length, const std::string& width,
                            const std::string& build, const std::string& radius) {
    return thickness + " × π ÷ 10 + 2 × (" + length + " ÷ 10 + " + width + " ÷ 10 + 4 × " + build + ") − " +
           radius + " × " + kCornerShortening.plainText();
}

class GeometryWriter {
public:
    explicit GeometryWriter(const FormSheet& s) : s_(s) {}

    WrittenCalculation write() {
        c_.title = "三相卷绕铁芯叠片计算";
        c_.basis =
            "两个相同的内框并排绕在窗口 W × L 上，外框用同样的叠片以相反次序绕在两内框外。每级平均磁路长 = "
            "π × 叠厚 + 2 × (窗长 + 窗宽 + 4 × 内侧叠厚) − 1.72 × 圆角半径；截面积 = 叠片系数 × 叠厚 × 片宽，"
            "重量 = 密度 × 截面积 × 磁路长；铁芯重量 = 外框 + 2 × 内框，材料需求量为外框一级加内框两级。";
        c_.windowTables = {"叠片表", "材料总需求量"};
        declareStepTableSymbols(c_, "内框", "外框");
        c_.field("W′", "外框窗宽", "mm", outerWindowWidth)
            .field("L′", "外框窗长", "mm", outerWindowLength)
            .intermediate("T′", "一个内框的叠厚", "mm");
        writeStepCopies(c_, s_);
        const RowFlags inner = innerFrame();
        const RowFlags outer = outerFrame();
        coreResults();
        writeMaterialLines(c_, inner, outer, [](int k) {
            return stepSymbol("G′", kSteps + 1 - k) + " + 2 × " + stepSymbol("G", k);
        });
        return std::move(c_);
    }

private:
    bool empty(const char* field) const { return s_.empty(field); }

    // symbol₁ + symbol₂ + … over the first `rows` rows, as the pass sums from
    // 0; a cell holding the pass's "0" adds nothing and is left out.
    std::string columnSum(const char* symbol, const RowNames& cells, int rows = kSteps,
                          const char* suffix = "") const {
        std::string sum;
        for (int row = 1; row <= rows; ++row) {
            if (writtenZero(s_, cells[row - 1])) continue;
            sum += (sum.empty() ? "" : " + ") + stepSymbol(symbol, row) + suffix;
        }
        return sum;
    }
    // The build inside a step: Σ t ÷ 10 over the steps before it.
    std::string buildBelow(const char* symbol, const RowNames& thicknesses, int row) const {
        const std::string sum = columnSum(symbol, thicknesses, row - 1, " ÷ 10");
        return sum.empty() ? "0" : "(" + sum + ")";
    }
    static std::string orZero(const std::string& sum) { return sum.empty() ? "0" : sum; }

    // Net sections: an inner step needs its width and thickness, an outer
    // one the width of the inner step it mirrors.
    RowFormula section(bool outer) const {
        return [this, outer](int k) -> std::optional<std::string> {
            const int innerRow = outer ? kSteps + 1 - k : k;
            if (empty(stackingFactor) || empty(stripWidth[innerRow - 1]) ||
                (!outer && empty(stackThickness[innerRow - 1])))
                return std::nullopt;
            return "K × " + stepSymbol(outer ? "t′" : "t", k) + " × " + stepSymbol(outer ? "a′" : "a", k) +
                   " ÷ 100";
        };
    }

    RowFlags innerFrame() {
        const auto path = [this](int k) -> std::optional<std::string> {
            if (empty(stackThickness[k - 1])) return std::nullopt;
            return writtenStepPath(stepSymbol("t", k), "L", "W", buildBelow("t", stackThickness, k),
                                   k == 1 ? "R ÷ 10" : stepSymbol("r", k));
        };
        const RowFlags weighed = writeStepHalf(
            c_, {"", 2, innerCornerRadius(s_), path, section(false), writtenSteelWeightDensityFirst});
        c_.line("ΣA", orZero(columnSum("A", stepSection))).line("ΣG", orZero(columnSum("G", stepWeight)));
        return weighed;
    }

    RowFlags outerFrame() {
        c_.line("T′", orZero(columnSum("t′", outerStackThickness)))
            .line("W′", "2 × W + 4 × T′")
            .line("L′", "L + 2 × T′");
        const DecimalValue zero;
        const bool windowOpen = s_.dec(outerWindowWidth) != zero && s_.dec(outerWindowLength) != zero;
        const auto rowEmpty = [this, zero](int m) { return s_.dec(outerStackThickness[m - 1]) == zero; };
        const auto radius = [this, windowOpen, rowEmpty](int m) -> std::optional<std::string> {
            if (rowEmpty(m) || !windowOpen) return std::nullopt;
            const std::string below = columnSum("t′", outerStackThickness, m - 1);
            return "(R + T′" + (below.empty() ? "" : " + " + below) + ") ÷ 10";
        };
        const auto path = [this, rowEmpty](int m) -> std::optional<std::string> {
            if (rowEmpty(m)) return std::nullopt;
            return writtenStepPath(stepSymbol("t′", m), "L′", "W′", buildBelow("t′", outerStackThickness, m),
                                   stepSymbol("r′", m));
        };
        const RowFlags weighed =
            writeStepHalf(c_, {"′", 1, radius, path, section(true), writtenSteelWeightDensityFirst});
        c_.copies.emplace_back(outerSectionTotal, sectionTotal);  // the same strips as one inner frame
        c_.line("ΣG′", orZero(columnSum("G′", outerWeight)));
        return weighed;
    }

    void coreResults() {
        if (empty(stripWidth[0]) || empty(stackThickness[0])) {
            c_.line("l_{c}", "0").line("S_{c}", "0").line("G_{c}", "0");
            return;
        }
        c_.line("l_{c}", "(W + L + 4 × T′) ÷ 10").line("S_{c}", "ΣA′ + ΣA").line("G_{c}", "ΣG′ + 2 × ΣG");
    }

    const FormSheet& s_;
    WrittenCalculation c_;
};

}  // namespace

WrittenCalculation writeGeometry(const FormSheet& sheet) {
    return GeometryWriter(sheet).write();
}

}  // namespace corecalc::threephase
