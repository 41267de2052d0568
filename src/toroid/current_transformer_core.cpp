// Toroidal core of a current transformer: ring geometry, then up to three
// measurements (primary current and induced secondary voltage) turned into H
// and B, and a frame working back from B and H. There is no frequency field:
// 45 ≈ 10⁴ / (4.44 × 50) builds 50 Hz into the voltage formulas.
#include <string>
#include <vector>

#include "sheet/control.h"
#include "sheet/form_sheet.h"
#include "sheet/help_windows.h"
#include "sheet/layout.h"
#include "sheet/magnetics.h"
#include "toroid/toroid_windows.h"

namespace corecalc {
namespace {

// Each control pairs the window's field name with its role. The first seven hold the ring and its
// results, and Text26 to Text31 belong to the back-calculation frame. Text8 to Text25 are named
// only inside kGroups.
constexpr Control coreHeight{"Text1", "coreHeight"};
constexpr Control innerDiameter{"Text2", "innerDiameter"};
constexpr Control outerDiameter{"Text3", "outerDiameter"};
constexpr Control stackingFactor{"Text4", "stackingFactor"};
constexpr Control meanPathLength{"Text5", "meanPathLength"};
constexpr Control netSection{"Text6", "netSection"};
constexpr Control coreWeight{"Text7", "coreWeight"};
constexpr Control givenPrimaryTurns{"Text26", "givenPrimaryTurns"};
constexpr Control givenSecondaryTurns{"Text27", "givenSecondaryTurns"};
constexpr Control givenFluxDensity{"Text28", "givenFluxDensity"};
constexpr Control givenFieldStrength{"Text29", "givenFieldStrength"};
constexpr Control derivedInputCurrent{"Text30", "derivedInputCurrent"};
constexpr Control derivedInducedVoltage{"Text31", "derivedInducedVoltage"};

// One measurement group: its fields by role, its button, and whether its
// results are locked (the middle group's are not).
struct TestGroup {
    Control testPrimaryTurns;
    Control secondaryTurns;
    Control inputCurrent;
    Control inducedVoltage;
    Control testFluxDensity;
    Control testFieldStrength;
    const char* button;
    // When false, addTestGroup passes the group's B and H fields through keepOpen, so the user can
    // type into them.
    bool resultsLocked;
    bool turnsGuarded;  // the first group also writes "0" while its turns are missing
};

// The three groups' fields play the same roles; only their names differ.
constexpr TestGroup testGroup(const char* turns, const char* secondary, const char* current,
                              const char* voltage, const char* flux, const char* strength, const char* button,
                              bool resultsLocked, bool turnsGuarded) {
    // Aggregate initialisation in member order: the six controls, then the button, resultsLocked
    // and turnsGuarded.
    return {{turns, "testPrimaryTurns"},
            {secondary, "secondaryTurns"},
            {current, "inputCurrent"},
            {voltage, "inducedVoltage"},
            {flux, "testFluxDensity"},
            {strength, "testFieldStrength"},
            button,
            resultsLocked,
            turnsGuarded};
}

// A group's position in this array is its number. addTestGroup places index i at x = 5 + 182·i and
// names its frame Frame(i+1), and writeTest derives the report subscript from the same index, so
// reordering moves both.
constexpr TestGroup kGroups[] = {
    testGroup("Text8", "Text9", "Text10", "Text11", "Text12", "Text13", "Command1", true, true),
    testGroup("Text14", "Text15", "Text16", "Text17", "Text18", "Text19", "Command2", false, false),
    testGroup("Text20", "Text21", "Text22", "Text23", "Text24", "Text25", "Command3", true, false),
};

// Fills the mean path, the net section and the weight in that order. The weight reads the two
// values just written back from the sheet, so it has to come last.
void computeCore(FormSheet& s) {
    // Height and inner diameter are tested together and share one notice. The stacking factor gets
    // its own notice, which names the field.
    if (s.empty(coreHeight) || s.empty(innerDiameter))
        return s.notice(NoticeId::CurrentTransformerDataIncomplete);
    if (s.empty(stackingFactor))
        return s.noticeMissing(NoticeId::CurrentTransformerStackingFactorMissing, stackingFactor);
    // The mean diameter in mm times π, divided by 10 for cm. For example, d = 40 and D = 60 give π
    // × (20 + 30) / 10 ≈ 15.71 cm.
    s.writeResult(meanPathLength, (kPi * ((s.dec(innerDiameter) / 2) + (s.dec(outerDiameter) / 2))) / 10);
    // The build-up (D − d)/2 times the height gives mm², which is multiplied by the factor and
    // divided by 100 for cm². For example, h = 20, d = 40, D = 60 and K = 0.97 give 0.97 × 200 /
    // 100 = 1.94 cm².
    s.writeResult(netSection, (s.dec(stackingFactor) *
                               (s.dec(coreHeight) * ((s.dec(outerDiameter) - s.dec(innerDiameter)) / 2))) /
                                  100);
    s.writeResult(coreWeight, steelWeight(s.dec(netSection), s.dec(meanPathLength)));
}

// H = N₁ I / l; B from the secondary voltage (mV) at 50 Hz: B = 45 U / (N₂ S).
void computeTest(FormSheet& s, const TestGroup& g) {
    // Without the core results B and H are reset to "0" with no notice. For the first group the
    // same happens when either turn count is missing.
    const bool coreMissing = s.empty(meanPathLength) || s.empty(netSection);
    if (coreMissing || (g.turnsGuarded && (s.empty(g.testPrimaryTurns) || s.empty(g.secondaryTurns)))) {
        s.writeText(g.testFluxDensity, "0");
        s.writeText(g.testFieldStrength, "0");
        return;
    }
    // H is written before the voltage is checked. A missing voltage therefore leaves a fresh H
    // beside the B from an earlier press.
    if (s.empty(g.inputCurrent)) return s.noticeMissing(NoticeId::CurrentMissing, g.inputCurrent);
    s.writeResult(g.testFieldStrength,
                  magnetisingField(s.dec(g.testPrimaryTurns), s.dec(g.inputCurrent), s.dec(meanPathLength)));
    if (s.empty(g.inducedVoltage)) return s.noticeMissing(NoticeId::InducedVoltageMissing, g.inducedVoltage);
    s.writeResult(g.testFluxDensity, currentTestFluxDensity(s.dec(g.inducedVoltage), s.dec(g.secondaryTurns),
                                                            s.dec(netSection)));
}

// Works the measurement backwards: the current that gives the given H over the core path, and the
// secondary voltage that gives the given B.
void computeFromGivenFlux(FormSheet& s) {
    // Needs the core results from the top button first. All four given values must be present, or
    // nothing is written.
    if (s.empty(meanPathLength) || s.empty(netSection)) return s.notice(NoticeId::CoreSizeMissing);
    if (s.empty(givenPrimaryTurns) || s.empty(givenSecondaryTurns) || s.empty(givenFluxDensity) ||
        s.empty(givenFieldStrength))
        return s.notice(NoticeId::TestDataIncomplete);
    s.writeResult(derivedInputCurrent,
                  currentForMagnetisingField(s.dec(givenFieldStrength), s.dec(meanPathLength),
                                             s.dec(givenPrimaryTurns)));
    // B × N₂ × S divided by the 50 Hz factor gives volts, and ×1000 gives mV. For example, B = 1,
    // N₂ = 100 and S = 2 give 200 / 45 × 1000 ≈ 4444 mV.
    s.writeResult(
        derivedInducedVoltage,
        ((s.dec(givenFluxDensity) * (s.dec(givenSecondaryTurns) * s.dec(netSection))) / kFiftyHertzFactor) *
            1000);
}

// The written form of the presses, in the grouping of the code above.
WrittenCalculation coreSymbols() {
    // Every report of this window starts from these core symbols, so the test and back-calculation
    // lines can refer to l and S.
    WrittenCalculation c;
    c.field("h", "铁芯高度", "mm", coreHeight)
        .field("d", "铁芯内径", "mm", innerDiameter)
        .field("D", "铁芯外径", "mm", outerDiameter)
        .field("K", "叠片系数", "", stackingFactor)
        .field("l", "磁路长", "cm", meanPathLength)
        .field("S", "截面积", "cm²", netSection)
        .field("G", "重量", "kg", coreWeight);
    c.symbols.push_back(piSymbol());
    c.symbols.push_back(steelDensitySymbol());
    return c;
}

WrittenCalculation writeCore(const FormSheet&) {
    WrittenCalculation c = coreSymbols();
    c.title = "铁芯参数计算";
    c.basis =
        "平均磁路长 = π × 平均直径，截面积 = 叠片系数 × 高度 × (外径 − 内径)/2，重量 = 密度 × 截面积 × "
        "磁路长。";
    // Each line restates the grouping and divisions of computeCore, so the two have to be changed
    // together.
    return c.line("l", "π × (d ÷ 2 + D ÷ 2) ÷ 10")
        .line("S", "K × (h × ((D − d) ÷ 2)) ÷ 100")
        .line("G", writtenSteelWeight("S", "l"));
}

// The three groups show the same quantities side by side: in the report
// each group's symbols carry its number, B₂ being the second group's B.
WrittenCalculation writeTest(const FormSheet& s, const TestGroup& g) {
    WrittenCalculation c = coreSymbols();
    // The pointer difference into kGroups gives the zero-based index, so g must be an element of
    // that array. Adding 1 gives 1, 2 or 3.
    const std::string k = std::to_string(&g - kGroups + 1);
    const std::string group = "（第 " + k + " 组）";
    const std::string n1 = "N_{1," + k + "}", n2 = "N_{2," + k + "}", i = "I_{" + k + "}",
                      u = "U_{" + k + "}", b = "B_{" + k + "}", h = "H_{" + k + "}";
    c.title = "测试数据计算" + group;
    c.basis = kCurrentTestBasis;
    c.field(n1, "测试初级匝数" + group, "", g.testPrimaryTurns)
        .field(n2, "次级匝数" + group, "", g.secondaryTurns)
        .field(i, "输入电流" + group, "A", g.inputCurrent)
        .field(u, "感应电压" + group, "mV", g.inducedVoltage)
        .field(b, "B 值" + group, "T", g.testFluxDensity)
        .field(h, "H 值" + group, "A/cm", g.testFieldStrength);
    // Repeats computeTest's reset test, so the report shows 0 for B and H exactly when the press
    // wrote "0".
    const bool coreMissing = s.empty(meanPathLength) || s.empty(netSection);
    if (coreMissing || (g.turnsGuarded && (s.empty(g.testPrimaryTurns) || s.empty(g.secondaryTurns))))
        return c.line(b, "0").line(h, "0");
    // H is listed before B, in the order computeTest writes them.
    return c.line(h, writtenMagnetisingField(n1, i, "l")).line(b, writtenCurrentTestFluxDensity(u, n2, "S"));
}

WrittenCalculation writeFromGivenFlux(const FormSheet&) {
    WrittenCalculation c = coreSymbols();
    c.title = "根据 B/H 值反算电流和感应电压";
    // Both inverse formulas go into the basis, with the 45 that the voltage line also divides by.
    c.basis = std::string(kCurrentTestBasis) + " 反算：I = H·l / N₁，U = B·N₂·S / 45 × 1000。";
    c.field("N_{1}′", "初级匝数", "", givenPrimaryTurns)
        .field("N_{2}′", "次级匝数", "", givenSecondaryTurns)
        .field("B′", "给定 B 值", "T", givenFluxDensity)
        .field("H′", "给定 H 值", "A/cm", givenFieldStrength)
        .field("I′", "输入电流", "A", derivedInputCurrent)
        .field("U′", "感应电压", "mV", derivedInducedVoltage);
    return c.line("I′", writtenCurrentForMagnetisingField("H′", "l", "N_{1}′"))
        .line("U′", "B′ × (N_{2}′ × S) ÷ " + std::to_string(kFiftyHertzFactor) + " × 1000");
}

void addCoreRows(WindowDesc& w) {
    const FontSpec big = fontSpec(12);
    const FontSpec boldLabel = fontSpec(9, true);
    const struct {
        Control control;
        const char* label;
        int maxLength;
        bool millimetres;
    } dimensions[] = {
        {coreHeight, "高 度", 7, true},
        {innerDiameter, "内 径", 7, true},
        {outerDiameter, "外 径", 7, true},
        {stackingFactor, " 系 数", 5, false},
    };
    // Four input columns 132 px apart, at x = 24, 156, 288 and 420. Only the first three get an mm
    // label, because the stacking factor has no unit.
    for (int i = 0; i < 4; ++i) {
        const int x = 24 + i * 132;
        w.decor.push_back(
            label(dimensions[i].label, at(x, 10, 86, 18), boldLabel, kDefaultColor, Align::Center));
        FieldSpec field = entryField(dimensions[i].control, dimensions[i].label, dimensions[i].maxLength,
                                     at(x, 30, 86, 28));
        field.font = big;
        w.fields.push_back(std::move(field));
        if (dimensions[i].millimetres) w.decor.push_back(label("mm", at(x + 90, 38, 26, 18)));
    }
    // Looked up after the loop, once the field is in w.fields. The tooltip gives 0.97 for A
    // material and 0.92 for B material or 0.1 mm stock.
    FieldSpec& factor = fieldOf(w, stackingFactor);
    factor.toolTip = "A料取0.97，B料或0.1mm厚料取0.92 ";
    factor.helpWindow = help::kToroidStackingFactors;
    w.buttons.push_back(button("Command4", "确     定", at(110, 66, 336, 32), computeCore, big));
    w.buttons.back().written = writeCore;

    const LabelledField results[] = {
        {meanPathLength, " 磁路长", "cm", 8},
        {netSection, " 截面积", "cm²", 8},
        {coreWeight, "总重量(kg)", "", 8},
    };
    // Offsets are relative to the x passed for each result (50, 220 and 390). The weight carries
    // its unit in its label, so it takes the row without a unit box.
    const LabelledRow withUnit{{-6, 106, 112, 18}, {0, 126, 100, 28}, {104, 134, 30, 18}, Align::Center};
    const LabelledRow withoutUnit{withUnit.label, withUnit.field, {}, Align::Center};
    for (int i = 0; i < 3; ++i) {
        // The unit test dereferences unit, so every entry here needs a non-null unit, with an
        // empty string for none.
        FieldSpec& field =
            addLabelledField(w, results[i], FieldKind::Result,
                             *results[i].unit != '\0' ? withUnit : withoutUnit, 50 + i * 170, 0, {});
        field.font = big;
        field.textColor = kRed;
    }
}

// A red result the user may also type into.
void keepOpen(FieldSpec& field) {
    // Result fields are created locked; this reopens the field and gives it a tab stop.
    field.locked = false;
    field.tabStop = true;
}

void addTestGroup(WindowDesc& w, int index) {
    const TestGroup& g = kGroups[index];
    const std::string frameName = "Frame" + std::to_string(index + 1);
    // Frames 179 px wide, side by side at x = 5, 187 and 369. Every control of the group is placed
    // relative to its frame.
    w.decor.push_back(frame(frameName, "", at(5 + index * 182, 162, 179, 204)));

    const LabelledField entries[] = {
        {g.testPrimaryTurns, "初级匝数", "Ts", 7},
        {g.secondaryTurns, "次级匝数", "Ts", 7},
        {g.inputCurrent, "输入电流", "A", 7},
        {g.inducedVoltage, "感应电压", "mV", 7},
    };
    const LabelledRow entryRow{{0, 0, 62, 18}, {0, 18, 62, 24}, {64, 22, 20, 18}, Align::Center};
    // Offsets inside the frame: primary and secondary turns at (6, 10) and (90, 10), current and
    // voltage at (6, 58) and (90, 58).
    for (int i = 0; i < 4; ++i) {
        // Two columns of two.
        addLabelledField(w, entries[i], FieldKind::Entry, entryRow, 6 + (i % 2) * 84, 10 + (i / 2) * 48,
                         frameName);
    }
    // The lambdas capture g by reference. It names an element of kGroups, which has static
    // storage, so the reference stays valid for as long as the window description exists.
    w.buttons.push_back(button(g.button, "确  定", at(30, 110, 116, 28, frameName),
                               [&g](FormSheet& s) { computeTest(s, g); }));
    w.buttons.back().written = [&g](const FormSheet& s) { return writeTest(s, g); };

    const LabelledField results[] = {
        {g.testFluxDensity, "B 值（T）", "", 7},
        {g.testFieldStrength, "H值(A/cm)", "", 7},
    };
    const LabelledRow resultRow{{-4, 146, 82, 18}, {0, 166, 74, 26}, {}, Align::Center};
    for (int i = 0; i < 2; ++i) {
        FieldSpec& field =
            addLabelledField(w, results[i], FieldKind::Result, resultRow, 6 + i * 84, 0, frameName);
        field.textColor = kRed;
        // Only the second group, whose resultsLocked is false, leaves its B and H open for typing.
        if (!g.resultsLocked) keepOpen(field);
    }
}

void addBackCalculationFrame(WindowDesc& w) {
    constexpr const char* kFrame = "Frame4";
    w.decor.push_back(frame(kFrame, "根据B/H值反算电压电流", at(8, 374, 539, 140)));
    // Four entries, then the derived current and voltage.
    const LabelledField columns[] = {
        {givenPrimaryTurns, "初级匝数", "Ts"},  {givenSecondaryTurns, "次级匝数", "Ts"},
        {givenFluxDensity, "B值（T）", ""},     {givenFieldStrength, "H值(A/cm)", ""},
        {derivedInputCurrent, "输入电流", "A"}, {derivedInducedVoltage, "感应电压", "mV"},
    };
    const LabelledRow withUnit{{-4, 26, 80, 18}, {0, 46, 64, 26}, {66, 50, 20, 18}, Align::Center};
    const LabelledRow withoutUnit{withUnit.label, withUnit.field, {}, Align::Center};
    // Six columns 88 px apart from x = 8. The last two (i = 4 and 5) are the derived results.
    for (int i = 0; i < 6; ++i) {
        const bool result = i >= 4;
        FieldSpec& field =
            addLabelledField(w, columns[i], result ? FieldKind::Result : FieldKind::Entry,
                             *columns[i].unit != '\0' ? withUnit : withoutUnit, 8 + i * 88, 0, kFrame);
        if (result) {
            // The derived current and voltage stay editable: the user may overwrite them.
            field.textColor = kRed;
            keepOpen(field);
        }
    }
    w.buttons.push_back(
        button("Command5", "确   定", at(110, 90, 320, 32, kFrame), computeFromGivenFlux, fontSpec(12)));
    w.buttons.back().written = writeFromGivenFlux;
}

// One Enter cycle through every entry of the window, '+' running it backwards,
// except that '+' in the height goes to the stacking factor, not to the bottom frame.
void addNavigation(WindowDesc& w) {
    // Twenty entries: the four core dimensions, each group's four entries in group order, then the
    // four given values. No result field is in the ring.
    std::vector<std::string> cycle = {coreHeight, innerDiameter, outerDiameter, stackingFactor};
    for (const TestGroup& g : kGroups)
        cycle.insert(cycle.end(), {g.testPrimaryTurns, g.secondaryTurns, g.inputCurrent, g.inducedVoltage});
    cycle.insert(cycle.end(), {givenPrimaryTurns, givenSecondaryTurns, givenFluxDensity, givenFieldStrength});
    navigationRing(w, cycle, {stackingFactor});
    // Assigned after the ring is built, so '+' from the height lands on the stacking factor.
    fieldOf(w, coreHeight).plusTo = stackingFactor.name;
}

}  // namespace

// Builds the window from top to bottom. Navigation comes last because it looks up fields that the
// earlier steps add.
WindowDesc makeCurrentTransformerCoreWindow() {
    WindowDesc w;
    w.name = "Form3";
    w.caption = "环型互感器铁芯计算";
    w.clientWidth = 555;
    w.clientHeight = 522;
    addCoreRows(w);
    for (int i = 0; i < 3; ++i) addTestGroup(w, i);
    addBackCalculationFrame(w);
    addNavigation(w);
    return w;
}

}  // namespace corecalc
