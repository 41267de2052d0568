#pragma once
// Constants shared by the core formulas, exact as decimals.

#include "decimal/decimal_value.h"

namespace corecalc {

// π as the workshop has always used it: exactly 3.14159.
inline const DecimalValue kPi = DecimalValue::literal("3.14159");
// Transformer equation U = 4.44 f N B A / 10000 (A in cm²).
inline const DecimalValue kFormFactor = DecimalValue::literal("4.44");
// Density of electrical steel, g/cm³.
inline const DecimalValue kSteelDensity = DecimalValue::literal("7.65");

}  // namespace corecalc
