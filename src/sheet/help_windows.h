#pragma once
// The help and hint windows that fields and buttons open, by the names the
// window register knows them by: the register rows, the makers and every
// link use these.

namespace corecalc::help {

constexpr const char* kToroidStackingFactors = "Form15";
constexpr const char* kStackThicknessHint = "Form16";
constexpr const char* kStackThicknessPicture = "Form17";
constexpr const char* kRoCoreStackingFactors = "Form18";
constexpr const char* kStackingFactors = "Form19";
constexpr const char* kCornerRadius = "Form20";

}  // namespace corecalc::help
