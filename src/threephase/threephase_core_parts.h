#pragma once
// The pieces the three-phase wound core window is assembled from.

#include "sheet/window_desc.h"

namespace corecalc::threephase {

// Step table: inner-frame and outer-frame tables with their headings, totals
// rows, the outer frame's window size and the clear button.
void addStepTables(WindowDesc& window);

// Frame "计算结果": core results, stacking factor, the geometry button and the
// material table; plus the inert button that lies under the frame.
void addResultFrame(WindowDesc& window);
// Inner frame, outer frame, core totals and material per strip width: the
// action of the geometry button, with the window's cells resolved now, so the
// window must hold the step tables and the result frame.
Action geometryAction(const WindowDesc& window);
// The same pass written out for the report, line by line as it computes.
WrittenCalculation writeGeometry(const FormSheet& sheet);

// Frame "电性能计算".
void addElectricalFrame(WindowDesc& window);
// B and H of the core from the total primary voltage and the no-load current.
void computeElectrical(FormSheet& sheet);
WrittenCalculation writeElectrical(const FormSheet& sheet);

// Enter and '+' targets, unlock-on-focus and help links.
void addNavigation(WindowDesc& window);

}  // namespace corecalc::threephase
