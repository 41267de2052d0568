#pragma once
// Math markup as a small language: the report substitutes numbers for the
// symbols of a written formula and evaluates the result with the rules the
// windows compute by. + − × ÷ are decimal, exact then rounded; \sqrt{} and ^{}
// work in doubles, and so does · (a product of doubles, as 0.4 · π for μ₀);
// a double meeting a decimal is rounded to 15 significant digits first.
// Operators of one level group from the left.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "decimal/decimal_value.h"

namespace corecalc::report {

// Markup that is not a formula of this language (or names an unknown symbol).
class FormulaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A formula's value: a decimal, or a double where a root or power left one.
struct FormulaValue {
    bool isDouble = false;
    DecimalValue decimal;
    double real = 0;

    // The text a field gets from writeResult / writePlain, not yet cut.
    std::string resultText() const;
    std::string plainText() const;
};

// The text a symbol stands for; nullopt when it is unknown.
using SymbolLookup = std::function<std::optional<std::string>(std::string_view symbol)>;

// The symbols of a formula, each once, in order of first appearance.
std::vector<std::string> symbolsOf(std::string_view markup);
// The formula with each symbol replaced by its text; a negative number is
// bracketed and written with a minus sign (−), and so is a value that is
// itself a formula ("0.4 · 3.14159"). Throws FormulaError for an
// unknown symbol.
std::string substitute(std::string_view markup, const SymbolLookup& lookup);
// The value of a formula of numbers only, or with symbols resolved by lookup.
// Throws FormulaError for bad markup, DecimalError for bad arithmetic.
FormulaValue evaluate(std::string_view markup, const SymbolLookup& lookup = {});

}  // namespace corecalc::report
