// B and H of the computed stepped core, from the texts of its mean path length
// and effective section.
#include "sheet/form_sheet.h"
#include "sheet/magnetics.h"
#include "stepped/stepped_core_fields.h"

namespace corecalc::stepped {
namespace {

using wound::effectiveSection;
using wound::meanPathLength;

// A core with no positive path or section gives B and H of 0. A core field that
// is still empty (no calculation yet) counts like the cleared core.
bool coreIsUsable(const FormSheet& s) {
    const auto positive = [&](const char* field) { return !s.empty(field) && s.dbl(field) > 0; };
    return positive(meanPathLength) && positive(effectiveSection);
}

}  // namespace

// U = 4.44 f N B Sc / 10000 solved for B (Sc in cm²); H = N I / l with I in A.
void computeTransformerFlux(FormSheet& s) {
    if (!coreIsUsable(s)) {
        s.writeText(fluxDensity, "0");
        s.writeText(fieldStrength, "0");
        return;
    }
    if (!s.anyEmpty({primaryVoltage, primaryTurns, supplyFrequency}))
        s.writeResult(fluxDensity, fluxDensityFromVoltage(s.dec(primaryVoltage), s.dec(supplyFrequency),
                                                          s.dec(primaryTurns), s.dec(effectiveSection)));
    else
        s.writeText(fluxDensity, "0");
    if (!s.anyEmpty({primaryTurns, noLoadCurrent}))
        s.writeResult(fieldStrength, magnetisingFieldFromMilliamps(s.dec(primaryTurns), s.dec(noLoadCurrent),
                                                                   s.dec(meanPathLength)));
    else
        s.writeText(fieldStrength, "0");
}

// The transformer equation at 50 Hz with the voltage in mV: 10⁴ ÷ (4.44 × 50)
// is taken as 45.
void computeCurrentTransformerFlux(FormSheet& s) {
    if (!coreIsUsable(s)) {
        s.writeText(testFluxDensity, "0");
        s.writeText(testFieldStrength, "0");
        return;
    }
    if (s.anyEmpty({excitationTurns, controlTurns, inputCurrent, inducedVoltage})) return;
    s.writeResult(testFluxDensity, currentTestFluxDensityStepwise(s.dec(inducedVoltage), s.dec(controlTurns),
                                                                  s.dec(effectiveSection)));
    s.writeResult(testFieldStrength,
                  magnetisingField(s.dec(excitationTurns), s.dec(inputCurrent), s.dec(meanPathLength)));
}

}  // namespace corecalc::stepped
