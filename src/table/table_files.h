#pragma once
// A design table from one file to another, as the command line and the
// window's 批量计算 run it. The results are collected and written whole by the
// safe writer once the table has run to its end, so an existing result file
// is only ever replaced by a complete one. A run that stops part-way (a bad
// row, a cancel) leaves the target as it was and keeps the rows run so far in
// TARGET.part; an error before the first row keeps nothing.

#include <filesystem>
#include <istream>
#include <string>

#include "table/table.h"

namespace corecalc {

struct TableFileResult {
    TableSummary summary;
    std::string error;              // empty when the table ran to its end (or was cancelled)
    bool written = false;           // the target holds the whole table's results
    std::filesystem::path partial;  // where the rows of a stopped run went; empty if none
};

// The caller makes sure that output is not the file being read.
TableFileResult runTableToFile(const TableOptions& options, std::istream& in,
                               const std::filesystem::path& output, const TableProgressFn& progress = {});

}  // namespace corecalc
