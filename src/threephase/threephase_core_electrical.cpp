// Frame "电性能计算": B and H of the three-phase core from the total primary
// voltage (line voltage, hence ÷ √3), the primary turns, the no-load current
// and the supply frequency.
#include "sheet/constants.h"
#include "sheet/form_sheet.h"
#include "sheet/layout.h"
#include "threephase/threephase_core_controls.h"
#include "threephase/threephase_core_parts.h"
#include "wound/step_table.h"

namespace corecalc::threephase {

using wound::effectiveSection;
using wound::meanPathLength;

namespace {

// √3 as the workshop takes it.
const DecimalValue kSqrt3 = DecimalValue::literal("1.732");

constexpr const char* kFrame = "Frame2";

struct Row {
    const char* name;
    const char* role;
    const char* label;
    const char* unit;
    int maxLength;
};

}  // namespace

void computeElectrical(FormSheet& s) {
    // No core computed yet: nothing to relate the voltage to.
    if (s.empty(meanPathLength) || s.empty(effectiveSection)) {
        s.writeText(fluxDensity, "0");
        s.writeText(fieldStrength, "0");
        return;
    }
    const DecimalValue zero;
    // U/√3 = 4.44 f N B Sc / 10000, solved for B, divided in this order.
    const bool sectionPositive = s.dec(effectiveSection) > zero;
    if (!s.empty(primaryTotalVoltage) && !s.empty(primaryTurns) && sectionPositive &&
        !s.empty(supplyFrequency))
        s.writeResult(fluxDensity,
                      (((((10000 * s.dec(primaryTotalVoltage)) / kFormFactor) / s.dec(supplyFrequency)) /
                        s.dec(primaryTurns)) /
                       s.dec(effectiveSection)) /
                          kSqrt3);
    else
        s.writeText(fluxDensity, "0");

    // H = N I / l, the current from mA to A.
    const bool pathPositive = s.dec(meanPathLength) > zero;
    if (pathPositive && !s.empty(primaryTurns) && !s.empty(noLoadCurrent))
        s.writeResult(fieldStrength,
                      (s.dec(primaryTurns) * (s.dec(noLoadCurrent) / 1000)) / s.dec(meanPathLength));
    else
        s.writeText(fieldStrength, "0");
}

void addElectricalFrame(WindowDesc& w) {
    const FontSpec big = fontSpec(12);
    w.decor.push_back(frame(kFrame, "电性能计算", at(628, 2, 160, 300), big, kBlue));

    // Red class caption between two short lines.
    w.decor.push_back(label("变压器类", at(44, 30, 72, 20, kFrame), big, kRed, Align::Center));
    w.decor.push_back(line(10, 40, 40, 40, kFrame, kRed));
    w.decor.push_back(line(120, 40, 150, 40, kFrame, kRed));

    const Row entries[] = {
        {primaryTotalVoltage, "primaryTotalVoltage", "初级总电压", "V", 7},
        {primaryTurns, "primaryTurns", "初级匝数", "Ts", 7},
        {noLoadCurrent, "noLoadCurrent", "空载电流", "mA", 7},
        {supplyFrequency, "supplyFrequency", "电源频率", "", 5},
    };
    for (int i = 0; i < 4; ++i) {
        const int y = 60 + i * 30;
        w.decor.push_back(label(entries[i].label, at(4, y + 2, 62, 20, kFrame)));
        w.fields.push_back(entryField(entries[i].name, entries[i].role, entries[i].label,
                                      entries[i].maxLength, at(66, y, 66, 24, kFrame)));
        w.decor.push_back(label(entries[i].unit, at(135, y + 2, 22, 20, kFrame)));
    }
    w.buttons.push_back(
        button(electricalButton, "确   定", at(8, 182, 144, 32, kFrame), computeElectrical, big));

    const Row results[] = {
        {fluxDensity, "fluxDensity", "B值（T）", "", 7},
        {fieldStrength, "fieldStrength", "H值(A/cm)", "", 7},
    };
    for (int i = 0; i < 2; ++i) {
        const int y = 230 + i * 30;
        w.decor.push_back(label(results[i].label, at(4, y + 2, 68, 20, kFrame)));
        w.fields.push_back(resultField(results[i].name, results[i].role, results[i].label,
                                       results[i].maxLength, at(66, y, 66, 24, kFrame)));
    }
}

}  // namespace corecalc::threephase
