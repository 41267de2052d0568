#include "shell/catalogue.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "coating/coating_windows.h"
#include "crcores/crcores_windows.h"
#include "shell/reference_windows.h"
#include "stepped/stepped_window.h"
#include "threephase/threephase_window.h"
#include "toroid/toroid_windows.h"

namespace corecalc {
namespace {

using Factory = WindowDesc (*)();

// In menu order, then the reference windows.
constexpr Factory kFactories[] = {
    makeMainWindow, makeToroidTransformerCoreWindow,  makeCurrentTransformerCoreWindow,  makeInductorCoreWindow, makeCCoreWindow,  makeSteppedCoreWindow,  makeThreePhaseCoreWindow,
    makeRCoreWindow,      makeOaCoreWindow,  makeObCoreWindow, makeToroidCoatingWindow,  makeCCoreCoatingWindow, makeOaCoreCoatingWindow, makeObCoreCoatingWindow,
    makeCalendarWindow, makeAboutWindow, makeToroidStackingFactorsWindow, makeStackThicknessHintWindow, makeStackThicknessPictureWindow, makeRoCoreStackingFactorsWindow, makeStackingFactorsWindow, makeCornerRadiusWindow,
};

struct Catalogue {
    std::vector<std::unique_ptr<const WindowDesc>> descs;
    std::vector<std::string> names;
    std::map<std::string, const WindowDesc*, std::less<>> byName;

    Catalogue() {
        for (const Factory make : kFactories) {
            auto desc = std::make_unique<const WindowDesc>(make());
            if (desc->name.empty()) continue;  // a module that is not built yet
            names.push_back(desc->name);
            byName.emplace(desc->name, desc.get());
            descs.push_back(std::move(desc));
        }
    }
};

const Catalogue& catalogue() {
    static const Catalogue instance;
    return instance;
}

}  // namespace

const WindowDesc* findWindow(std::string_view name) {
    const auto& byName = catalogue().byName;
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const WindowDesc* findCalculator(std::string_view name) {
    static constexpr std::string_view kCalculators[] = {"Form1",  "Form2",  "Form3", "Form4",  "Form5",
                                                        "Form6",  "Form7",  "Form9", "Form10", "Form11",
                                                        "Form12", "Form13", "Form21"};
    if (std::find(std::begin(kCalculators), std::end(kCalculators), name) == std::end(kCalculators))
        return nullptr;
    return findWindow(name);
}

const std::vector<std::string>& windowNames() { return catalogue().names; }

}  // namespace corecalc
