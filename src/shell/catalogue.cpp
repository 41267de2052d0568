#include "shell/catalogue.h"

#include <iterator>

#include "coating/coating_windows.h"
#include "crcores/crcores_windows.h"
#include "shell/reference_windows.h"
#include "stepped/stepped_window.h"
#include "threephase/threephase_window.h"
#include "toroid/toroid_windows.h"

namespace corecalc {
namespace {

constexpr MenuLabel kToroidMenu{"FA", "环型铁芯"};
constexpr MenuLabel kRoCoreMenu{"FE", "R型/O型铁芯"};
constexpr MenuLabel kCoatingMenu{"FG", "喷涂费计算"};

// The main window first, then the menu's windows in menu order, then the
// help and hint windows that fields and buttons open. The calculators are
// the rows marked true. A window is built when it is first asked for.
constexpr WindowRegisterRow kRegister[] = {
    {"frmInputInfo", makeMainWindow, {}, {}},
    {"Form1", makeToroidTransformerCoreWindow, kToroidMenu, {"FA1", "变压器铁芯"}, true},
    {"Form3", makeCurrentTransformerCoreWindow, kToroidMenu, {"FA2", "互感器铁芯"}, true},
    {"Form21", makeInductorCoreWindow, {}, {"FL", "电感铁芯"}, true},
    {"Form2", makeCCoreWindow, {}, {"FB", "C型铁芯"}, true},
    {"Form4", makeSteppedCoreWindow, {}, {"FC", "单相阶梯"}, true},
    {"Form5", makeThreePhaseCoreWindow, {}, {"FD", "三相铁芯"}, true},
    {"Form6", makeRCoreWindow, kRoCoreMenu, {"FE1", "R型铁芯"}, true},
    {"Form7", makeOaCoreWindow, kRoCoreMenu, {"FE2", "OA型铁芯"}, true},
    {"Form12", makeObCoreWindow, kRoCoreMenu, {"FE3", "OB型铁芯"}, true},
    {"Form9", makeToroidCoatingWindow, kCoatingMenu, {"FG1", "环型喷涂"}, true},
    {"Form10", makeCCoreCoatingWindow, kCoatingMenu, {"FG2", "C型喷涂"}, true},
    {"Form11", makeOaCoreCoatingWindow, kCoatingMenu, {"FG3", "OA型喷涂"}, true},
    {"Form13", makeObCoreCoatingWindow, kCoatingMenu, {"FG4", "OB型喷涂"}, true},
    {"日期", makeCalendarWindow, {}, {"RI", "日历"}},
    {"Form8", makeAboutWindow, {}, {"K", "关于系统"}},
    {"Form15", makeToroidStackingFactorsWindow, {}, {}},
    {"Form16", makeStackThicknessHintWindow, {}, {}},
    {"Form17", makeStackThicknessPictureWindow, {}, {}},
    {"Form18", makeRoCoreStackingFactorsWindow, {}, {}},
    {"Form19", makeStackingFactorsWindow, {}, {}},
    {"Form20", makeCornerRadiusWindow, {}, {}},
};

}  // namespace

const WindowCatalogue& windowCatalogue() {
    static const WindowCatalogue catalogue(kRegister);
    return catalogue;
}

std::vector<WindowRegisterRow> windowRegisterRows() {
    return {std::begin(kRegister), std::end(kRegister)};
}

const WindowDesc* findWindow(std::string_view name) {
    return windowCatalogue().find(name);
}
const WindowDesc* findCalculator(std::string_view name) {
    return windowCatalogue().findCalculator(name);
}

const std::vector<std::string>& windowNames() {
    return windowCatalogue().names();
}
const std::vector<MenuItem>& mainMenu() {
    return windowCatalogue().mainMenu();
}

}  // namespace corecalc
