// Spray-coating cost of a C-type core: the outer and inner (window) surfaces
// carried over the strip width, and the two side faces.
#include "coating/coating_sheet.h"
#include "coating/coating_windows.h"
#include "sheet/control.h"
#include "sheet/magnetics.h"

namespace corecalc {
namespace {

constexpr Control stackThickness{"Text1", "stackThickness"};
constexpr Control stripWidth{"Text2", "stripWidth"};
constexpr Control windowLength{"Text3", "windowLength"};
constexpr Control windowWidth{"Text9", "windowWidth"};
constexpr Control outerSurfaceArea{"Text5", "outerSurfaceArea"};
constexpr Control innerSurfaceArea{"Text6", "innerSurfaceArea"};
constexpr Control faceArea{"Text7", "faceArea"};
constexpr Control totalSurfaceArea{"Text8", "totalSurfaceArea"};
constexpr Control coatingCost{"Text10", "coatingCost"};

// Half the window perimeter, a + b, worked in cm and scaled back by the callers.
DecimalValue halfWindowPerimeterCm(const FormSheet& s) {
    return (s.dec(windowWidth) / 10) + (s.dec(windowLength) / 10);
}

void computeAreas(FormSheet& s) {
    // Outer outline 2(a + b + 4t) times the strip width.
    s.writePlain(outerSurfaceArea,
                 s.dec(stripWidth) * (2 * ((4 * s.dec(stackThickness)) + (10 * halfWindowPerimeterCm(s)))));
    // Window perimeter 2(a + b) times the strip width.
    s.writePlain(innerSurfaceArea, s.dec(stripWidth) * (10 * (2 * halfWindowPerimeterCm(s))));
    // Two side faces: t times the mean path 2(a + b) + πt.
    s.writePlain(faceArea, 2 * (s.dec(stackThickness) *
                                ((s.dec(stackThickness) * kPi) + (10 * (2 * halfWindowPerimeterCm(s))))));
    s.writePlain(totalSurfaceArea,
                 coating::sumOfAreas(s.dec(faceArea), s.dec(innerSurfaceArea), s.dec(outerSurfaceArea)));
}

void writeAreas(WrittenCalculation& c) {
    c.basis =
        "C 型铁芯喷涂外围面、内围（窗口）面和两个侧面：外围周长 2(a + e + 4t) 与窗口周长 2(a + e) 各乘片宽；"
        "每个侧面为叠厚 × 平均周长 (2(a + e) + π·t)。总表面积为三者之和，按字段中显示的值相加。";
    c.field("t", "叠厚", "mm", stackThickness)
        .field("b", "片宽", "mm", stripWidth)
        .field("e", "窗长", "mm", windowLength)
        .field("a", "窗宽", "mm", windowWidth)
        .field("A_{o}", "外围面积", "mm²", outerSurfaceArea)
        .field("A_{i}", "内围面积", "mm²", innerSurfaceArea)
        .field("A_{f}", "叠厚面积（两侧面）", "mm²", faceArea)
        .field("A", "总表面积", "mm²", totalSurfaceArea);
    c.line("A_{o}", "b × (2 × (4 × t + 10 × (a ÷ 10 + e ÷ 10)))")
        .line("A_{i}", "b × (10 × (2 × (a ÷ 10 + e ÷ 10)))")
        .line("A_{f}", "2 × (t × (t × π + 10 × (2 × (a ÷ 10 + e ÷ 10))))")
        .line("A", coating::writtenSumOfAreas("A_{f}", "A_{i}", "A_{o}"));
}

}  // namespace

WindowDesc makeCCoreCoatingWindow() {
    return coating::makeCoatingWindow({
        "Form10",
        "C型喷涂费计算",
        508,
        439,
        coating::MinimizeBox::Shown,
        {
            {stackThickness, "叠厚", "mm"},
            {stripWidth, "片宽", "mm"},
            {windowLength, "窗长", "mm"},
            {windowWidth, "窗宽", "mm"},
            {coating::unitPrice, "单 价", "元"},
        },
        {
            {outerSurfaceArea, "外围面积", ""},
            {innerSurfaceArea, "内围面积", ""},
            {faceArea, "叠厚面积", ""},
            {totalSurfaceArea, "总表面积", ""},
            {coatingCost, "喷涂费", "元/个"},
        },
        coating::CostPlacement::LastResultRow,
        computeAreas,
        writeAreas,
    });
}

}  // namespace corecalc
