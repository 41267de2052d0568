// Spray-coating cost of an OB-type core, a ring whose section is a rectangle
// closed by two half circles: that section's perimeter carried round the mean
// circle.
#include "coating/coating_sheet.h"
#include "coating/coating_windows.h"
#include "sheet/constants.h"

namespace corecalc {
namespace {

constexpr const char* coreHeight = "Text1";
constexpr const char* innerDiameter = "Text2";
constexpr const char* outerDiameter = "Text3";
constexpr const char* sectionPerimeter = "Text5";
constexpr const char* meanPathLength = "Text6";
constexpr const char* totalSurfaceArea = "Text7";
constexpr const char* coatingCost = "Text8";

// The radial build (D − d)/2 in mm: the diameter of the two half circles.
DecimalValue radialBuild(const FormSheet& s) {
    return (s.dec(outerDiameter) - s.dec(innerDiameter)) / 2;
}

void computeAreas(FormSheet& s) {
    s.writePlain(sectionPerimeter, (2 * (s.dec(coreHeight) - radialBuild(s))) + (kPi * radialBuild(s)));
    s.writePlain(meanPathLength, coating::ringMeanCircumference(s.dec(innerDiameter), s.dec(outerDiameter)));
    s.writePlain(totalSurfaceArea, s.dec(meanPathLength) * s.dec(sectionPerimeter));
}

}  // namespace

WindowDesc makeObCoreCoatingWindow() {
    return coating::makeCoatingWindow({
        "Form13",
        "OB型喷涂",
        505,
        411,
        true,
        {
            {coreHeight, "coreHeight", "高 度", "mm"},
            {innerDiameter, "innerDiameter", "内 径", "mm"},
            {outerDiameter, "outerDiameter", "外 径", "mm"},
            {coating::unitPrice, "unitPrice", "单 价", "元"},
        },
        {
            {sectionPerimeter, "sectionPerimeter", "椭圆周长", ""},
            {meanPathLength, "meanPathLength", "平均磁路", ""},
            {totalSurfaceArea, "totalSurfaceArea", "总表面积", ""},
            {coatingCost, "coatingCost", "喷 涂 费", "元/个"},
        },
        coating::CostPlacement::LastResultRow,
        computeAreas,
    });
}

}  // namespace corecalc
