#pragma once
// corecalc-batch: runs windows' sheets from JSON Lines. Each input line names a
// window and a list of steps applied to a freshly opened copy of it; the answer
// is one JSON line with every field, list, lock, the focus, the notices shown
// and the windows opened.

#include <string>
#include <string_view>

namespace corecalc {

struct BatchAnswer {
    std::string json;      // one line, no line break
    bool refused = false;  // the line could not be run: json is {"error": ...}
};

// files: whether save and open steps may touch the file system (the fuzz
// target turns them off, so that no generated path is ever written).
BatchAnswer runBatchLine(std::string_view line, bool files = true);

}  // namespace corecalc
