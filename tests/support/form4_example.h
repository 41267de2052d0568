#pragma once
// Form4's worked example, for the tests and benchmarks that need a stepped core
// with its steps computed: two steps in a 100 × 200 window. Plain C++, so a
// benchmark uses it without the test framework.

#include <utility>

#include "sheet/form_sheet.h"

namespace corecalc::testing {

// Types the example's steps, window and stacking factor, then presses 确定.
inline void enterForm4Steps(FormSheet& sheet) {
    for (const auto& [field, text] : {std::pair{"Text13", "40"},
                                      {"Text14", "50"},
                                      {"Text25", "5"},
                                      {"Text26", "10"},
                                      {"Text37", "100"},
                                      {"Text38", "200"},
                                      {"Text39", "2"},
                                      {"Text46", "0.97"}})
        sheet.type(field, text);
    sheet.press("Command1");
}

}  // namespace corecalc::testing
