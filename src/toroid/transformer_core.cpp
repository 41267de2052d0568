// Toroidal transformer core: the window and its B/H sheet. The other two tabs
// are added by transformer_core_factory_tab.cpp and transformer_core_power_tab.cpp.
#include "sheet/control.h"
#include "sheet/form_sheet.h"
#include "sheet/help_windows.h"
#include "sheet/layout.h"
#include "sheet/magnetics.h"
#include "toroid/toroid_windows.h"

namespace corecalc {
namespace {

// All fields, the button and the frame of the B/H sheet are placed on this page, the first of the
// three pages created in makeToroidTransformerCoreWindow.
constexpr const char* kPage = "SSTab1/0";

// Fields of the B/H sheet, by role.
constexpr Control coreHeight{"Text1", "coreHeight"};
constexpr Control innerDiameter{"Text2", "innerDiameter"};
constexpr Control outerDiameter{"Text3", "outerDiameter"};
constexpr Control primaryVoltage{"Text4", "primaryVoltage"};
constexpr Control primaryTurns{"Text5", "primaryTurns"};
constexpr Control noLoadCurrent{"Text6", "noLoadCurrent"};
constexpr Control noLoadLoss{"Text7", "noLoadLoss"};
constexpr Control stackingFactor{"Text8", "stackingFactor"};
constexpr Control supplyFrequency{"Text9", "supplyFrequency"};
constexpr Control netSection{"Text10", "netSection"};
constexpr Control meanPathLength{"Text11", "meanPathLength"};
constexpr Control coreWeight{"Text12", "coreWeight"};
constexpr Control fluxDensity{"Text13", "fluxDensity"};
constexpr Control fieldStrength{"Text14(0)", "fieldStrength"};
constexpr Control specificLoss{"Text15(0)", "specificLoss"};
constexpr Control givenFluxDensity{"Text16", "givenFluxDensity"};
constexpr Control givenFieldStrength{"Text17", "givenFieldStrength"};
constexpr Control givenTurns{"Text18", "givenTurns"};
constexpr Control givenSpecificLoss{"Text19", "givenSpecificLoss"};
constexpr Control derivedVoltage{"Text20", "derivedVoltage"};
constexpr Control derivedCurrent{"Text21", "derivedCurrent"};
constexpr Control totalIronLoss{"Text22", "totalIronLoss"};

// Section, path and weight of the ring, then B, H and loss per kilogram from
// the no-load test: B = U·10⁴ / (4.44 f N S), H = N I / l.
void computeCore(FormSheet& s) {
    // Missing dimensions stop with a general notice. A missing stacking factor gets its own notice
    // that also names the field. Nothing is written until all four values are present.
    if (s.anyEmpty({coreHeight, innerDiameter, outerDiameter})) return s.notice(NoticeId::DataIncomplete);
    if (s.empty(stackingFactor))
        return s.noticeMissing(NoticeId::ToroidStackingFactorMissing, stackingFactor);

    // Height times radial build times stacking factor, with mm² turned into cm² by the final ÷100.
    // For h=20, D=100, d=60 and K=0.97: radial build 20, so 20×20=400, ×0.97=388, ÷100 gives 3.88
    // cm².
    s.writeResult(netSection, ((s.dec(coreHeight) * ((s.dec(outerDiameter) - s.dec(innerDiameter)) / 2)) *
                               s.dec(stackingFactor)) /
                                  100);
    // Mean diameter in cm times π: (6+10)/2=8 cm, giving about 25.13 cm for the example ring.
    s.writeResult(meanPathLength, kPi * (((s.dec(innerDiameter) / 10) + (s.dec(outerDiameter) / 10)) / 2));
    // Reads the section and path back from the sheet, so this must follow the two writes above. It
    // uses whatever the sheet now holds for them.
    s.writeResult(coreWeight, steelWeight(s.dec(meanPathLength), s.dec(netSection)));

    // Without the no-load test, B, H and loss are set to 0 rather than left over from an earlier
    // press. The geometry results written above stay.
    if (s.anyEmpty({primaryVoltage, primaryTurns, noLoadCurrent})) {
        s.writeText(fluxDensity, "0");
        s.writeText(fieldStrength, "0");
        s.writeText(specificLoss, "0");
        return;
    }
    // Frequency is demanded only once test data is present, since only B depends on it.
    if (s.empty(supplyFrequency)) return s.noticeMissing(NoticeId::FrequencyMissing, supplyFrequency);
    // The section enters the last division as a double, i.e. rounded to 15 digits.
    s.writeResult(fluxDensity, fluxDensityFromVoltage(s.dec(primaryVoltage), s.dec(supplyFrequency),
                                                      s.dec(primaryTurns), s.dbl(netSection)));
    s.writeResult(fieldStrength, magnetisingFieldFromMilliampsScaledLast(
                                     s.dec(primaryTurns), s.dec(noLoadCurrent), s.dec(meanPathLength)));
    // Otherwise a 0 is written, so the field never keeps a ratio from older inputs.
    if (!s.empty(coreWeight) && !s.empty(noLoadLoss))
        s.writeResult(specificLoss, s.dec(noLoadLoss) / s.dec(coreWeight));
    else
        s.writeText(specificLoss, "0");
}

// Test voltage, current and total loss of the computed core at a given B and H.
void computeFromGivenFlux(FormSheet& s) {
    // Section, path, weight and frequency are read as they stand on the sheet, as computeCore last
    // left them. Only the dimension entries are checked here, so Command2 has to be pressed first
    // for these results to match the ring.
    if (s.anyEmpty({coreHeight, innerDiameter, outerDiameter})) return s.notice(NoticeId::CoreSizeNotSet);
    // Incomplete given values both raise a notice and zero the three results.
    if (s.anyEmpty({givenFluxDensity, givenFieldStrength, givenTurns})) {
        s.notice(NoticeId::DataIncomplete);
        s.writeText(derivedVoltage, "0");
        s.writeText(derivedCurrent, "0");
        s.writeText(totalIronLoss, "0");
        return;
    }
    s.writeResult(derivedVoltage, voltageForFluxDensity(s.dec(netSection), s.dec(givenTurns),
                                                        s.dec(givenFluxDensity), s.dec(supplyFrequency)));
    // I = H·l/N gives amperes, and ×1000 gives mA. For H=2 A/cm, l=25.13 cm and N=500 that is
    // 0.1005 A, written as 100.5 mA.
    s.writeResult(derivedCurrent, currentForMagnetisingField(s.dec(givenFieldStrength), s.dec(meanPathLength),
                                                             s.dec(givenTurns)) *
                                      1000);
    // Total loss is p′×G, or 0 when either value is blank.
    if (!s.empty(givenSpecificLoss) && !s.empty(coreWeight))
        s.writeResult(totalIronLoss, s.dec(givenSpecificLoss) * s.dec(coreWeight));
    else
        s.writeText(totalIronLoss, "0");
}

// The written form of the two presses, for the report: the same operations
// in the same grouping as computeCore and computeFromGivenFlux.
WrittenCalculation ringSymbols() {
    // Symbols shared by both reports: the ring dimensions, its section, path and weight, the
    // frequency, and the π and steel-density constants.
    WrittenCalculation c;
    c.field("h", "铁芯高度", "mm", coreHeight)
        .field("d", "铁芯内径", "mm", innerDiameter)
        .field("D", "铁芯外径", "mm", outerDiameter)
        .field("K", "叠片系数", "", stackingFactor)
        .field("S_{c}", "截面积", "cm²", netSection)
        .field("l", "磁路长", "cm", meanPathLength)
        .field("G", "重量", "kg", coreWeight)
        .field("f", "频率", "Hz", supplyFrequency);
    c.symbols.push_back(piSymbol());
    c.symbols.push_back(steelDensitySymbol());
    return c;
}

// The report takes the same branches as computeCore, tested against the current sheet. Its lines
// therefore match what the press wrote as long as the entries were not edited in between.
WrittenCalculation writeCore(const FormSheet& s) {
    WrittenCalculation c = ringSymbols();
    c.title = "铁芯参数与 B、H 值计算";
    c.basis =
        std::string(
            "环形铁芯截面积 = 高度 × 半径差 × 叠片系数，平均磁路长 = π × 平均直径，重量 = 密度 × 截面积 × "
            "磁路长；由空载试验：") +
        kTransformerEquationBasis + " H = N·I / l。单位铁损 = 铁损 / 重量。";
    c.field("U_{1}", "初级电压", "V", primaryVoltage)
        .field("N_{1}", "初级匝数", "", primaryTurns)
        .field("I_{0}", "空载电流", "mA", noLoadCurrent)
        .field("P_{0}", "铁损", "W", noLoadLoss)
        .field("B", "B 值", "T", fluxDensity)
        .field("H", "H 值", "A/cm", fieldStrength)
        .field("p", "单位铁损", "W/kg", specificLoss);
    c.line("S_{c}", "h × \\frac{D − d}{2} × K ÷ 100")
        .line("l", "π × \\frac{d ÷ 10 + D ÷ 10}{2}")
        .line("G", writtenSteelWeight("l", "S_{c}"));
    // Same test as in computeCore, so the report shows the zeros that press wrote.
    if (s.anyEmpty({primaryVoltage, primaryTurns, noLoadCurrent}))
        return c.line("B", "0").line("H", "0").line("p", "0");
    c.line("B", writtenFluxDensityFromVoltage("U_{1}", "f", "N_{1}", "S_{c}"))
        .line("H", "I_{0} × N_{1} ÷ 1000 ÷ l");
    // Same condition as in computeCore for the specific loss.
    return c.line("p", !s.empty(coreWeight) && !s.empty(noLoadLoss) ? "P_{0} ÷ G" : "0");
}

WrittenCalculation writeFromGivenFlux(const FormSheet& s) {
    WrittenCalculation c = ringSymbols();
    c.title = "根据 B/H 值反算电压和电流";
    c.basis =
        std::string(kTransformerEquationBasis) + " 由给定 H 反算电流 I = H·l / N；总铁损 = 单位铁损 × 重量。";
    c.field("B′", "给定 B 值", "T", givenFluxDensity)
        .field("H′", "给定 H 值", "A/cm", givenFieldStrength)
        .field("N′", "匝数", "", givenTurns)
        .field("p′", "给定单位铁损", "W/kg", givenSpecificLoss)
        .field("U", "测试电压", "V", derivedVoltage)
        .field("I", "电流", "mA", derivedCurrent)
        .field("P", "总铁损", "W", totalIronLoss);
    c.line("U", writtenVoltageForFluxDensity("S_{c}", "N′", "B′", "f")).line("I", "H′ × l ÷ N′ × 1000");
    // Same condition as in computeFromGivenFlux for the total loss.
    return c.line("P", !s.empty(givenSpecificLoss) && !s.empty(coreWeight) ? "p′ × G" : "0");
}

void addBhSheet(WindowDesc& w) {
    const FontSpec big = fontSpec(12);
    // Row of entries: dimensions and the no-load test.
    const LabelledField entries[] = {
        {coreHeight, "高 度(mm)", "", 6},      {innerDiameter, "内 径(mm)", "", 6},
        {outerDiameter, "外 径(mm)", "", 6},   {primaryVoltage, "初级电压(V)", "", 6},
        {primaryTurns, "初级匝数(Ts)", "", 6}, {noLoadCurrent, "空载电流(mA)", "", 7},
        {noLoadLoss, "铁损(W)", "", 6},        {stackingFactor, "系 数", "", 4},
        {supplyFrequency, "频 率", "", 5},
    };
    // Columns as wide as their labels need; a field of 6 or 7 digits fits all.
    const int widths[] = {64, 64, 64, 74, 80, 84, 56, 52, 52};
    // x advances by the column width plus a 4-pixel gap. The columns start at 6, 74, 142, 210,
    // 288, 372, 460, 520 and 576, and the last one ends at 628, inside the 640-wide window.
    for (int i = 0, x = 6; i < 9; x += widths[i] + 4, ++i) {
        // A label 18 high over an entry 24 high that starts 20 lower, both as wide as the column,
        // with no unit slot.
        const LabelledRow above{{0, 0, widths[i], 18}, {0, 20, widths[i], 24}, {}, Align::Center};
        addLabelledField(w, entries[i], FieldKind::Entry, above, x, 12, kPage);
    }
    // fieldOf finds the entry just added, so the tooltip and help window are attached after the
    // loop creates it.
    FieldSpec& factor = fieldOf(w, stackingFactor);
    factor.toolTip = "A 料取0.97，B 料或0.1mm厚料取0.92";
    factor.helpWindow = help::kToroidStackingFactors;

    const LabelledField results[] = {
        {netSection, "截面积", "", 7},      {meanPathLength, "磁路长", "", 7},
        {coreWeight, "重量(kg)", "", 7},    {fluxDensity, "  B  值", "", 7},
        {fieldStrength, "   H  值", "", 7}, {specificLoss, "单位铁损w/kg", "", 7},
    };
    const LabelledRow resultAbove{{-4, 0, 104, 18}, {0, 20, 96, 28}, {}, Align::Center};
    // Six result columns 104 apart from x=10. The last one spans 530 to 626.
    for (int i = 0; i < 6; ++i) {
        FieldSpec& field =
            addLabelledField(w, results[i], FieldKind::Result, resultAbove, 10 + i * 104, 70, kPage);
        field.textColor = kRed;
        field.font = big;
    }
    // Command2 runs computeCore. Its written form is attached to the button just pushed, which is
    // why back() is used directly after push_back.
    w.buttons.push_back(button("Command2", "确     定", at(170, 130, 296, 34, kPage), computeCore, big));
    w.buttons.back().written = writeCore;

    // Frame working back from a given B and H.
    constexpr const char* kFrame = "Frame1";
    w.decor.push_back(frame(kFrame, "根据B/H值反算电压和电流", at(6, 176, 622, 190, kPage), big));
    const LabelledField given[] = {
        {givenFluxDensity, "  B 值", "", 0},    {givenFieldStrength, " H 值", "", 0},
        {givenTurns, "匝数(Ts)", "", 0},        {givenSpecificLoss, "铁损w/kg", "", 0},
        {derivedVoltage, "测试电压(V)", "", 0}, {derivedCurrent, "电流(mA)", "", 0},
        {totalIronLoss, "总铁损 W", "", 0},
    };
    const LabelledRow givenAbove{{-4, 0, 88, 18}, {0, 20, 80, 26}, {}, Align::Center};
    // Seven columns 87 apart from x=12 inside the frame. The last one ends at 614, within the
    // frame's 622 width.
    for (int i = 0; i < 7; ++i) {
        // The first four are the given entries, and the last three are the derived results.
        const FieldKind kind = i < 4 ? FieldKind::Entry : FieldKind::Result;
        FieldSpec& field = addLabelledField(w, given[i], kind, givenAbove, 12 + i * 87, 40, kFrame);
        if (kind == FieldKind::Result) {
            // Red on grey, but not locked: the user may overwrite them.
            field.textColor = kRed;
            field.locked = false;
            field.tabStop = true;
        }
    }
    w.buttons.push_back(
        button("Command1", "确     定", at(164, 110, 296, 34, kFrame), computeFromGivenFlux, big));
    w.buttons.back().written = writeFromGivenFlux;

    navigationRing(w,
                   {coreHeight, innerDiameter, outerDiameter, primaryVoltage, primaryTurns, noLoadCurrent,
                    noLoadLoss, stackingFactor, supplyFrequency},
                   {stackingFactor});
    // The frame's four entries form a ring of their own, separate from the dimension and test row.
    navigationRing(w, {givenFluxDensity, givenFieldStrength, givenTurns, givenSpecificLoss});
    // '+' in the first field of the frame goes back up to the frequency.
    fieldOf(w, givenFluxDensity).plusTo = supplyFrequency.name;
}

}  // namespace

// Pages are addressed as "SSTab1/0" to "SSTab1/2" in tab order. The three add functions fill the
// first, second and third captions.
WindowDesc makeToroidTransformerCoreWindow() {
    WindowDesc w;
    w.name = "Form1";
    w.caption = "环型变压器铁芯";
    w.clientWidth = 640;
    w.clientHeight = 410;
    w.tabs.push_back(TabsSpec{"SSTab1", at(0, 8, 640, 402), {"B\\H 值计算", "厂标计算", "功率容量"}, 0});
    addBhSheet(w);
    addFactoryStandardTab(w);
    addPowerCapacityTab(w);
    return w;
}

}  // namespace corecalc
