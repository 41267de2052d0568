#pragma once
// A throwaway core window added the way a new window is added: a module with
// its action and maker (layout builders, a magnetics formula, a guard with a
// named notice), and one register row after the program's. Tests hand the
// resulting catalogue to whatever takes the register, to show that nothing
// else lists the windows.

#include <string>
#include <vector>

#include "sheet/form_sheet.h"
#include "sheet/layout.h"
#include "sheet/magnetics.h"
#include "sheet/notices.h"
#include "sheet/window_register.h"
#include "shell/catalogue.h"

namespace corecalc::testing {

namespace throwaway {
constexpr const char* stripWidth = "Text1";
constexpr const char* stackHeight = "Text2";
constexpr const char* stackingFactor = "Text3";
constexpr const char* netSection = "Text4";
}  // namespace throwaway

inline void computeThrowawaySection(FormSheet& s) {
    using namespace throwaway;
    if (s.anyEmpty({stripWidth, stackHeight, stackingFactor})) return s.notice(NoticeId::DataIncomplete);
    s.writeResult(netSection, ((s.dec(stripWidth) * s.dec(stackHeight)) * s.dec(stackingFactor)) / 100);
}

inline WindowDesc makeThrowawayCoreWindow() {
    using namespace throwaway;
    WindowDesc w;
    w.name = "Form99";
    w.caption = "试用铁芯";
    w.clientWidth = 300;
    w.clientHeight = 160;
    w.fields.push_back(entryField(stripWidth, "stripWidth", "片 宽(mm)", 6, at(120, 10, 80, 20)));
    w.fields.push_back(entryField(stackHeight, "stackHeight", "叠 厚(mm)", 6, at(120, 40, 80, 20)));
    FieldSpec factor = entryField(stackingFactor, "stackingFactor", "叠片系数", 5, at(120, 70, 80, 20));
    factor.helpWindow = "Form15";
    w.fields.push_back(factor);
    w.fields.push_back(resultField(netSection, "netSection", "净截面(cm²)", 7, at(120, 100, 80, 20)));
    w.decor.push_back(label("片 宽(mm)", at(10, 12, 100, 18)));
    w.decor.push_back(label("叠 厚(mm)", at(10, 42, 100, 18)));
    w.decor.push_back(label("叠片系数", at(10, 72, 100, 18)));
    w.decor.push_back(label("净截面(cm²)", at(10, 102, 100, 18)));
    w.buttons.push_back(button("Command1", "计 算", at(210, 130, 80, 24), computeThrowawaySection));
    navigationRing(w, {stripWidth, stackHeight, stackingFactor});
    return w;
}

// The program's register with the throwaway window's row after its rows: a
// calculator on a menu entry of its own. The catalogue refers to the rows,
// so the two live together.
struct ThrowawayRegister {
    std::vector<WindowRegisterRow> rows = withThrowawayRow();
    WindowRegister catalogue{rows.data(), rows.size()};

    static std::vector<WindowRegisterRow> withThrowawayRow() {
        std::vector<WindowRegisterRow> rows = windowRegisterRows();
        rows.push_back({"Form99", makeThrowawayCoreWindow, {}, {"FZ", "试用铁芯"}, WindowKind::Calculator});
        return rows;
    }
};

}  // namespace corecalc::testing
