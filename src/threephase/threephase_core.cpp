// Three-phase wound core window: the step table on the left, the core results
// and material per width in the middle, B and H on the right.
#include <string>

#include "sheet/form_sheet.h"
#include "sheet/layout.h"
#include "threephase/threephase_core_controls.h"
#include "threephase/threephase_core_parts.h"
#include "threephase/threephase_window.h"
#include "wound/step_table.h"

namespace corecalc {
namespace threephase {

using namespace wound;

namespace {

constexpr const char* kResultFrame = "Frame1";
constexpr int kResultFrameX = 456;
constexpr int kResultFrameY = 2;
constexpr int kGeometryButtonY = 146;

void addCoreRows(WindowDesc& w) {
    const LabelledRow row{{4, 2, 88, 20}, {92, 0, 70, 24}, {}};
    wound::addCoreResultRows(w, row, kResultFrame);
}

void addMaterialTable(WindowDesc& w) {
    w.decor.push_back(label("材 料 总 需 求 量", at(4, 190, 160, 26, kResultFrame), fontSpec(14.25),
                            kDefaultColor, Align::Center));
    w.decor.push_back(line(8, 218, 160, 218, kResultFrame));
    w.decor.push_back(label("片 宽 mm", at(6, 222, 68, 18, kResultFrame), {}, kDefaultColor, Align::Center));
    w.decor.push_back(label("重 量 kg", at(90, 222, 68, 18, kResultFrame), {}, kDefaultColor, Align::Center));
    for (int k = 0; k < kSteps; ++k) {
        const int y = 244 + k * 27;
        const std::string row = "第" + std::to_string(k + 1) + "行 ";
        w.fields.push_back(
            resultField(materialWidth[k], row + "片 宽 mm", 6, at(10, y, 62, 22, kResultFrame)));
        w.decor.push_back(line(74, y + 11, 90, y + 11, kResultFrame));
        w.fields.push_back(
            resultField(materialWeight[k], row + "重 量 kg", 6, at(92, y, 62, 22, kResultFrame)));
    }
}

}  // namespace

void addResultFrame(WindowDesc& w) {
    w.decor.push_back(
        frame(kResultFrame, "计算结果", at(kResultFrameX, kResultFrameY, 168, 546), fontSpec(12), kBlue));
    addCoreRows(w);
    // The action is bound once every cell exists (makeThreePhaseCoreWindow).
    w.buttons.push_back(
        button(geometryButton, "确   定", at(6, kGeometryButtonY, 156, 34, kResultFrame), {}, fontSpec(12)));
    addMaterialTable(w);

    // A leftover button at the height of the geometry button, a little wider,
    // covered by the frame. It has no action; nothing in the window's data
    // says which of two overlapping controls is on top, so it is not shown.
    ButtonSpec hidden =
        button(hiddenButton, "确  定", at(kResultFrameX + 2, kResultFrameY + kGeometryButtonY, 164, 34), {},
               fontSpec(14.25));
    hidden.visible = false;
    w.buttons.push_back(std::move(hidden));
}

void addNavigation(WindowDesc& w) {
    // Enter takes row 1 across (width, thickness, window, radius), then runs down
    // the width column and back to row 1's thickness; the thicknesses of rows 2
    // to 11 form a chain of their own. '+' runs back up, except that in the first
    // width and the first thickness it steps down to row 2.
    for (int k = 0; k < kSteps; ++k) {
        const bool first = k == 0;
        const bool last = k == kSteps - 1;
        navigation(w, stripWidth[k], (first || last) ? stackThickness[0] : stripWidth[k + 1],
                   first ? stripWidth[1] : stripWidth[k - 1]);
        navigation(w, stackThickness[k], (first || last) ? innerWidth : stackThickness[k + 1],
                   first ? stackThickness[1] : stackThickness[k - 1]);
    }
    navigation(w, innerWidth, innerLength, stackThickness[0]);
    navigation(w, innerLength, cornerRadius, innerWidth);
    navigation(w, cornerRadius, stripWidth[1], innerLength);
    // Once '+' has locked the stacking factor it stays locked.
    navigation(w, stackingFactor, stackingFactor, cornerRadius, false);

    navigationRing(w, {primaryTotalVoltage, primaryTurns, noLoadCurrent, supplyFrequency});
}

}  // namespace threephase

WindowDesc makeThreePhaseCoreWindow() {
    WindowDesc w;
    w.name = "Form5";
    w.caption = "三相卷绕铁芯计算";
    w.clientWidth = 792;
    w.clientHeight = 551;
    w.initialFocus = wound::stripWidth[0].name;
    threephase::addStepTables(w);
    threephase::addResultFrame(w);
    threephase::addElectricalFrame(w);
    threephase::addNavigation(w);
    for (ButtonSpec& button : w.buttons)
        if (button.name == threephase::geometryButton) {
            button.action = threephase::geometryAction(w);
            button.written = threephase::writeGeometry;
        }
    return w;
}

}  // namespace corecalc
