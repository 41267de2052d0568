// OB-type core: a ring whose section is a rectangle as wide as the radial
// build, closed at both ends by half circles of that width.
#include "crcores/core_window.h"
#include "crcores/crcores_windows.h"
#include "sheet/control.h"
#include "sheet/form_sheet.h"
#include "sheet/help_windows.h"
#include "sheet/magnetics.h"

namespace corecalc {
namespace {

using namespace crcores;

constexpr Control coreHeight{"Text2", "coreHeight"};
constexpr Control innerDiameter{"Text3", "innerDiameter"};
constexpr Control outerDiameter{"Text4", "outerDiameter"};

// Straight part (h − w)·w plus the two half circles π(w/2)², in cm². A height
// below the radial build is not refused: the straight part turns negative
// and lowers the section.
DecimalValue netRoundedSection(const FormSheet& s) {
    const DecimalValue radialBuild = ((s.dec(outerDiameter) / 10) - (s.dec(innerDiameter) / 10)) / 2;
    const DecimalValue height = s.dec(coreHeight) / 10;
    const DecimalValue straightPart = s.dec(stackingFactor) * ((height - radialBuild) * radialBuild);
    const DecimalValue halfBuild = radialBuild / 2;
    const DecimalValue ends = s.dec(stackingFactor) * (kPi * (halfBuild * halfBuild));
    return ends + straightPart;
}

void computeGeometry(FormSheet& s) {
    if (s.anyEmpty({coreHeight, innerDiameter, outerDiameter})) return s.notice(NoticeId::CoreDataIncomplete);
    if (s.empty(stackingFactor)) return s.noticeMissing(NoticeId::OCoreStackingFactorMissing, stackingFactor);
    s.writeResult(meanPathLength, ringPath(s, innerDiameter, outerDiameter));
    s.writeResult(netSection, netRoundedSection(s));
    writeCoreWeight(s);
}

// The section written as netRoundedSection computes it: two half-round ends
// of diameter t plus the straight part between them.
WrittenCalculation writeGeometry(const FormSheet&) {
    WrittenCalculation c = geometrySymbols(
        "OB 型铁芯是圆环，截面宽为径向叠厚 t = (D − d)/2、总高为 h，两端为直径 t 的半圆。平均磁路长 = π × "
        "平均直径 (D + d)/2；净截面积 = 叠片系数 × (两端半圆 π·(t/2)² + 中间直段 (h − t)·t)，高度小于叠厚时"
        "直段为负。");
    c.field("h", "高度", "mm", coreHeight)
        .field("d", "内径", "mm", innerDiameter)
        .field("D", "外径", "mm", outerDiameter)
        .intermediate("t", "叠厚", "cm");
    c.line("l", writtenRingPath("d", "D"))
        .line("t", "(D ÷ 10 − d ÷ 10) ÷ 2")
        .line("S", "K × (π × (t ÷ 2 × (t ÷ 2))) + K × ((h ÷ 10 − t) × t)");
    writeCoreWeightLine(c);
    return c;
}

}  // namespace

WindowDesc makeObCoreWindow() {
    return makeCoreWindow({
        "Form12",
        "OB-型铁芯计算",
        584,
        450,
        {
            {{coreHeight, "高 度", "mm"}},
            {{innerDiameter, "内 径", "mm"}},
            {{outerDiameter, "外 径", "mm"}},
            {{stackingFactor, "系 数", ""}, "一般 A料取0.95， 0.2mm厚料取0.93", help::kRoCoreStackingFactors},
        },
        GeometryButtonShape::WideBelow,
        fontSpec(12),
        computeGeometry,
        writeGeometry,
    });
}

}  // namespace corecalc
