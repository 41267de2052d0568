// Fuzzes a design table: the first byte picks the window (Form1, Form2 or
// Form4 with their buttons), the rest is the CSV file. Whatever it holds, the
// run ends or stops with a TableError, and what was written is a table of its
// own: a byte-order mark, then rows as wide as the header.

#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "table/csv.h"
#include "table/table.h"

using corecalc::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const corecalc::TableOptions kOptions[] = {
        {"Form1", {"Command2", "Command1"}, 0},
        {"Form2", {"Command1", "Command2", "Command3", "Command4"}, 0},
        {"Form4", {"Command1", "Command2", "Command3"}, 0},
    };
    const corecalc::TableOptions& options = kOptions[data[0] % 3];
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::ostringstream out;
    try {
        corecalc::runTable(options, in, out);
    } catch (const corecalc::TableError& error) {
        check(std::string(error.what()).rfind("第 ", 0) == 0 || error.row() == 0, "an error without its row");
    }
    const std::string written = out.str();
    if (written.empty()) return 0;
    check(written.rfind("\xEF\xBB\xBF", 0) == 0, "output without a byte-order mark");
    std::istringstream back(written);
    corecalc::TextInput text(back);
    corecalc::CsvReader reader(text, std::size_t{64} << 20);
    check(reader.next(), "output without a header");
    const std::size_t columns = reader.size();
    while (reader.next()) check(reader.size() == columns, "an output row not as wide as the header");
    check(text.failure().empty(), "output that is not text");
    return 0;
}
