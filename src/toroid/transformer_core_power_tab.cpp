// Toroidal transformer core, tab "功率容量": sizes a ring for a rated power.
// The net section follows the rule of thumb A = c √P (cm², P in watts); any two
// of height, inner and outer diameter then give the third, since the gross
// section (net section / stacking factor) is height × radial build.
#include <cmath>
#include <string>

#include "sheet/control.h"
#include "sheet/form_sheet.h"
#include "sheet/layout.h"
#include "sheet/magnetics.h"
#include "toroid/toroid_windows.h"

namespace corecalc {
namespace {

constexpr const char* kPage = "SSTab1/2";
constexpr const char* kFrame = "Frame3";
constexpr const char* kHelpFrame = "Frame4";

constexpr Control ratedPower{"Text33", "ratedPower"};
constexpr const char* materialGrade = "Combo2";
constexpr Control requiredSection{"Text34", "requiredSection"};
constexpr Control coreHeight{"Text35", "coreHeight"};
constexpr Control innerDiameter{"Text36", "innerDiameter"};
constexpr Control outerDiameter{"Text37", "outerDiameter"};
constexpr Control coreWeight{"Text38", "coreWeight"};

struct Grade {
    const char* name;
    double sectionFactor;  // c in A = c √P
    const char* stackingFactor;
};

constexpr Grade kGrades[] = {
    {"B1/B2", 0.6, "0.935"}, {"B3/B4", 0.65, "0.935"}, {"B5/B6", 0.7, "0.935"},
    {"A1", 0.5, "0.975"},    {"A2", 0.55, "0.975"},    {"A3", 0.6, "0.975"},
};
// Stacking factor of a grade the table does not know (the list is editable).
constexpr const char* kOtherStackingFactor = "0.975";

// Grades are matched character for character: "b1/b2" or " A1" are not grades.
const Grade* findGrade(const std::string& text) {
    for (const Grade& grade : kGrades)
        if (text == grade.name) return &grade;
    return nullptr;
}

DecimalValue stackingFactor(const FormSheet& s) {
    const Grade* grade = findGrade(s.listText(materialGrade));
    return DecimalValue::literal(grade != nullptr ? grade->stackingFactor : kOtherStackingFactor);
}

// Gross section in mm²: the net section (cm²) over the stacking factor.
DecimalValue grossSectionMm2(const FormSheet& s) {
    return (100 * s.dec(requiredSection)) / stackingFactor(s);
}

void computeRequiredSection(FormSheet& s) {
    if (s.empty(ratedPower)) return s.noticeMissing(NoticeId::PowerMissing, ratedPower);
    if (s.listEmpty(materialGrade)) return s.notice(NoticeId::MaterialNotChosen);
    const Grade* grade = findGrade(s.listText(materialGrade));
    if (grade == nullptr) return;  // a hand-typed grade has no section factor
    // In doubles: the square root of a negative power is NaN, which the write refuses.
    s.writeResult(requiredSection, grade->sectionFactor * std::sqrt(s.dbl(ratedPower)));
}

void computeHeight(FormSheet& s) {
    if (s.empty(requiredSection)) return s.notice(NoticeId::SectionNotComputed);
    if (s.empty(innerDiameter) || s.empty(outerDiameter))
        return s.notice(NoticeId::InnerAndOuterDiameterMissing);
    s.writePlain(coreHeight, grossSectionMm2(s) / ((s.dec(outerDiameter) - s.dec(innerDiameter)) / 2));
}

void computeInnerDiameter(FormSheet& s) {
    if (s.empty(requiredSection)) return s.notice(NoticeId::SectionNotComputed);
    if (s.empty(coreHeight) || s.empty(outerDiameter))
        return s.notice(NoticeId::HeightAndOuterDiameterMissing);
    s.writePlain(innerDiameter, s.dec(outerDiameter) - (2 * (grossSectionMm2(s) / s.dec(coreHeight))));
}

void computeOuterDiameter(FormSheet& s) {
    if (s.empty(requiredSection)) return s.notice(NoticeId::SectionNotComputed);
    if (s.empty(coreHeight) || s.empty(innerDiameter))
        return s.notice(NoticeId::HeightAndInnerDiameterMissing);
    s.writePlain(outerDiameter, s.dec(innerDiameter) + (2 * (grossSectionMm2(s) / s.dec(coreHeight))));
}

// Weight from the ring's own dimensions: net section (cm²) × mean path (cm) × 7.65 g/cm³.
void computeWeight(FormSheet& s) {
    if (s.empty(requiredSection) || s.empty(innerDiameter) || s.empty(outerDiameter))
        return s.notice(NoticeId::CoreDimensionsIncomplete);
    const DecimalValue d = s.dec(innerDiameter);
    const DecimalValue D = s.dec(outerDiameter);
    const DecimalValue netSectionCm2 = (stackingFactor(s) * (s.dec(coreHeight) * ((D - d) / 2))) / 100;
    const DecimalValue meanPathCm = (kPi * ((d + D) / 2)) / 10;
    s.writeResult(coreWeight, steelWeight(netSectionCm2, meanPathCm));
}

// The written form of the five presses, in the grouping of the code above.
// The tab's core symbols carry a p (power): the window's other tabs have a
// core of their own, h and h_{p} being two different heights in one report.
WrittenCalculation sizingSymbols(const FormSheet& s, const char* title) {
    WrittenCalculation c;
    c.title = title;
    c.basis =
        "按经验公式 S = c·√P 求铁芯净截面积（c 随材料级别）；毛截面积 = 净截面积 / 叠片系数 = 高度 × "
        "(外径 − 内径)/2，由其中两个尺寸求第三个；重量 = 密度 × 净截面积 × 平均磁路长。";
    c.field("P_{N}", "功率容量", "W", ratedPower)
        .field("S", "所需截面积", "cm²", requiredSection)
        .field("h_{p}", "铁芯高度（功率容量）", "mm", coreHeight)
        .field("d_{p}", "铁芯内径（功率容量）", "mm", innerDiameter)
        .field("D_{p}", "铁芯外径（功率容量）", "mm", outerDiameter)
        .field("G_{p}", "重量（功率容量）", "kg", coreWeight)
        .intermediate("S_{p}", "净截面积（功率容量）", "cm²")
        .intermediate("l_{p}", "平均磁路长（功率容量）", "cm");
    c.constant("K_{p}", "叠片系数（功率容量）", "", stackingFactor(s).plainText());
    c.symbols.push_back(piSymbol());
    c.symbols.push_back(steelDensitySymbol());
    return c;
}

WrittenCalculation writeRequiredSection(const FormSheet& s) {
    WrittenCalculation c = sizingSymbols(s, "所需截面积计算");
    const Grade* grade = findGrade(s.listText(materialGrade));
    if (grade == nullptr) return c;
    c.constant("c", std::string("材料 ") + grade->name + " 的截面系数", "", plainText(grade->sectionFactor));
    return c.line("S", "c · \\sqrt{P_{N}}");
}

WrittenCalculation writeHeight(const FormSheet& s) {
    return sizingSymbols(s, "由内外径求铁芯高度").line("h_{p}", "100 × S ÷ K_{p} ÷ ((D_{p} − d_{p}) ÷ 2)");
}
WrittenCalculation writeInnerDiameter(const FormSheet& s) {
    return sizingSymbols(s, "由高度和外径求内径").line("d_{p}", "D_{p} − 2 × (100 × S ÷ K_{p} ÷ h_{p})");
}
WrittenCalculation writeOuterDiameter(const FormSheet& s) {
    return sizingSymbols(s, "由高度和内径求外径").line("D_{p}", "d_{p} + 2 × (100 × S ÷ K_{p} ÷ h_{p})");
}
WrittenCalculation writeWeight(const FormSheet& s) {
    return sizingSymbols(s, "铁芯重量计算")
        .line("S_{p}", "K_{p} × (h_{p} × ((D_{p} − d_{p}) ÷ 2)) ÷ 100")
        .line("l_{p}", "π × ((d_{p} + D_{p}) ÷ 2) ÷ 10")
        .line("G_{p}", writtenSteelWeight("S_{p}", "l_{p}"));
}

void addSizingFrame(WindowDesc& w) {
    w.decor.push_back(frame(kFrame, "", at(10, 8, 400, 356, kPage)));

    // Power, grade and the section they call for.
    w.decor.push_back(label("功率容量", at(16, 24, 84, 18, kFrame), {}, kDefaultColor, Align::Center));
    w.fields.push_back(entryField(ratedPower, "功率容量", 0, at(16, 44, 84, 24, kFrame)));
    w.decor.push_back(label("W", at(103, 48, 16, 18, kFrame)));

    w.decor.push_back(label("材料级别", at(134, 24, 92, 18, kFrame), {}, kDefaultColor, Align::Center));
    ListSpec grades;
    grades.name = materialGrade;
    grades.caption = "材料级别";
    for (const Grade& grade : kGrades) grades.items.emplace_back(grade.name);
    grades.editable = true;
    grades.place = at(134, 44, 92, 24, kFrame);
    w.lists.push_back(std::move(grades));

    w.decor.push_back(label("所需截面积", at(252, 24, 84, 18, kFrame), {}, kDefaultColor, Align::Center));
    w.fields.push_back(resultField(requiredSection, "所需截面积", 7, at(256, 44, 76, 24, kFrame)));
    w.decor.push_back(label("cm", at(336, 48, 20, 18, kFrame)));
    w.decor.push_back(label("2", at(353, 42, 10, 12, kFrame), fontSpec(7)));

    w.buttons.push_back(
        button("Command7", "计 算", at(124, 92, 152, 34, kFrame), computeRequiredSection, fontSpec(12)));
    w.buttons.back().written = writeRequiredSection;

    // Each dimension button sits right above the field it fills.
    const struct {
        const char* button;
        const char* caption;
        Action action;
        WrittenForm written;
        Control field;
    } dimensions[] = {
        {"Command8", "高 度", computeHeight, writeHeight, coreHeight},
        {"Command9", "内 径", computeInnerDiameter, writeInnerDiameter, innerDiameter},
        {"Command10", "外 径", computeOuterDiameter, writeOuterDiameter, outerDiameter},
    };
    for (int i = 0; i < 3; ++i) {
        const int x = 34 + i * 124;
        w.buttons.push_back(button(dimensions[i].button, dimensions[i].caption, at(x, 160, 76, 28, kFrame),
                                   dimensions[i].action));
        w.buttons.back().written = dimensions[i].written;
        w.fields.push_back(
            entryField(dimensions[i].field, dimensions[i].caption, 6, at(x, 192, 76, 24, kFrame)));
        w.decor.push_back(label("mm", at(x + 80, 196, 26, 18, kFrame)));
    }

    w.buttons.push_back(button("Command11", "重 量", at(158, 252, 76, 28, kFrame), computeWeight));
    w.buttons.back().written = writeWeight;
    w.fields.push_back(resultField(coreWeight, "重 量", 6, at(158, 284, 76, 24, kFrame), kRed));
    w.decor.push_back(label("kg", at(238, 288, 20, 18, kFrame)));
}

void addHelpFrame(WindowDesc& w) {
    w.decor.push_back(frame(kHelpFrame, "帮助", at(424, 8, 206, 170, kPage), fontSpec(14), kRed));
    DecorSpec help = label("根据功率求铁芯尺寸时\n可输入其中任意两个尺\n寸后点击第三个尺寸的\n按钮即可",
                           at(14, 36, 180, 116, kHelpFrame), fontSpec(10.5));
    w.decor.push_back(std::move(help));
}

}  // namespace

void addPowerCapacityTab(WindowDesc& w) {
    addSizingFrame(w);
    addHelpFrame(w);
}

}  // namespace corecalc
