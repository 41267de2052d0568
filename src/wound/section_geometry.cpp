/*
 * Builds the cross-section of a stepped core from strip widths and stack thicknesses, either from
 * typed rows or from a computed arrangement. Steps are stacked outward from the middle: each one's
 * inner offset is the running reach and its outer offset adds its thickness. finish then sums the
 * steps into a half section, marks steps whose corners leave the circle of the given diameter, and
 * derives the gross fill and, with a stacking factor, the net fill. extent gives the largest size
 * a drawing of the section must hold.
 */
#include "wound/section_geometry.h"

#include <algorithm>
#include <cmath>

#include "sheet/form_sheet.h"
#include "wound/step_arrangement.h"
#include "wound/step_table.h"

namespace corecalc::wound {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::optional<DecimalValue> positive(const std::string& text) {
    const auto value = DecimalValue::parse(text);
    // Zero and negative values count as unusable, like text that does not parse.
    if (!value || value->isNegative() || value->isZero()) return std::nullopt;
    return value;
}

// Fills, the stacking factor and the corners against the circle, once the
// steps are known.
void finish(SectionGeometry& section, const std::optional<DecimalValue>& stackingFactor) {
    DecimalValue half;
    for (SectionStep& step : section.steps) {
        // Sums width times thickness over the steps of one half; steps 100×10 and 80×5 give 1400.
        half = half + step.width * step.thickness;
        if (section.diameter) {
            // (w/2)² + y² > (D/2)²  ⇔  w² + 4·y² > D², exact in decimals.
            const DecimalValue corner = step.width * step.width + DecimalValue(4) * step.outer * step.outer;
            // Width 100, outer 20 and diameter 105 give 10000 + 1600 = 11600 > 11025, so the step
            // is outside.
            step.outside = compare(corner, *section.diameter * *section.diameter) > 0;
        }
    }
    section.halfSection = half;
    // Without a diameter no step is marked outside and both fills stay unset.
    if (!section.diameter) return;
    const double d = section.diameter->toDouble();
    // Twice the half section over the circle's area: half 1400 and D 100 give 2800 / 7853.98 ≈
    // 0.357.
    section.grossFill = 2 * half.toDouble() / (kPi * d * d / 4);
    if (stackingFactor) section.netFill = *section.grossFill * stackingFactor->toDouble();
}

}  // namespace

bool SectionGeometry::anyOutside() const {
    return std::any_of(steps.begin(), steps.end(), [](const SectionStep& step) { return step.outside; });
}

double SectionGeometry::extent() const {
    double reach = diameter ? diameter->toDouble() : 0;
    for (const SectionStep& step : steps)
        reach = std::max({reach, step.width.toDouble(), 2 * step.outer.toDouble()});
    return reach;
}

SectionGeometry sectionOf(const std::vector<TypedStep>& rows, const std::optional<DecimalValue>& diameter,
                          const std::optional<DecimalValue>& stackingFactor) {
    SectionGeometry section;
    section.diameter = diameter;
    DecimalValue reach;
    // The last row typed is wound at the middle of the build: walk up from it.
    for (int r = static_cast<int>(rows.size()); r >= 1; --r) {
        const TypedStep& row = rows[r - 1];
        // Rows with both cells empty are skipped and not counted as unreadable.
        if (row.width.empty() && row.thickness.empty()) continue;
        const auto width = positive(row.width), thickness = positive(row.thickness);
        if (!width || !thickness) {
            // Rows are walked from last to first, so inserting at the front keeps the 1-based row
            // numbers ascending.
            section.unreadableRows.insert(section.unreadableRows.begin(), r);
            continue;
        }
        // The step keeps its 1-based row number; it starts where the previous step ended.
        SectionStep step{r, *width, *thickness, reach, reach + *thickness, false};
        reach = step.outer;
        section.steps.push_back(step);
    }
    finish(section, stackingFactor);
    return section;
}

SectionGeometry sectionOfTable(const FormSheet& sheet, const std::optional<DecimalValue>& diameter) {
    std::vector<TypedStep> rows;
    // Reads all kSteps rows of width and thickness from the sheet.
    for (int r = 0; r < kSteps; ++r)
        rows.push_back({sheet.text(stripWidth[r]), sheet.text(stackThickness[r])});
    // A stacking factor that is not positive is treated as absent, leaving the net fill unset.
    const auto factor = positive(sheet.text(stackingFactor));
    return sectionOf(rows, diameter, factor);
}

SectionGeometry sectionOf(const Arrangement& arrangement, const std::optional<DecimalValue>& stackingFactor) {
    SectionGeometry section;
    section.diameter = arrangement.diameter;
    DecimalValue reach;
    for (const ArrangedStep& arranged : arrangement.steps) {
        // Arranged steps have no typed row, so their row is 0; the outer offset comes from the
        // arrangement's reach.
        section.steps.push_back({0, arranged.width, arranged.thickness, reach, arranged.reach, false});
        reach = arranged.reach;
    }
    finish(section, stackingFactor);
    return section;
}

}  // namespace corecalc::wound
