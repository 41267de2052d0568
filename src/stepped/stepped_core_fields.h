#pragma once
// Control names of the stepped-core window (Form4) that only this window has,
// by role, and the actions of its buttons. The step table, the core results
// and the material list carry the names every wound-core window uses.

#include "sheet/control.h"
#include "sheet/window_desc.h"
#include "wound/step_table.h"

namespace corecalc {

class FormSheet;

namespace stepped {

// Electrical frame "电性能计算": transformer class.
constexpr Control primaryVoltage{"Text191", "primaryVoltage"};
constexpr Control primaryTurns{"Text192", "primaryTurns"};
constexpr Control noLoadCurrent{"Text193", "noLoadCurrent"};
constexpr Control noLoadLoss{"Text194", "noLoadLoss"};
constexpr Control supplyFrequency{"Text195", "supplyFrequency"};
constexpr Control fluxDensity{"Text196", "fluxDensity"};
constexpr Control fieldStrength{"Text197", "fieldStrength"};
// Current-transformer class.
constexpr Control excitationTurns{"Text198", "excitationTurns"};
constexpr Control controlTurns{"Text199", "controlTurns"};
constexpr Control inputCurrent{"Text12", "inputCurrent"};
constexpr Control inducedVoltage{"Text24", "inducedVoltage"};
constexpr Control testFluxDensity{"Text36", "testFluxDensity"};
constexpr Control testFieldStrength{"Text77", "testFieldStrength"};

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
