// The step table of the three-phase wound core window: one inner frame above,
// the outer frame below, each with a totals row, and the clear button; row 1
// of the outer frame also shows the window the outer frame is wound on.
#include <string>

#include "threephase/threephase_core_controls.h"
#include "threephase/threephase_core_parts.h"
#include "wound/step_table.h"

namespace corecalc::threephase {
namespace {

using namespace wound;

// Rows 22 px apart above the line and 20 px below it, in a window of 792 x 551.
// Widths follow the longest text a cell keeps: entries at 9 pt, computed cells
// at 7.5 pt (the section column holds 7 characters in step 2); the headings
// run a little past their columns.
StepTableLayout stepTableLayout() {
    StepTableLayout g;
    g.left = 4;
    g.widths = {26, 48, 54, 58, 58, 44, 46, 52, 46};
    g.columnGap = 2;
    g.headingTop = 6;
    g.headingHeight = 16;
    g.headingOverhang = 4;
    g.innerTop = 26;
    g.innerPitch = 22;
    g.innerHeight = 20;
    g.outerGap = 5;
    g.outerPitch = 20;
    g.outerHeight = 19;
    g.totalsGap = 4;
    g.totalsHeight = 20;
    // The label starts under the radius column and a short line joins it to
    // the inner table's first total.
    g.totalsLabel = {-16, -2, 66, g.totalsHeight + 4};
    g.totalsPoints = 7.5;
    g.totalsLeader = true;
    g.clearButtonInset = 4;
    g.clearButtonPoints = 12;
    g.outerCaptionPrefix = "外框";
    g.cornerRadiusCaption = "R角(mm)";
    return g;
}

// In the window-size columns of outer row 1, which the other wound cores leave empty.
FieldSpec outerWindowCell(const StepTableLayout& g, Control control, Column column) {
    return computedCell(control.name, control.role, g.outerCaptionPrefix + std::string(heading(column)), 6,
                        g.outerCell(column, 1));
}

}  // namespace

void addStepTables(WindowDesc& w) {
    const StepTableLayout layout = stepTableLayout();
    addStepTable(w, layout);
    w.fields.push_back(outerWindowCell(layout, outerWindowWidth, kInnerWidthColumn));
    w.fields.push_back(outerWindowCell(layout, outerWindowLength, kInnerLengthColumn));
    for (TabGroup& group : w.tabGroups)
        if (group.name == kTabGroup)
            group.controls.insert(group.controls.end(), {outerWindowWidth, outerWindowLength});
}

}  // namespace corecalc::threephase
