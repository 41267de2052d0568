// The step table of the three-phase wound core window: one inner frame above,
// the outer frame below, each with a totals row, and the clear button.
#include <string>

#include "sheet/form_sheet.h"
#include "sheet/layout.h"
#include "threephase/form5_controls.h"
#include "threephase/form5_parts.h"

namespace corecalc::threephase {
namespace {

// One table column: its heading text, its left edge and its width in layout units; the heading
// also ends every cell caption built by stepCaption and outerCaption.
struct TableColumn {
    const char* heading;
    int x;
    int width;
};

// Left to right. Widths follow the longest text a cell keeps: entries at 9 pt,
// computed cells at 7.5 pt (the section column holds 7 characters in step 2).
enum ColumnIndex {
    // These values index kColumns, so their order must match that array entry for entry.
    kRowNumber,
    kWidth,
    kThickness,
    kWindowWidth,
    kWindowLength,
    kRadius,
    kPath,
    kSection,
    kWeight
};
// Each column starts two units after the previous one ends, e.g. 4 + 26 = 30, so the width column
// starts at 32, and 32 + 48 = 80, so the thickness column starts at 82.
constexpr TableColumn kColumns[] = {
    {"层次", 4, 26},  {"片宽mm", 32, 48},  {"叠厚mm", 82, 54},  {"内窗宽mm", 138, 58}, {"内窗长mm", 198, 58},
    {"R角", 258, 44}, {"磁路长", 304, 46}, {"截面积", 352, 52}, {"重量kg", 406, 46},
};
// Right edge of the weight column, 406 + 46; the separator line runs to here.
constexpr int kTableRight = 452;

constexpr int kHeadingTop = 6;
constexpr int kInnerTop = 26;
constexpr int kInnerPitch = 22;
constexpr int kInnerHeight = 20;
// The inner totals row sits 4 units below the slot after the last inner row.
constexpr int kInnerTotalsTop = kInnerTop + kSteps * kInnerPitch + 4;
// The separator is 5 units below the bottom of the inner totals row, and the outer rows begin 5
// units below it.
constexpr int kSeparatorY = kInnerTotalsTop + kInnerHeight + 5;
constexpr int kOuterTop = kSeparatorY + 5;
constexpr int kOuterPitch = 20;  // the outer rows sit closer together
constexpr int kOuterHeight = 19;
// The outer totals row keeps the same 4-unit gap below the outer rows.
constexpr int kOuterTotalsTop = kOuterTop + kSteps * kOuterPitch + 4;

// i is zero-based, e.g. i = 4 gives 26 + 4 × 22 = 114.
int innerRowTop(int i) {
    return kInnerTop + i * kInnerPitch;
}
int outerRowTop(int i) {
    return kOuterTop + i * kOuterPitch;
}

// Cells take their column's x and width, so cells, headings and totals stay aligned; only the
// height differs, 20 inside and 19 outside.
Place innerCell(ColumnIndex column, int i) {
    return at(kColumns[column].x, innerRowTop(i), kColumns[column].width, kInnerHeight);
}
Place outerCell(ColumnIndex column, int i) {
    return at(kColumns[column].x, outerRowTop(i), kColumns[column].width, kOuterHeight);
}

// The caption counts from 1, e.g. i = 0 with kWidth gives "第1层 片宽mm".
std::string stepCaption(int i, ColumnIndex column) {
    return "第" + std::to_string(i + 1) + "层 " + kColumns[column].heading;
}
std::string outerCaption(int i, ColumnIndex column) {
    return "外框第" + std::to_string(i + 1) + "层 " + kColumns[column].heading;
}

FieldSpec tableEntry(const char* name, std::string role, std::string caption, int maxLength, Place place) {
    return entryField(name, std::move(role), std::move(caption), maxLength, std::move(place));
}

// Computed cells use small type; a few in row 1 stay open to typing.
FieldSpec tableResult(const char* name, std::string role, std::string caption, int maxLength, Place place,
                      bool locked = true) {
    // The field is first built with the default look, and then only its font is replaced.
    FieldSpec field = resultField(name, std::move(role), std::move(caption), maxLength, std::move(place),
                                  kDefaultColor, locked);
    field.font = fontSpec(7.5);
    return field;
}

void addHeadings(WindowSpec& w) {
    // Each heading box reaches 4 units past its column on both sides and is centred, e.g. the
    // first spans 0 to 34.
    for (const TableColumn& column : kColumns)
        w.decor.push_back(label(column.heading, at(column.x - 4, kHeadingTop, column.width + 8, 16), {},
                                kDefaultColor, Align::Center));
}

void addInnerTable(WindowSpec& w) {
    for (int i = 0; i < kSteps; ++i) {
        // The row number is drawn as an entry field with no border, greyed and skipped by Tab,
        // preset to the one-based row index.
        FieldSpec number =
            entryField(rowNumber[i], "rowNumber", stepCaption(i, kRowNumber), 0, innerCell(kRowNumber, i));
        number.initialText = std::to_string(i + 1);
        number.border = false;
        number.grey = true;
        number.tabStop = false;
        w.fields.push_back(std::move(number));

        w.fields.push_back(
            tableEntry(stripWidth[i], "stripWidth", stepCaption(i, kWidth), 5, innerCell(kWidth, i)));
        w.fields.push_back(tableEntry(stackThickness[i], "stackThickness", stepCaption(i, kThickness), 6,
                                      innerCell(kThickness, i)));
        // Only row 1 holds the window entries; every later row instead shows its own computed
        // corner radius.
        if (i == 0) {
            w.fields.push_back(
                tableEntry(innerWidth, "innerWidth", "内窗宽mm", 6, innerCell(kWindowWidth, 0)));
            w.fields.push_back(
                tableEntry(innerLength, "innerLength", "内窗长mm", 6, innerCell(kWindowLength, 0)));
            w.fields.push_back(tableEntry(cornerRadius, "cornerRadius", "R角(mm)", 5, innerCell(kRadius, 0)));
        } else {
            // Row i's radius goes to stepCornerRadius[i - 1], so that array runs one index behind
            // the table rows.
            w.fields.push_back(tableResult(stepCornerRadius[i - 1], "stepCornerRadius",
                                           stepCaption(i, kRadius), 5, innerCell(kRadius, i)));
        }
        // Row 1's computed cells may be typed over until the next calculation.
        const bool locked = i != 0;
        // The cells of step 6's path and step 2's section keep one character
        // less / more than their neighbours; later sums read them as kept.
        w.fields.push_back(tableResult(stepPathLength[i], "stepPathLength", stepCaption(i, kPath),
                                       i == 5 ? 5 : 6, innerCell(kPath, i), locked));
        // Step 2 is the row where i == 1.
        w.fields.push_back(tableResult(stepSection[i], "stepSection", stepCaption(i, kSection),
                                       i == 1 ? 7 : 6, innerCell(kSection, i), locked));
        w.fields.push_back(tableResult(stepWeight[i], "stepWeight", stepCaption(i, kWeight), 6,
                                       innerCell(kWeight, i), locked));
    }
}

// Every outer cell is computed, so the outer table adds no entries; unlike the inner table, each
// outer row has a radius cell, and only row 1 has the window cells.
void addOuterTable(WindowSpec& w) {
    for (int i = 0; i < kSteps; ++i) {
        w.fields.push_back(tableResult(outerStripWidth[i], "outerStripWidth", outerCaption(i, kWidth), 5,
                                       outerCell(kWidth, i)));
        w.fields.push_back(tableResult(outerStackThickness[i], "outerStackThickness",
                                       outerCaption(i, kThickness), 5, outerCell(kThickness, i)));
        if (i == 0) {
            w.fields.push_back(tableResult(outerWindowWidth, "outerWindowWidth", "外框内窗宽mm", 6,
                                           outerCell(kWindowWidth, 0)));
            w.fields.push_back(tableResult(outerWindowLength, "outerWindowLength", "外框内窗长mm", 6,
                                           outerCell(kWindowLength, 0)));
        }
        w.fields.push_back(tableResult(outerCornerRadius[i], "outerCornerRadius", outerCaption(i, kRadius), 5,
                                       outerCell(kRadius, i)));
        w.fields.push_back(tableResult(outerPathLength[i], "outerPathLength", outerCaption(i, kPath), 6,
                                       outerCell(kPath, i)));
        w.fields.push_back(tableResult(outerSection[i], "outerSection", outerCaption(i, kSection), 6,
                                       outerCell(kSection, i)));
        w.fields.push_back(
            tableResult(outerWeight[i], "outerWeight", outerCaption(i, kWeight), 6, outerCell(kWeight, i)));
    }
}

// A totals row: its label to the left of the section column, the two sums
// under the section and weight columns.
void addTotalsRow(WindowSpec& w, int top, int height, const char* labelText, bool leaderLine,
                  const char* section, const char* sectionRole, const char* sectionCaption,
                  const char* weight, const char* weightRole, const char* weightCaption) {
    // The label starts 16 units left of the radius column, at 242, and is 66 wide, so it reaches
    // into the path column.
    const FontSpec bold12 = fontSpec(12, true);
    w.decor.push_back(label(labelText, at(kColumns[kRadius].x - 16, top - 2, 66, height + 4), bold12));
    if (leaderLine) {
        const int middle = top + height / 2;
        // The leader line runs at half the row height from 6 units into the path column to 4 units
        // before the section column, i.e. from 310 to 348.
        w.decor.push_back(line(kColumns[kPath].x + 6, middle, kColumns[kSection].x - 4, middle));
    }
    // Both sums reuse the section and weight column positions, so they line up under those
    // columns.
    w.fields.push_back(tableResult(section, sectionRole, sectionCaption, 6,
                                   at(kColumns[kSection].x, top, kColumns[kSection].width, height)));
    w.fields.push_back(tableResult(weight, weightRole, weightCaption, 6,
                                   at(kColumns[kWeight].x, top, kColumns[kWeight].width, height)));
}

}  // namespace

// Fields and decor are appended in this order: headings, inner rows, inner totals, separator,
// outer rows, outer totals, then the clear button.
void addStepTables(WindowSpec& w) {
    addHeadings(w);
    addInnerTable(w);
    addTotalsRow(w, kInnerTotalsTop, kInnerHeight, " 合  计", true, sectionTotal, "sectionTotal",
                 "合计 截面积", weightTotal, "weightTotal", "合计 重量kg");
    w.decor.push_back(line(kColumns[0].x, kSeparatorY, kTableRight, kSeparatorY));
    addOuterTable(w);
    // The outer totals row takes the inner row height, 20, not kOuterHeight.
    addTotalsRow(w, kOuterTotalsTop, kInnerHeight, "合  计", false, outerSectionTotal, "outerSectionTotal",
                 "外框合计 截面积", outerWeightTotal, "outerWeightTotal", "外框合计 重量kg");

    // In the free space of the two window-size columns, beside steps 5 and 6.
    const int left = kColumns[kWindowWidth].x;
    // The button runs from 142 to 252 (left + 4, width 256 − 138 − 8 = 110). It starts at row 5's
    // top, 114, and is 42 high, so it covers rows 5 and 6.
    const int right = kColumns[kWindowLength].x + kColumns[kWindowLength].width;
    w.buttons.push_back(button(clearButton, "清 零",
                               at(left + 4, innerRowTop(4), right - left - 8, 2 * kInnerPitch - 2),
                               clearStepTable, fontSpec(12)));
}

// Only the entries are blanked, and the three core results are set to "0". The computed step,
// outer and totals cells keep their values until the next calculation writes them.
void clearStepTable(FormSheet& s) {
    for (const char* field : stripWidth) s.writeText(field, "");
    for (const char* field : stackThickness) s.writeText(field, "");
    for (const char* field : {innerWidth, innerLength, cornerRadius}) s.writeText(field, "");
    for (const char* field : {meanPathLength, effectiveSection, totalWeight}) s.writeText(field, "0");
}

}  // namespace corecalc::threephase
