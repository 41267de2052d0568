#pragma once
// The geometry pass of a step-table window written out for the 计算书: the
// symbols of the table and the parts every wound-core window writes alike.
// Rows are numbered from 1 as the table shows them; primes mark the outer half
// or frame.
//
// A cell the pass fills with "0" because its step has nothing to compute (no
// thickness, no width) gives no formula line: a table with two of its eleven
// steps filled would otherwise run to pages of "r₉ = 0 = 0 cm". Such cells are
// listed as zeroed, and the step table in the report still shows every row.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "sheet/written_formula.h"
#include "wound/step_table.h"

namespace corecalc {

class FormSheet;

namespace wound {

// stepSymbol("a′", 3) is a′_{3}.
std::string stepSymbol(const char* symbol, int row);
// Binds the table's cells and the core results to their symbols; inner and
// outer name the two halves ("内半部") or frames ("内框") in their meanings.
void declareStepTableSymbols(WrittenCalculation& c, const std::string& inner, const std::string& outer);

// A cell the pass reads as a plain zero it wrote ("0"): a term that adds
// nothing to a sum, so the written sum leaves it out.
bool writtenZero(const FormSheet& sheet, const char* field);

// The window size an empty entry leaves at "0", and the cells the pass fills
// with another cell's text: the outer half mirrors the inner steps, the
// material list names the widths in table order.
void writeStepCopies(WrittenCalculation& c, const FormSheet& sheet);

// Formula of a row's cell in symbols, or nothing where the pass writes "0".
using RowFormula = std::function<std::optional<std::string>(int row)>;
using RowFlags = std::array<bool, kSteps>;

// One half of the table, column after column as its pass computes it: corner
// radii from firstRadiusRow on, mean paths, net sections, then each row's
// weight from its section and path. A row without a section weighs "0".
struct StepHalfFormulas {
    const char* prime = "";  // "" for the inner half, "′" for the outer one
    int firstRadiusRow = 1;
    RowFormula radius, path, section;
    std::string (*weight)(const std::string& section, const std::string& path) = nullptr;
};

// Writes the lines of one half; returns the rows that have a weight line.
RowFlags writeStepHalf(WrittenCalculation& c, const StepHalfFormulas& half);

// The material of width k, its inner step k with its mirrored outer step
// 12 − k: a line for a width either half weighs, given by formula(k).
void writeMaterialLines(WrittenCalculation& c, const RowFlags& innerWeighed, const RowFlags& outerWeighed,
                        const std::function<std::string(int row)>& formula);

// The inner corner radii both windows compute alike: row 2 from the window's
// radius and step 1, each later row from the one inside it, for a row with a
// thickness.
RowFormula innerCornerRadius(const FormSheet& sheet);

}  // namespace wound
}  // namespace corecalc
