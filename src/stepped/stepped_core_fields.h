#pragma once
// Control names of the stepped-core window (Form4) that only this window has,
// by role, and the actions of its buttons. The step table, the core results
// and the material list carry the names every wound-core window uses.

#include "sheet/window_desc.h"
#include "wound/step_table.h"

namespace corecalc {

class FormSheet;

namespace stepped {

// Electrical frame "电性能计算": transformer class.
constexpr const char* primaryVoltage = "Text191";
constexpr const char* primaryTurns = "Text192";
constexpr const char* noLoadCurrent = "Text193";
constexpr const char* noLoadLoss = "Text194";
constexpr const char* supplyFrequency = "Text195";
constexpr const char* fluxDensity = "Text196";
constexpr const char* fieldStrength = "Text197";
// Current-transformer class.
constexpr const char* excitationTurns = "Text198";
constexpr const char* controlTurns = "Text199";
constexpr const char* inputCurrent = "Text12";
constexpr const char* inducedVoltage = "Text24";
constexpr const char* testFluxDensity = "Text36";
constexpr const char* testFieldStrength = "Text77";

// Command1: corner radii, path lengths, sections and weights of every step,
// the totals, the core results and the material list. The window's cells are
// resolved now, so it must hold the step table and the result frame.
Action geometryAction(const WindowDesc& window);
// The geometry pass written out for the report, line by line as it computes.
WrittenCalculation writeGeometry(const FormSheet& sheet);
WrittenCalculation writeTransformerFlux(const FormSheet& sheet);
WrittenCalculation writeCurrentTransformerFlux(const FormSheet& sheet);
// Command2: B and H from a no-load test of a transformer.
void computeTransformerFlux(FormSheet& sheet);
// Command3: B and H of a current transformer at a given input current.
void computeCurrentTransformerFlux(FormSheet& sheet);

}  // namespace stepped
}  // namespace corecalc
