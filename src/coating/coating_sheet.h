#pragma once
// What the four spray-coating windows share: one layout (a column of entry
// rows, a column of result rows, a wide button and the unit-price note at the
// bottom) and one action that adds up the areas and prices them. Each window
// gives only its rows and its area formulas.

#include <string>
#include <vector>

#include "decimal/decimal_value.h"
#include "sheet/control.h"
#include "sheet/form_sheet.h"
#include "sheet/layout.h"
#include "sheet/window_desc.h"

namespace corecalc::coating {

// The unit price, yuan per mm², is Text4 in every coating window.
inline constexpr Control unitPrice{"Text4", "unitPrice"};

enum class CostPlacement {
    LastResultRow,     // the cost is the last result row, "元/个" after it
    ApartInLargeType,  // the cost stands under the result rows, large and bold, below its own heading
};

using AreaFormulas = void (*)(FormSheet&);
// The same area formulas written out: the window's symbols (a dimension or
// area field each) and the lines, in the grouping of AreaFormulas.
using WrittenAreas = void (*)(WrittenCalculation&);

enum class MinimizeBox { Hidden, Shown };

struct CoatingWindow {
    const char* name;
    const char* caption;
    int clientWidth;
    int clientHeight;
    MinimizeBox minimizeBox;
    // Top to bottom; also the Enter ring. Every entry but unitPrice is a
    // dimension the areas need.
    // A row's unit is "" when it has no unit label.
    std::vector<LabelledField> entries;
    // Top to bottom: the areas, then totalSurfaceArea, then coatingCost.
    std::vector<LabelledField> results;
    CostPlacement costPlacement;
    // Writes every result but the cost, each read back by the later ones.
    AreaFormulas computeAreas;
    WrittenAreas writtenAreas;
};

WindowDesc makeCoatingWindow(const CoatingWindow& window);

// Mean circumference of a ring in mm from its diameters in mm, worked in cm
// and scaled back, as every coating sheet evaluates it.
DecimalValue ringMeanCircumference(const DecimalValue& innerDiameter, const DecimalValue& outerDiameter);

// Total of three areas in mm², summed in tenths as the sheets do.
DecimalValue sumOfAreas(const DecimalValue& faceArea, const DecimalValue& innerSurfaceArea,
                        const DecimalValue& outerSurfaceArea);

// Their written forms over the caller's symbols.
std::string writtenRingMeanCircumference(const std::string& innerDiameter, const std::string& outerDiameter);
std::string writtenSumOfAreas(const std::string& faceArea, const std::string& innerSurfaceArea,
                              const std::string& outerSurfaceArea);

// The text of the unit-price note (exposed for the layout test).
const std::string& priceNoteText();

}  // namespace corecalc::coating
