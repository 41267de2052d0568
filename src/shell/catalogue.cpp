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

using Factory = WindowSpec (*)();

// In menu order, then the reference windows.
constexpr Factory kFactories[] = {
    makeMainWindow, makeForm1,  makeForm3,  makeForm21, makeForm2,  makeForm4,  makeForm5,          makeForm6,
    makeForm7,      makeForm12, makeForm9,  makeForm10, makeForm11, makeForm13, makeCalendarWindow, makeForm8,
    makeForm15,     makeForm16, makeForm17, makeForm18, makeForm19, makeForm20,
};

struct Catalogue {
    std::vector<std::unique_ptr<const WindowSpec>> specs;
    std::vector<std::string> names;
    std::map<std::string, const WindowSpec*, std::less<>> byName;

    Catalogue() {
        for (const Factory make : kFactories) {
            auto desc = std::make_unique<const WindowSpec>(make());
            if (desc->name.empty()) continue;  // a module that is not built yet
            names.push_back(desc->name);
            byName.emplace(desc->name, desc.get());
            specs.push_back(std::move(desc));
        }
    }
};

const Catalogue& catalogue() {
    static const Catalogue instance;
    return instance;
}

}  // namespace

const WindowSpec* findWindow(std::string_view name) {
    const auto& byName = catalogue().byName;
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const WindowSpec* findCalculator(std::string_view name) {
    static constexpr std::string_view kCalculators[] = {"Form1",  "Form2",  "Form3", "Form4",  "Form5",
                                                        "Form6",  "Form7",  "Form9", "Form10", "Form11",
                                                        "Form12", "Form13", "Form21"};
    if (std::find(std::begin(kCalculators), std::end(kCalculators), name) == std::end(kCalculators))
        return nullptr;
    return findWindow(name);
}

const std::vector<std::string>& windowNames() {
    return catalogue().names;
}

}  // namespace corecalc
