#pragma once
// The step table of the wound-core windows (single-phase stepped core and
// three-phase core): 11 steps of the inner winding with their per-step results
// and a totals row, a line, the same 11 steps mirrored in an outer table with
// its own totals row, and the clear button. The control names are the same in
// every wound-core window, and so are the names of the core results and the
// material list beside the table, which the geometry passes write.
//
// Each window passes its own StepTableLayout (row spacing, column widths, the
// look of the totals rows) and adds its frames, buttons and navigation around
// the table; the geometry formulas stay with each window.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "sheet/control.h"
#include "sheet/form_sheet.h"
#include "sheet/layout.h"
#include "sheet/window_desc.h"

namespace corecalc {

class FormSheet;

namespace wound {

constexpr int kSteps = 11;
using RowNames = std::array<const char*, kSteps>;

// ---- Inner table, rows 1 to 11 (index 0 is row 1): row 1 is wound next to the window.
inline constexpr ControlColumn<kSteps> rowNumber = {
    {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11"},
    "rowNumber"};
inline constexpr ControlColumn<kSteps> stripWidth = {
    {"Text13", "Text14", "Text15", "Text16", "Text17", "Text18", "Text19", "Text20", "Text21", "Text22",
     "Text23"},
    "stripWidth"};
inline constexpr ControlColumn<kSteps> stackThickness = {
    {"Text25", "Text26", "Text27", "Text28", "Text29", "Text30", "Text31", "Text32", "Text33", "Text34",
     "Text35"},
    "stackThickness"};
constexpr Control innerWidth{"Text37", "innerWidth"};
constexpr Control innerLength{"Text38", "innerLength"};
constexpr Control cornerRadius{"Text39", "cornerRadius"};  // the window's corner radius, mm; row 1's radius
// Rows 2 to 11 (index 0 is row 2): each step's inner corner radius, cm.
inline constexpr ControlColumn<kSteps - 1> stepCornerRadius = {
    {"Text104", "Text105", "Text106", "Text107", "Text108", "Text109", "Text110", "Text111", "Text112",
     "Text113"},
    "stepCornerRadius"};
inline constexpr ControlColumn<kSteps> stepPathLength = {
    {"Text40", "Text47", "Text50", "Text53", "Text56", "Text59", "Text62", "Text65", "Text68", "Text71",
     "Text74"},
    "stepPathLength"};
inline constexpr ControlColumn<kSteps> stepSection = {
    {"Text41", "Text48", "Text51", "Text54", "Text57", "Text60", "Text63", "Text66", "Text69", "Text72",
     "Text75"},
    "stepSection"};
inline constexpr ControlColumn<kSteps> stepWeight = {
    {"Text42", "Text49", "Text52", "Text55", "Text58", "Text61", "Text64", "Text67", "Text70", "Text73",
     "Text76"},
    "stepWeight"};
constexpr Control sectionTotal{"Text78", "sectionTotal"};
constexpr Control weightTotal{"Text79", "weightTotal"};

// ---- Outer table, rows 1 to 11: row j holds the step of inner row 12 - j.
inline constexpr ControlColumn<kSteps> outerStripWidth = {
    {"Text117", "Text118", "Text119", "Text120", "Text121", "Text122", "Text123", "Text124", "Text125",
     "Text126", "Text127"},
    "outerStripWidth"};
inline constexpr ControlColumn<kSteps> outerStackThickness = {
    {"Text129", "Text130", "Text131", "Text132", "Text133", "Text134", "Text135", "Text136", "Text137",
     "Text138", "Text139"},
    "outerStackThickness"};
inline constexpr ControlColumn<kSteps> outerCornerRadius = {
    {"Text141", "Text142", "Text143", "Text144", "Text145", "Text146", "Text147", "Text148", "Text149",
     "Text150", "Text151"},
    "outerCornerRadius"};
inline constexpr ControlColumn<kSteps> outerPathLength = {
    {"Text153", "Text156", "Text159", "Text162", "Text91", "Text103", "Text114", "Text115", "Text116",
     "Text128", "Text140"},
    "outerPathLength"};
inline constexpr ControlColumn<kSteps> outerSection = {
    {"Text154", "Text157", "Text160", "Text163", "Text166", "Text169", "Text172", "Text175", "Text178",
     "Text181", "Text184"},
    "outerSection"};
inline constexpr ControlColumn<kSteps> outerWeight = {
    {"Text155", "Text158", "Text161", "Text164", "Text167", "Text170", "Text173", "Text176", "Text179",
     "Text182", "Text185"},
    "outerWeight"};
constexpr Control outerSectionTotal{"Text187", "outerSectionTotal"};
constexpr Control outerWeightTotal{"Text188", "outerWeightTotal"};

constexpr const char* clearButton = "Command4";
// The tab group of the table's cells and its clear button.
constexpr const char* kTabGroup = "stepTable";

// ---- Beside the table, in the result frame: the core results (the clear
// action zeroes them), the stacking factor and the material list per width.
constexpr Control meanPathLength{"Text43", "meanPathLength"};
constexpr Control effectiveSection{"Text44", "effectiveSection"};
constexpr Control totalWeight{"Text45", "totalWeight"};
constexpr Control stackingFactor{"Text46", "stackingFactor"};
inline constexpr ControlColumn<kSteps> materialWidth = {
    {"Text80", "Text81", "Text82", "Text83", "Text84", "Text85", "Text86", "Text87", "Text88", "Text89",
     "Text90"},
    "materialWidth"};
inline constexpr ControlColumn<kSteps> materialWeight = {
    {"Text92", "Text93", "Text94", "Text95", "Text96", "Text97", "Text98", "Text99", "Text100", "Text101",
     "Text102"},
    "materialWeight"};

// Columns of the table, left to right.
enum Column {
    kRowNumberColumn,
    kWidthColumn,
    kThicknessColumn,
    kInnerWidthColumn,
    kInnerLengthColumn,
    kRadiusColumn,
    kPathColumn,
    kSectionColumn,
    kWeightColumn,
    kColumnCount
};

// Where a window puts the table's cells and how its totals rows look. Rows and
// totals follow one another down the table:
//   headings | 11 inner rows | totals | line | 11 outer rows | totals.
struct StepTableLayout {
    int left = 4;
    std::array<int, kColumnCount> widths{};
    int columnGap = 0;

    int headingTop = 0;
    int headingHeight = 0;
    int headingOverhang = 0;  // a heading label sticks out this far on either side of its column

    int innerTop = 0;  // row 1
    int innerPitch = 0;
    int innerHeight = 0;
    int outerGap = 0;  // from the separating line to outer row 1
    int outerPitch = 0;
    int outerHeight = 0;
    int totalsGap = 0;  // from the pitch below row 11 to the totals row, in both tables
    int totalsHeight = 0;

    // The bold "合  计" label's box, relative to the radius column's left and
    // the totals row's top.
    Rect totalsLabel;
    Align totalsLabelAlign = Align::Left;
    double totalsPoints = 9;    // type size of the two totals fields
    bool totalsLeader = false;  // a short line from the inner table's label to its first total

    int clearButtonInset = 0;  // left and right, inside the two window-size columns
    double clearButtonPoints = 9;

    // How the window's notices name cells: the outer table's caption prefix
    // ("外半", "外框") and the window's corner radius entry.
    const char* outerCaptionPrefix = "";
    const char* cornerRadiusCaption = "";

    int columnX(int column) const;
    int right() const { return columnX(kColumnCount - 1) + widths[kColumnCount - 1]; }
    Rect cell(int column, int top, int height) const {
        return Rect{columnX(column), top, widths[column], height};
    }

    int innerRowTop(int row) const { return innerTop + (row - 1) * innerPitch; }  // row 1 to 11
    int innerTotalsTop() const { return innerTop + kSteps * innerPitch + totalsGap; }
    int separatorY() const { return innerTotalsTop() + totalsHeight + 5; }
    int outerTop() const { return separatorY() + outerGap; }
    int outerRowTop(int row) const { return outerTop() + (row - 1) * outerPitch; }  // row 1 to 11
    int outerTotalsTop() const { return outerTop() + kSteps * outerPitch + totalsGap; }

    Rect innerCell(int column, int row) const { return cell(column, innerRowTop(row), innerHeight); }
    Rect outerCell(int column, int row) const { return cell(column, outerRowTop(row), outerHeight); }
};

// The heading of a column ("片宽mm", ...); cells without a label of their own
// are named after it.
const char* heading(Column column);

// A computed cell of the table: locked unless said otherwise, in the small type
// of the computed columns.
FieldSpec computedCell(const char* name, const char* role, std::string caption, int maxLength, Rect rect,
                       bool locked = true);
inline FieldSpec computedCell(Control control, std::string caption, int maxLength, Rect rect,
                              bool locked = true) {
    return computedCell(control.name, control.role, std::move(caption), maxLength, rect, locked);
}

// Adds the headings, both tables with their totals rows, the separating line
// and the clear button (`Command4` "清 零") to the window's client area, all in
// the tab group kTabGroup; the
// first stack thickness opens the thickness hint (Form16) when clicked.
void addStepTable(WindowDesc& window, const StepTableLayout& layout);

// The core's results (mean path, effective section, total weight) and the
// stacking factor under them, one row each from the top of `frame`, laid out
// by `row`; returns the stacking factor, which opens its help (Form19).
FieldSpec& addCoreResultRows(WindowDesc& window, const LabelledRow& row, const std::string& frame);

// The cells above, resolved to the fields of one window description when it is
// built, so that a geometry pass looks no name up.
struct StepCells {
    using Row = std::array<FieldId, kSteps>;

    explicit StepCells(const WindowDesc& window);

    Row stripWidth, stackThickness;
    FieldId innerWidth, innerLength, cornerRadius;
    std::array<FieldId, kSteps - 1> stepCornerRadius;
    Row stepPathLength, stepSection, stepWeight;
    FieldId sectionTotal, weightTotal;
    Row outerStripWidth, outerStackThickness, outerCornerRadius, outerPathLength, outerSection, outerWeight;
    FieldId outerSectionTotal, outerWeightTotal;
    FieldId meanPathLength, effectiveSection, totalWeight, stackingFactor;
    Row materialWidth, materialWeight;
};

// A cell a pass reads several times but never writes after its first read:
// read once, when a formula first needs it, so a bad text is met exactly where
// the formulas would meet it.
class CachedCell {
public:
    const DecimalValue& get(const FormSheet& s, FieldId field) {
        if (!value_) value_ = s.dec(field);
        return *value_;
    }

private:
    std::optional<DecimalValue> value_;
};

// The action of a geometry pass over the table: its cells resolved once, when
// the window is built, and a fresh pass for each press.
template <typename Pass, typename Cells = StepCells>
Action passAction(const WindowDesc& window) {
    return [cells = std::make_shared<const Cells>(window)](FormSheet& sheet) { Pass(sheet, *cells).run(); };
}

// The clear action: empties the 25 entries of the table and writes "0" into
// the three core results; nothing else changes, not even the focus.
void clearStepTable(FormSheet& sheet);

}  // namespace wound
}  // namespace corecalc
