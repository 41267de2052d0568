/*
 * Gathers every window of the program into one table of rows, each giving the window's name, the
 * function that builds it, its parent menu label and its own menu label (empty when it has none),
 * and for calculators its kind. One static register is built from that table on first use. The
 * free functions below only forward to that register, so lookups, the name list and the menu all
 * answer from the same object. The row order here is the register order.
 */
#include "shell/catalogue.h"

#include <iterator>

#include "coating/coating_windows.h"
#include "crcores/crcores_windows.h"
#include "sheet/help_windows.h"
#include "shell/reference_windows.h"
#include "stepped/stepped_window.h"
#include "threephase/threephase_window.h"
#include "toroid/toroid_windows.h"

namespace corecalc {
namespace {

// Parent labels shared by the rows of one sub-menu; as constants, every child row names its parent
// with the same code and caption.
constexpr MenuLabel kToroidMenu{"FA", "环型铁芯"};
constexpr MenuLabel kRoCoreMenu{"FE", "R型/O型铁芯"};
constexpr MenuLabel kCoatingMenu{"FG", "喷涂费计算"};

// The main window first, then the menu's windows in menu order, then the
// help and hint windows that fields and buttons open. The calculators are
// the rows of that kind. A window is built when it is first asked for.
constexpr WindowRegisterRow kWindowRows[] = {
    {"frmInputInfo", makeMainWindow, {}, {}},
    {"Form1", makeToroidTransformerCoreWindow, kToroidMenu, {"FA1", "变压器铁芯"}, WindowKind::Calculator},
    {"Form3", makeCurrentTransformerCoreWindow, kToroidMenu, {"FA2", "互感器铁芯"}, WindowKind::Calculator},
    {"Form21", makeInductorCoreWindow, {}, {"FL", "电感铁芯"}, WindowKind::Calculator},
    {"Form2", makeCCoreWindow, {}, {"FB", "C型铁芯"}, WindowKind::Calculator},
    {"Form4", makeSteppedCoreWindow, {}, {"FC", "单相阶梯"}, WindowKind::Calculator},
    {"Form5", makeThreePhaseCoreWindow, {}, {"FD", "三相铁芯"}, WindowKind::Calculator},
    {"Form6", makeRCoreWindow, kRoCoreMenu, {"FE1", "R型铁芯"}, WindowKind::Calculator},
    {"Form7", makeOaCoreWindow, kRoCoreMenu, {"FE2", "OA型铁芯"}, WindowKind::Calculator},
    {"Form12", makeObCoreWindow, kRoCoreMenu, {"FE3", "OB型铁芯"}, WindowKind::Calculator},
    {"Form9", makeToroidCoatingWindow, kCoatingMenu, {"FG1", "环型喷涂"}, WindowKind::Calculator},
    {"Form10", makeCCoreCoatingWindow, kCoatingMenu, {"FG2", "C型喷涂"}, WindowKind::Calculator},
    {"Form11", makeOaCoreCoatingWindow, kCoatingMenu, {"FG3", "OA型喷涂"}, WindowKind::Calculator},
    {"Form13", makeObCoreCoatingWindow, kCoatingMenu, {"FG4", "OB型喷涂"}, WindowKind::Calculator},
    {"日期", makeCalendarWindow, {}, {"RI", "日历"}},
    {"Form8", makeAboutWindow, {}, {"K", "关于系统"}},
    {help::kToroidStackingFactors, makeToroidStackingFactorsWindow, {}, {}},
    {help::kStackThicknessHint, makeStackThicknessHintWindow, {}, {}},
    {help::kStackThicknessPicture, makeStackThicknessPictureWindow, {}, {}},
    {help::kRoCoreStackingFactors, makeRoCoreStackingFactorsWindow, {}, {}},
    {help::kStackingFactors, makeStackingFactorsWindow, {}, {}},
    {help::kCornerRadius, makeCornerRadiusWindow, {}, {}},
};

}  // namespace

// A function-local static, so the register is built from kWindowRows on the first call only, with
// initialisation the language makes thread-safe, and every later call returns that same object.
const WindowRegister& windowRegister() {
    static const WindowRegister catalogue(kWindowRows);
    return catalogue;
}

// A fresh copy of every row in table order, which a caller may extend without touching
// kWindowRows.
std::vector<WindowRegisterRow> windowRegisterRows() {
    return {std::begin(kWindowRows), std::end(kWindowRows)};
}

const WindowDesc* findWindow(std::string_view name) {
    return windowRegister().find(name);
}
const WindowDesc* findCalculator(std::string_view name) {
    return windowRegister().findCalculator(name);
}

const std::vector<std::string>& windowNames() {
    return windowRegister().names();
}
const std::vector<MenuItem>& mainMenu() {
    return windowRegister().mainMenu();
}

}  // namespace corecalc
