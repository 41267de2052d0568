#pragma once
// The workshop's magnetics: the constants and formulas every core window
// uses, each written once. The order of operations is part of each formula:
// every step rounds to 28-29 significant digits, so regrouping would move
// digits the workshop's tables have always shown.

#include <string>

#include "decimal/decimal_value.h"
#include "sheet/written_formula.h"

namespace corecalc {

// π as the workshop has always used it: exactly 3.14159.
inline const DecimalValue kPi = DecimalValue::literal("3.14159");
// Transformer equation U = 4.44 f N B S / 10⁴ (S in cm²).
inline const DecimalValue kFormFactor = DecimalValue::literal("4.44");
// Density of electrical steel, g/cm³.
inline const DecimalValue kSteelDensity = DecimalValue::literal("7.65");
// Rounding the four inner corners of a rectangular window by R shortens its
// outline by (8 − 2π)·R, taken as 1.72·R.
inline const DecimalValue kCornerShortening = DecimalValue::literal("1.72");
// The transformer equation at 50 Hz with the voltage in volts:
// 10⁴ / (4.44 × 50) = 45.045…, taken as 45.
constexpr int kFiftyHertzFactor = 45;

// B (T) from the transformer equation solved for B: U (V), f (Hz), N turns,
// S (cm²), divided in this order.
inline DecimalValue fluxDensityFromVoltage(const DecimalValue& voltage, const DecimalValue& frequency,
                                           const DecimalValue& turns, const DecimalValue& section) {
    return ((((10000 * voltage) / kFormFactor) / frequency) / turns) / section;
}
// The same with the section as a double (rounded to 15 digits where it meets
// the decimal).
inline DecimalValue fluxDensityFromVoltage(const DecimalValue& voltage, const DecimalValue& frequency,
                                           const DecimalValue& turns, double section) {
    return ((((10000 * voltage) / kFormFactor) / frequency) / turns) / section;
}

// The transformer equation run forwards: the voltage (V) that drives a core of
// section S (cm²) with N turns to B (T) at f (Hz).
inline DecimalValue voltageForFluxDensity(const DecimalValue& section, const DecimalValue& turns,
                                          const DecimalValue& flux, const DecimalValue& frequency) {
    return (section * (turns * (flux * (frequency * kFormFactor)))) / 10000;
}

// H (A/cm) = N I / l: N turns carrying I (A) around a mean path l (cm).
inline DecimalValue magnetisingField(const DecimalValue& turns, const DecimalValue& current,
                                     const DecimalValue& path) {
    return (current * turns) / path;
}
// H with the current in mA, brought to amperes before it meets the turns.
inline DecimalValue magnetisingFieldFromMilliamps(const DecimalValue& turns, const DecimalValue& milliamps,
                                                  const DecimalValue& path) {
    return (turns * (milliamps / 1000)) / path;
}
// H with the current in mA brought to amperes after the product,
// ((I × N) / 1000) / l, as the toroidal transformer window has always grouped it.
inline DecimalValue magnetisingFieldFromMilliampsScaledLast(const DecimalValue& turns,
                                                            const DecimalValue& milliamps,
                                                            const DecimalValue& path) {
    return ((milliamps * turns) / 1000) / path;
}
// H solved for the current (A) that gives the field H (A/cm) with N turns
// around the path l (cm).
inline DecimalValue currentForMagnetisingField(const DecimalValue& field, const DecimalValue& path,
                                               const DecimalValue& turns) {
    return (field * path) / turns;
}

// B (T) of the current test at 50 Hz from the voltage induced in N₂
// secondary turns, in mV, over the section S (cm²): B = 45 (U/1000) / (N₂ S).
inline DecimalValue currentTestFluxDensity(const DecimalValue& inducedMillivolts,
                                           const DecimalValue& secondaryTurns, const DecimalValue& section) {
    return (kFiftyHertzFactor * (inducedMillivolts / 1000)) / (secondaryTurns * section);
}
// The same divided by S first and then by N₂, as the stepped core has always
// done; the two divisions can round differently from the one by N₂ S.
inline DecimalValue currentTestFluxDensityStepwise(const DecimalValue& inducedMillivolts,
                                                   const DecimalValue& secondaryTurns,
                                                   const DecimalValue& section) {
    return ((kFiftyHertzFactor * (inducedMillivolts / 1000)) / section) / secondaryTurns;
}

// Weight (kg) of steel of section S (cm²) and mean path l (cm).
inline DecimalValue steelWeight(const DecimalValue& section, const DecimalValue& path) {
    return (kSteelDensity * (section * path)) / 1000;
}
// The same weight multiplied left to right, (density × S) × l, as the
// three-phase core's step table has always grouped it; when the products
// need more than 28 digits the two groupings can differ in the last one.
inline DecimalValue steelWeightDensityFirst(const DecimalValue& section, const DecimalValue& path) {
    return kSteelDensity * section * path / 1000;
}

// ---- Written forms of the formulas above, for the 计算书: the same
// operations in the same grouping, over the caller's symbols.

inline FormulaSymbol piSymbol() {
    return {"π", "圆周率", "", "", kPi.plainText()};
}
inline FormulaSymbol steelDensitySymbol() {
    return {"ρ_{Fe}", "硅钢片密度", "g/cm³", "", kSteelDensity.plainText()};
}
inline std::string writtenFluxDensityFromVoltage(const std::string& voltage, const std::string& frequency,
                                                 const std::string& turns, const std::string& section) {
    return "10000 × " + voltage + " ÷ " + kFormFactor.plainText() + " ÷ " + frequency + " ÷ " + turns +
           " ÷ " + section;
}
inline std::string writtenVoltageForFluxDensity(const std::string& section, const std::string& turns,
                                                const std::string& flux, const std::string& frequency) {
    return section + " × (" + turns + " × (" + flux + " × (" + frequency + " × " + kFormFactor.plainText() +
           "))) ÷ 10000";
}
inline std::string writtenMagnetisingField(const std::string& turns, const std::string& current,
                                           const std::string& path) {
    return current + " × " + turns + " ÷ " + path;
}
inline std::string writtenMagnetisingFieldFromMilliamps(const std::string& turns,
                                                        const std::string& milliamps,
                                                        const std::string& path) {
    return turns + " × (" + milliamps + " ÷ 1000) ÷ " + path;
}
inline std::string writtenMagnetisingFieldFromMilliampsScaledLast(const std::string& turns,
                                                                  const std::string& milliamps,
                                                                  const std::string& path) {
    return milliamps + " × " + turns + " ÷ 1000 ÷ " + path;
}
inline std::string writtenCurrentForMagnetisingField(const std::string& field, const std::string& path,
                                                     const std::string& turns) {
    return field + " × " + path + " ÷ " + turns;
}
inline std::string writtenCurrentTestFluxDensity(const std::string& inducedMillivolts,
                                                 const std::string& secondaryTurns,
                                                 const std::string& section) {
    return std::to_string(kFiftyHertzFactor) + " × (" + inducedMillivolts + " ÷ 1000) ÷ (" + secondaryTurns +
           " × " + section + ")";
}
inline std::string writtenCurrentTestFluxDensityStepwise(const std::string& inducedMillivolts,
                                                         const std::string& secondaryTurns,
                                                         const std::string& section) {
    return std::to_string(kFiftyHertzFactor) + " × (" + inducedMillivolts + " ÷ 1000) ÷ " + section + " ÷ " +
           secondaryTurns;
}
inline const char* const kCurrentTestBasis =
    "电流法测试：H = N₁·I / l；50 Hz 下由次级感应电压求 B = 45·(U/1000) / (N₂·S)（45 即 10⁴/(4.44×50) "
    "取整，U 单位 "
    "mV）。";
// Uses steelDensitySymbol().
inline std::string writtenSteelWeight(const std::string& section, const std::string& path) {
    return "ρ_{Fe} × (" + section + " × " + path + ") ÷ 1000";
}
inline std::string writtenSteelWeightDensityFirst(const std::string& section, const std::string& path) {
    return "ρ_{Fe} × " + section + " × " + path + " ÷ 1000";
}
// The basis paragraph of the transformer equation, shared by every window
// that computes B or a test voltage from it.
inline const char* const kTransformerEquationBasis =
    "变压器方程 U = 4.44·f·N·B·S×10⁻⁴（U 单位 V，f 单位 Hz，S 单位 cm²，B 单位 T）；解出 B 或 U。";

}  // namespace corecalc
