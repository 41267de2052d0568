// Spray-coating cost of the O-type cores: rings whose section is carried round
// the mean circle, so the surface is the section's perimeter times the mean
// circumference. OA's section is a circle; OB's is a rectangle closed by two
// half circles whose diameter is the radial build (D − d)/2.
#include "coating/coating_sheet.h"
#include "coating/coating_windows.h"
#include "sheet/control.h"
#include "sheet/magnetics.h"

namespace corecalc {
namespace {

constexpr const char* sectionSize = "Text1";  // OA: the section's diameter; OB: the core's height
constexpr Control innerDiameter{"Text2", "innerDiameter"};
constexpr Control outerDiameter{"Text3", "outerDiameter"};
constexpr Control sectionPerimeter{"Text5", "sectionPerimeter"};
constexpr Control meanPathLength{"Text6", "meanPathLength"};
constexpr Control totalSurfaceArea{"Text7", "totalSurfaceArea"};
constexpr Control coatingCost{"Text8", "coatingCost"};

// Each result is written, then read back as shown by the next.
void writeAreas(FormSheet& s, const DecimalValue& perimeter) {
    s.writePlain(sectionPerimeter, perimeter);
    s.writePlain(meanPathLength, coating::ringMeanCircumference(s.dec(innerDiameter), s.dec(outerDiameter)));
    s.writePlain(totalSurfaceArea, s.dec(meanPathLength) * s.dec(sectionPerimeter));
}

void computeOaAreas(FormSheet& s) {
    writeAreas(s, kPi * s.dec(sectionSize));
}

void computeObAreas(FormSheet& s) {
    const DecimalValue radialBuild = (s.dec(outerDiameter) - s.dec(innerDiameter)) / 2;
    writeAreas(s, (2 * (s.dec(sectionSize) - radialBuild)) + (kPi * radialBuild));
}

// The written areas: the perimeter line first, then those writeAreas shares.
void writeRingAreas(WrittenCalculation& c, const char* sectionMeaning, const std::string& perimeter) {
    c.basis += "喷涂面积 = 截面周长 × 平均周长 π(D + d)/2，取两字段中显示的值。";
    c.field("a", sectionMeaning, "mm", sectionSize)
        .field("d", "内径", "mm", innerDiameter)
        .field("D", "外径", "mm", outerDiameter)
        .field("p", "截面周长", "mm", sectionPerimeter)
        .field("l", "平均磁路", "mm", meanPathLength)
        .field("A", "总表面积", "mm²", totalSurfaceArea);
    c.line("p", perimeter).line("l", coating::writtenRingMeanCircumference("d", "D")).line("A", "l × p");
}

void writeOaAreas(WrittenCalculation& c) {
    c.basis = "OA 型铁芯是截面为圆（直径 a）的圆环，截面周长 = π·a。";
    writeRingAreas(c, "截面直径", "π × a");
}

void writeObAreas(WrittenCalculation& c) {
    c.basis =
        "OB 型铁芯截面为两端半圆的长圆形，宽为径向叠厚 (D − d)/2、总高为 a：截面周长 = 2 × (a − 叠厚) + π × "
        "叠厚。";
    writeRingAreas(c, "高度", "2 × (a − (D − d) ÷ 2) + π × ((D − d) ÷ 2)");
}

struct RingCoating {
    const char* name;
    const char* caption;
    LabelledField sectionEntry;
    const char* perimeterLabel;
    coating::AreaFormulas computeAreas;
    coating::WrittenAreas writtenAreas;
};

WindowDesc makeRingCoatingWindow(const RingCoating& ring) {
    return coating::makeCoatingWindow({
        ring.name,
        ring.caption,
        505,
        411,
        coating::MinimizeBox::Shown,
        {
            ring.sectionEntry,
            {innerDiameter, "内 径", "mm"},
            {outerDiameter, "外 径", "mm"},
            {coating::unitPrice, "单 价", "元"},
        },
        {
            {sectionPerimeter, ring.perimeterLabel, ""},
            {meanPathLength, "平均磁路", ""},
            {totalSurfaceArea, "总表面积", ""},
            {coatingCost, "喷 涂 费", "元/个"},
        },
        coating::CostPlacement::LastResultRow,
        ring.computeAreas,
        ring.writtenAreas,
    });
}

}  // namespace

WindowDesc makeOaCoreCoatingWindow() {
    return makeRingCoatingWindow({"Form11",
                                  "OA型喷涂",
                                  {sectionSize, "sectionDiameter", "截 面", "mm"},
                                  "圆 周 长",
                                  computeOaAreas,
                                  writeOaAreas});
}

WindowDesc makeObCoreCoatingWindow() {
    return makeRingCoatingWindow({"Form13",
                                  "OB型喷涂",
                                  {sectionSize, "coreHeight", "高 度", "mm"},
                                  "椭圆周长",
                                  computeObAreas,
                                  writeObAreas});
}

}  // namespace corecalc
