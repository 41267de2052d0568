#include "shell/catalogue.h"

#include <algorithm>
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
// help and hint windows that fields and buttons open.
constexpr WindowRegisterRow kRegister[] = {
    {makeMainWindow, {}, {}},
    {makeToroidTransformerCoreWindow, kToroidMenu, {"FA1", "变压器铁芯"}},
    {makeCurrentTransformerCoreWindow, kToroidMenu, {"FA2", "互感器铁芯"}},
    {makeInductorCoreWindow, {}, {"FL", "电感铁芯"}},
    {makeCCoreWindow, {}, {"FB", "C型铁芯"}},
    {makeSteppedCoreWindow, {}, {"FC", "单相阶梯"}},
    {makeThreePhaseCoreWindow, {}, {"FD", "三相铁芯"}},
    {makeRCoreWindow, kRoCoreMenu, {"FE1", "R型铁芯"}},
    {makeOaCoreWindow, kRoCoreMenu, {"FE2", "OA型铁芯"}},
    {makeObCoreWindow, kRoCoreMenu, {"FE3", "OB型铁芯"}},
    {makeToroidCoatingWindow, kCoatingMenu, {"FG1", "环型喷涂"}},
    {makeCCoreCoatingWindow, kCoatingMenu, {"FG2", "C型喷涂"}},
    {makeOaCoreCoatingWindow, kCoatingMenu, {"FG3", "OA型喷涂"}},
    {makeObCoreCoatingWindow, kCoatingMenu, {"FG4", "OB型喷涂"}},
    {makeCalendarWindow, {}, {"RI", "日历"}},
    {makeAboutWindow, {}, {"K", "关于系统"}},
    {makeToroidStackingFactorsWindow, {}, {}},
    {makeStackThicknessHintWindow, {}, {}},
    {makeStackThicknessPictureWindow, {}, {}},
    {makeRoCoreStackingFactorsWindow, {}, {}},
    {makeStackingFactorsWindow, {}, {}},
    {makeCornerRadiusWindow, {}, {}},
};

}  // namespace

const WindowCatalogue& windowCatalogue() {
    static const WindowCatalogue catalogue(kRegister);
    return catalogue;
}

const WindowDesc* findWindow(std::string_view name) {
    return windowCatalogue().find(name);
}
const WindowDesc* findCalculator(std::string_view name) {
    static constexpr std::string_view kCalculators[] = {"Form1",  "Form2",  "Form3", "Form4",  "Form5",
                                                        "Form6",  "Form7",  "Form9", "Form10", "Form11",
                                                        "Form12", "Form13", "Form21"};
    if (std::find(std::begin(kCalculators), std::end(kCalculators), name) == std::end(kCalculators))
        return nullptr;
    return findWindow(name);
}

const std::vector<std::string>& windowNames() {
    return windowCatalogue().names();
}
const std::vector<MenuItem>& mainMenu() {
    return windowCatalogue().mainMenu();
}

}  // namespace corecalc
