#pragma once
// A design table from one file to another, as the command line and the
// window's 批量计算 run it: the results are written beside the target and
// renamed into place at the end, so nobody sees half a file. Rows run before
// an error or a cancel are kept; an error before the first row leaves an
// existing target as it was.

#include <filesystem>
#include <istream>
#include <string>

#include "table/table.h"

namespace corecalc {

struct TableFileResult {
    TableSummary summary;
    std::string error;     // empty when the table ran to its end (or was cancelled)
    bool written = false;  // the target holds the rows run
};

// The caller makes sure that output is not the file being read.
TableFileResult runTableToFile(const TableOptions& options, std::istream& in,
                               const std::filesystem::path& output, const TableProgressFn& progress = {});

}  // namespace corecalc
