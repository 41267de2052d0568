/*
 * Runs a design table into an in-memory buffer and then decides where the bytes go. A complete run
 * replaces the target through the safe writer and removes any stale .part file. A run stopped by
 * an error or a cancel writes its rows next to the target, with ".part" added to the name. An
 * error at row 2 or earlier writes nothing at all.
 */
#include "table/table_files.h"

#include <sstream>

#include "workfile/safe_write.h"

namespace corecalc {

namespace fs = std::filesystem;

TableFileResult runTableToFile(const TableOptions& options, std::istream& in, const fs::path& output,
                               const TableProgressFn& progress) {
    TableFileResult result;
    fs::path partial = output;
    partial += ".part";
    std::ostringstream out;
    // The first line is the header: an error there leaves nothing worth keeping.
    bool rowsRun = true;
    try {
        result.summary = runTable(options, in, out, progress);
    } catch (const TableError& error) {
        result.error = error.what();
        result.summary = error.done;
        // Only an error reported past row 2 keeps output; otherwise the function returns with
        // nothing written.
        rowsRun = error.row() > 2;
    }
    if (!rowsRun) return result;
    const std::string bytes = out.str();
    // A cancel counts as incomplete even without an error, so its rows go to the .part file and
    // error stays empty.
    const bool complete = result.error.empty() && !result.summary.cancelled;
    if (complete) {
        if (const std::string why = writeFileSafely(output.u8string(), bytes); !why.empty()) {
            result.error = "无法写入结果文件 " + output.u8string() + "：" + why;
            return result;
        }
        removeFileQuietly(partial.u8string());  // an earlier stopped run's rows are out of date now
        result.written = true;
        return result;
    }
    if (const std::string why = writeFileSafely(partial.u8string(), bytes); !why.empty()) {
        const std::string lost = "已算的行无法写入 " + partial.u8string() + "：" + why;
        // A failed .part write is added to any run error, joined with "；".
        result.error = result.error.empty() ? lost : result.error + "；" + lost;
        return result;
    }
    result.partial = partial;
    return result;
}

}  // namespace corecalc
