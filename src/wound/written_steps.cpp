/*
 * Writes the step-table part of a written calculation. declareStepTableSymbols binds a symbol to
 * each table cell and each core result. writeStepCopies records the cells the pass fills by
 * copying another cell's text. writeStepHalf writes one half's radius, path, section and weight
 * lines and returns which rows got a section line. writeMaterialLines takes those flags from both
 * halves, so both halves must be written before it. innerCornerRadius supplies the inner half's
 * radius formulas.
 */
#include "wound/written_steps.h"

#include "sheet/form_sheet.h"
#include "sheet/magnetics.h"

namespace corecalc::wound {

std::string stepSymbol(const char* symbol, int row) {
    return std::string(symbol) + "_{" + std::to_string(row) + "}";
}

void declareStepTableSymbols(WrittenCalculation& c, const std::string& inner, const std::string& outer) {
    c.field("W", "窗宽", "mm", innerWidth)
        .field("L", "窗长", "mm", innerLength)
        .field("R", "窗口圆角半径", "mm", cornerRadius)
        .field("K", "叠片系数", "", stackingFactor)
        .field("ΣA", inner + "截面积合计", "cm²", sectionTotal)
        .field("ΣG", inner + "重量合计", "kg", weightTotal)
        .field("ΣA′", outer + "截面积合计", "cm²", outerSectionTotal)
        .field("ΣG′", outer + "重量合计", "kg", outerWeightTotal)
        .field("l_{c}", "平均磁路长", "cm", meanPathLength)
        .field("S_{c}", "有效截面积", "cm²", effectiveSection)
        .field("G_{c}", "铁芯总重量", "kg", totalWeight);
    c.symbols.push_back(piSymbol());
    c.symbols.push_back(steelDensitySymbol());
    // k is the row number as the table shows it, and i = k − 1 is the index into the column
    // arrays.
    for (int k = 1; k <= kSteps; ++k) {
        const int i = k - 1;
        c.field(stepSymbol("a", k), "第 " + std::to_string(k) + " 级片宽", "mm", stripWidth[i])
            .field(stepSymbol("t", k), "第 " + std::to_string(k) + " 级叠厚", "mm", stackThickness[i])
            .field(stepSymbol("l", k), inner + "第 " + std::to_string(k) + " 级磁路长", "cm",
                   stepPathLength[i])
            .field(stepSymbol("A", k), inner + "第 " + std::to_string(k) + " 级截面积", "cm²", stepSection[i])
            .field(stepSymbol("G", k), inner + "第 " + std::to_string(k) + " 级重量", "kg", stepWeight[i])
            .field(stepSymbol("a′", k), outer + "第 " + std::to_string(k) + " 级片宽", "mm",
                   outerStripWidth[i])
            .field(stepSymbol("t′", k), outer + "第 " + std::to_string(k) + " 级叠厚", "mm",
                   outerStackThickness[i])
            .field(stepSymbol("r′", k), outer + "第 " + std::to_string(k) + " 级圆角半径", "cm",
                   outerCornerRadius[i])
            .field(stepSymbol("l′", k), outer + "第 " + std::to_string(k) + " 级磁路长", "cm",
                   outerPathLength[i])
            .field(stepSymbol("A′", k), outer + "第 " + std::to_string(k) + " 级截面积", "cm²",
                   outerSection[i])
            .field(stepSymbol("G′", k), outer + "第 " + std::to_string(k) + " 级重量", "kg", outerWeight[i])
            .field(stepSymbol("M", k), "片宽 " + std::to_string(k) + " 的材料需求量", "kg",
                   materialWeight[i]);
        // Row 1 has no radius cell of its own because its radius is the window's R, declared
        // above. stepCornerRadius therefore starts at row 2, and row k uses index k − 2 (i − 1):
        // row 2 is stepCornerRadius[0], which is "Text104". The intermediate S_k is declared only
        // for these same rows.
        if (k >= 2)
            c.field(stepSymbol("r", k), inner + "第 " + std::to_string(k) + " 级圆角半径", "cm",
                    stepCornerRadius[i - 1])
                .intermediate(stepSymbol("S", k), "第 " + std::to_string(k) + " 级内侧叠厚", "cm");
    }
}

bool writtenZero(const FormSheet& sheet, const char* field) {
    // The text must match exactly, so a typed "0.0" or " 0" is not taken for a written zero.
    return sheet.text(field) == "0";
}

void writeStepCopies(WrittenCalculation& c, const FormSheet& sheet) {
    // Only a window-size cell whose text is exactly "0" is recorded, as a copy of an empty text.
    for (const char* field : {innerWidth, innerLength, cornerRadius})
        if (writtenZero(sheet, field)) c.copies.emplace_back(field, "");
    for (int j = 0; j < kSteps; ++j) {
        // Outer row j + 1 mirrors inner row 11 − j. For j = 0, mirrored is 10, so outer row 1
        // copies inner row 11; for j = 10, outer row 11 copies inner row 1.
        const int mirrored = kSteps - 1 - j;
        c.copies.emplace_back(outerStripWidth[j], stripWidth[mirrored]);
        c.copies.emplace_back(outerStackThickness[j], stackThickness[mirrored]);
        // Material widths follow table order without mirroring: material width j copies strip
        // width j.
        c.copies.emplace_back(materialWidth[j], stripWidth[j]);
    }
}

RowFlags writeStepHalf(WrittenCalculation& c, const StepHalfFormulas& half) {
    // The half's prime goes onto the letter before the subscript, so on the outer half "r" at row
    // 3 becomes r′_{3}.
    const auto symbol = [&](const char* letter, int row) {
        return stepSymbol((letter + std::string(half.prime)).c_str(), row);
    };
    // Rows below firstRow get neither a line nor a zero, and their flag stays false.
    const auto column = [&](const char* letter, int firstRow, const RowFormula& formula) {
        RowFlags written{};
        for (int row = firstRow; row <= kSteps; ++row) {
            const std::optional<std::string> text = formula(row);
            written[row - 1] = text.has_value();
            if (text)
                c.line(symbol(letter, row), *text);
            else
                c.zero(symbol(letter, row));
        }
        return written;
    };
    // The columns are written in the pass's order. Weight lines refer to the A and l symbols, so
    // they come last.
    column("r", half.firstRadiusRow, half.radius);
    column("l", 1, half.path);
    const RowFlags weighed = column("A", 1, half.section);
    // A row weighs only where its section got a line, so half.weight must be set whenever any
    // section formula yields text. It receives the symbols A_k and l_k, not their values.
    for (int row = 1; row <= kSteps; ++row) {
        if (weighed[row - 1])
            c.line(symbol("G", row), half.weight(symbol("A", row), symbol("l", row)));
        else
            c.zero(symbol("G", row));
    }
    return weighed;
}

void writeMaterialLines(WrittenCalculation& c, const RowFlags& innerWeighed, const RowFlags& outerWeighed,
                        const std::function<std::string(int row)>& formula) {
    for (int k = 1; k <= kSteps; ++k) {
        // Width k takes inner row k and outer row 12 − k, at flag index kSteps − k. For k = 1 that
        // is outerWeighed[10], outer row 11.
        if (innerWeighed[k - 1] || outerWeighed[kSteps - k])
            c.line(stepSymbol("M", k), formula(k));
        else
            c.zero(stepSymbol("M", k));
    }
}

RowFormula innerCornerRadius(const FormSheet& sheet) {
    // The lambda holds the sheet by reference, so the returned formula must not outlive it.
    return [&sheet](int row) -> std::optional<std::string> {
        if (row == 2) {
            // Row 2 needs both t₁ and its own t₂. t and R are in mm and r is in cm, hence the ÷ 10
            // on each.
            if (sheet.empty(stackThickness[0]) || sheet.empty(stackThickness[1])) return std::nullopt;
            return "t_{1} ÷ 10 + R ÷ 10";
        }
        // From row 3 on, a row needs only its own thickness, but its formula adds the row inside
        // it. Row 5, for example, checks t₅ and writes r_{4} + t_{4} ÷ 10.
        if (sheet.empty(stackThickness[row - 1])) return std::nullopt;
        return stepSymbol("r", row - 1) + " + " + stepSymbol("t", row - 1) + " ÷ 10";
    };
}

}  // namespace corecalc::wound
