// C-type core: a strip of stackThickness build wound round a rectangular
// window, its inner corners possibly rounded.
#include "crcores/core_window.h"
#include "crcores/crcores_windows.h"
#include "sheet/control.h"
#include "sheet/form_sheet.h"
#include "sheet/help_windows.h"

namespace corecalc {
namespace {

using namespace crcores;

// Only the dimensions are named here. stackingFactor and the three results come through the
// crcores names.
constexpr Control stackThickness{"Text1", "stackThickness"};
constexpr Control stripWidth{"Text2", "stripWidth"};
constexpr Control innerWidth{"Text3", "innerWidth"};
constexpr Control innerLength{"Text4", "innerLength"};
constexpr Control cornerRadius{"Text5", "cornerRadius"};

// If any of the four dimensions is empty, this posts a notice and writes nothing. The corner
// radius may be left empty; the corners then count as square.
void computeGeometry(FormSheet& s) {
    if (s.anyEmpty({stackThickness, stripWidth, innerWidth, innerLength}))
        return s.notice(NoticeId::CoreDataIncomplete);
    // The factor is checked on its own so that its notice can name it, and it must be present
    // before the net section is computed.
    if (s.empty(stackingFactor)) return s.noticeMissing(NoticeId::CCoreStackingFactorMissing, stackingFactor);
    // The path is in cm: 2(c + e) plus π·a, less the corner shortening. Example with a 10, c 20, e
    // 40 and no radius: 2 × (4 + 2) + 1 × π ≈ 15.14 cm.
    s.writeResult(meanPathLength,
                  rectangularWindowPath(s, stackThickness, innerWidth, innerLength, cornerRadius));
    // mm² to cm².
    s.writeResult(netSection, (s.dec(stackingFactor) * (s.dec(stripWidth) * s.dec(stackThickness))) / 100);
    // This runs last because it reads back the path and the section just written to their fields.
    writeCoreWeight(s);
}

// The path line takes the same branch on an empty corner radius as computeGeometry does, so the
// text matches the computed value.
WrittenCalculation writeGeometry(const FormSheet& s) {
    WrittenCalculation c = geometrySymbols(
        "C 型铁芯由片宽 b 的硅钢带在内宽 c、内长 e 的矩形窗口外绕成，叠厚 a。平均磁路沿叠厚中线：窗口内周长 "
        "2(c + e) 加 π·a；窗口四角为半径 R 的圆角时，周长缩短 (8 − 2π)·R，取 1.72·R。净截面积 = 叠片系数 × "
        "片宽 × 叠厚。");
    c.field("a", "叠厚", "mm", stackThickness)
        .field("b", "片宽", "mm", stripWidth)
        .field("c", "内宽", "mm", innerWidth)
        .field("e", "内长", "mm", innerLength)
        .field("R", "R 角", "mm", cornerRadius);
    c.line("l", writtenRectangularWindowPath(s, cornerRadius, "a", "c", "e", "R"))
        .line("S", "K × (b × a) ÷ 100");
    writeCoreWeightLine(c);
    return c;
}

}  // namespace

WindowDesc makeCCoreWindow() {
    return makeCoreWindow({
        "Form2",
        "C型铁芯计算",
        551,
        431,
        {
            {{stackThickness, "叠 厚", "mm"}},
            {{stripWidth, "片 宽", "mm"}},
            {{innerWidth, "内 宽", "mm"}},
            {{innerLength, "内 长", "mm"}},
            {{cornerRadius, " R 角", "mm"}, "", help::kCornerRadius},
            {{stackingFactor, "系 数", ""}, " A料取0.97，B料或0.1mm厚料取0.92 ", help::kStackingFactors},
        },
        GeometryButtonShape::TallBeside,
        fontSpec(12, true),
        computeGeometry,
        writeGeometry,
    });
}

}  // namespace corecalc
