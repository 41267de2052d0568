#pragma once
// The three electrical sheets of the C, R, OA and OB core windows: no-load
// test, current test and the conversion from a given B and H back to voltage
// and current. They read the geometry only through the texts of the three
// geometry result fields, so one implementation serves all four windows.

#include <string>
#include <vector>

#include "sheet/window_desc.h"

namespace corecalc::crcores {

// Where the sheets go: the no-load and current-test frames side by side at
// the top right, the conversion frame across the bottom.
struct SheetsPlacement {
    Rect noLoadFrame;
    Rect currentTestFrame;
    Rect conversionFrame;
};

// Adds the frames, fields and buttons of the three sheets and the Enter/'+'
// ring of the conversion sheet.
void addElectricalSheets(WindowDesc& window, const SheetsPlacement& placement);

// Entry fields of the no-load and current-test sheets in Enter order; they
// continue the window's ring after its dimension group.
const std::vector<std::string>& electricalRingFields();

}  // namespace corecalc::crcores
