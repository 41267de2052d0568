#pragma once
// What the C, R, OA and OB core windows have in common: the three geometry
// results every dimension group fills, the electrical sheets that work on
// them, and the window frame that puts a type's own dimension group beside
// those sheets. Each type's module describes only its dimension rows and its
// geometry action.

#include <initializer_list>
#include <string>
#include <vector>

#include "sheet/control.h"
#include "sheet/form_sheet.h"
#include "sheet/layout.h"
#include "sheet/window_desc.h"

namespace corecalc::crcores {

// Controls every window of the family has under the same name.
inline constexpr Control stackingFactor{"Text6", "stackingFactor"};
inline constexpr Control meanPathLength{"Text7", "meanPathLength"};
inline constexpr Control netSection{"Text8", "netSection"};
inline constexpr Control coreWeight{"Text9", "coreWeight"};
inline constexpr const char* geometryButton = "Command1";

// Label and unit as a notice names the field: "初级电压(V)"; the label alone
// when the unit is "".
std::string captionOf(const LabelledField& row);

// One entry row of a dimension group: label, field, unit label ("" for none),
// and what a pause or a click on the field shows.
struct DimensionRow {
    LabelledField field;
    const char* toolTip = "";
    const char* helpWindow = "";
};

// The tall, narrow button beside the rows (C, R) or the wide, low one
// between the rows and the results (OA, OB).
enum class GeometryButtonShape { TallBeside, WideBelow };

struct CoreWindowDesign {
    const char* name;
    const char* caption;
    int clientWidth;
    int clientHeight;
    // Top to bottom; the stacking factor (Text6) comes last and the first row
    // is where the focus starts and where Enter from the last electrical entry
    // comes back to.
    std::vector<DimensionRow> dimensions;
    GeometryButtonShape buttonShape;
    FontSpec buttonFont;
    Action geometry;
    WrittenForm writtenGeometry;  // the same press written out for the report
};

WindowDesc makeCoreWindow(const CoreWindowDesign& design);

// Mean path round a rectangular window, in cm: the inner perimeter plus π
// times the build, shortened by (8 − 2π)·R ≈ 1.72·R when the inner corners
// have radius R (cornerRadius may stay empty for square corners).
DecimalValue rectangularWindowPath(const FormSheet& s, const char* build, const char* windowWidth,
                                   const char* windowLength, const char* cornerRadius);
// Mean path of a ring, in cm: π times the mean of the two diameters.
DecimalValue ringPath(const FormSheet& s, const char* innerDiameter, const char* outerDiameter);
// Net section in cm² of a circular section of the given diameter (mm), times
// the stacking factor.
DecimalValue netCircularSection(const FormSheet& s, const char* sectionDiameter);
// Weight in kg from the section and path as the fields show them (cut to
// seven characters), steel at 7.65 g/cm³.
void writeCoreWeight(FormSheet& s);

// Written forms of the shared geometry formulas, over the symbols
// geometrySymbols() declares (K, l, S, G, π, ρ) and the caller's own. The
// basis is the window's own paragraph on its shape's path and section; the
// paragraph on the weight is added after it.
WrittenCalculation geometrySymbols(const std::string& shapeBasis);
std::string writtenRectangularWindowPath(const FormSheet& s, const char* cornerRadius,
                                         const std::string& build, const std::string& width,
                                         const std::string& length, const std::string& radius);
std::string writtenRingPath(const std::string& innerDiameter, const std::string& outerDiameter);
// Adds the line of the section's radius r_{s} (an intermediate) and the section.
void writeNetCircularSection(WrittenCalculation& c, const std::string& sectionDiameter);
// The weight line.
void writeCoreWeightLine(WrittenCalculation& c);

}  // namespace corecalc::crcores
