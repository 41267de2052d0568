/*
 * Builds the step-table part of a window description and the helpers that other code uses to read
 * it back. addStepTable adds the column headings, the inner table of typed widths and thicknesses
 * with its computed cells, a totals row, a separator, the all-computed outer table with its own
 * totals, the clear button and two copyable tables. It ends with a tab group that holds every
 * field it added, in the order they were added. StepCells later turns the same control names into
 * field ids of a built window, and clearStepTable empties the typed entries as one undoable step.
 */
#include "wound/step_table.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "sheet/form_sheet.h"
#include "sheet/help_windows.h"
#include "sheet/layout.h"
#include "sheet/magnetics.h"

namespace corecalc::wound {
namespace {

// The computed cells are small so that six of them fit across the table.
const FontSpec kCellFont = fontSpec(7.5);
const FontSpec kTotalsLabelFont = fontSpec(12, true);
// A size below the fields': 内窗宽mm and 内窗长mm are wider than their columns
// and would run together.
const FontSpec kHeadingFont = fontSpec(8);

// Indexed by Column, so the order must match that enum. The same texts serve as the visible
// headings, as parts of field captions and as the copy table's headings.
constexpr const char* kHeadings[kColumnCount] = {"层次", "片宽mm", "叠厚mm", "内窗宽mm", "内窗长mm",
                                                 "R角",  "磁路长", "截面积", "重量kg"};

// For example, row 3 of kWidthColumn gives "第3层 片宽mm"; the captions name each cell of the inner
// table.
std::string innerCaption(int row, Column column) {
    return "第" + std::to_string(row) + "层 " + kHeadings[column];
}
// The layout's prefix keeps the outer cells' captions apart from the inner ones for the same row
// and column.
std::string outerCaption(const StepTableLayout& g, int row, Column column) {
    return g.outerCaptionPrefix + innerCaption(row, column);
}

// Path lengths keep 6 characters, sections 6, except for two cells whose
// boxes were drawn one character shorter or longer; the later sums read them
// back as kept.
int innerPathMaxLength(int row) {
    return row == 6 ? 5 : 6;
}
int innerSectionMaxLength(int row) {
    return row == 2 ? 7 : 6;
}

void addHeadings(WindowDesc& w, const StepTableLayout& g) {
    for (int column = 0; column < kColumnCount; ++column) {
        // Each heading label is widened by the overhang on both sides and centred. With an
        // overhang of 3 and a 40-wide cell, the label is 46 wide and starts 3 to the left.
        const int overhang = g.headingOverhang;
        const Rect cell = g.cell(column, g.headingTop, g.headingHeight);
        w.decor.push_back(label(kHeadings[column],
                                at(cell.x - overhang, cell.y, cell.w + 2 * overhang, cell.h), kHeadingFont,
                                kDefaultColor, Align::Center));
    }
}

// A borderless box that only shows the step's number; nothing reads it.
FieldSpec rowNumberBox(const StepTableLayout& g, int row) {
    // Its maximum length is 0 and its text is set once here to the row number.
    FieldSpec box = entryField(rowNumber[row - 1], innerCaption(row, kRowNumberColumn), 0,
                               Place{{}, g.innerCell(kRowNumberColumn, row)});
    box.initialText = std::to_string(row);
    box.border = false;
    box.tabStop = false;
    box.grey = true;
    return box;
}

// Fields are pushed in tab order: number, width, thickness, then row 1's window sizes and typed
// corner radius (other rows get a computed radius), then path, section and weight. addStepTable
// takes the tab group from this order.
void addInnerTable(WindowDesc& w, const StepTableLayout& g) {
    for (int row = 1; row <= kSteps; ++row) {
        const int i = row - 1;
        const auto place = [&](Column column) { return Place{{}, g.innerCell(column, row)}; };
        w.fields.push_back(rowNumberBox(g, row));
        w.fields.push_back(
            entryField(stripWidth[i], innerCaption(row, kWidthColumn), 5, place(kWidthColumn)));
        FieldSpec thickness =
            entryField(stackThickness[i], innerCaption(row, kThicknessColumn), 6, place(kThicknessColumn));
        // A click on the first thickness shows the hint: type half of the width's total stack.
        if (row == 1) thickness.helpWindow = help::kStackThicknessHint;
        w.fields.push_back(std::move(thickness));
        if (row == 1) {
            w.fields.push_back(
                entryField(innerWidth, kHeadings[kInnerWidthColumn], 6, place(kInnerWidthColumn)));
            w.fields.push_back(
                entryField(innerLength, kHeadings[kInnerLengthColumn], 6, place(kInnerLengthColumn)));
            w.fields.push_back(entryField(cornerRadius, g.cornerRadiusCaption, 5, place(kRadiusColumn)));
        } else {
            // Index i - 1: row 2 uses element 0, because row 1's radius is the typed cornerRadius
            // field rather than a computed one.
            w.fields.push_back(computedCell(stepCornerRadius[i - 1], innerCaption(row, kRadiusColumn), 5,
                                            g.innerCell(kRadiusColumn, row)));
        }
        // Row 1's results stay open to typing; the next calculation overwrites them.
        const bool locked = row != 1;
        w.fields.push_back(computedCell(stepPathLength[i], innerCaption(row, kPathColumn),
                                        innerPathMaxLength(row), g.innerCell(kPathColumn, row), locked));
        w.fields.push_back(computedCell(stepSection[i], innerCaption(row, kSectionColumn),
                                        innerSectionMaxLength(row), g.innerCell(kSectionColumn, row),
                                        locked));
        w.fields.push_back(computedCell(stepWeight[i], innerCaption(row, kWeightColumn), 6,
                                        g.innerCell(kWeightColumn, row), locked));
    }
}

// Every outer cell is computed and takes computedCell's default locking. The outer table has no
// row-number or window-size fields.
void addOuterTable(WindowDesc& w, const StepTableLayout& g) {
    for (int row = 1; row <= kSteps; ++row) {
        const int i = row - 1;
        // Pushes straight into the window, so the outer cells keep the column order of the calls
        // below.
        const auto cell = [&](Control control, Column column, int maxLength) {
            w.fields.push_back(
                computedCell(control, outerCaption(g, row, column), maxLength, g.outerCell(column, row)));
        };
        cell(outerStripWidth[i], kWidthColumn, 5);
        cell(outerStackThickness[i], kThicknessColumn, 5);
        cell(outerCornerRadius[i], kRadiusColumn, 5);
        cell(outerPathLength[i], kPathColumn, 6);
        cell(outerSection[i], kSectionColumn, 6);
        cell(outerWeight[i], kWeightColumn, 6);
    }
}

struct Totals {
    Control section;
    Control weight;
};

// A bold "合  计" to the left of the section column, and the two totals.
void addTotalsRow(WindowDesc& w, const StepTableLayout& g, int top, const char* text, bool leader,
                  const Totals& totals, const std::string& captionPrefix) {
    // The label box is given relative to the radius column's x and this row's top, so it moves
    // with the column layout.
    const Rect& box = g.totalsLabel;
    w.decor.push_back(label(text, at(g.columnX(kRadiusColumn) + box.x, top + box.y, box.w, box.h),
                            kTotalsLabelFont, kDefaultColor, g.totalsLabelAlign));
    // The optional leader is a horizontal line at the row's mid-height, from 6 past the path
    // column's left edge to 4 before the section column.
    if (leader) {
        const int middle = top + g.totalsHeight / 2;
        w.decor.push_back(line(g.columnX(kPathColumn) + 6, middle, g.columnX(kSectionColumn) - 4, middle));
    }
    const auto total = [&](Control control, Column column, const char* what) {
        // The caption is the prefix, "合计 " and the heading, e.g. "合计 截面积" for the inner table. The
        // font size comes from the layout rather than kCellFont.
        FieldSpec field = resultField(control, captionPrefix + "合计 " + what, 6,
                                      Place{{}, g.cell(column, top, g.totalsHeight)});
        field.font = fontSpec(g.totalsPoints);
        w.fields.push_back(std::move(field));
    };
    total(totals.section, kSectionColumn, kHeadings[kSectionColumn]);
    total(totals.weight, kWeightColumn, kHeadings[kWeightColumn]);
}

// The clear button fills the free cells of the window-size columns beside rows 5 and 6.
void addClearButton(WindowDesc& w, const StepTableLayout& g) {
    // The button spans from the inner-width column to the right edge of the inner-length column,
    // inset on both sides. Its height is one pitch plus one row height, so it covers rows 5 and 6.
    const int left = g.columnX(kInnerWidthColumn) + g.clearButtonInset;
    const int right = g.columnX(kInnerLengthColumn) + g.widths[kInnerLengthColumn] - g.clearButtonInset;
    w.buttons.push_back(button(clearButton, "清 零",
                               at(left, g.innerRowTop(5), right - left, g.innerPitch + g.innerHeight),
                               clearStepTable, fontSpec(g.clearButtonPoints)));
}

template <std::size_t N>
std::array<FieldId, N> resolveAll(const WindowDesc& w, const ControlColumn<N>& names) {
    std::array<FieldId, N> ids;
    for (std::size_t i = 0; i < N; ++i) ids[i] = FieldId::of(w, names[i]);
    return ids;
}

// A copy cell that takes its text from the named field; textCell gives a fixed text instead.
TableCell cellOf(const char* field) {
    return TableCell{field, {}};
}
TableCell textCell(std::string text) {
    return TableCell{{}, std::move(text)};
}

// The step table for copying: both tables under one row of headings, each
// with its totals row; empty cells where a table has no field.
TableSpec stepTableForCopy() {
    // The layout is the inner rows, the inner totals, the outer rows labelled 外1, 外2 and so on,
    // then the outer totals. Columns with no field in a row stay empty cells.
    TableSpec table;
    table.caption = "叠片表";
    table.headings.assign(std::begin(kHeadings), std::end(kHeadings));
    for (int i = 0; i < kSteps; ++i) {
        std::vector<TableCell> row(kColumnCount);
        row[kRowNumberColumn] = cellOf(rowNumber[i]);
        row[kWidthColumn] = cellOf(stripWidth[i]);
        row[kThicknessColumn] = cellOf(stackThickness[i]);
        if (i == 0) {
            row[kInnerWidthColumn] = cellOf(innerWidth);
            row[kInnerLengthColumn] = cellOf(innerLength);
            // Only the first row carries the window sizes and the typed corner radius, as in the
            // inner table on screen.
            row[kRadiusColumn] = cellOf(cornerRadius);
        } else {
            row[kRadiusColumn] = cellOf(stepCornerRadius[i - 1]);
        }
        row[kPathColumn] = cellOf(stepPathLength[i]);
        row[kSectionColumn] = cellOf(stepSection[i]);
        row[kWeightColumn] = cellOf(stepWeight[i]);
        table.rows.push_back(std::move(row));
    }
    const auto totals = [&](const char* section, const char* weight) {
        std::vector<TableCell> row(kColumnCount);
        // "合计" sits in the path column, just left of the two totals, in place of the bold label on
        // screen.
        row[kPathColumn] = textCell("合计");
        row[kSectionColumn] = cellOf(section);
        row[kWeightColumn] = cellOf(weight);
        table.rows.push_back(std::move(row));
    };
    totals(sectionTotal, weightTotal);
    for (int i = 0; i < kSteps; ++i) {
        std::vector<TableCell> row(kColumnCount);
        row[kRowNumberColumn] = textCell("外" + std::to_string(i + 1));
        row[kWidthColumn] = cellOf(outerStripWidth[i]);
        row[kThicknessColumn] = cellOf(outerStackThickness[i]);
        row[kRadiusColumn] = cellOf(outerCornerRadius[i]);
        row[kPathColumn] = cellOf(outerPathLength[i]);
        row[kSectionColumn] = cellOf(outerSection[i]);
        row[kWeightColumn] = cellOf(outerWeight[i]);
        table.rows.push_back(std::move(row));
    }
    totals(outerSectionTotal, outerWeightTotal);
    return table;
}

// One row per step index, pairing each material width with its weight; the cells read the material
// fields by name.
TableSpec materialListForCopy() {
    TableSpec table;
    table.caption = "材料总需求量";
    table.headings = {"片宽mm", "重量kg"};
    for (int i = 0; i < kSteps; ++i)
        table.rows.push_back({cellOf(materialWidth[i]), cellOf(materialWeight[i])});
    return table;
}

}  // namespace

// Each control name is resolved in the given window, including the core results and stacking
// factor, which addCoreResultRows adds rather than addStepTable. Arrays keep the step order of
// their name columns.
StepCells::StepCells(const WindowDesc& w)
    : stripWidth(resolveAll(w, wound::stripWidth)),
      stackThickness(resolveAll(w, wound::stackThickness)),
      innerWidth(FieldId::of(w, wound::innerWidth)),
      innerLength(FieldId::of(w, wound::innerLength)),
      cornerRadius(FieldId::of(w, wound::cornerRadius)),
      stepCornerRadius(resolveAll(w, wound::stepCornerRadius)),
      stepPathLength(resolveAll(w, wound::stepPathLength)),
      stepSection(resolveAll(w, wound::stepSection)),
      stepWeight(resolveAll(w, wound::stepWeight)),
      sectionTotal(FieldId::of(w, wound::sectionTotal)),
      weightTotal(FieldId::of(w, wound::weightTotal)),
      outerStripWidth(resolveAll(w, wound::outerStripWidth)),
      outerStackThickness(resolveAll(w, wound::outerStackThickness)),
      outerCornerRadius(resolveAll(w, wound::outerCornerRadius)),
      outerPathLength(resolveAll(w, wound::outerPathLength)),
      outerSection(resolveAll(w, wound::outerSection)),
      outerWeight(resolveAll(w, wound::outerWeight)),
      outerSectionTotal(FieldId::of(w, wound::outerSectionTotal)),
      outerWeightTotal(FieldId::of(w, wound::outerWeightTotal)),
      meanPathLength(FieldId::of(w, wound::meanPathLength)),
      effectiveSection(FieldId::of(w, wound::effectiveSection)),
      totalWeight(FieldId::of(w, wound::totalWeight)),
      stackingFactor(FieldId::of(w, wound::stackingFactor)),
      materialWidth(resolveAll(w, wound::materialWidth)),
      materialWeight(resolveAll(w, wound::materialWeight)) {}

// Sums the widths and gaps of the columns before. For example, with left 10, widths 30 and 40 and
// a gap of 2, column 2 starts at 10 + 32 + 42 = 84.
int StepTableLayout::columnX(int column) const {
    int x = left;
    for (int c = 0; c < column; ++c) x += widths[c] + columnGap;
    return x;
}

FieldSpec computedCell(const char* name, const char* role, std::string caption, int maxLength, Rect rect,
                       bool locked) {
    FieldSpec field =
        resultField(name, role, std::move(caption), maxLength, Place{{}, rect}, kDefaultColor, locked);
    // All computed cells share the small 7.5-point font so that six of them fit across.
    field.font = kCellFont;
    return field;
}

const char* heading(Column column) {
    return kHeadings[column];
}

FieldSpec& addCoreResultRows(WindowDesc& window, const LabelledRow& row, const std::string& frame) {
    const LabelledField results[] = {
        {meanPathLength, "铁芯平均磁路长", "", 7},
        {effectiveSection, "有效截面积(Sc)", "", 7},
        {totalWeight, "总 重 量(kg)", "", 7},
    };
    // The rows are 28 apart: results at y 30, 58 and 86, and the stacking factor entry at 114.
    constexpr int kTop = 30, kPitch = 28;
    for (int i = 0; i < 3; ++i)
        addLabelledField(window, results[i], FieldKind::Result, row, 0, kTop + i * kPitch, frame);
    FieldSpec& factor = addLabelledField(window, {stackingFactor, "叠 片 系 数", "", 5}, FieldKind::Entry,
                                         row, 0, kTop + 3 * kPitch, frame);
    // The factor is an entry, not a result, and is the only one of the four with a help window.
    // Its field is returned so the caller can adjust it further.
    factor.helpWindow = help::kStackingFactors;
    return factor;
}

void addStepTable(WindowDesc& window, const StepTableLayout& layout) {
    // Records where this table's fields begin, so the tab group below takes only the fields added
    // here. Headings and lines are decor, not fields.
    const std::size_t firstField = window.fields.size();
    addHeadings(window, layout);
    addInnerTable(window, layout);
    addTotalsRow(window, layout, layout.innerTotalsTop(), " 合  计", layout.totalsLeader,
                 {sectionTotal, weightTotal}, "");
    // Separates the inner table with its totals from the outer table.
    window.decor.push_back(line(layout.left, layout.separatorY(), layout.right(), layout.separatorY()));
    addOuterTable(window, layout);
    addTotalsRow(window, layout, layout.outerTotalsTop(), "合  计", false,
                 {outerSectionTotal, outerWeightTotal}, layout.outerCaptionPrefix);
    addClearButton(window, layout);
    // The windows place the material list beside the table themselves.
    window.tables.push_back(stepTableForCopy());
    window.tables.push_back(materialListForCopy());

    // Tab walks the table row by row before the frames beside it.
    TabGroup group{kTabGroup, {}};
    // Tab visits the fields in the order they were pushed, with the clear button last.
    // hasStepTable finds a window's table by this group's name.
    for (std::size_t i = firstField; i < window.fields.size(); ++i)
        group.controls.push_back(window.fields[i].name);
    group.controls.emplace_back(clearButton);
    window.tabGroups.push_back(std::move(group));
}

void clearStepTable(FormSheet& sheet) {
    // Recorded before any write, so a single undo restores every entry emptied below.
    sheet.rememberForUndo("撤销清零");
    for (const char* field : stripWidth) sheet.writeText(field, "");
    for (const char* field : stackThickness) sheet.writeText(field, "");
    for (const char* field : {innerWidth, innerLength, cornerRadius}) sheet.writeText(field, "");
    // The three core results are set to "0" rather than emptied. The per-step computed cells and
    // the stacking factor are not written here.
    for (const char* field : {meanPathLength, effectiveSection, totalWeight}) sheet.writeText(field, "0");
}

}  // namespace corecalc::wound
