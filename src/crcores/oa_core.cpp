// OA-type core: a ring of circular section.
#include "crcores/core_window.h"
#include "crcores/crcores_windows.h"
#include "sheet/control.h"
#include "sheet/form_sheet.h"
#include "sheet/help_windows.h"

namespace corecalc {
namespace {

using namespace crcores;

// This window's own rows are Text2 to Text4; the shared stacking factor is Text6 and the geometry
// results Text7 to Text9.
constexpr Control sectionDiameter{"Text2", "sectionDiameter"};
constexpr Control innerDiameter{"Text3", "innerDiameter"};
constexpr Control outerDiameter{"Text4", "outerDiameter"};

// The section diameter and the ring's diameters are separate entries; they
// are not checked against each other.
void computeGeometry(FormSheet& s) {
    // Any missing dimension stops with one general notice; the stacking factor gets its own notice
    // since the section and, through it, the weight depend on it.
    if (s.anyEmpty({sectionDiameter, innerDiameter, outerDiameter}))
        return s.notice(NoticeId::CoreDataIncomplete);
    if (s.empty(stackingFactor)) return s.noticeMissing(NoticeId::OCoreStackingFactorMissing, stackingFactor);
    // Path and section are written before writeCoreWeight, which reads them back from the fields;
    // e.g. d 40 mm and D 60 mm give π × 5 cm ≈ 15.71 cm.
    s.writeResult(meanPathLength, ringPath(s, innerDiameter, outerDiameter));
    s.writeResult(netSection, netCircularSection(s, sectionDiameter));
    writeCoreWeight(s);
}

// The lines do not depend on the entries, so the sheet is not read.
WrittenCalculation writeGeometry(const FormSheet&) {
    WrittenCalculation c = geometrySymbols(
        "OA 型铁芯是截面为直径 dₛ 的圆的圆环（截面直径与内、外径各自输入，不互相校核）。平均磁路长 = π × "
        "平均直径 (D + d)/2；净截面积 = 叠片系数 × π·rₛ²，rₛ = dₛ/2。");
    c.field("d_{s}", "截面直径", "mm", sectionDiameter)
        .field("d", "内径", "mm", innerDiameter)
        .field("D", "外径", "mm", outerDiameter);
    c.line("l", writtenRingPath("d", "D"));
    writeNetCircularSection(c, "d_{s}");
    writeCoreWeightLine(c);
    return c;
}

}  // namespace

// Section row first, so focus starts there; stacking factor last, as the design requires.
WindowDesc makeOaCoreWindow() {
    return makeCoreWindow({
        "Form7",
        "OA-型铁芯计算",
        559,
        447,
        {
            {{sectionDiameter, "截 面", "mm"}},
            {{innerDiameter, "内 径", "mm"}},
            {{outerDiameter, "外 径", "mm"}},
            {{stackingFactor, "系 数", ""}, " A料取0.95， 0.2mm厚料取0.93 ！", help::kRoCoreStackingFactors},
        },
        GeometryButtonShape::WideBelow,
        fontSpec(12),
        computeGeometry,
        writeGeometry,
    });
}

}  // namespace corecalc
