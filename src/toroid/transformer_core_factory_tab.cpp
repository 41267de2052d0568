// Toroidal transformer core, tab "厂标计算": the workshop's 42-turn, 50 Hz
// factory test. From the ring's dimensions and a grade it estimates the test
// voltage and magnetising current with a fluctuation allowance, and works back
// from them to section, path, B, H and weight.
#include <string>

#include "sheet/control.h"
#include "sheet/form_sheet.h"
#include "sheet/layout.h"
#include "sheet/magnetics.h"
#include "toroid/toroid_windows.h"

namespace corecalc {
namespace {

// Everything on this tab is placed inside Frame2, which itself sits on the second page.
constexpr const char* kPage = "SSTab1/1";
constexpr const char* kFrame = "Frame2";

// Role names repeat those of the B/H sheet, but the widget names Text23 to Text32 keep the two
// tabs' fields apart.
constexpr Control coreHeight{"Text23", "coreHeight"};
constexpr Control innerDiameter{"Text24", "innerDiameter"};
constexpr Control outerDiameter{"Text25", "outerDiameter"};
// The grade is a list, read with listText and listEmpty, so it is a plain name rather than a
// Control.
constexpr const char* materialGrade = "Combo1(0)";
constexpr Control testVoltage{"Text26", "testVoltage"};
constexpr Control testCurrent{"Text27", "testCurrent"};
constexpr Control netSection{"Text28", "netSection"};
constexpr Control meanPathLength{"Text29", "meanPathLength"};
constexpr Control fluxDensity{"Text30", "fluxDensity"};
constexpr Control fieldStrength{"Text31", "fieldStrength"};
constexpr Control coreWeight{"Text32", "coreWeight"};

// The factory test winding.
constexpr int kTestTurns = 42;
// Both constants feed the B and H formulas and are printed as constants in the report.
constexpr int kTestFrequency = 50;

// What a grade fixes. The weight constant folds steel density, π/4 and a
// stacking allowance into one number: constant × H(cm) × (D² − d²)(cm²) gives grams.
struct Grade {
    // The values are kept as text so that one string is parsed by DecimalValue::literal and also
    // printed unchanged in the report.
    const char* name;
    const char* fluxDensity;       // T
    const char* magnetisingPower;  // VA/kg
    const char* weightConstant;
    const char* stackingFactor;
};

// B grades share weight constant 5.8 and stacking factor 0.93, and A grades share 6 and 0.97. This
// order is also the order of the list entries.
constexpr Grade kGrades[] = {
    {"B1", "1.5", "1.8", "5.8", "0.93"}, {"B2", "1.45", "1.9", "5.8", "0.93"},
    {"B3", "1.4", "2", "5.8", "0.93"},   {"B4", "1.35", "2.1", "5.8", "0.93"},
    {"B5", "1.3", "2.2", "5.8", "0.93"}, {"A1", "1.68", "1.7", "6", "0.97"},
    {"A2", "1.58", "1.75", "6", "0.97"}, {"A3", "1.5", "1.75", "6", "0.97"},
    {"A4", "1.48", "1.75", "6", "0.97"},
};

// An exact, case-sensitive match. An empty or unknown name gives nullptr.
const Grade* findGrade(const std::string& name) {
    for (const Grade& grade : kGrades)
        if (name == grade.name) return &grade;
    return nullptr;
}

bool dimensionsMissing(const FormSheet& s) {
    return s.empty(coreHeight) || s.empty(innerDiameter) || s.empty(outerDiameter);
}

// Gross section in cm² from millimetres: height × radial build.
DecimalValue grossSection(const FormSheet& s) {
    // For h=20, D=100 and d=60 mm: 2 cm × (10−6)/2 = 4 cm², with no stacking factor.
    return (s.dec(coreHeight) / 10) * (((s.dec(outerDiameter) / 10) - (s.dec(innerDiameter) / 10)) / 2);
}

// H(mm) × (d + D)(cm) × (D − d)(cm) / 10: times a weight constant, grams.
DecimalValue ringVolumeFactor(const FormSheet& s) {
    const DecimalValue d = s.dec(innerDiameter) / 10;
    const DecimalValue D = s.dec(outerDiameter) / 10;
    // This equals h(cm)×(D²−d²)(cm²). The example ring gives 20×(16×4)/10=128, and with grade A1's
    // constant 6 that is 768 g.
    return (s.dec(coreHeight) * ((d + D) * (D - d))) / 10;
}

// 42-turn test voltage U = B × gross section, and the magnetising current
// F × P × m / U with the fluctuation allowance F.
void estimateTest(FormSheet& s, const char* fluctuation) {
    // The order of checks is dimensions, then that a grade is chosen, then the lookup.
    if (dimensionsMissing(s)) return s.notice(NoticeId::CoreSizeIncomplete);
    if (s.listEmpty(materialGrade)) return s.notice(NoticeId::GradeNotChosen);
    const Grade* grade = findGrade(s.listText(materialGrade));
    if (grade == nullptr) return;  // a choice-only list holds only known grades

    // For A1 with 4 cm² of gross section: 1.68×4 = 6.72 V.
    s.writeResult(testVoltage, DecimalValue::literal(grade->fluxDensity) * grossSection(s));
    const DecimalValue grams = DecimalValue::literal(grade->weightConstant) * ringVolumeFactor(s);
    // The voltage is read back after it is written. With m in grams, VA/kg×g/V comes out directly
    // in mA. For A1 with F=1.2: 1.7×768/6.72 ≈ 194.3, ×1.2 ≈ 233.1 mA.
    s.writeResult(testCurrent,
                  DecimalValue::literal(fluctuation) *
                      ((DecimalValue::literal(grade->magnetisingPower) * grams) / s.dec(testVoltage)));
}

// Section and path from the dimensions; B, H and weight from the 42-turn test.
void computeFromTest(FormSheet& s) {
    if (dimensionsMissing(s)) return s.notice(NoticeId::CoreSizeIncomplete);
    const Grade* grade = findGrade(s.listText(materialGrade));
    // Without a grade, the section is not rewritten. The check below then stops on an empty
    // section, but not on one left from before.
    if (grade != nullptr)
        s.writeResult(netSection, grossSection(s) * DecimalValue::literal(grade->stackingFactor));
    s.writeResult(meanPathLength, kPi * (((s.dec(innerDiameter) / 10) + (s.dec(outerDiameter) / 10)) / 2));

    // The test values may come from the estimate buttons or be typed in.
    if (s.empty(testVoltage) || s.empty(testCurrent) || s.empty(netSection) || s.empty(meanPathLength))
        return s.notice(NoticeId::CannotComputeIncomplete);
    s.writeResult(fluxDensity,
                  fluxDensityFromVoltage(s.dec(testVoltage), kTestFrequency, kTestTurns, s.dec(netSection)));
    s.writeResult(fieldStrength,
                  magnetisingFieldFromMilliamps(kTestTurns, s.dec(testCurrent), s.dec(meanPathLength)));
    // Weight in kg is the estimate's grams ÷1000, so the example ring gives 0.768 kg.
    if (grade != nullptr)
        s.writeResult(coreWeight,
                      (DecimalValue::literal(grade->weightConstant) * ringVolumeFactor(s)) / 1000);
}

Action fluctuationAction(const char* factor) {
    // The captured pointer refers to a string literal, which lives as long as the program.
    return [factor](FormSheet& s) { estimateTest(s, factor); };
}

// The written form of the two presses: the same operations, in the same
// grouping, as estimateTest and computeFromTest. The tab's symbols carry a
// t (test): the window's other tabs have a core of their own, h and h_{t}
// being two different heights in one report.
constexpr const char* kGrossSection = "h_{t} ÷ 10 × ((D_{t} ÷ 10 − d_{t} ÷ 10) ÷ 2)";
// Written with the same grouping as ringVolumeFactor, so the report reproduces its rounding order.
constexpr const char* kRingVolume = "h_{t} × ((d_{t} ÷ 10 + D_{t} ÷ 10) × (D_{t} ÷ 10 − d_{t} ÷ 10)) ÷ 10";

WrittenCalculation testSymbols(const Grade* grade) {
    WrittenCalculation c;
    c.field("h_{t}", "铁芯高度（厂标）", "mm", coreHeight)
        .field("d_{t}", "铁芯内径（厂标）", "mm", innerDiameter)
        .field("D_{t}", "铁芯外径（厂标）", "mm", outerDiameter)
        .field("U_{t}", "测试电压", "V", testVoltage)
        .field("I_{t}", "测试电流", "mA", testCurrent)
        .field("S_{t}", "截面积（厂标）", "cm²", netSection)
        .field("l_{t}", "磁路长（厂标）", "cm", meanPathLength)
        .field("B_{t}", "B 值（厂标）", "T", fluxDensity)
        .field("H_{t}", "H 值（厂标）", "A/cm", fieldStrength)
        .field("G_{t}", "重量（厂标）", "kg", coreWeight)
        .intermediate("V", "环体积系数 h(D+d)(D−d)/10", "cm³")
        .intermediate("m", "铁芯重量", "g");
    c.symbols.push_back(piSymbol());
    // Grade constants appear only when the chosen name is found, in the same cases where the
    // presses use them.
    if (grade != nullptr) {
        c.constant("B_{m}", std::string("材料 ") + grade->name + " 的磁通密度", "T", grade->fluxDensity)
            .constant("q", std::string("材料 ") + grade->name + " 的单位励磁容量", "VA/kg",
                      grade->magnetisingPower)
            .constant("k_{w}", "重量常数", "", grade->weightConstant)
            .constant("K_{t}", std::string("材料 ") + grade->name + " 的叠片系数", "", grade->stackingFactor);
    }
    return c;
}

WrittenCalculation writeEstimate(const FormSheet& s, const char* fluctuation) {
    const Grade* grade = findGrade(s.listText(materialGrade));
    WrittenCalculation c = testSymbols(grade);
    c.title = "测试电压和电流估算";
    c.group = "estimate";
    c.basis =
        "42 匝、50 Hz 测试：测试电压 = 材料磁通密度 × 毛截面积；测试电流 = 波动系数 × 单位励磁容量 × "
        "铁芯重量 / 测试电压，重量由环体积系数 × 重量常数得出。";
    // With no grade, estimateTest writes nothing, so the report keeps only its title and basis.
    if (grade == nullptr) return c;
    c.constant("F", "波动系数", "", fluctuation);
    return c.line("U_{t}", std::string("B_{m} × (") + kGrossSection + ")")
        .line("V", kRingVolume)
        .line("m", "k_{w} × V")
        .line("I_{t}", "F × (q × m ÷ U_{t})");
}

WrittenCalculation writeFromTest(const FormSheet& s) {
    const Grade* grade = findGrade(s.listText(materialGrade));
    WrittenCalculation c = testSymbols(grade);
    c.title = "由测试数据计算 B、H 值";
    c.basis =
        std::string("截面积 = 毛截面积 × 叠片系数，平均磁路长 = π × 平均直径；测试匝数 42、频率 50 Hz 代入") +
        kTransformerEquationBasis + " H = N·I / l；重量 = 环体积系数 × 重量常数。";
    c.constant("N_{t}", "测试匝数", "", std::to_string(kTestTurns))
        .constant("f_{t}", "测试频率", "Hz", std::to_string(kTestFrequency));
    // The S and weight lines are omitted without a grade, just as computeFromTest skips those
    // writes.
    if (grade != nullptr) c.line("S_{t}", std::string(kGrossSection) + " × K_{t}");
    c.line("l_{t}", "π × ((d_{t} ÷ 10 + D_{t} ÷ 10) ÷ 2)")
        .line("B_{t}", writtenFluxDensityFromVoltage("U_{t}", "f_{t}", "N_{t}", "S_{t}"))
        .line("H_{t}", "N_{t} × (I_{t} ÷ 1000) ÷ l_{t}");
    if (grade != nullptr) c.line("V", kRingVolume).line("G_{t}", "k_{w} × V ÷ 1000");
    return c;
}

void addLeftHalf(WindowDesc& w) {
    const LabelledField dimensions[] = {
        {coreHeight, "高  度"},
        {innerDiameter, "内  径"},
        {outerDiameter, "外  径"},
    };
    const LabelledRow above{{0, 30, 64, 18}, {0, 50, 64, 24}, {}, Align::Center};
    // Three dimension columns 70 apart at x 14, 84 and 154. The grade list follows at 222.
    for (int i = 0; i < 3; ++i)
        addLabelledField(w, dimensions[i], FieldKind::Entry, above, 14 + i * 70, 0, kFrame);
    navigationRing(w, {coreHeight, innerDiameter, outerDiameter});

    w.decor.push_back(label("材料级别", at(222, 30, 76, 18, kFrame), {}, kDefaultColor, Align::Center));
    ListSpec grades;
    grades.name = materialGrade;
    grades.caption = "材料级别";
    // The list is filled from kGrades, so every entry it offers is found by findGrade.
    for (const Grade& grade : kGrades) grades.items.emplace_back(grade.name);
    grades.place = at(222, 50, 76, 24, kFrame);
    grades.font = fontSpec(9, true);
    w.lists.push_back(std::move(grades));

    // Volts at 42 turns and the current, large and red.
    const FontSpec big = fontSpec(12);
    FieldSpec voltage = resultField(testVoltage, "测试电压(V/42T)", 0, at(10, 98, 118, 30, kFrame), kRed);
    voltage.font = big;
    w.fields.push_back(std::move(voltage));
    w.decor.push_back(label("V", at(132, 96, 14, 18, kFrame), big));
    w.decor.push_back(line(148, 128, 158, 98, kFrame));
    w.decor.push_back(label("42T", at(156, 110, 30, 18, kFrame), big));
    FieldSpec current = resultField(testCurrent, "电流(mA)", 0, at(190, 98, 86, 30, kFrame), kRed);
    current.font = big;
    w.fields.push_back(std::move(current));
    w.decor.push_back(label("mA", at(279, 104, 26, 18, kFrame), big));

    const struct {
        const char* name;
        const char* caption;
        const char* factor;
    } fluctuations[] = {
        {"Command3", "按波动30%计算", "1.3"},
        {"Command4", "按波动20%计算", "1.2"},
        {"Command5", "按波动10%计算", "1.1"},
    };
    // Three buttons 48 apart, at y 156, 204 and 252. Each one's press and its report use the same
    // factor.
    for (int i = 0; i < 3; ++i) {
        w.buttons.push_back(button(fluctuations[i].name, fluctuations[i].caption,
                                   at(58, 156 + i * 48, 190, 36, kFrame),
                                   fluctuationAction(fluctuations[i].factor), big));
        // The factor pointer is captured by value for each button, not shared with the loop
        // variable.
        w.buttons.back().written = [factor = fluctuations[i].factor](const FormSheet& s) {
            return writeEstimate(s, factor);
        };
    }
}

void addRightHalf(WindowDesc& w) {
    const LabelledField results[] = {
        {netSection, "截面积", "cm²"}, {meanPathLength, "磁路长", "cm"}, {fluxDensity, "B 值", "T"},
        {fieldStrength, "H 值", ""},   {coreWeight, "重量", "kg"},
    };
    // Rectangles are given in frame coordinates with x=0 passed below. The right half starts at
    // 318, past the divider at 312.
    const LabelledRow withUnit{{318, 4, 50, 18}, {372, 0, 214, 26}, {590, 4, 30, 18}, Align::Right};
    const LabelledRow withoutUnit{withUnit.label, withUnit.field, {}, Align::Right};
    for (int i = 0; i < 5; ++i) {
        // Only the H row has an empty unit and takes the row without a unit slot.
        addLabelledField(w, results[i], FieldKind::Result, *results[i].unit != '\0' ? withUnit : withoutUnit,
                         0, 34 + i * 44, kFrame);
    }
    w.buttons.push_back(
        button("Command6", "计  算", at(400, 260, 164, 36, kFrame), computeFromTest, fontSpec(12)));
    w.buttons.back().written = writeFromTest;
}

}  // namespace

void addFactoryStandardTab(WindowDesc& w) {
    w.decor.push_back(frame(kFrame, "厂标(42匝标准)", at(6, 6, 626, 360, kPage)));
    // Vertical divider between the left half, which ends near 305, and the right half, which
    // starts at 318.
    w.decor.push_back(line(312, 22, 312, 350, kFrame));
    addLeftHalf(w);
    addRightHalf(w);
}

}  // namespace corecalc
