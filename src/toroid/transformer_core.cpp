// Toroidal transformer core: the window and its B/H sheet. The other two tabs
// are added by transformer_core_factory_tab.cpp and transformer_core_power_tab.cpp.
#include "sheet/constants.h"
#include "sheet/form_sheet.h"
#include "sheet/layout.h"
#include "toroid/toroid_windows.h"

namespace corecalc {
namespace {

constexpr const char* kPage = "SSTab1/0";

// Fields of the B/H sheet, by role.
constexpr const char* coreHeight = "Text1";
constexpr const char* innerDiameter = "Text2";
constexpr const char* outerDiameter = "Text3";
constexpr const char* primaryVoltage = "Text4";
constexpr const char* primaryTurns = "Text5";
constexpr const char* noLoadCurrent = "Text6";
constexpr const char* noLoadLoss = "Text7";
constexpr const char* stackingFactor = "Text8";
constexpr const char* supplyFrequency = "Text9";
constexpr const char* netSection = "Text10";
constexpr const char* meanPathLength = "Text11";
constexpr const char* coreWeight = "Text12";
constexpr const char* fluxDensity = "Text13";
constexpr const char* fieldStrength = "Text14(0)";
constexpr const char* specificLoss = "Text15(0)";
constexpr const char* givenFluxDensity = "Text16";
constexpr const char* givenFieldStrength = "Text17";
constexpr const char* givenTurns = "Text18";
constexpr const char* givenSpecificLoss = "Text19";
constexpr const char* derivedVoltage = "Text20";
constexpr const char* derivedCurrent = "Text21";
constexpr const char* totalIronLoss = "Text22";

// Section, path and weight of the ring, then B, H and loss per kilogram from
// the no-load test: B = U·10⁴ / (4.44 f N S), H = N I / l.
void computeCore(FormSheet& s) {
    if (s.anyEmpty({coreHeight, innerDiameter, outerDiameter})) return s.notice(1);
    if (s.empty(stackingFactor)) return s.notice(3);

    s.writeResult(netSection,
                  ((s.dec(coreHeight) * ((s.dec(outerDiameter) - s.dec(innerDiameter)) / 2)) * s.dec(stackingFactor)) /
                      100);
    s.writeResult(meanPathLength, kPi * (((s.dec(innerDiameter) / 10) + (s.dec(outerDiameter) / 10)) / 2));
    s.writeResult(coreWeight, (kSteelDensity * (s.dec(meanPathLength) * s.dec(netSection))) / 1000);

    if (s.anyEmpty({primaryVoltage, primaryTurns, noLoadCurrent})) {
        s.writeText(fluxDensity, "0");
        s.writeText(fieldStrength, "0");
        s.writeText(specificLoss, "0");
        return;
    }
    if (s.empty(supplyFrequency)) return s.notice(2);
    // The section enters the last division as a double, i.e. rounded to 15 digits.
    s.writeResult(fluxDensity, ((((s.dec(primaryVoltage) * 10000) / kFormFactor) / s.dec(supplyFrequency)) /
                                s.dec(primaryTurns)) /
                                   s.dbl(netSection));
    s.writeResult(fieldStrength, ((s.dec(noLoadCurrent) * s.dec(primaryTurns)) / 1000) / s.dec(meanPathLength));
    if (!s.empty(coreWeight) && !s.empty(noLoadLoss))
        s.writeResult(specificLoss, s.dec(noLoadLoss) / s.dec(coreWeight));
    else
        s.writeText(specificLoss, "0");
}

// Test voltage, current and total loss of the computed core at a given B and H.
void computeFromGivenFlux(FormSheet& s) {
    if (s.anyEmpty({coreHeight, innerDiameter, outerDiameter})) return s.notice(4);
    if (s.anyEmpty({givenFluxDensity, givenFieldStrength, givenTurns})) {
        s.notice(1);
        s.writeText(derivedVoltage, "0");
        s.writeText(derivedCurrent, "0");
        s.writeText(totalIronLoss, "0");
        return;
    }
    s.writeResult(derivedVoltage,
                  (s.dec(netSection) *
                   (s.dec(givenTurns) * (s.dec(givenFluxDensity) * (s.dec(supplyFrequency) * kFormFactor)))) /
                      10000);
    s.writeResult(derivedCurrent, ((s.dec(givenFieldStrength) * s.dec(meanPathLength)) / s.dec(givenTurns)) * 1000);
    if (!s.empty(givenSpecificLoss) && !s.empty(coreWeight))
        s.writeResult(totalIronLoss, s.dec(givenSpecificLoss) * s.dec(coreWeight));
    else
        s.writeText(totalIronLoss, "0");
}

struct Column {
    const char* name;
    const char* role;
    const char* label;
    int maxLength;
};

void addBhSheet(WindowDesc& w) {
    const FontSpec big = fontSpec(12);
    // Row of entries: dimensions and the no-load test.
    const Column entries[] = {
        {coreHeight, "coreHeight", "高 度(mm)", 6},         {innerDiameter, "innerDiameter", "内 径(mm)", 6},
        {outerDiameter, "outerDiameter", "外 径(mm)", 6},   {primaryVoltage, "primaryVoltage", "初级电压(V)", 6},
        {primaryTurns, "primaryTurns", "初级匝数(Ts)", 6},  {noLoadCurrent, "noLoadCurrent", "空载电流(mA)", 7},
        {noLoadLoss, "noLoadLoss", "铁损(W)", 6},           {stackingFactor, "stackingFactor", "系 数", 4},
        {supplyFrequency, "supplyFrequency", "频 率", 5},
    };
    // Columns as wide as their labels need; a field of 6 or 7 digits fits all.
    const int widths[] = {64, 64, 64, 74, 80, 84, 56, 52, 52};
    for (int i = 0, x = 6; i < 9; x += widths[i] + 4, ++i) {
        w.decor.push_back(label(entries[i].label, at(x, 12, widths[i], 18, kPage), {}, kDefaultColor, Align::Center));
        w.fields.push_back(entryField(entries[i].name, entries[i].role, entries[i].label, entries[i].maxLength,
                                      at(x, 32, widths[i], 24, kPage)));
    }
    FieldSpec& factor = fieldOf(w, stackingFactor);
    factor.toolTip = "A 料取0.97，B 料或0.1mm厚料取0.92";
    factor.helpWindow = "Form15";

    const Column results[] = {
        {netSection, "netSection", "截面积", 7},        {meanPathLength, "meanPathLength", "磁路长", 7},
        {coreWeight, "coreWeight", "重量(kg)", 7},      {fluxDensity, "fluxDensity", "  B  值", 7},
        {fieldStrength, "fieldStrength", "   H  值", 7}, {specificLoss, "specificLoss", "单位铁损w/kg", 7},
    };
    for (int i = 0; i < 6; ++i) {
        const int x = 10 + i * 104;
        w.decor.push_back(label(results[i].label, at(x - 4, 70, 104, 18, kPage), {}, kDefaultColor, Align::Center));
        FieldSpec field = resultField(results[i].name, results[i].role, results[i].label, results[i].maxLength,
                                      at(x, 90, 96, 28, kPage), kRed);
        field.font = big;
        w.fields.push_back(std::move(field));
    }
    w.buttons.push_back(button("Command2", "确     定", at(170, 130, 296, 34, kPage), computeCore, big));

    // Frame working back from a given B and H.
    constexpr const char* kFrame = "Frame1";
    w.decor.push_back(frame(kFrame, "根据B/H值反算电压和电流", at(6, 176, 622, 190, kPage), big));
    const Column given[] = {
        {givenFluxDensity, "givenFluxDensity", "  B 值", 0},   {givenFieldStrength, "givenFieldStrength", " H 值", 0},
        {givenTurns, "givenTurns", "匝数(Ts)", 0},             {givenSpecificLoss, "givenSpecificLoss", "铁损w/kg", 0},
        {derivedVoltage, "derivedVoltage", "测试电压(V)", 0}, {derivedCurrent, "derivedCurrent", "电流(mA)", 0},
        {totalIronLoss, "totalIronLoss", "总铁损 W", 0},
    };
    for (int i = 0; i < 7; ++i) {
        const int x = 12 + i * 87;
        w.decor.push_back(label(given[i].label, at(x - 4, 40, 88, 18, kFrame), {}, kDefaultColor, Align::Center));
        const Place place = at(x, 60, 80, 26, kFrame);
        if (i < 4) {
            w.fields.push_back(entryField(given[i].name, given[i].role, given[i].label, 0, place));
        } else {
            // Red on grey, but not locked: the user may overwrite them.
            w.fields.push_back(resultField(given[i].name, given[i].role, given[i].label, 0, place, kRed, false));
        }
    }
    w.buttons.push_back(button("Command1", "确     定", at(164, 110, 296, 34, kFrame), computeFromGivenFlux, big));

    navigationRing(w, {coreHeight, innerDiameter, outerDiameter, primaryVoltage, primaryTurns, noLoadCurrent, noLoadLoss,
                       stackingFactor, supplyFrequency},
                   {stackingFactor});
    navigationRing(w, {givenFluxDensity, givenFieldStrength, givenTurns, givenSpecificLoss});
    // '+' in the first field of the frame goes back up to the frequency.
    fieldOf(w, givenFluxDensity).plusTo = supplyFrequency;
}

}  // namespace

WindowDesc makeToroidTransformerCoreWindow() {
    WindowDesc w;
    w.name = "Form1";
    w.caption = "环型变压器铁芯";
    w.clientWidth = 640;
    w.clientHeight = 410;
    w.tabs.push_back(TabsSpec{"SSTab1", at(0, 8, 640, 402), {"B\\H 值计算", "厂标计算", "功率容量"}, 0});
    addBhSheet(w);
    addFactoryStandardTab(w);
    addPowerCapacityTab(w);
    return w;
}

}  // namespace corecalc
