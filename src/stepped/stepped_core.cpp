// Single-phase stepped wound core: the step table on the left, the result frame
// with the material list in the middle and the electrical frame on the right.
#include <string>

#include "sheet/layout.h"
#include "stepped/stepped_core_fields.h"
#include "stepped/stepped_window.h"
#include "wound/step_table.h"

namespace corecalc {
namespace {

using namespace stepped;
using namespace wound;

constexpr const char* kResultFrame = "Frame1";
constexpr const char* kElectricalFrame = "Frame2";
const FontSpec kFrameCaptionFont = fontSpec(12);
const FontSpec kLargeFont = fontSpec(14.25);
// The two frames share the width to the right of the step table.
constexpr int kFrameGap = 4;
constexpr int kResultFrameWidth = 166;
constexpr int kElectricalFrameWidth = 148;

// The step table: rows 22 px apart above the line, 19 px below it, in a window
// of 792 x 557 whose two frames take the width to the right.
StepTableLayout stepTableLayout() {
    StepTableLayout g;
    g.left = 4;
    g.widths = {26, 46, 52, 56, 56, 46, 46, 52, 52};
    g.columnGap = 4;
    g.headingTop = 4;
    g.headingHeight = 18;
    // Headings reach into the gaps: the window-size headings are wider than their columns.
    g.headingOverhang = 2;
    g.innerTop = 24;
    g.innerPitch = 22;
    g.innerHeight = 21;
    g.outerGap = 6;
    g.outerPitch = 19;
    g.outerHeight = 18;
    g.totalsGap = 2;
    g.totalsHeight = 22;
    // From the radius column to just short of the first total, set right.
    g.totalsLabel = {0, 0, g.columnX(kSectionColumn) - 6 - g.columnX(kRadiusColumn), g.totalsHeight};
    g.totalsLabelAlign = Align::Right;
    g.clearButtonPoints = 10.5;
    g.outerCaptionPrefix = "外半";
    g.cornerRadiusCaption = heading(kRadiusColumn);
    return g;
}

void addResultFrame(WindowDesc& w, const StepTableLayout& table) {
    constexpr int kWidth = kResultFrameWidth;
    w.decor.push_back(frame(kResultFrame, "计算结果", at(table.right() + kFrameGap, 2, kWidth, 553),
                            kFrameCaptionFont, kBlue));

    const LabelledRow row{{4, 2, 90, 18}, {96, 0, 66, 22}, {}};
    addCoreResultRows(w, row, kResultFrame).toolTip = " ";

    w.buttons.push_back(
        button("Command1", "确  定", at(4, 146, kWidth - 8, 38, kResultFrame), {}, kLargeFont));

    // Material list: the weight of strip each width needs.
    w.decor.push_back(label("材 料 总 需 求 量", at(2, 194, kWidth - 4, 28, kResultFrame), kLargeFont,
                            kDefaultColor, Align::Center));
    w.decor.push_back(line(8, 224, kWidth - 8, 224, kResultFrame));
    w.decor.push_back(label("片 宽 mm", at(12, 228, 70, 18, kResultFrame), {}, kDefaultColor, Align::Center));
    w.decor.push_back(label("重 量 kg", at(90, 228, 70, 18, kResultFrame), {}, kDefaultColor, Align::Center));
    for (int k = 1; k <= kSteps; ++k) {
        const int y = 250 + (k - 1) * 25;
        const std::string row = "材料第" + std::to_string(k) + "行 ";
        w.fields.push_back(
            resultField(materialWidth[k - 1], row + "片宽mm", 6, at(16, y, 62, 21, kResultFrame)));
        w.decor.push_back(line(81, y + 10, 91, y + 10, kResultFrame));
        w.fields.push_back(
            resultField(materialWeight[k - 1], row + "重量kg", 6, at(94, y, 62, 21, kResultFrame)));
    }
}

// A red class heading, centred, with a short line on either side an equal
// step from its four characters (56 px at 10.5 pt).
void addClassHeading(WindowDesc& w, const char* text, int y) {
    constexpr int kWidth = kElectricalFrameWidth, kCentre = kWidth / 2, kHalfText = 28, kStep = 12;
    w.decor.push_back(
        label(text, at(kCentre - 48, y, 96, 20, kElectricalFrame), fontSpec(10.5), kRed, Align::Center));
    w.decor.push_back(line(6, y + 10, kCentre - kHalfText - kStep, y + 10, kElectricalFrame, kRed));
    w.decor.push_back(line(kCentre + kHalfText + kStep, y + 10, kWidth - 6, y + 10, kElectricalFrame, kRed));
}

// Rows of label, field and unit (none where it is empty), 26 px apart;
// returns the y below the last.
int addElectricalRows(WindowDesc& w, int y, FieldKind kind, std::initializer_list<LabelledField> rows) {
    // Labels and units keep clear of the frame's borders.
    const LabelledRow withUnit{{5, 2, 62, 18}, {67, 0, 54, 22}, {123, 2, 20, 18}};
    const LabelledRow withoutUnit{withUnit.label, withUnit.field, {}};
    for (const LabelledField& row : rows) {
        addLabelledField(w, row, kind, *row.unit != '\0' ? withUnit : withoutUnit, 0, y, kElectricalFrame);
        y += 26;
    }
    return y;
}

void addElectricalFrame(WindowDesc& w, const StepTableLayout& table) {
    constexpr int kWidth = kElectricalFrameWidth;
    const int left = table.right() + kFrameGap + kResultFrameWidth + kFrameGap;
    w.decor.push_back(
        frame(kElectricalFrame, "电性能计算", at(left, 2, kWidth, 553), kFrameCaptionFont, kBlue));

    addClassHeading(w, "变压器类", 26);
    int y = addElectricalRows(w, 50, FieldKind::Entry,
                              {
                                  {primaryVoltage, "初级电压", "V", 7},
                                  {primaryTurns, "初级匝数", "Ts", 7},
                                  {noLoadCurrent, "空载电流", "mA", 7},
                                  {noLoadLoss, "空载损耗", "W", 7},
                                  {supplyFrequency, "电源频率", "", 5},
                              });
    w.buttons.push_back(button("Command2", "确   定", at(14, y + 6, 122, 30, kElectricalFrame),
                               computeTransformerFlux, fontSpec(10.5)));
    w.buttons.back().written = writeTransformerFlux;
    y = addElectricalRows(w, y + 44, FieldKind::Result,
                          {
                              {fluxDensity, "B值（T）", "", 7},
                              {fieldStrength, "H值(A/cm)", "", 7},
                          });

    // Double rule between the two classes.
    w.decor.push_back(line(4, y + 6, kWidth - 4, y + 6, kElectricalFrame));
    w.decor.push_back(line(4, y + 9, kWidth - 4, y + 9, kElectricalFrame));

    addClassHeading(w, "互感器类", y + 18);
    y = addElectricalRows(w, y + 42, FieldKind::Entry,
                          {
                              {excitationTurns, "励磁匝数", "Ts", 4},
                              {controlTurns, "控制匝数", "Ts", 4},
                              {inputCurrent, "输入电流", "A", 7},
                              {inducedVoltage, "感应电压", "mV", 7},
                          });
    w.buttons.push_back(button("Command3", "确   定", at(14, y + 6, 122, 30, kElectricalFrame),
                               computeCurrentTransformerFlux, fontSpec(10.5)));
    w.buttons.back().written = writeCurrentTransformerFlux;
    addElectricalRows(w, y + 44, FieldKind::Result,
                      {
                          {testFluxDensity, "B值（T）", "", 7},
                          {testFieldStrength, "H值(A/cm)", "", 7},
                      });
}

// Enter walks the table column by column and stops in the stacking factor; '+'
// walks back. The two electrical sheets are rings of their own.
void addNavigation(WindowDesc& w) {
    for (int k = 0; k < kSteps; ++k) {
        const bool last = k == kSteps - 1;
        navigation(w, stripWidth[k], last ? stackThickness[0] : stripWidth[k + 1],
                   k == 0 ? stackThickness[0] : stripWidth[k - 1]);
        navigation(w, stackThickness[k], last ? innerWidth : stackThickness[k + 1],
                   k == 0 ? stripWidth[0] : stackThickness[k - 1]);
    }
    navigation(w, innerWidth, innerLength, stackThickness[0]);
    navigation(w, innerLength, cornerRadius, innerWidth);
    navigation(w, cornerRadius, stackingFactor, innerLength);
    // Once '+' has locked the stacking factor it stays locked.
    navigation(w, stackingFactor, stackingFactor, cornerRadius, false);

    navigationRing(w, {primaryVoltage, primaryTurns, noLoadCurrent, noLoadLoss, supplyFrequency});
    navigationRing(w, {excitationTurns, controlTurns, inputCurrent, inducedVoltage});
}

}  // namespace

WindowDesc makeSteppedCoreWindow() {
    WindowDesc w;
    w.name = "Form4";
    w.caption = "单相阶梯型铁芯计算";
    w.clientWidth = 792;
    w.clientHeight = 557;
    w.border = Border::FixedSingle;
    w.minimizeBox = true;
    w.maximizeBox = false;
    w.movable = false;

    const StepTableLayout table = stepTableLayout();
    addStepTable(w, table);
    addResultFrame(w, table);
    addElectricalFrame(w, table);
    addNavigation(w);
    w.initialFocus = stripWidth[0].name;
    // Bound once every cell exists: the pass knows its cells by index.
    for (ButtonSpec& button : w.buttons)
        if (button.name == "Command1") {
            button.action = geometryAction(w);
            button.written = writeGeometry;
        }
    return w;
}

}  // namespace corecalc
