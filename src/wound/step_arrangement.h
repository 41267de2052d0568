#pragma once
// 自动排阶: the steps of a wound leg chosen for the largest section inside the
// coil's circle, from the strip widths a workshop slits and stacks of whole
// sheets.
//
// The section is built from the leg's centre line outward, widest strip at the
// centre line; step k reaches y_k from the centre line, and its outer corners
// lie in the circle: (w_k/2)² + y_k² ≤ (D/2)². One half of the section is
// Σ w_k·t_k with t_k = y_k − y_(k−1), and t_k is what a row's stack thickness
// holds (the half-stack of its width).
//
// Everything is computed in whole multiples of the finest decimal place of the
// inputs, so "every corner lies in the circle" is an exact integer comparison
// and the optimum is exact, not approximate.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "decimal/decimal_value.h"
#include "sheet/notices.h"
#include "sheet/window_desc.h"

namespace corecalc {

class FormSheet;

namespace wound {

// What the user gives, as typed (the dialog's boxes, the batch step's strings).
struct ArrangeRequest {
    std::string diameter;        // D of the circle, mm
    std::string count;           // the number of steps, 1 to 11
    std::string widths;          // "40,50,60", ranges "30-200/5", or both mixed
    std::string thicknessStep;   // the sheet thickness, mm: stacks are whole multiples of it
    std::string stackingFactor;  // optional: for the net fill only
};

// A request checked and brought to one scale: every length is units / 10^scale.
struct ArrangeInput {
    int scale = 0;
    std::int64_t diameter = 0;
    std::int64_t sheet = 0;            // the thickness grid
    std::vector<std::int64_t> widths;  // distinct, widest first, each below D
    int count = 0;
    std::optional<DecimalValue> stackingFactor;
};

struct ArrangedStep {
    DecimalValue width;
    DecimalValue thickness;  // this step's stack, t_k
    DecimalValue reach;      // y_k: from the centre line to the step's outer face
};

struct Arrangement {
    DecimalValue diameter;
    std::vector<ArrangedStep> steps;  // from the centre line outward, widest first
    DecimalValue halfSection;         // Σ w·t, mm²
    double grossFill = 0;             // 2·Σ w·t over the circle's area
};

// Reads and checks a request. A bad parameter gives the notice that names it.
std::variant<ArrangeInput, Notice> readArrangeRequest(const ArrangeRequest& request);

// The exact optimum: a dynamic programme over the widths (widest first) and
// the stacks each width allows, O(count · widths²). Uses at most input.count
// steps; fewer when more would not add iron (too few widths, a coarse grid).
Arrangement arrangeSteps(const ArrangeInput& input);

// The largest fill of the circle that n steps of any widths and stacks reach
// (n from 1 to 11).
double bestFill(int n);
inline constexpr int kMaxArrangedSteps = 11;

// The net fill: the gross fill times the stacking factor, when one was given.
std::optional<double> netFill(const Arrangement& arrangement, const std::optional<DecimalValue>& factor);

// The texts of the step table's entries, row 1 first: row 1 is wound next to
// the window, so the rows run from the narrowest step to the widest.
struct StepTexts {
    std::string width;
    std::string thickness;
};
std::vector<StepTexts> tableTexts(const Arrangement& arrangement);

// Writes the arrangement into the step table's entries (widths and stack
// thicknesses, rows beyond it emptied) as one step that undo() takes back
// ("撤销排阶"). A text too long for its field gives that notice and changes
// nothing; true when written.
bool writeArrangement(FormSheet& sheet, const Arrangement& arrangement);

// The whole batch step: read, arrange, write; a bad parameter is a notice and
// the table stays as it was.
void arrangeStepTable(FormSheet& sheet, const ArrangeRequest& request);

// True for the windows that hold the step table.
bool hasStepTable(const WindowDesc& window);

}  // namespace wound
}  // namespace corecalc
