#pragma once
// Control names of the stepped-core window for the tests, derived from the
// numbering pattern of the window's table (not taken from the window module,
// so a wrong name there is caught).

#include <string>

namespace corecalc::testing::form4names {

inline std::string text(int n) {
    return "Text" + std::to_string(n);
}

// Inner half, row k = 1..11.
inline std::string rowNumber(int k) {
    return text(k);
}
inline std::string width(int k) {
    return text(12 + k);
}
inline std::string thickness(int k) {
    return text(24 + k);
}
inline std::string radius(int k) {
    return k == 1 ? text(39) : text(102 + k);
}  // row 1: the window's radius (mm)
inline std::string path(int k) {
    return k == 1 ? text(40) : text(47 + 3 * (k - 2));
}
inline std::string section(int k) {
    return k == 1 ? text(41) : text(48 + 3 * (k - 2));
}
inline std::string weight(int k) {
    return k == 1 ? text(42) : text(49 + 3 * (k - 2));
}
inline const std::string kInnerWidth = "Text37", kInnerLength = "Text38", kCornerRadius = "Text39";
inline const std::string kSectionTotal = "Text78", kWeightTotal = "Text79";

// Outer half, row j = 1..11.
inline std::string outerWidth(int j) {
    return text(116 + j);
}
inline std::string outerThickness(int j) {
    return text(128 + j);
}
inline std::string outerRadius(int j) {
    return text(140 + j);
}
inline std::string outerPath(int j) {
    static const int numbers[] = {153, 156, 159, 162, 91, 103, 114, 115, 116, 128, 140};
    return text(numbers[j - 1]);
}
inline std::string outerSection(int j) {
    return text(151 + 3 * j);
}
inline std::string outerWeight(int j) {
    return text(152 + 3 * j);
}
inline const std::string kOuterSectionTotal = "Text187", kOuterWeightTotal = "Text188";

// Result frame.
inline const std::string kMeanPath = "Text43", kEffectiveSection = "Text44", kTotalWeight = "Text45";
inline const std::string kStackingFactor = "Text46";
inline std::string materialWidth(int k) {
    return text(79 + k);
}
inline std::string materialWeight(int k) {
    return text(91 + k);
}

// Electrical frame.
inline const std::string kVoltage = "Text191", kTurns = "Text192", kCurrent = "Text193", kLoss = "Text194",
                         kFrequency = "Text195", kFlux = "Text196", kField = "Text197";
inline const std::string kExcitationTurns = "Text198", kControlTurns = "Text199", kInputCurrent = "Text12",
                         kInducedVoltage = "Text24", kTestFlux = "Text36", kTestField = "Text77";

}  // namespace corecalc::testing::form4names
