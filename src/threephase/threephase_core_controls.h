#pragma once
// Control names of the three-phase wound core window that only this window
// has, by role. The step table, the core results, the stacking factor and the
// material list carry the names every wound-core window uses (wound/step_table.h).

#include "sheet/control.h"
#include "wound/step_table.h"

namespace corecalc::threephase {

// ---- Outer-frame table, row 1: the window the outer frame is wound on.
constexpr Control outerWindowWidth{"Text12", "outerWindowWidth"};
constexpr Control outerWindowLength{"Text24", "outerWindowLength"};

// ---- Frame "电性能计算".
constexpr Control primaryTotalVoltage{"Text191", "primaryTotalVoltage"};
constexpr Control primaryTurns{"Text192", "primaryTurns"};
constexpr Control noLoadCurrent{"Text193", "noLoadCurrent"};
constexpr Control supplyFrequency{"Text195", "supplyFrequency"};
constexpr Control fluxDensity{"Text196", "fluxDensity"};
constexpr Control fieldStrength{"Text197", "fieldStrength"};

// ---- Buttons; the clear button belongs to the step table.
constexpr const char* hiddenButton = "Command1";  // lies under the result frame, does nothing
constexpr const char* electricalButton = "Command2";
constexpr const char* geometryButton = "Command3";

}  // namespace corecalc::threephase
