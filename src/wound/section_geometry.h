#pragma once
// The leg's section as the step table describes it, in millimetres, for the
// section drawing (window and report): each step's rectangle in one half, the
// circle, the fills, and which steps stick out of the circle. No painting here.

#include <optional>
#include <string>
#include <vector>

#include "decimal/decimal_value.h"

namespace corecalc {

class FormSheet;

namespace wound {

struct Arrangement;

struct SectionStep {
    int row = 0;  // the table row the step came from (1 to 11); 0 for a proposal
    DecimalValue width;
    DecimalValue thickness;  // t: the half-stack typed for the width
    DecimalValue inner;      // from the centre line to the step's inner face
    DecimalValue outer;      // ... and to its outer face (inner + t)
    bool outside = false;    // an outer corner lies beyond the circle
};

struct SectionGeometry {
    std::vector<SectionStep> steps;  // from the centre line outward
    std::optional<DecimalValue> diameter;
    DecimalValue halfSection;         // Σ w·t, mm²
    std::optional<double> grossFill;  // 2·Σ w·t over the circle's area; with a diameter only
    std::optional<double> netFill;    // times the stacking factor, when there is one
    std::vector<int> unreadableRows;  // rows with a width or thickness that is no positive number

    bool anyOutside() const;
    // The widest extent of the drawing: the circle's diameter, or the widest
    // step and the full stack when they reach further.
    double extent() const;
};

// One row of the table as typed (row 1 next to the window).
struct TypedStep {
    std::string width;
    std::string thickness;
};

// The section of the rows typed: rows with both texts empty are skipped; the
// last row used lies at the centre line and row 1 outermost, as the windows
// wind them. A step is outside when (w/2)² + y² > (D/2)², compared exactly.
SectionGeometry sectionOf(const std::vector<TypedStep>& rows, const std::optional<DecimalValue>& diameter,
                          const std::optional<DecimalValue>& stackingFactor);
// The same of a step-table window as it stands; the stacking factor is the
// window's own when it holds a number.
SectionGeometry sectionOfTable(const FormSheet& sheet, const std::optional<DecimalValue>& diameter);
// The same of a proposed arrangement.
SectionGeometry sectionOf(const Arrangement& arrangement, const std::optional<DecimalValue>& stackingFactor);

}  // namespace wound
}  // namespace corecalc
