#pragma once
// Control names of the three-phase wound core window that only this window
// has, by role. The step table, the core results, the stacking factor and the
// material list carry the names every wound-core window uses (wound/step_table.h).

#include "wound/step_table.h"

namespace corecalc::threephase {

// ---- Outer-frame table, row 1: the window the outer frame is wound on.
constexpr const char* outerWindowWidth = "Text12";
constexpr const char* outerWindowLength = "Text24";

// ---- Frame "电性能计算".
constexpr const char* primaryTotalVoltage = "Text191";
constexpr const char* primaryTurns = "Text192";
constexpr const char* noLoadCurrent = "Text193";
constexpr const char* supplyFrequency = "Text195";
constexpr const char* fluxDensity = "Text196";
constexpr const char* fieldStrength = "Text197";

// ---- Buttons; the clear button belongs to the step table.
constexpr const char* hiddenButton = "Command1";  // lies under the result frame, does nothing
constexpr const char* electricalButton = "Command2";
constexpr const char* geometryButton = "Command3";

}  // namespace corecalc::threephase
