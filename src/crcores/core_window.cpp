/*
 * Builds the window shared by the core calculators: entry rows, a geometry button and three red
 * result rows at the upper left, electrical-sheet frames to their right, and a conversion frame
 * across the bottom. makeCoreWindow adds the dimension group, then the sheets, then the Enter ring
 * over both. The geometry helpers take entries in mm and work in cm. A core's action writes the
 * path and the net section, then calls writeCoreWeight, which reads both back. The written helpers
 * return the same formulas as text, term for term, for the window's explanation.
 */
#include "crcores/core_window.h"

#include <string>

#include "crcores/electrical_sheets.h"
#include "sheet/layout.h"
#include "sheet/magnetics.h"

namespace corecalc::crcores {
// Shows the label followed by its unit in parentheses, or the label alone when the unit is "".
// Example: "叠 厚(mm)".
std::string captionOf(const LabelledField& row) {
    return *row.unit ? std::string(row.label) + "(" + row.unit + ")" : std::string(row.label);
}

namespace {

// Result fields allow one character more than entry fields.
constexpr int kResultLength = 7;
constexpr int kEntryLength = 6;

// Dimension group, upper left, in client coordinates.
constexpr int kFirstRowY = 14;
constexpr int kRowPitch = 28;
constexpr int kRowHeight = 24;
constexpr int kGroupLeft = 8;
constexpr int kGroupRight = 180;
// The tall button starts just right of the entry rows' unit column, which ends at 144, and reaches
// kGroupRight.
constexpr int kTallButtonX = 148;

// Electrical sheets: two frames right of the group, one across the bottom.
constexpr int kSheetsLeft = kGroupRight + 8;
constexpr int kTopFrameY = 6;
constexpr int kFrameGap = 6;
constexpr int kConversionHeight = 128;
constexpr int kMargin = 8;

// The entry rows, the geometry button and the three geometry results.
void addDimensionGroup(WindowDesc& w, const CoreWindowDesign& design) {
    // Every field added from here on joins the tab group built at the end.
    const std::size_t firstField = w.fields.size();
    int y = kFirstRowY;
    const LabelledRow withUnit{{kGroupLeft, 3, 48, 18}, {58, 0, 60, kRowHeight}, {122, 3, 22, 18}};
    const LabelledRow withoutUnit{withUnit.label, withUnit.field, {}};
    for (const DimensionRow& row : design.dimensions) {
        LabelledField entry = row.field;
        entry.maxLength = kEntryLength;
        FieldSpec& field =
            addLabelledField(w, entry, FieldKind::Entry, *entry.unit ? withUnit : withoutUnit, 0, y, {});
        field.caption = captionOf(entry);
        field.toolTip = row.toolTip;
        field.helpWindow = row.helpWindow;
        y += kRowPitch;
    }

    const int rows = static_cast<int>(design.dimensions.size());
    ButtonSpec confirm = button(geometryButton, "确  认", {}, design.geometry, design.buttonFont);
    confirm.written = design.writtenGeometry;
    if (design.buttonShape == GeometryButtonShape::TallBeside) {
        // The button spans every entry row less the final gap below it. Six rows: 6 × 28 − 4 = 164
        // px.
        confirm.place = at(kTallButtonX, kFirstRowY, kGroupRight - kTallButtonX,
                           rows * kRowPitch - (kRowPitch - kRowHeight));
        confirm.verticalCaption = true;
        // The tall button sits beside the rows, so y moves only slightly. The wide button below
        // them moves y past its own 34 px and the gaps around it.
        y += 6;
    } else {
        confirm.place = at(kGroupLeft, y + 2, kGroupRight - kGroupLeft, 34);
        y += 2 + 34 + 12;
    }
    w.buttons.push_back(std::move(confirm));

    const LabelledField results[] = {
        {meanPathLength, "平均磁路长度", "", kResultLength},
        {netSection, " 净 截 面 积", "", kResultLength},
        {coreWeight, "铁芯重量(kg)", "", kResultLength},
    };
    const LabelledRow resultRow{{kGroupLeft, 3, 86, 18}, {96, 0, kGroupRight - 96, kRowHeight}, {}};
    for (const LabelledField& row : results) {
        addLabelledField(w, row, FieldKind::Result, resultRow, 0, y, {}).textColor = kRed;
        y += kRowPitch;
    }

    // The group has no frame; Tab still walks it before the sheets beside it.
    TabGroup group{"dimensions", {}};
    // Because collection starts at firstField, the result fields are included as well as the
    // entries.
    for (std::size_t i = firstField; i < w.fields.size(); ++i) group.controls.push_back(w.fields[i].name);
    group.controls.emplace_back(geometryButton);
    w.tabGroups.push_back(std::move(group));
}

SheetsPlacement sheetsPlacement(int clientWidth, int clientHeight) {
    // Example with client size 551 × 431: the conversion frame is at y 295, the top frames are 283
    // high, and each top frame is (551 − 188 − 6 − 8) / 2 = 174 wide.
    const int conversionY = clientHeight - kMargin - kConversionHeight;
    const int topHeight = conversionY - kFrameGap - kTopFrameY;
    const int frameWidth = (clientWidth - kSheetsLeft - kFrameGap - kMargin) / 2;
    SheetsPlacement placement;
    placement.noLoadFrame = {kSheetsLeft, kTopFrameY, frameWidth, topHeight};
    placement.currentTestFrame = {kSheetsLeft + frameWidth + kFrameGap, kTopFrameY, frameWidth, topHeight};
    placement.conversionFrame = {kMargin, conversionY, clientWidth - 2 * kMargin, kConversionHeight};
    return placement;
}

// Enter runs from the dimension group through the no-load and current-test
// entries and back; '+' runs back, except that from the first dimension it
// stays in the group and goes to its last field (the stacking factor).
void addMainRing(WindowDesc& w, const CoreWindowDesign& design) {
    std::vector<std::string> order;
    for (const DimensionRow& row : design.dimensions) order.emplace_back(row.field.control.name);
    const std::vector<std::string>& electrical = electricalRingFields();
    order.insert(order.end(), electrical.begin(), electrical.end());
    navigationRing(w, order, {stackingFactor});
    const DimensionRow& first = design.dimensions.front();
    // Sets the first dimension's neighbours: forward to the second row, back to the last row.
    // dimensions.at(1) throws std::out_of_range when the design has fewer than two rows.
    navigation(w, first.field.control.name, design.dimensions.at(1).field.control.name,
               design.dimensions.back().field.control.name);
}

}  // namespace

WindowDesc makeCoreWindow(const CoreWindowDesign& design) {
    WindowDesc w;
    w.name = design.name;
    w.caption = design.caption;
    w.clientWidth = design.clientWidth;
    w.clientHeight = design.clientHeight;
    // The group goes first, so its firstField is 0 and its tab group holds only its own fields.
    addDimensionGroup(w, design);
    addElectricalSheets(w, sheetsPlacement(design.clientWidth, design.clientHeight));
    addMainRing(w, design);
    w.initialFocus = design.dimensions.front().field.control.name;
    return w;
}

DecimalValue rectangularWindowPath(const FormSheet& s, const char* build, const char* windowWidth,
                                   const char* windowLength, const char* cornerRadius) {
    // An empty radius returns the square-corner path. Otherwise each cm of radius removes
    // kCornerShortening cm.
    const DecimalValue perimeter = 2 * ((s.dec(windowLength) / 10) + (s.dec(windowWidth) / 10));
    const DecimalValue squareCorners = ((s.dec(build) / 10) * kPi) + perimeter;
    if (s.empty(cornerRadius)) return squareCorners;
    return squareCorners - ((s.dec(cornerRadius) / 10) * kCornerShortening);
}

DecimalValue ringPath(const FormSheet& s, const char* innerDiameter, const char* outerDiameter) {
    // The path in cm is π times the mean diameter. With d 40 and D 60 it is π × 5 ≈ 15.71 cm.
    return kPi * (((s.dec(outerDiameter) / 10) + (s.dec(innerDiameter) / 10)) / 2);
}

DecimalValue netCircularSection(const FormSheet& s, const char* sectionDiameter) {
    // The section is K × πr² in cm². A 20 mm section gives r = 1 cm and an area of K × π. The
    // stacking factor is read unchecked, so callers must have checked it first.
    const DecimalValue radius = (s.dec(sectionDiameter) / 10) / 2;
    return s.dec(stackingFactor) * (kPi * (radius * radius));
}

void writeCoreWeight(FormSheet& s) {
    // This reads the section and the path from their fields, so both must be written before it is
    // called.
    s.writeResult(coreWeight, steelWeight(s.dec(netSection), s.dec(meanPathLength)));
}

WrittenCalculation geometrySymbols(const std::string& shapeBasis) {
    WrittenCalculation c;
    c.title = "铁芯几何参数计算";
    c.basis = shapeBasis +
              "铁芯重量 = 硅钢片密度 × 净截面积 × 平均磁路长，取两字段中显示的值。尺寸由 mm 化为 cm 计算。";
    c.field("K", "叠片系数", "", stackingFactor)
        .field("l", "平均磁路长度", "cm", meanPathLength)
        .field("S", "净截面积", "cm²", netSection)
        .field("G", "铁芯重量", "kg", coreWeight);
    c.symbols.push_back(piSymbol());
    c.symbols.push_back(steelDensitySymbol());
    return c;
}

std::string writtenRectangularWindowPath(const FormSheet& s, const char* cornerRadius,
                                         const std::string& build, const std::string& width,
                                         const std::string& length, const std::string& radius) {
    // Each term matches rectangularWindowPath. The radius term appears only when the radius field
    // is filled, just as in the computation.
    const std::string squareCorners = build + " ÷ 10 × π + 2 × (" + length + " ÷ 10 + " + width + " ÷ 10)";
    if (s.empty(cornerRadius)) return squareCorners;
    return squareCorners + " − " + radius + " ÷ 10 × " + kCornerShortening.plainText();
}

std::string writtenRingPath(const std::string& innerDiameter, const std::string& outerDiameter) {
    return "π × ((" + outerDiameter + " ÷ 10 + " + innerDiameter + " ÷ 10) ÷ 2)";
}

void writeNetCircularSection(WrittenCalculation& c, const std::string& sectionDiameter) {
    // r_{s} has no field, so it is declared as an intermediate before the line that uses it.
    c.intermediate("r_{s}", "截面半径", "cm");
    c.line("r_{s}", sectionDiameter + " ÷ 10 ÷ 2").line("S", "K × (π × (r_{s} × r_{s}))");
}

void writeCoreWeightLine(WrittenCalculation& c) {
    c.line("G", writtenSteelWeight("S", "l"));
}

}  // namespace corecalc::crcores
