// Inductor core: six small panels on three tabs. The first two tabs use
// L = μ₀ μ N² A / l (no gap) and L = μ₀ N² A / δ (gap), with μ₀ = 0.4π × 10⁻⁸ H/cm
// and π = 3.14159; the third sizes a toroidal and a C-type core.
#include <cmath>
#include <string>
#include <vector>

#include "sheet/control.h"
#include "sheet/form_sheet.h"
#include "sheet/layout.h"
#include "sheet/magnetics.h"
#include "toroid/toroid_windows.h"

namespace corecalc {
namespace {

// Pages are addressed as the tab control's name, a slash and the zero-based page index. Every
// Place on a page uses one of these.
constexpr const char* kTabs = "SSTab1";
constexpr const char* kUngappedPage = "SSTab1/0";
constexpr const char* kGappedPage = "SSTab1/1";
constexpr const char* kSizePage = "SSTab1/2";

// μ₀ / 10⁻⁸ in H/cm, formed as the double product 0.4 × 3.14159 (= 1.256636).
constexpr double kPermeabilityOfSpace = 0.4 * 3.14159;

// Tab "无气隙铁芯": inductance from permeability, and back.
namespace ungapped {
// Each panel has its own namespace with the same role names. A compute function's using-directive
// therefore picks that panel's fields, and no two panels share a field.
constexpr Control relativePermeability{"Text1", "relativePermeability"};
constexpr Control coilTurns{"Text2", "coilTurns"};
constexpr Control coreSection{"Text3", "coreSection"};
constexpr Control magneticPathLength{"Text4", "magneticPathLength"};
constexpr Control inductance{"Text5", "inductance"};
}  // namespace ungapped
namespace permeability {
constexpr Control inductance{"Text6", "inductance"};
constexpr Control magneticPathLength{"Text7", "magneticPathLength"};
constexpr Control coreSection{"Text8", "coreSection"};
constexpr Control coilTurns{"Text9", "coilTurns"};
constexpr Control relativePermeability{"Text10", "relativePermeability"};
}  // namespace permeability
// Tab "有气隙铁芯": inductance from the gap, and the gap for an inductance.
namespace gapped {
constexpr Control coilTurns{"Text11", "coilTurns"};
constexpr Control coreSection{"Text12", "coreSection"};
constexpr Control airGapLength{"Text13", "airGapLength"};
constexpr Control inductance{"Text14", "inductance"};
}  // namespace gapped
namespace gap {
constexpr Control coilTurns{"Text15", "coilTurns"};
constexpr Control coreSection{"Text16", "coreSection"};
constexpr Control inductance{"Text17", "inductance"};
constexpr Control airGapLength{"Text18", "airGapLength"};
}  // namespace gap
// Tab "铁芯尺寸": toroidal core and C-type core.
namespace toroid {
constexpr Control coreHeight{"Text19", "coreHeight"};
constexpr Control innerDiameter{"Text20", "innerDiameter"};
constexpr Control outerDiameter{"Text21", "outerDiameter"};
constexpr Control primaryVoltage{"Text22", "primaryVoltage"};
constexpr Control primaryTurns{"Text23", "primaryTurns"};
constexpr Control stackingFactor{"Text24", "stackingFactor"};
constexpr Control supplyFrequency{"Text25", "supplyFrequency"};
constexpr Control netSection{"Text26", "netSection"};
constexpr Control meanPathLength{"Text27", "meanPathLength"};
constexpr Control fluxDensity{"Text28", "fluxDensity"};
constexpr Control coreWeight{"Text29", "coreWeight"};
}  // namespace toroid
namespace ccore {
constexpr Control stackThickness{"Text30", "stackThickness"};
constexpr Control stripWidth{"Text31", "stripWidth"};
constexpr Control windowHeight{"Text32", "windowHeight"};
constexpr Control windowWidth{"Text33", "windowWidth"};
constexpr Control primaryVoltage{"Text34", "primaryVoltage"};
constexpr Control cornerRadius{"Text35", "cornerRadius"};
constexpr Control netSection{"Text36", "netSection"};
constexpr Control meanPathLength{"Text37", "meanPathLength"};
constexpr Control fluxDensity{"Text38", "fluxDensity"};
constexpr Control coreWeight{"Text39", "coreWeight"};
constexpr Control supplyFrequency{"Text40", "supplyFrequency"};
constexpr Control primaryTurns{"Text41", "primaryTurns"};
constexpr Control stackingFactor{"Text42", "stackingFactor"};
}  // namespace ccore

// Built once, on first use, from a decimal literal, so the 10⁻⁸ factor is exact rather than a
// binary double.
const DecimalValue& tenToMinusEight() {
    static const DecimalValue value = DecimalValue::literal("0.00000001");
    return value;
}

// N² is a double power of the turns.
double turnsSquared(const FormSheet& s, const char* coilTurns) {
    // Read as a double, so N² carries binary rounding before it meets the decimal fields.
    return std::pow(s.dbl(coilTurns), 2);
}

// Worked example: μ = 2000, N = 100, A = 1 cm² and l = 10 cm. Then 2000 × 1.256636 = 2513.272,
// times 10000 × 1 × 10⁻⁸ gives 0.2513272, and ÷ 10 gives 0.02513272 H.
void computeUngappedInductance(FormSheet& s) {
    using namespace ungapped;
    // A single empty field stops the press with one notice and leaves the result as it was.
    if (s.anyEmpty({relativePermeability, coilTurns, coreSection, magneticPathLength}))
        return s.notice(NoticeId::DataIncompleteCannotCompute);
    // μ × μ₀ is a decimal; N² joins it rounded to 15 digits.
    const DecimalValue permeance = s.dec(relativePermeability) * kPermeabilityOfSpace;
    s.writeResult(inductance,
                  (tenToMinusEight() * (s.dec(coreSection) * (turnsSquared(s, coilTurns) * permeance))) /
                      s.dec(magneticPathLength));
}

// Inverts the ungapped formula: μ = 10⁸ × l × L / (A × N² × μ₀). With L = 0.02513272, l = 10, A =
// 1 and N = 100 this gives 25132720 / 12566.36 = 2000, the μ of the example above.
void computePermeability(FormSheet& s) {
    using namespace permeability;
    if (s.anyEmpty({inductance, magneticPathLength, coreSection, coilTurns}))
        return s.notice(NoticeId::DataIncompleteCannotCompute);
    // N² μ₀ is a double product; it joins the section rounded to 15 digits.
    const double turnsPermeance = turnsSquared(s, coilTurns) * kPermeabilityOfSpace;
    // Here 10⁸ is the integer 100000000, applied as a multiplier rather than as a division by
    // tenToMinusEight.
    s.writeResult(relativePermeability, (100000000 * (s.dec(magneticPathLength) * s.dec(inductance))) /
                                            (s.dec(coreSection) * turnsPermeance));
}

// μ₀ N² A × 10⁻⁸: inductance times gap length of a gapped core.
DecimalValue gapPermeance(const FormSheet& s, const char* coilTurns, const char* coreSection) {
    // Shared by both gapped panels, since L × δ is the same for a given N and A. For example, N =
    // 100 and A = 1 give 10000 × 1.256636 × 10⁻⁸ = 1.256636 × 10⁻⁴.
    const double turnsPermeance = turnsSquared(s, coilTurns) * kPermeabilityOfSpace;
    return tenToMinusEight() * (s.dec(coreSection) * turnsPermeance);
}

void computeGappedInductance(FormSheet& s) {
    using namespace gapped;
    if (s.anyEmpty({coilTurns, coreSection, airGapLength}))
        return s.notice(NoticeId::DataIncompleteCannotCompute);
    // The shared product divided by δ. With the example product and δ = 0.1 cm, L = 1.256636 ×
    // 10⁻³ H.
    s.writeResult(inductance, gapPermeance(s, coilTurns, coreSection) / s.dec(airGapLength));
}

void computeGapLength(FormSheet& s) {
    using namespace gap;
    if (s.anyEmpty({coilTurns, coreSection, inductance}))
        return s.notice(NoticeId::DataIncompleteCannotCompute);
    // The same product divided by L, so this press and the one above invert each other for the
    // same N and A.
    s.writeResult(airGapLength, gapPermeance(s, coilTurns, coreSection) / s.dec(inductance));
}

// The fields one core-size panel shares with the other for B and weight.
struct SizeResults {
    // Holds field names only. The toroid and C-core panels pass their own controls, so
    // computeFluxAndWeight and writeFluxAndWeight serve both.
    const char* primaryVoltage;
    const char* primaryTurns;
    const char* supplyFrequency;
    const char* netSection;
    const char* meanPathLength;
    const char* fluxDensity;
    const char* coreWeight;
};

// B = U × 10⁴ / (4.44 f N S) and the weight at 7.65 g/cm³, both from the shown
// (cut) section and path. A section of 0, from missing dimensions, gives B "0".
void computeFluxAndWeight(FormSheet& s, const SizeResults& r) {
    // Reads the section back from the sheet, so the caller must write it first. B becomes "0",
    // with no notice, if the section, voltage, turns or frequency is empty, or if the section is
    // zero.
    if (s.anyEmpty({r.netSection, r.primaryVoltage, r.primaryTurns, r.supplyFrequency}) ||
        s.dec(r.netSection).isZero()) {
        s.writeText(r.fluxDensity, "0");
    } else {
        s.writeResult(r.fluxDensity, fluxDensityFromVoltage(s.dec(r.primaryVoltage), s.dec(r.supplyFrequency),
                                                            s.dec(r.primaryTurns), s.dec(r.netSection)));
    }
    // The weight test checks nothing for emptiness. It relies on the caller having written both
    // the section and the path on this press, "0" included.
    if (s.dbl(r.netSection) == 0 || s.dbl(r.meanPathLength) == 0) {
        s.writeText(r.coreWeight, "0");
    } else {
        s.writeResult(r.coreWeight, steelWeight(s.dec(r.meanPathLength), s.dec(r.netSection)));
    }
}

// Section and path are judged separately. The path needs no stacking factor, so with the factor
// empty the path is shown while the section, and with it B and the weight, come out as 0.
void computeToroidSize(FormSheet& s) {
    using namespace toroid;
    if (s.anyEmpty({coreHeight, innerDiameter, outerDiameter, stackingFactor}))
        s.writeText(netSection, "0");
    else
        s.writeResult(netSection,
                      (s.dec(stackingFactor) *
                       (s.dec(coreHeight) * ((s.dec(outerDiameter) - s.dec(innerDiameter)) / 2))) /
                          100);
    if (s.anyEmpty({coreHeight, innerDiameter, outerDiameter}))
        s.writeText(meanPathLength, "0");
    else
        s.writeResult(meanPathLength, (kPi * ((s.dec(innerDiameter) + s.dec(outerDiameter)) / 2)) / 10);
    // Runs last, once both values it reads are on the sheet.
    computeFluxAndWeight(s, {primaryVoltage, primaryTurns, supplyFrequency, netSection, meanPathLength,
                             fluxDensity, coreWeight});
}

// Mean path of a rectangular core: π × build-up plus twice window width and
// height, less 1.72 × the corner radius, all in cm.
void computeCCoreSize(FormSheet& s) {
    using namespace ccore;
    // The window sizes take no part in the section but must be given.
    if (s.anyEmpty({stackThickness, stripWidth, windowHeight, windowWidth, stackingFactor}))
        s.writeText(netSection, "0");
    else
        s.writeResult(netSection,
                      (s.dec(stackingFactor) * (s.dec(stripWidth) * s.dec(stackThickness))) / 100);
    // The path needs the corner radius but not the stacking factor; the section needs the reverse.
    // Section: b = 30, a = 20, K = 0.95 give 0.95 × 600 / 100 = 5.7 cm². Path: a = 20, c = 40, h =
    // 60, r = 5 (mm) give 20π/10 ≈ 6.283, plus 2 × 100/10 = 20, less 5 × 1.72 / 10 = 0.86, so
    // about 25.42 cm.
    if (s.anyEmpty({stackThickness, stripWidth, windowHeight, windowWidth, cornerRadius}))
        s.writeText(meanPathLength, "0");
    else
        s.writeResult(meanPathLength, (((s.dec(stackThickness) * kPi) / 10) +
                                       (2 * ((s.dec(windowWidth) + s.dec(windowHeight)) / 10))) -
                                          ((s.dec(cornerRadius) * kCornerShortening) / 10));
    computeFluxAndWeight(s, {primaryVoltage, primaryTurns, supplyFrequency, netSection, meanPathLength,
                             fluxDensity, coreWeight});
}

// ---- Written forms of the presses, in the grouping of the code above. μ₀ is
// the double product 0.4 · π, as kPermeabilityOfSpace forms it.

FormulaSymbol permeabilityOfSpaceSymbol() {
    // The value text joins "0.4 · " to kPi's plain text, so the report shows μ₀ as a product
    // rather than as one number.
    return {"μ_{0}", "真空磁导率 / 10⁻⁸", "H/cm", "", "0.4 · " + kPi.plainText()};
}
// The basis shared by all four inductance reports.
constexpr const char* kInductanceBasis =
    "无气隙：L = μ₀·μ·N²·A / l；有气隙：L = μ₀·N²·A / δ；μ₀ = 0.4π×10⁻⁸ H/cm，π 取 3.14159；N² 与 μ₀ "
    "按双精度浮点计算。";

// The window's six panels show the same quantities side by side: each
// panel's symbols carry its own subscript (N_{1} is the first panel's turns,
// h_{w,C} the C core's window height), so that no symbol of the report
// stands for two fields. Constants (π, μ₀, the density) are shared.
std::string tagged(const std::string& symbol, const char* panel) {
    // Adds the panel inside an existing subscript, or appends a new one. For example, "N" with "1"
    // gives "N_{1}", and "h_{w}" with "C" gives "h_{w,C}".
    if (symbol.size() > 3 && symbol.compare(symbol.size() - 1, 1, "}") == 0 &&
        symbol.find("_{") != std::string::npos)
        return symbol.substr(0, symbol.size() - 1) + "," + panel + "}";
    return symbol + "_{" + panel + "}";
}

// The fields of one inductance panel; those it lacks are nullptr.
struct InductanceFields {
    const char* turns;
    const char* section;
    const char* inductance;
    const char* permeability;
    const char* path;
    const char* gap;
};

// The panel's symbols, each tagged with the panel and its meaning with the label.
WrittenCalculation inductanceSymbols(const char* title, const char* panel, const std::string& label,
                                     const InductanceFields& f) {
    WrittenCalculation c;
    c.title = title;
    c.basis = kInductanceBasis;
    // Skips the fields a panel lacks (nullptr), so the gapped panels list no μ or l and the
    // ungapped ones no δ.
    const auto field = [&](const char* symbol, const char* meaning, const char* unit, const char* name) {
        if (name != nullptr) c.field(tagged(symbol, panel), meaning + ("（" + label + "）"), unit, name);
    };
    field("N", "匝数", "", f.turns);
    field("A", "截面积", "cm²", f.section);
    field("L", "电感量", "H", f.inductance);
    field("μ", "磁导率", "", f.permeability);
    field("l", "磁路长度", "cm", f.path);
    field("δ", "气隙长度", "cm", f.gap);
    // μ₀ is added untagged, because every panel shares it.
    c.symbols.push_back(permeabilityOfSpaceSymbol());
    return c;
}

WrittenCalculation writeUngappedInductance(const FormSheet&) {
    using namespace ungapped;
    const auto t = [](const char* symbol) { return tagged(symbol, "1"); };
    // The written line follows computeUngappedInductance's grouping: A × (N² × (μ × μ₀)) × 10⁻⁸ ÷
    // l.
    return inductanceSymbols(
               "无气隙铁芯电感量", "1", "无气隙",
               {coilTurns, coreSection, inductance, relativePermeability, magneticPathLength, nullptr})
        .line(t("L"),
              "0.00000001 × (" + t("A") + " × (" + t("N") + "^{2} × (" + t("μ") + " × μ_{0}))) ÷ " + t("l"));
}

WrittenCalculation writePermeability(const FormSheet&) {
    using namespace permeability;
    const auto t = [](const char* symbol) { return tagged(symbol, "2"); };
    // N² · μ₀ is written as one factor, as computePermeability forms it in double before it meets
    // A.
    return inductanceSymbols(
               "由电感量求磁导率", "2", "求磁导率",
               {coilTurns, coreSection, inductance, relativePermeability, magneticPathLength, nullptr})
        .line(t("μ"), "100000000 × (" + t("l") + " × " + t("L") + ") ÷ (" + t("A") + " × (" + t("N") +
                          "^{2} · μ_{0}))");
}

WrittenCalculation writeGappedInductance(const FormSheet&) {
    using namespace gapped;
    const auto t = [](const char* symbol) { return tagged(symbol, "3"); };
    // Writes the same product that gapPermeance forms, divided by δ.
    return inductanceSymbols("有气隙铁芯电感量", "3", "有气隙",
                             {coilTurns, coreSection, inductance, nullptr, nullptr, airGapLength})
        .line(t("L"), "0.00000001 × (" + t("A") + " × (" + t("N") + "^{2} · μ_{0})) ÷ " + t("δ"));
}

WrittenCalculation writeGapLength(const FormSheet&) {
    using namespace gap;
    const auto t = [](const char* symbol) { return tagged(symbol, "4"); };
    // The same product as panel 3, divided by L instead of δ.
    return inductanceSymbols("由电感量求气隙长度", "4", "求气隙",
                             {coilTurns, coreSection, inductance, nullptr, nullptr, airGapLength})
        .line(t("δ"), "0.00000001 × (" + t("A") + " × (" + t("N") + "^{2} · μ_{0})) ÷ " + t("L"));
}

// B and weight lines of a core-size panel, on the branch computeFluxAndWeight takes.
void writeFluxAndWeight(const FormSheet& s, const SizeResults& r, const char* panel, const std::string& core,
                        WrittenCalculation& c) {
    // Every symbol gets the panel tag, T or C, so the toroid's S and the C core's S stay distinct
    // in one report.
    const auto t = [panel](const char* symbol) { return tagged(symbol, panel); };
    c.field(t("U"), "电压（" + core + "）", "V", r.primaryVoltage)
        .field(t("N"), "匝数（" + core + "）", "", r.primaryTurns)
        .field(t("f"), "频率（" + core + "）", "Hz", r.supplyFrequency)
        .field(t("S"), "截面积（" + core + "）", "cm²", r.netSection)
        .field(t("l"), "磁路长（" + core + "）", "cm", r.meanPathLength)
        .field(t("B"), "B 值（" + core + "）", "T", r.fluxDensity)
        .field(t("G"), "重量（" + core + "）", "kg", r.coreWeight);
    c.symbols.push_back(steelDensitySymbol());
    // Uses the same tests as computeFluxAndWeight, so the report shows 0 exactly where the press
    // wrote "0". The two must be changed together.
    const bool noFlux = s.anyEmpty({r.netSection, r.primaryVoltage, r.primaryTurns, r.supplyFrequency}) ||
                        s.dec(r.netSection).isZero();
    c.line(t("B"), noFlux ? "0" : writtenFluxDensityFromVoltage(t("U"), t("f"), t("N"), t("S")));
    const bool noWeight = s.dbl(r.netSection) == 0 || s.dbl(r.meanPathLength) == 0;
    c.line(t("G"), noWeight ? "0" : writtenSteelWeight(t("l"), t("S")));
}

WrittenCalculation writeToroidSize(const FormSheet& s) {
    using namespace toroid;
    const auto t = [](const char* symbol) { return tagged(symbol, "T"); };
    WrittenCalculation c;
    c.title = "环型铁芯尺寸计算";
    c.basis = std::string("截面积 = 叠片系数 × 高度 × (外径 − 内径)/2，磁路长 = π × 平均直径；") +
              kTransformerEquationBasis + " 重量 = 密度 × 截面积 × 磁路长。";
    c.field(t("h"), "高度（环型）", "mm", coreHeight)
        .field(t("d"), "内径（环型）", "mm", innerDiameter)
        .field(t("D"), "外径（环型）", "mm", outerDiameter)
        .field(t("K"), "叠片系数（环型）", "", stackingFactor);
    c.symbols.push_back(piSymbol());
    writeFluxAndWeight(
        s,
        {primaryVoltage, primaryTurns, supplyFrequency, netSection, meanPathLength, fluxDensity, coreWeight},
        "T", "环型", c);
    // Moves out the B and weight lines just added, writes S and l, then re-appends them. The lines
    // thus run S, l, B, G in the order computeToroidSize computes them, while the fields keep
    // their listed order.
    const std::vector<WrittenLine> fluxAndWeight = std::move(c.lines);
    // A moved-from vector is valid but unspecified, so it is cleared before reuse.
    c.lines.clear();
    // These emptiness lists repeat computeToroidSize's, so 0 appears under the same conditions.
    c.line(t("S"), s.anyEmpty({coreHeight, innerDiameter, outerDiameter, stackingFactor})
                       ? "0"
                       : t("K") + " × (" + t("h") + " × ((" + t("D") + " − " + t("d") + ") ÷ 2)) ÷ 100");
    c.line(t("l"), s.anyEmpty({coreHeight, innerDiameter, outerDiameter})
                       ? "0"
                       : "π × ((" + t("d") + " + " + t("D") + ") ÷ 2) ÷ 10");
    c.lines.insert(c.lines.end(), fluxAndWeight.begin(), fluxAndWeight.end());
    return c;
}

WrittenCalculation writeCCoreSize(const FormSheet& s) {
    using namespace ccore;
    const auto t = [](const char* symbol) { return tagged(symbol, "C"); };
    WrittenCalculation c;
    c.title = "C 型铁芯尺寸计算";
    c.basis =
        std::string("截面积 = 叠片系数 × 片宽 × 叠厚，磁路长 = π × 叠厚 + 2 × (窗宽 + 窗高) − 1.72 × R；") +
        kTransformerEquationBasis + " 重量 = 密度 × 截面积 × 磁路长。";
    c.field(t("a"), "叠厚（C 型）", "mm", stackThickness)
        .field(t("b"), "片宽（C 型）", "mm", stripWidth)
        .field(t("h_{w}"), "窗高（C 型）", "mm", windowHeight)
        .field(t("c"), "窗宽（C 型）", "mm", windowWidth)
        .field(t("r"), "R 角（C 型）", "mm", cornerRadius)
        .field(t("K"), "叠片系数（C 型）", "", stackingFactor);
    c.symbols.push_back(piSymbol());
    writeFluxAndWeight(
        s,
        {primaryVoltage, primaryTurns, supplyFrequency, netSection, meanPathLength, fluxDensity, coreWeight},
        "C", "C 型", c);
    // Same reordering as in writeToroidSize: S and l go ahead of B and the weight.
    const std::vector<WrittenLine> fluxAndWeight = std::move(c.lines);
    c.lines.clear();
    c.line(t("S"), s.anyEmpty({stackThickness, stripWidth, windowHeight, windowWidth, stackingFactor})
                       ? "0"
                       : t("K") + " × (" + t("b") + " × " + t("a") + ") ÷ 100");
    // The corner factor is printed from kCornerShortening's plain text, the same constant the
    // press multiplies by.
    c.line(t("l"), s.anyEmpty({stackThickness, stripWidth, windowHeight, windowWidth, cornerRadius})
                       ? "0"
                       : t("a") + " × π ÷ 10 + 2 × ((" + t("c") + " + " + t("h_{w}") + ") ÷ 10) − " + t("r") +
                             " × " + kCornerShortening.plainText() + " ÷ 10");
    c.lines.insert(c.lines.end(), fluxAndWeight.begin(), fluxAndWeight.end());
    return c;
}

// Sets the written form on every button with that name; if no name matches, nothing changes. The
// layout functions create their buttons without a written form, so this has to run after them.
void writeAs(WindowDesc& w, const char* buttonName, WrittenForm written) {
    for (ButtonSpec& b : w.buttons)
        if (b.name == buttonName) b.written = std::move(written);
}

// ---- Layout.

constexpr int kPageHeight = 344 - kTabBarHeight;

// A panel of the first two tabs: entries in a column, labels on their left and
// units on their right, then the button and the result.
void addFormulaPanel(WindowDesc& w, const std::string& frameName, const char* caption, Place place,
                     const std::vector<LabelledField>& entries, const LabelledField& result,
                     const char* buttonName, Action action) {
    // Entries start at y = 30 and step by 36 (30, 66, 102, 138), so the three-entry gapped panels
    // leave the last slot empty. In every panel the button sits at y = 176 and the result at y =
    // 224.
    w.decor.push_back(frame(frameName, caption, std::move(place), fontSpec(10.5), kBlue));
    const LabelledRow entryRow{{14, 4, 72, 18}, {92, 0, 84, 24}, {180, 4, 40, 18}, Align::Right};
    int y = 30;
    for (const LabelledField& row : entries) {
        addLabelledField(w, row, FieldKind::Entry, entryRow, 0, y, frameName);
        y += 36;
    }
    w.buttons.push_back(button(buttonName, "计 算", at(70, 176, 124, 30, frameName), std::move(action)));
    LabelledRow resultRow = entryRow;
    // The result row is the entry row with its field 2 px taller.
    resultRow.field.h = 26;
    addLabelledField(w, result, FieldKind::Result, resultRow, 0, 224, frameName).textColor = kRed;
}

void addFormulaTabs(WindowDesc& w) {
    // Two panels per page, at x = 8 and x = 282, each 262 × 268.
    const Place left0 = at(8, 10, 262, 268, kUngappedPage);
    const Place right0 = at(282, 10, 262, 268, kUngappedPage);
    addFormulaPanel(w, "Frame1", "电感量", left0,
                    {{ungapped::relativePermeability, "磁导率", "", 5},
                     {ungapped::coilTurns, "匝 数", "Ts", 5},
                     {ungapped::coreSection, "截面积", "cm²", 5},
                     {ungapped::magneticPathLength, "磁路长度", "cm", 5}},
                    {ungapped::inductance, "电感量", "H", 8}, "Command1", computeUngappedInductance);
    addFormulaPanel(w, "Frame2", "磁导率", right0,
                    {{permeability::inductance, "电感量", "H", 8},
                     {permeability::magneticPathLength, "磁路长度", "cm", 5},
                     {permeability::coreSection, "截面积", "cm²", 5},
                     {permeability::coilTurns, "匝 数", "Ts", 5}},
                    {permeability::relativePermeability, "磁导率", "", 8}, "Command2", computePermeability);

    const Place left1 = at(8, 10, 262, 268, kGappedPage);
    const Place right1 = at(282, 10, 262, 268, kGappedPage);
    addFormulaPanel(w, "Frame3", "电感量", left1,
                    {{gapped::coilTurns, "匝 数", "Ts", 5},
                     {gapped::coreSection, "截面积", "cm²", 5},
                     {gapped::airGapLength, "气隙长度", "cm", 8}},
                    {gapped::inductance, "电感量", "H", 8}, "Command3", computeGappedInductance);
    addFormulaPanel(w, "Frame4", "气隙长度", right1,
                    {{gap::coilTurns, "匝 数", "Ts", 5},
                     {gap::coreSection, "截面积", "cm²", 5},
                     {gap::inductance, "电感量", "H", 8}},
                    {gap::airGapLength, "气隙长度", "cm", 8}, "Command4", computeGapLength);
}

void addToroidSizePanel(WindowDesc& w) {
    constexpr const char* kFrame = "Frame5";
    w.decor.push_back(
        frame(kFrame, "环型铁芯", at(6, 6, 262, kPageHeight - 12, kSizePage), fontSpec(10.5), kBlue));
    const LabelledField entries[] = {
        {toroid::coreHeight, "高度", "mm", 5},      {toroid::innerDiameter, "内径", "mm", 5},
        {toroid::outerDiameter, "外径", "mm", 5},   {toroid::primaryVoltage, "电压", "V", 5},
        {toroid::primaryTurns, "匝数", "Ts", 5},    {toroid::stackingFactor, "系数", "", 5},
        {toroid::supplyFrequency, "频率", "HZ", 8},
    };
    const LabelledRow entryRow{{6, 4, 32, 18}, {42, 0, 72, 24}, {116, 4, 24, 18}, Align::Right};
    // Seven entries 38 px apart from y = 28, the last at y = 256.
    for (int i = 0; i < 7; ++i)
        addLabelledField(w, entries[i], FieldKind::Entry, entryRow, 0, 28 + i * 38, kFrame);
    // A narrow button 252 px high that stands beside all seven entries, with its caption written
    // vertically.
    ButtonSpec compute = button("Command5", " 计        算", at(144, 28, 30, 252, kFrame), computeToroidSize);
    compute.verticalCaption = true;
    w.buttons.push_back(std::move(compute));

    const LabelledField results[] = {
        {toroid::netSection, "截面积", "cm²", 5},
        {toroid::meanPathLength, "磁路长", "cm", 5},
        {toroid::fluxDensity, "B 值", "T", 6},
        {toroid::coreWeight, "重 量", "kg", 5},
    };
    const LabelledRow resultRow{{175, 0, 60, 18}, {178, 20, 54, 26}, {234, 24, 24, 18}, Align::Center};
    // Four results down the right-hand side, at y = 28, 94, 160 and 226.
    for (int i = 0; i < 4; ++i)
        addLabelledField(w, results[i], FieldKind::Result, resultRow, 0, 28 + i * 66, kFrame).textColor =
            kRed;
    // Enter walks the seven entries in their listed order; the results are not in the ring.
    navigationRing(w,
                   {toroid::coreHeight, toroid::innerDiameter, toroid::outerDiameter, toroid::primaryVoltage,
                    toroid::primaryTurns, toroid::stackingFactor, toroid::supplyFrequency});
}

void addCCoreSizePanel(WindowDesc& w) {
    constexpr const char* kFrame = "Frame6";
    w.decor.push_back(
        frame(kFrame, "C型铁芯", at(280, 6, 266, kPageHeight - 12, kSizePage), fontSpec(10.5), kBlue));
    // Three columns of three, read (and walked by Enter) column by column.
    const LabelledField columns[3][3] = {
        {{ccore::stackThickness, "叠 厚", "mm", 5},
         {ccore::stripWidth, "片 宽", "mm", 5},
         {ccore::windowHeight, "窗 高", "mm", 5}},
        {{ccore::windowWidth, "窗 宽", "mm", 5},
         {ccore::cornerRadius, "R 角", "mm", 5},
         {ccore::stackingFactor, "系 数", "", 5}},
        {{ccore::primaryVoltage, "电 压", "V", 5},
         {ccore::primaryTurns, "匝 数", "Ts", 5},
         {ccore::supplyFrequency, "频 率", "HZ", 8}},
    };
    // The third column is wider to fit the frequency, which keeps up to 8 characters.
    const int columnX[3] = {8, 88, 168};
    const int fieldWidth[3] = {52, 52, 72};
    std::vector<std::string> order;
    // Column-major: both order and each tab group receive the fields a column at a time, so Enter
    // and Tab go down a column before moving right.
    for (int c = 0; c < 3; ++c) {
        // Tab walks a column to its foot before the next, as Enter does.
        TabGroup column{"CCoreColumn" + std::to_string(c + 1), {}};
        for (int r = 0; r < 3; ++r) {
            const LabelledField& row = columns[c][r];
            // Built per row but depends only on the column. The unit box sits 2 px to the right of
            // the field.
            const LabelledRow look{{0, 0, fieldWidth[c], 18},
                                   {0, 18, fieldWidth[c], 24},
                                   {fieldWidth[c] + 2, 22, 22, 18},
                                   Align::Center};
            // Rows sit at y = 24, 74 and 124 within the frame.
            addLabelledField(w, row, FieldKind::Entry, look, columnX[c], 24 + r * 50, kFrame);
            order.emplace_back(row.control.name);
            column.controls.emplace_back(row.control.name);
        }
        // One tab group per column, named CCoreColumn1 to CCoreColumn3.
        w.tabGroups.push_back(std::move(column));
    }
    w.buttons.push_back(button("Command6", "计 算", at(70, 176, 126, 28, kFrame), computeCCoreSize));

    const LabelledField results[] = {
        {ccore::netSection, "截面积", "cm²", 5},
        {ccore::meanPathLength, "磁路长", "cm", 5},
        {ccore::fluxDensity, "B 值", "T", 6},
        {ccore::coreWeight, "重 量", "kg", 5},
    };
    const LabelledRow resultRow{
        {0, 0, 58, 18}, {0, 20, 58, 26}, {0, 48, 58, 16}, Align::Center, Align::Center};
    // Results side by side at x = 8, 72, 136 and 200, with the unit under each field rather than
    // beside it.
    for (int i = 0; i < 4; ++i)
        addLabelledField(w, results[i], FieldKind::Result, resultRow, 8 + i * 64, 214, kFrame).textColor =
            kRed;
    navigationRing(w, order);
}

}  // namespace

WindowDesc makeInductorCoreWindow() {
    WindowDesc w;
    w.name = "Form21";
    w.caption = "电感器铁芯";
    w.clientWidth = 552;
    w.clientHeight = 352;
    // Three pages, which every Place above addresses as SSTab1/0 to SSTab1/2.
    w.tabs.push_back(TabsSpec{kTabs, at(0, 8, 552, 344), {"无气隙铁芯", "有气隙铁芯", "铁芯尺寸"}, 2});
    addFormulaTabs(w);
    addToroidSizePanel(w);
    // A red 2 px divider at x = 274, between the toroid frame (x 6 to 268) and the C-core frame
    // (from x 280).
    w.decor.push_back(line(274, 8, 274, kPageHeight - 8, kSizePage, kRed, 2));
    addCCoreSizePanel(w);
    // Written forms are attached by button name, only after every panel has added its button.
    writeAs(w, "Command1", writeUngappedInductance);
    writeAs(w, "Command2", writePermeability);
    writeAs(w, "Command3", writeGappedInductance);
    writeAs(w, "Command4", writeGapLength);
    writeAs(w, "Command5", writeToroidSize);
    writeAs(w, "Command6", writeCCoreSize);
    return w;
}

}  // namespace corecalc
