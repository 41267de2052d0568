// Spray-coating cost of a toroidal core: the two cylinders and the two
// annular end faces.
#include "coating/coating_sheet.h"
#include "coating/coating_windows.h"
#include "sheet/control.h"
#include "sheet/magnetics.h"

namespace corecalc {
namespace {

// The entries skip Text4, which is the shared unit price. The results therefore run from Text5 to
// Text9, with the cost last.
constexpr Control stripWidth{"Text1", "stripWidth"};
constexpr Control innerDiameter{"Text2", "innerDiameter"};
constexpr Control outerDiameter{"Text3", "outerDiameter"};
constexpr Control outerSurfaceArea{"Text5", "outerSurfaceArea"};
constexpr Control innerSurfaceArea{"Text6", "innerSurfaceArea"};
constexpr Control faceArea{"Text7", "faceArea"};
constexpr Control totalSurfaceArea{"Text8", "totalSurfaceArea"};
constexpr Control coatingCost{"Text9", "coatingCost"};

// The coating action calls this only when the strip width and both diameters are filled. Each area
// is written and then read back as displayed by the later steps.
void computeAreas(FormSheet& s) {
    // Each cylinder is the strip width times a circumference, in mm. For b 10, D 60 and d 40 the
    // outer area is about 1885.0 mm² and the inner about 1256.6 mm².
    s.writePlain(outerSurfaceArea, s.dec(stripWidth) * (kPi * s.dec(outerDiameter)));
    s.writePlain(innerSurfaceArea, s.dec(stripWidth) * (kPi * s.dec(innerDiameter)));
    // Both end faces, π(D² − d²)/2, as the radial build times the mean circumference.
    const DecimalValue meanCircumference =
        coating::ringMeanCircumference(s.dec(innerDiameter), s.dec(outerDiameter));
    // The radial build (D − d)/2 times the mean circumference π(D + d)/2 gives one face, π(D² −
    // d²)/4, which is then doubled. For D 60 and d 40: (6 − 4) × 157.08 / 2 × 10 = 1570.8, doubled
    // to 3141.6 mm².
    s.writePlain(
        faceArea,
        2 * (10 * ((((s.dec(outerDiameter) / 10) - (s.dec(innerDiameter) / 10)) * meanCircumference) / 2)));
    // The sum reads back the three areas as their fields show them, so the total agrees with what
    // is displayed.
    s.writePlain(totalSurfaceArea,
                 coating::sumOfAreas(s.dec(faceArea), s.dec(innerSurfaceArea), s.dec(outerSurfaceArea)));
}

// The lines follow computeAreas term by term. C_{m} is declared as an intermediate because it has
// no field of its own.
void writeAreas(WrittenCalculation& c) {
    c.basis =
        "环形铁芯喷涂内、外两个圆柱面和两个环形端面：外圆面积 = 片宽 × π·D，内圆面积 = 片宽 × π·d；两端面积 "
        "2 × π(D² − d²)/4 按径向叠厚 (D − d)/2 乘平均周长 π(D + d)/2 再乘 2 计算。总表面积为三者之和，"
        "按字段中显示的值相加。";
    c.field("b", "片宽", "mm", stripWidth)
        .field("d", "内径", "mm", innerDiameter)
        .field("D", "外径", "mm", outerDiameter)
        .field("A_{o}", "外圆面积", "mm²", outerSurfaceArea)
        .field("A_{i}", "内圆面积", "mm²", innerSurfaceArea)
        .field("A_{f}", "叠厚面积（两端面）", "mm²", faceArea)
        .field("A", "总表面积", "mm²", totalSurfaceArea)
        .intermediate("C_{m}", "平均周长", "mm");
    c.line("A_{o}", "b × (π × D)")
        .line("A_{i}", "b × (π × d)")
        .line("C_{m}", coating::writtenRingMeanCircumference("d", "D"))
        .line("A_{f}", "2 × (10 × ((D ÷ 10 − d ÷ 10) × C_{m} ÷ 2))")
        .line("A", coating::writtenSumOfAreas("A_{f}", "A_{i}", "A_{o}"));
}

}  // namespace

WindowDesc makeToroidCoatingWindow() {
    // ApartInLargeType moves the last result, the cost, out of the row grid into a bold field
    // below it. Its unit is already in its label, so its unit column is left empty.
    return coating::makeCoatingWindow({
        "Form9",
        "环型喷涂费计算",
        527,
        444,
        coating::MinimizeBox::Hidden,
        {
            {stripWidth, "片 宽", "mm"},
            {innerDiameter, "内 径", "mm"},
            {outerDiameter, "外 径", "mm"},
            {coating::unitPrice, "单 价", "元"},
        },
        {
            {outerSurfaceArea, "外圆面积", ""},
            {innerSurfaceArea, "内圆面积", ""},
            {faceArea, "叠厚面积", ""},
            {totalSurfaceArea, "总表面积", ""},
            {coatingCost, "喷涂费(元/个)", ""},
        },
        coating::CostPlacement::ApartInLargeType,
        computeAreas,
        writeAreas,
    });
}

}  // namespace corecalc
