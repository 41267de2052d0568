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

WrittenCalculation writeTransformerFlux(const FormSheet& s) {
    WrittenCalculation c;
    c.title = "变压器类电性能计算";
    c.basis = std::string(kTransformerEquationBasis) + " H = N·I₀ / l（I₀ 单位 mA）。";
    c.field("U_{1}", "初级电压", "V", primaryVoltage)
        .field("N_{1}", "初级匝数", "", primaryTurns)
        .field("I_{0}", "空载电流", "mA", noLoadCurrent)
        .field("f", "电源频率", "Hz", supplyFrequency)
        .field("l_{c}", "平均磁路长", "cm", meanPathLength)
        .field("S_{c}", "有效截面积", "cm²", effectiveSection)
        .field("B", "B 值", "T", fluxDensity)
        .field("H", "H 值", "A/cm", fieldStrength);
    if (!coreIsUsable(s)) return c.line("B", "0").line("H", "0");
    c.line("B", !s.anyEmpty({primaryVoltage, primaryTurns, supplyFrequency})
                    ? writtenFluxDensityFromVoltage("U_{1}", "f", "N_{1}", "S_{c}")
                    : "0");
    return c.line("H", !s.anyEmpty({primaryTurns, noLoadCurrent})
                           ? writtenMagnetisingFieldFromMilliamps("N_{1}", "I_{0}", "l_{c}")
                           : "0");
}

// Symbols of the current method as the C/R/O cores write them: the
// transformer sheet beside it has its own N₁, B and H.
WrittenCalculation writeCurrentTransformerFlux(const FormSheet& s) {
    WrittenCalculation c;
    c.title = "互感器类电性能计算";
    c.basis = kCurrentTestBasis;
    c.field("N_{p}", "励磁匝数", "", excitationTurns)
        .field("N_{s}", "控制匝数", "", controlTurns)
        .field("I_{p}", "输入电流", "A", inputCurrent)
        .field("U_{s}", "感应电压", "mV", inducedVoltage)
        .field("l_{c}", "平均磁路长", "cm", meanPathLength)
        .field("S_{c}", "有效截面积", "cm²", effectiveSection)
        .field("B_{i}", "B 值（电流法）", "T", testFluxDensity)
        .field("H_{i}", "H 值（电流法）", "A/cm", testFieldStrength);
    if (!coreIsUsable(s)) return c.line("B_{i}", "0").line("H_{i}", "0");
    if (s.anyEmpty({excitationTurns, controlTurns, inputCurrent, inducedVoltage})) return c;
    return c.line("B_{i}", writtenCurrentTestFluxDensityStepwise("U_{s}", "N_{s}", "S_{c}"))
        .line("H_{i}", writtenMagnetisingField("N_{p}", "I_{p}", "l_{c}"));
}

}  // namespace corecalc::stepped
