#pragma once
// Comma-separated tables (RFC 4180) read and written a record at a time. The
// reader keeps one record's cells in buffers it reuses, so reading a table of
// any length allocates nothing after the first rows.

#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "table/text_input.h"

namespace corecalc {

// A table that cannot be read further; row and column as a spreadsheet shows
// them (from 1; column 0 when the fault is not in one cell).
class CsvError : public std::runtime_error {
public:
    CsvError(long row, int column, const std::string& reason);
    long row() const noexcept { return row_; }
    int column() const noexcept { return column_; }
    const std::string& reason() const noexcept { return reason_; }

private:
    long row_;
    int column_;
    std::string reason_;
};

// "A", "B", ..., "Z", "AA": the column's name in a spreadsheet.
std::string columnLetters(int column);

class CsvReader {
public:
    // A record longer than maxRecordBytes is refused, so that a file without
    // line breaks cannot take all memory.
    explicit CsvReader(TextInput& text, std::size_t maxRecordBytes = std::size_t{1} << 20);

    // Reads the next record; false at the end of the table. Throws CsvError.
    bool next();

    std::size_t size() const noexcept { return ends_.size(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(cells_).substr(begin, ends_[i] - begin);
    }
    // The record's row, counting every record from 1 (quoted line breaks stay
    // inside their row, as in a spreadsheet).
    long row() const noexcept { return row_; }
    // The record was an empty line.
    bool emptyLine() const noexcept { return emptyLine_; }

private:
    bool refill();
    void endCell();
    void append(std::string_view bytes);

    TextInput& text_;
    std::size_t maxRecordBytes_;
    std::string_view chunk_;
    std::size_t pos_ = 0;
    std::string cells_;              // the record's cells, back to back
    std::vector<std::size_t> ends_;  // end of each cell in cells_
    long row_ = 0;
    bool emptyLine_ = false;
    bool skipLineFeed_ = false;  // the last record ended with "\r"
};

// Writes UTF-8 with a byte-order mark, so that spreadsheet programs on Chinese
// Windows do not take it for GB18030; records end with "\r\n".
class CsvWriter {
public:
    explicit CsvWriter(std::ostream& out);
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;
    ~CsvWriter();

    void cell(std::string_view text);
    void endRow();
    // Hands the buffered rows to the stream and flushes it.
    void flush();

private:
    std::ostream& out_;
    std::string buffer_;
    bool rowStarted_ = false;
};

}  // namespace corecalc
