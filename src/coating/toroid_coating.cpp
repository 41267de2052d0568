// Spray-coating cost of a toroidal core: the two cylinders and the two
// annular end faces.
#include "coating/coating_sheet.h"
#include "coating/coating_windows.h"
#include "sheet/constants.h"

namespace corecalc {
namespace {

constexpr const char* stripWidth = "Text1";
constexpr const char* innerDiameter = "Text2";
constexpr const char* outerDiameter = "Text3";
constexpr const char* outerSurfaceArea = "Text5";
constexpr const char* innerSurfaceArea = "Text6";
constexpr const char* faceArea = "Text7";
constexpr const char* totalSurfaceArea = "Text8";
constexpr const char* coatingCost = "Text9";

void computeAreas(FormSheet& s) {
    s.writePlain(outerSurfaceArea, s.dec(stripWidth) * (kPi * s.dec(outerDiameter)));
    s.writePlain(innerSurfaceArea, s.dec(stripWidth) * (kPi * s.dec(innerDiameter)));
    // Both end faces, π(D² − d²)/2, as the radial build times the mean circumference.
    const DecimalValue meanCircumference =
        coating::ringMeanCircumference(s.dec(innerDiameter), s.dec(outerDiameter));
    s.writePlain(
        faceArea,
        2 * (10 * ((((s.dec(outerDiameter) / 10) - (s.dec(innerDiameter) / 10)) * meanCircumference) / 2)));
    s.writePlain(totalSurfaceArea,
                 coating::sumOfAreas(s.dec(faceArea), s.dec(innerSurfaceArea), s.dec(outerSurfaceArea)));
}

}  // namespace

WindowDesc makeToroidCoatingWindow() {
    return coating::makeCoatingWindow({
        "Form9",
        "环型喷涂费计算",
        527,
        444,
        false,
        {
            {stripWidth, "stripWidth", "片 宽", "mm"},
            {innerDiameter, "innerDiameter", "内 径", "mm"},
            {outerDiameter, "outerDiameter", "外 径", "mm"},
            {coating::unitPrice, "unitPrice", "单 价", "元"},
        },
        {
            {outerSurfaceArea, "outerSurfaceArea", "外圆面积", ""},
            {innerSurfaceArea, "innerSurfaceArea", "内圆面积", ""},
            {faceArea, "faceArea", "叠厚面积", ""},
            {totalSurfaceArea, "totalSurfaceArea", "总表面积", ""},
            {coatingCost, "coatingCost", "喷涂费(元/个)", ""},
        },
        coating::CostPlacement::ApartInLargeType,
        computeAreas,
    });
}

}  // namespace corecalc
