#pragma once
// Design tables: a CSV of inputs run through one window, one fresh window per
// row, and a CSV of results written as the rows are read.
//
// Header cells name a field or list by control name ("Text1"), by role
// ("coreHeight") or by its label as notices name it ("高 度(mm)"; spaces do
// not matter). Roles and labels are looked up on the tab page the table works
// on, so the same label on another page does not collide. The output repeats
// the input columns unchanged, then one column per result field headed
// "label [role]", then a 提示 column with the notices of the row.

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "sheet/window_desc.h"

namespace corecalc {

struct TableOptions {
    std::string window;                // "Form1"
    std::vector<std::string> presses;  // buttons by control name (or unique caption), in order
    int tab = 0;                       // tab page from 1; 0: the page of the pressed buttons
};

struct TableSummary {
    long rows = 0;
    long rowsWithNotices = 0;
    bool cancelled = false;
};

// The run cannot go on: a bad option or header (before any row runs) or a bad
// row (the rows before it are written). The text names row and column.
class TableError : public std::runtime_error {
public:
    TableError(const std::string& message, long row = 0, int column = 0);
    long row() const noexcept { return row_; }
    int column() const noexcept { return column_; }

    TableSummary done;  // the rows run and written before the error

private:
    long row_;
    int column_;
};

struct TableProgress {
    long rows = 0;                // rows run so far
    long rowsWithNotices = 0;     // of those, rows that showed a notice
    std::uint64_t bytesRead = 0;  // of the input
};

// Called every few rows; return false to stop after the rows written so far.
using TableProgressFn = std::function<bool(const TableProgress&)>;

// Name of the notice column.
inline constexpr const char* kNoticeColumn = "提示";

// The buttons a table may press on a page of the window ("" for a window
// without tabs, else "Tabs/N"), in the window's order: visible buttons with an
// action that are not the window's cancel button.
std::vector<const ButtonSpec*> tableButtons(const WindowDesc& window, const std::string& page);
// Whether pressing the button empties entries (清零): pressed on a fresh copy
// of the window, it leaves something to undo. A table's default is a button
// that computes.
bool clearsEntries(const WindowDesc& window, const ButtonSpec& button);

// Reads the table from in and writes the results to out. Throws TableError;
// what was written until then stays written (and flushed).
TableSummary runTable(const TableOptions& options, std::istream& in, std::ostream& out,
                      const TableProgressFn& progress = {});

}  // namespace corecalc
