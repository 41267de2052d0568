// Frame "电性能计算": B and H of the three-phase core from the total primary
// voltage (line voltage, hence ÷ √3), the primary turns, the no-load current
// and the supply frequency.
#include "sheet/form_sheet.h"
#include "sheet/layout.h"
#include "sheet/magnetics.h"
#include "threephase/threephase_core_controls.h"
#include "threephase/threephase_core_parts.h"
#include "wound/step_table.h"

namespace corecalc::threephase {

using wound::effectiveSection;
using wound::meanPathLength;

namespace {

// √3 as the workshop takes it.
const DecimalValue kSqrt3 = DecimalValue::literal("1.732");

// Positions given with this name are relative to the electrical frame.
constexpr const char* kFrame = "Frame2";

}  // namespace

// B and H both need the core's path and section, so when either is empty, both results are set to
// "0" and nothing else is read.
void computeElectrical(FormSheet& s) {
    // No core computed yet: nothing to relate the voltage to.
    if (s.empty(meanPathLength) || s.empty(effectiveSection)) {
        s.writeText(fluxDensity, "0");
        s.writeText(fieldStrength, "0");
        return;
    }
    // A default-constructed DecimalValue is compared against as zero.
    const DecimalValue zero;
    // U/√3 = 4.44 f N B Sc / 10000, solved for B, divided in this order.
    const bool sectionPositive = s.dec(effectiveSection) > zero;
    // The single-phase result is divided by the √3 constant, which turns the total voltage into
    // the phase voltage.
    if (!s.empty(primaryTotalVoltage) && !s.empty(primaryTurns) && sectionPositive &&
        !s.empty(supplyFrequency))
        s.writeResult(fluxDensity, fluxDensityFromVoltage(s.dec(primaryTotalVoltage), s.dec(supplyFrequency),
                                                          s.dec(primaryTurns), s.dec(effectiveSection)) /
                                       kSqrt3);
    else
        s.writeText(fluxDensity, "0");

    // H = N I / l, the current from mA to A.
    const bool pathPositive = s.dec(meanPathLength) > zero;
    // H needs a positive path length, plus non-empty turns and no-load current; otherwise it shows
    // "0".
    if (pathPositive && !s.empty(primaryTurns) && !s.empty(noLoadCurrent))
        s.writeResult(fieldStrength, magnetisingFieldFromMilliamps(s.dec(primaryTurns), s.dec(noLoadCurrent),
                                                                   s.dec(meanPathLength)));
    else
        s.writeText(fieldStrength, "0");
}

// The conditions below repeat those of computeElectrical, so the written lines agree with the
// values shown; a change to one needs the same change to the other.
WrittenCalculation writeElectrical(const FormSheet& s) {
    WrittenCalculation c;
    c.title = "电性能计算";
    c.basis = std::string(kTransformerEquationBasis) + " 三相按相电压 U/√3 计算，√3 取 " +
              kSqrt3.plainText() + "；H = N·I₀ / l（I₀ 单位 mA）。";
    c.field("U", "初级总电压", "V", primaryTotalVoltage)
        .field("N_{1}", "初级匝数", "", primaryTurns)
        .field("I_{0}", "空载电流", "mA", noLoadCurrent)
        .field("f", "电源频率", "Hz", supplyFrequency)
        .field("l_{c}", "平均磁路长", "cm", meanPathLength)
        .field("S_{c}", "有效截面积", "cm²", effectiveSection)
        .field("B", "B 值", "T", fluxDensity)
        .field("H", "H 值", "A/cm", fieldStrength);
    // This is the same early case as computeElectrical's empty path or section, giving two zero
    // lines.
    if (s.empty(meanPathLength) || s.empty(effectiveSection)) return c.line("B", "0").line("H", "0");
    const DecimalValue zero;
    const bool flux = !s.empty(primaryTotalVoltage) && !s.empty(primaryTurns) &&
                      s.dec(effectiveSection) > zero && !s.empty(supplyFrequency);
    // √3 is printed from kSqrt3, so the text and the computation use the same value.
    c.line("B", flux ? writtenFluxDensityFromVoltage("U", "f", "N_{1}", "S_{c}") + " ÷ " + kSqrt3.plainText()
                     : "0");
    const bool field = s.dec(meanPathLength) > zero && !s.empty(primaryTurns) && !s.empty(noLoadCurrent);
    return c.line("H", field ? writtenMagnetisingFieldFromMilliamps("N_{1}", "I_{0}", "l_{c}") : "0");
}

void addElectricalFrame(WindowDesc& w) {
    const FontSpec big = fontSpec(12);
    // The frame sits at x 628, right of the result frame, which starts at 456 and is 168 wide.
    w.decor.push_back(frame(kFrame, "电性能计算", at(628, 2, 160, 300), big, kBlue));

    // Red class caption between two short lines.
    w.decor.push_back(label("变压器类", at(44, 30, 72, 20, kFrame), big, kRed, Align::Center));
    // The two red lines flank the caption at its vertical middle: the caption spans 44 to 116, and
    // the lines span 10 to 40 and 120 to 150.
    w.decor.push_back(line(10, 40, 40, 40, kFrame, kRed));
    w.decor.push_back(line(120, 40, 150, 40, kFrame, kRed));

    const LabelledField entries[] = {
        {primaryTotalVoltage, "初级总电压", "V", 7},
        {primaryTurns, "初级匝数", "Ts", 7},
        {noLoadCurrent, "空载电流", "mA", 7},
        {supplyFrequency, "电源频率", "", 5},
    };
    // Each row has a label, the field and a unit label, offset from the row's top.
    const LabelledRow entryRow{{4, 2, 64, 20}, {71, 0, 61, 24}, {135, 2, 22, 20}};
    // Entry rows start 30 apart, at 60, 90, 120 and 150, so the last one ends at 174, just above
    // the button at 182.
    for (int i = 0; i < 4; ++i)
        addLabelledField(w, entries[i], FieldKind::Entry, entryRow, 0, 60 + i * 30, kFrame);
    w.buttons.push_back(
        button(electricalButton, "确   定", at(8, 182, 144, 32, kFrame), computeElectrical, big));
    // back() is the button pushed just above, so this line must directly follow that push.
    w.buttons.back().written = writeElectrical;

    const LabelledField results[] = {
        {fluxDensity, "B值（T）", "", 7},
        {fieldStrength, "H值(A/cm)", "", 7},
    };
    const LabelledRow resultRow{{4, 2, 68, 20}, {71, 0, 61, 24}, {}};
    // The two result rows sit at 230 and 260, below the button's bottom at 214.
    for (int i = 0; i < 2; ++i)
        addLabelledField(w, results[i], FieldKind::Result, resultRow, 0, 230 + i * 30, kFrame);
}

}  // namespace corecalc::threephase
