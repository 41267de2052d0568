#pragma once
// Form4's worked example, for the tests and benchmarks that need a stepped core
// with its steps computed: two steps in a 100 × 200 window. Plain C++, so a
// benchmark uses it without the test framework.

#include <utility>

#include "sheet/form_sheet.h"

namespace corecalc::testing {

// The example's entries: steps 40 × 5 and 50 × 10, window 100 × 200, R 2,
// stacking factor 0.97.
inline constexpr std::pair<const char*, const char*> kForm4Entries[] = {
    {"Text13", "40"},  {"Text14", "50"},  {"Text25", "5"}, {"Text26", "10"},
    {"Text37", "100"}, {"Text38", "200"}, {"Text39", "2"}, {"Text46", "0.97"}};

// Types the example's entries, then presses 确定.
inline void enterForm4Steps(FormSheet& sheet) {
    for (const auto& [field, text] : kForm4Entries) sheet.type(field, text);
    sheet.press("Command1");
}

}  // namespace corecalc::testing
