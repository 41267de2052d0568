/*
 * Lays out the step table shared by the wound-core windows and holds the action that clears it.
 * addStepTable adds, top to bottom, the headings, the row numbers, the inner half with its entries
 * and per-step results, the inner totals, a separating line, the outer half of results only, the
 * outer totals and the clear button. Every position comes from one Grid, so changing its pitches
 * or widths moves all cells together, and every control takes its name from the arrays in the
 * header.
 */
#include "stepped/step_table.h"

#include <string>

#include "sheet/form_sheet.h"
#include "sheet/layout.h"

namespace corecalc::steptable {
namespace {

// The computed cells are small so that six of them fit across the table.
const FontSpec kCellFont = fontSpec(7.5);
const FontSpec kTotalsFont = fontSpec(12, true);

// Indexed by Column, so the order must follow that enum; each text serves both as the on-screen
// heading and inside field captions.
constexpr const char* kHeadings[kColumnCount] = {"层次", "片宽mm", "叠厚mm", "内窗宽mm", "内窗长mm",
                                                 "R角",  "磁路长", "截面积", "重量kg"};

// Row 3 of the width column gives 第3层 片宽mm; the outer form gives 外半第3层 片宽mm.
std::string innerCaption(int row, int column) {
    return "第" + std::to_string(row) + "层 " + kHeadings[column];
}
std::string outerCaption(int row, int column) {
    return "外半第" + std::to_string(row) + "层 " + kHeadings[column];
}

// Path lengths keep 6 characters, sections 6, except for two cells whose
// boxes were drawn one character shorter or longer.
int innerPathMaxLength(int row) {
    return row == 6 ? 5 : 6;
}
int innerSectionMaxLength(int row) {
    return row == 2 ? 7 : 6;
}

// Every computed cell goes through here to get the small cell font; locked defaults to true, so
// only rows that pass false stay open to typing.
FieldSpec tableResult(const char* name, const char* role, std::string caption, int maxLength, Rect rect,
                      bool locked = true) {
    FieldSpec field =
        resultField(name, role, std::move(caption), maxLength, Place{{}, rect}, kDefaultColor, locked);
    field.font = kCellFont;
    return field;
}

void addHeadings(WindowSpec& w, const Grid& g) {
    for (int column = 0; column < kColumnCount; ++column)
        w.decor.push_back(label(kHeadings[column], Place{{}, g.cell(column, g.headingTop, g.headingHeight)},
                                {}, kDefaultColor, Align::Center));
}

void addRowNumbers(WindowSpec& w, const Grid& g) {
    for (int row = 1; row <= kSteps; ++row) {
        // A borderless box that only shows the step's number; nothing reads it.
        FieldSpec box = entryField(rowNumber[row - 1], "rowNumber", innerCaption(row, kRowNumberColumn), 0,
                                   Place{{}, g.cell(kRowNumberColumn, g.innerRowTop(row), g.innerHeight)});
        // The number is written in as initial text; with no border, no tab stop and grey, the box
        // reads as a label and Tab skips it.
        box.initialText = std::to_string(row);
        box.border = false;
        box.tabStop = false;
        box.grey = true;
        w.fields.push_back(std::move(box));
    }
}

void addInnerHalf(WindowSpec& w, const Grid& g) {
    for (int row = 1; row <= kSteps; ++row) {
        const int i = row - 1;
        const int top = g.innerRowTop(row);
        const auto rect = [&](int column) { return g.cell(column, top, g.innerHeight); };
        w.fields.push_back(entryField(stripWidth[i], "stripWidth", innerCaption(row, kWidthColumn), 5,
                                      Place{{}, rect(kWidthColumn)}));
        w.fields.push_back(entryField(stackThickness[i], "stackThickness",
                                      innerCaption(row, kThicknessColumn), 6,
                                      Place{{}, rect(kThicknessColumn)}));
        // Only row 1 carries the window size and the window's corner radius as entries; rows 2 to
        // 11 get a computed radius in the same column instead.
        if (row == 1) {
            w.fields.push_back(entryField(innerWidth, "innerWidth", kHeadings[kInnerWidthColumn], 6,
                                          Place{{}, rect(kInnerWidthColumn)}));
            w.fields.push_back(entryField(innerLength, "innerLength", kHeadings[kInnerLengthColumn], 6,
                                          Place{{}, rect(kInnerLengthColumn)}));
            w.fields.push_back(entryField(cornerRadius, "cornerRadius", kHeadings[kRadiusColumn], 5,
                                          Place{{}, rect(kRadiusColumn)}));
        } else {
            // stepCornerRadius starts at row 2, so row 2 takes index 0, one below i.
            w.fields.push_back(tableResult(stepCornerRadius[i - 1], "stepCornerRadius",
                                           innerCaption(row, kRadiusColumn), 5, rect(kRadiusColumn)));
        }
        // Row 1's results stay open to typing; the next calculation overwrites them.
        const bool locked = row != 1;
        w.fields.push_back(tableResult(stepPathLength[i], "stepPathLength", innerCaption(row, kPathColumn),
                                       innerPathMaxLength(row), rect(kPathColumn), locked));
        w.fields.push_back(tableResult(stepSection[i], "stepSection", innerCaption(row, kSectionColumn),
                                       innerSectionMaxLength(row), rect(kSectionColumn), locked));
        w.fields.push_back(tableResult(stepWeight[i], "stepWeight", innerCaption(row, kWeightColumn), 6,
                                       rect(kWeightColumn), locked));
    }
}

void addOuterHalf(WindowSpec& w, const Grid& g) {
    // The outer half is results only, all locked by tableResult's default; width, thickness and
    // radius keep 5 characters, the others 6.
    for (int row = 1; row <= kSteps; ++row) {
        const int i = row - 1;
        const int top = g.outerRowTop(row);
        const auto rect = [&](int column) { return g.cell(column, top, g.outerHeight); };
        w.fields.push_back(tableResult(outerStripWidth[i], "outerStripWidth", outerCaption(row, kWidthColumn),
                                       5, rect(kWidthColumn)));
        w.fields.push_back(tableResult(outerStackThickness[i], "outerStackThickness",
                                       outerCaption(row, kThicknessColumn), 5, rect(kThicknessColumn)));
        w.fields.push_back(tableResult(outerCornerRadius[i], "outerCornerRadius",
                                       outerCaption(row, kRadiusColumn), 5, rect(kRadiusColumn)));
        w.fields.push_back(tableResult(outerPathLength[i], "outerPathLength", outerCaption(row, kPathColumn),
                                       6, rect(kPathColumn)));
        w.fields.push_back(tableResult(outerSection[i], "outerSection", outerCaption(row, kSectionColumn), 6,
                                       rect(kSectionColumn)));
        w.fields.push_back(tableResult(outerWeight[i], "outerWeight", outerCaption(row, kWeightColumn), 6,
                                       rect(kWeightColumn)));
    }
}

// A bold "合  计" to the left of the section column, and the two totals.
void addTotalsRow(WindowSpec& w, const Grid& g, int top, const char* text, const char* section,
                  const char* sectionRole, const char* weight, const char* weightRole,
                  const std::string& captionPrefix) {
    // With the default Grid the label runs from x 260, the radius column, to 354, six short of the
    // section column at 360, so it is 94 px wide.
    const int labelLeft = g.columnX(kRadiusColumn);
    const int labelRight = g.columnX(kSectionColumn) - 6;
    w.decor.push_back(label(text, at(labelLeft, top, labelRight - labelLeft, g.totalsHeight), kTotalsFont,
                            kDefaultColor, Align::Right));
    // captionPrefix is empty for the inner row and 外半 for the outer one, giving 合计 截面积 or 外半合计
    // 截面积.
    w.fields.push_back(resultField(section, sectionRole, captionPrefix + "合计 截面积", 6,
                                   Place{{}, g.cell(kSectionColumn, top, g.totalsHeight)}));
    w.fields.push_back(resultField(weight, weightRole, captionPrefix + "合计 重量kg", 6,
                                   Place{{}, g.cell(kWeightColumn, top, g.totalsHeight)}));
}

}  // namespace

// Adds each earlier column's width plus one gap: column 3 sits at 4 + 30 + 50 + 56 = 140.
int Grid::columnX(int column) const {
    int x = left;
    for (int c = 0; c < column; ++c) x += widths[c] + columnGap;
    return x;
}

// With the default Grid, inner rows start at 24 and are 22 apart, so row 11 is at 244; the inner
// totals sit at 268, the line at 295, outer rows from 301 at 19 apart, and the outer totals at
// 512, ending at 534 inside the 557 px client area.
void addStepTable(WindowSpec& window, const Grid& grid) {
    addHeadings(window, grid);
    addRowNumbers(window, grid);
    addInnerHalf(window, grid);
    addTotalsRow(window, grid, grid.innerTotalsTop(), " 合  计", sectionTotal, "sectionTotal", weightTotal,
                 "weightTotal", "");
    // Spans from left 4 to right() 468, the end of the weight column.
    window.decor.push_back(line(grid.left, grid.separatorY(), grid.right(), grid.separatorY()));
    addOuterHalf(window, grid);
    addTotalsRow(window, grid, grid.outerTotalsTop(), "合  计", outerSectionTotal, "outerSectionTotal",
                 outerWeightTotal, "outerWeightTotal", "外半");

    // The clear button fills the free cells of the window-size columns beside rows 5 and 6.
    const Rect first = grid.cell(kInnerWidthColumn, grid.innerRowTop(5), grid.innerPitch + grid.innerHeight);
    const int width = grid.widths[kInnerWidthColumn] + grid.columnGap + grid.widths[kInnerLengthColumn];
    window.buttons.push_back(
        button("Command4", "清 零", at(first.x, first.y, width, first.h), clearStepTable, fontSpec(10.5)));
}

// Empties 11 widths, 11 thicknesses and the three window entries, while the three core results get
// "0" rather than an empty string.
void clearStepTable(FormSheet& sheet) {
    for (const char* field : stripWidth) sheet.writeText(field, "");
    for (const char* field : stackThickness) sheet.writeText(field, "");
    for (const char* field : {innerWidth, innerLength, cornerRadius}) sheet.writeText(field, "");
    for (const char* field : {meanPathLength, effectiveSection, totalWeight}) sheet.writeText(field, "0");
}

}  // namespace corecalc::steptable
