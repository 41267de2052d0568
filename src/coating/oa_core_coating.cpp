// Spray-coating cost of an OA-type core, a ring of circular section: the
// section's circumference carried round the mean circle.
#include "coating/coating_sheet.h"
#include "coating/coating_windows.h"
#include "sheet/constants.h"

namespace corecalc {
namespace {

// Controls are named by bare strings here; Text4 is left free because the shared coating layout
// reads coating::unitPrice from it.
constexpr const char* sectionDiameter = "Text1";
constexpr const char* innerDiameter = "Text2";
constexpr const char* outerDiameter = "Text3";
constexpr const char* sectionPerimeter = "Text5";
constexpr const char* meanPathLength = "Text6";
constexpr const char* totalSurfaceArea = "Text7";
constexpr const char* coatingCost = "Text8";

void computeAreas(FormSheet& s) {
    s.writePlain(sectionPerimeter, kPi * s.dec(sectionDiameter));
    s.writePlain(meanPathLength, coating::ringMeanCircumference(s.dec(innerDiameter), s.dec(outerDiameter)));
    s.writePlain(totalSurfaceArea, s.dec(meanPathLength) * s.dec(sectionPerimeter));
}

}  // namespace

WindowDesc makeOaCoreCoatingWindow() {
    // The cost is the last result, so the shared layout takes the rows above it as the areas and
    // the last of those (Text7) as the total it prices.
    return coating::makeCoatingWindow({
        "Form11",
        "OA型喷涂",
        505,
        411,
        true,
        {
            {sectionDiameter, "sectionDiameter", "截 面", "mm"},
            {innerDiameter, "innerDiameter", "内 径", "mm"},
            {outerDiameter, "outerDiameter", "外 径", "mm"},
            {coating::unitPrice, "unitPrice", "单 价", "元"},
        },
        {
            {sectionPerimeter, "sectionPerimeter", "圆 周 长", ""},
            {meanPathLength, "meanPathLength", "平均磁路", ""},
            {totalSurfaceArea, "totalSurfaceArea", "总表面积", ""},
            {coatingCost, "coatingCost", "喷 涂 费", "元/个"},
        },
        coating::CostPlacement::LastResultRow,
        computeAreas,
    });
}

}  // namespace corecalc
