// R-type core: a circular section of sectionDiameter closed round a
// rectangular window whose inner corners may be rounded.
#include "crcores/core_window.h"
#include "crcores/crcores_windows.h"
#include "sheet/control.h"
#include "sheet/form_sheet.h"
#include "sheet/help_windows.h"

namespace corecalc {
namespace {

using namespace crcores;

constexpr Control sectionDiameter{"Text2", "sectionDiameter"};
constexpr Control windowWidth{"Text3", "windowWidth"};
constexpr Control windowLength{"Text4", "windowLength"};
// Left out of the completeness check below, so it may stay empty for square corners.
constexpr Control cornerRadius{"Text5", "cornerRadius"};

void computeGeometry(FormSheet& s) {
    if (s.anyEmpty({sectionDiameter, windowWidth, windowLength}))
        return s.notice(NoticeId::CoreDataIncomplete);
    // The R-core notice for a missing stacking factor is not the one the O-cores raise.
    if (s.empty(stackingFactor)) return s.noticeMissing(NoticeId::RCoreStackingFactorMissing, stackingFactor);
    // The section's diameter is the build round the window.
    s.writeResult(meanPathLength,
                  rectangularWindowPath(s, sectionDiameter, windowWidth, windowLength, cornerRadius));
    // The path above, with d_s 20 mm, a 30 × 50 mm window and square corners, is 2(3 + 5) + π × 2
    // ≈ 22.28 cm; a 5 mm corner radius takes off 1.72 × 0.5 = 0.86 cm. Weight comes last because
    // it reads both results back from the fields.
    s.writeResult(netSection, netCircularSection(s, sectionDiameter));
    writeCoreWeight(s);
}

// Unlike the OA form it uses the sheet, passing it with the corner field so the written path can
// follow whether a radius was given.
WrittenCalculation writeGeometry(const FormSheet& s) {
    WrittenCalculation c = geometrySymbols(
        "R 型铁芯的截面为直径 dₛ 的圆，绕在窗宽 c、窗长 e 的矩形窗口外。平均磁路沿截面中心线：窗口内周长 "
        "2(c + e) 加 π·dₛ；窗口四角为半径 R 的圆角时，周长缩短 (8 − 2π)·R，取 1.72·R。净截面积 = 叠片系数 × "
        "π·rₛ²，rₛ = dₛ/2。");
    c.field("d_{s}", "截面直径", "mm", sectionDiameter)
        .field("c", "窗宽", "mm", windowWidth)
        .field("e", "窗长", "mm", windowLength)
        .field("R", "R 角", "mm", cornerRadius);
    c.line("l", writtenRectangularWindowPath(s, cornerRadius, "d_{s}", "c", "e", "R"));
    writeNetCircularSection(c, "d_{s}");
    writeCoreWeightLine(c);
    return c;
}

}  // namespace

// Five rows; the corner radius row has no tip but opens a help window, and the tall button stands
// beside the rows.
WindowDesc makeRCoreWindow() {
    return makeCoreWindow({
        "Form6",
        "R-型铁芯计算",
        566,
        455,
        {
            {{sectionDiameter, "截 面", "mm"}},
            {{windowWidth, "窗 宽", "mm"}},
            {{windowLength, "窗 长", "mm"}},
            {{cornerRadius, " R 角", "mm"}, "", help::kCornerRadius},
            {{stackingFactor, "系 数", ""}, " 叠片系数： 一般情况取0.95 ！", help::kRoCoreStackingFactors},
        },
        GeometryButtonShape::TallBeside,
        fontSpec(12),
        computeGeometry,
        writeGeometry,
    });
}

}  // namespace corecalc
