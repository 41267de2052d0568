/*
 * Reads and writes comma-separated records. CsvReader pulls chunks from a TextInput and runs a
 * four-state machine over them. It copies each cell's bytes into one reused string and records
 * where each cell ends, so one record may span several chunks. A "\r" that ends a record is
 * remembered, so a "\n" that opens the next chunk is skipped. CsvWriter quotes a cell only when it
 * needs to and keeps rows in a string that goes to the stream once it passes the buffer size, and
 * again on flush.
 */
#include "table/csv.h"

namespace corecalc {
namespace {

// Rows are handed to the stream only once the buffer reaches this size; the extra capacity
// reserved in the constructor leaves room for the row that crosses it.
constexpr std::size_t kWriteBuffer = 64 * 1024;

// Column 0 leaves the column out, for faults that are not in one cell.
std::string locate(long row, int column) {
    std::string where = "第 " + std::to_string(row) + " 行";
    if (column > 0) where += " " + columnLetters(column) + " 列";
    return where;
}

}  // namespace

CsvError::CsvError(long row, int column, const std::string& reason)
    : std::runtime_error(locate(row, column) + "：" + reason), row_(row), column_(column), reason_(reason) {}

// Subtracting 1 before each step makes 26 give Z rather than a carry; e.g. 28: (27 % 26) gives B,
// column becomes 27 / 26 = 1, giving A, so "AB". Zero or a negative column gives "".
std::string columnLetters(int column) {
    std::string letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

CsvReader::CsvReader(TextInput& text, std::size_t maxRecordBytes)
    : text_(text), maxRecordBytes_(maxRecordBytes) {}

// An empty chunk means the end of input unless the TextInput reports a failure, which is raised at
// the current row and at the cell being built (cells ended so far plus one).
bool CsvReader::refill() {
    chunk_ = text_.next();
    pos_ = 0;
    if (!chunk_.empty()) return true;
    if (!text_.failure().empty())
        throw CsvError(row_, static_cast<int>(ends_.size()) + 1, "文件" + text_.failure());
    return false;
}

void CsvReader::endCell() {
    ends_.push_back(cells_.size());
}

// The limit counts all cells of the record together, since they share cells_; the message rounds
// it down to whole MB, so the default 1 << 20 reads as 1.
void CsvReader::append(std::string_view bytes) {
    if (cells_.size() + bytes.size() > maxRecordBytes_)
        throw CsvError(row_, static_cast<int>(ends_.size()) + 1,
                       "这一行超过 " + std::to_string(maxRecordBytes_ >> 20) + " MB，不像是表格");
    cells_.append(bytes);
}

// Clearing cells_ and ends_ here means views returned by operator[] last only until the next call.
// row_ is raised first so that errors name this record, and it is lowered again if input ends
// before any byte, so row() keeps the last record's number.
bool CsvReader::next() {
    enum class State { CellStart, Unquoted, Quoted, QuoteInQuoted };
    cells_.clear();
    ends_.clear();
    emptyLine_ = false;
    State state = State::CellStart;
    bool anything = false;  // any byte of this record seen
    ++row_;
    for (;;) {
        // At the end of input, an open quoted cell is an error; a record with bytes but no final
        // line break ends its last cell here, so "a,b" without a newline still gives two cells.
        if (pos_ == chunk_.size() && !refill()) {
            if (state == State::Quoted)
                throw CsvError(row_, static_cast<int>(ends_.size()) + 1, "引号没有结束（文件在引号内结束）");
            if (!anything) {
                --row_;
                return false;
            }
            endCell();
            return true;
        }
        // The "\r" that ended the previous record may have been the last byte of its chunk, so its
        // "\n" is looked for at the start of this call, after any refill.
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (chunk_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        // Set only after a skipped line feed, so a "\r\n" at the very end of the file yields no
        // extra empty record.
        anything = true;
        const char c = chunk_[pos_];
        switch (state) {
            case State::CellStart:
            case State::Unquoted: {
                // A quote opens a quoted cell only as the cell's first byte; a quote later in
                // plain text is kept as text.
                if (state == State::CellStart && c == '"') {
                    state = State::Quoted;
                    ++pos_;
                    break;
                }
                // A run of plain text up to the next separator.
                const std::size_t end = chunk_.find_first_of(",\r\n", pos_);
                // No separator left in this chunk: the text is kept, and the cell goes on in the
                // next chunk as Unquoted.
                if (end == std::string_view::npos) {
                    append(chunk_.substr(pos_));
                    pos_ = chunk_.size();
                    state = State::Unquoted;
                    break;
                }
                // True only when a line break is the record's first byte; such a line still yields
                // one empty cell, while ",\n" is not an empty line.
                const bool nothingBefore = state == State::CellStart && ends_.empty() && end == pos_;
                append(chunk_.substr(pos_, end - pos_));
                const char separator = chunk_[end];
                pos_ = end + 1;
                endCell();
                state = State::CellStart;
                if (separator == ',') break;
                if (separator == '\r') skipLineFeed_ = true;
                emptyLine_ = nothingBefore;
                return true;
            }
            case State::Quoted: {
                // Inside quotes, commas and line breaks are copied as text up to the next quote or
                // the chunk's end; the quote moves to QuoteInQuoted, which decides if it is
                // doubled or closes the cell.
                const std::size_t end = chunk_.find('"', pos_);
                const std::size_t stop = end == std::string_view::npos ? chunk_.size() : end;
                append(chunk_.substr(pos_, stop - pos_));
                pos_ = stop;
                if (stop < chunk_.size()) {
                    ++pos_;
                    state = State::QuoteInQuoted;
                }
                break;
            }
            // At the byte after a closing quote, a second quote is an escaped one, a comma or line
            // break ends the cell, and anything else is an error.
            case State::QuoteInQuoted:
                ++pos_;
                if (c == '"') {
                    append("\"");
                    state = State::Quoted;
                } else if (c == ',') {
                    endCell();
                    state = State::CellStart;
                } else if (c == '\r' || c == '\n') {
                    endCell();
                    if (c == '\r') skipLineFeed_ = true;
                    return true;
                } else {
                    throw CsvError(row_, static_cast<int>(ends_.size()) + 1,
                                   "引号后面还有文字（引号内的引号要写成两个）");
                }
                break;
        }
    }
}

// The BOM is put into the buffer first, so it comes before the header in the output.
CsvWriter::CsvWriter(std::ostream& out) : out_(out) {
    buffer_.reserve(kWriteBuffer + 4096);
    buffer_ = "\xEF\xBB\xBF";
}

CsvWriter::~CsvWriter() {
    try {
        flush();
    } catch (...) {
        // A stream that throws on a destructor path has nowhere to report to.
    }
}

void CsvWriter::cell(std::string_view text) {
    if (rowStarted_) buffer_.push_back(',');
    rowStarted_ = true;
    // Cells without a comma, quote or line break are written as they are; the others are quoted
    // with each quote doubled, e.g. a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        buffer_.append(text);
        return;
    }
    buffer_.push_back('"');
    for (std::size_t start = 0;;) {
        const std::size_t quote = text.find('"', start);
        if (quote == std::string_view::npos) {
            buffer_.append(text.substr(start));
            break;
        }
        buffer_.append(text.substr(start, quote + 1 - start));
        buffer_.push_back('"');
        start = quote + 1;
    }
    buffer_.push_back('"');
}

// The buffer is written only at row ends, so a partial row reaches the stream only through flush.
void CsvWriter::endRow() {
    buffer_.append("\r\n");
    rowStarted_ = false;
    if (buffer_.size() >= kWriteBuffer) {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }
}

// Writes everything buffered, an unfinished row included, then flushes the stream; runTable calls
// it on errors so the rows already run stay in the output.
void CsvWriter::flush() {
    if (!buffer_.empty()) out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
    out_.flush();
}

}  // namespace corecalc
