#include "table/table_files.h"

#include <fstream>
#include <system_error>

namespace corecalc {

namespace fs = std::filesystem;

TableFileResult runTableToFile(const TableOptions& options, std::istream& in, const fs::path& output,
                               const TableProgressFn& progress) {
    TableFileResult result;
    fs::path partial = output;
    partial += ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) {
        result.error = "写不了结果文件 " + output.u8string();
        return result;
    }
    // The first line is the header: an error there leaves nothing worth keeping.
    bool rowsRun = true;
    try {
        result.summary = runTable(options, in, out, progress);
    } catch (const TableError& error) {
        result.error = error.what();
        result.summary = error.done;
        rowsRun = error.row() > 2;
    }
    out.close();
    std::error_code ec;
    if (!rowsRun) {
        fs::remove(partial, ec);
        return result;
    }
    if (!out || (fs::rename(partial, output, ec), ec)) {
        fs::remove(partial, ec);
        if (result.error.empty()) result.error = "写不了结果文件 " + output.u8string();
        return result;
    }
    result.written = true;
    return result;
}

}  // namespace corecalc
