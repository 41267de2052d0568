/*
 * Parses the batch command line into table options and input and output paths, opens the input or
 * falls back to standard input, and passes both streams to the table runner. When an output file
 * is named, the run goes through runTableToFile; otherwise rows go straight to standard output. A
 * progress callback drives a bar on standard error, which is cleared before any closing message.
 * Any failure in parsing, opening or running is printed on standard error and gives exit status 2.
 * Otherwise a summary line is printed, and the status is 1 when any row raised a notice.
 */
#include "table/table_command.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "table/table.h"
#include "table/table_files.h"
#include "workfile/read_failure.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace corecalc {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "用法：corecalc-batch --table 窗口 --press 按钮[,按钮…] [--tab N] [输入.csv [输出.csv]]\n"
    "  一行一个铁芯：每行打开一个新窗口，填入该行的数据，再依次按下按钮。\n"
    "  表头写控件名（Text1）、角色名（coreHeight）或标签（高 度(mm)）；--tab N 选第 N 页（从 1 起）。\n"
    "  省略文件时读标准输入、写标准输出。输出为带 BOM 的 UTF-8 CSV：输入各列、结果各列（“标签 "
    "[角色]”）和“提示”列。\n"
    "  退出码：0 全部算完；1 有的行出现提示；2 表格或参数有错。\n";

struct Arguments {
    TableOptions options;
    std::string input, output;  // "" or "-": standard input / output
};

// Arguments are scanned left to right. Every word that does not start with '-', and the lone "-",
// is collected as a file name: the first is the input, the second the output. On a missing value,
// an unknown option, no --table, or more than two files, it fills error and returns nothing.
std::optional<Arguments> parse(int argc, char** argv, std::string& error) {
    Arguments args;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // value() takes the next argument by advancing i, so the outer loop skips it; at the last
        // argument it sets error instead.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = arg + " 后面缺少值";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--table") {
            const auto v = value();
            if (!v) return std::nullopt;
            args.options.window = *v;
        } else if (arg == "--press") {
            const auto v = value();
            if (!v) return std::nullopt;
            // Splits on commas and drops empty pieces, so "a,,b," yields a and b. find returns
            // npos after the last comma, and min clamps that to size, so the final piece is still
            // taken; the <= bound lets the loop reach it.
            for (std::size_t start = 0; start <= v->size();) {
                const std::size_t comma = std::min(v->find(',', start), v->size());
                if (comma > start) args.options.presses.push_back(v->substr(start, comma - start));
                start = comma + 1;
            }
        } else if (arg == "--tab") {
            const auto v = value();
            if (!v) return std::nullopt;
            try {
                std::size_t used = 0;
                args.options.tab = std::stoi(*v, &used);
                // used must cover the whole text, so "2x" fails like 0 or a negative number; these
                // cases and stoi's own exceptions all end in the catch below.
                if (used != v->size() || args.options.tab < 1) throw std::invalid_argument(*v);
            } catch (const std::exception&) {
                error = "--tab 要一个从 1 起的页号，不是“" + *v + "”";
                return std::nullopt;
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            error = "不认识的参数 " + arg;
            return std::nullopt;
        } else {
            files.push_back(arg);
        }
    }
    if (args.options.window.empty()) {
        error = "缺少 --table 窗口";
        return std::nullopt;
    }
    if (files.size() > 2) {
        error = "最多一个输入文件和一个输出文件";
        return std::nullopt;
    }
    if (!files.empty()) args.input = files[0];
    if (files.size() > 1) args.output = files[1];
    return args;
}

bool isTerminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

// A bar on standard error once the run has taken half a second, redrawn ten
// times a second; only when standard error is a terminal.
class ProgressBar {
public:
    explicit ProgressBar(std::uint64_t totalBytes) : totalBytes_(totalBytes), shown_(isTerminal(stderr)) {}

    void update(const TableProgress& progress) {
        if (!shown_) return;
        const auto now = Clock::now();
        // Nothing is drawn in the first half second after construction or within 100 ms of the
        // last draw; drawn_ starts at the clock's epoch, so only the start check matters at first.
        if (now - start_ < std::chrono::milliseconds(500) || now - drawn_ < std::chrono::milliseconds(100))
            return;
        drawn_ = now;
        drawing_ = true;
        if (totalBytes_ > 0) {
            // The fraction is clamped to 1 and mapped onto 30 cells: 512 of 1024 bytes gives 15
            // '#' and 50%. With no known size, only the row count is shown.
            const double fraction = std::min(1.0, double(progress.bytesRead) / double(totalBytes_));
            const int filled = int(fraction * 30);
            std::fprintf(stderr, "\r[%s%s] %3d%%  %ld 行", std::string(filled, '#').c_str(),
                         std::string(30 - filled, '-').c_str(), int(fraction * 100), progress.rows);
        } else {
            std::fprintf(stderr, "\r%ld 行", progress.rows);
        }
        std::fflush(stderr);
    }
    void clear() {
        // Blanks the line with 60 spaces and returns the cursor, only if a bar was drawn.
        if (drawing_) std::fprintf(stderr, "\r%60s\r", "");
        drawing_ = false;
    }

private:
    std::uint64_t totalBytes_;
    bool shown_;
    bool drawing_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point drawn_{};
};

std::string seconds(Clock::duration elapsed) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::chrono::duration<double>(elapsed).count());
    return text;
}

int fail(const std::string& message) {
    std::cerr << "corecalc-batch: " << message << '\n';
    return 2;
}

}  // namespace

int runTableCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // Help is looked for before parsing, so it works even when other arguments are wrong.
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::cout << kUsage;
            return 0;
        }
    }
    std::string error;
    const std::optional<Arguments> args = parse(argc, argv, error);
    if (!args) return fail(error + "\n" + kUsage);

    const bool fromFile = !args->input.empty() && args->input != "-";
    const bool toFile = !args->output.empty() && args->output != "-";
    std::ifstream inFile;
    std::uint64_t totalBytes = 0;
    if (fromFile) {
        inFile.open(fs::path(args->input), std::ios::binary);
        if (!inFile) return fail("打不开输入文件 " + args->input + "：" + unreadableReason(args->input));
        std::error_code ec;
        // If the size cannot be read, totalBytes stays 0 and the bar shows rows only.
        totalBytes = fs::file_size(fs::path(args->input), ec);
        if (ec) totalBytes = 0;
    }
    if (toFile) {
        std::error_code ec;
        // If equivalent fails, for example because the output does not exist yet, it sets ec and
        // yields false, so the run goes ahead.
        if (fromFile && fs::equivalent(fs::path(args->input), fs::path(args->output), ec))
            return fail("输出文件不能是输入文件 " + args->input);
    }
    std::istream& in = fromFile ? static_cast<std::istream&>(inFile) : std::cin;

    const auto start = Clock::now();
    ProgressBar bar(totalBytes);
    // The callback always returns true, so this command never asks the run to stop.
    const auto progress = [&](const TableProgress& p) {
        bar.update(p);
        return true;
    };
    TableSummary summary;
    std::string failure;
    std::string partial;  // where a stopped run's rows went
    if (toFile) {
        const TableFileResult result = runTableToFile(args->options, in, fs::path(args->output), progress);
        summary = result.summary;
        failure = result.error;
        partial = result.partial.u8string();
    } else {
        try {
            summary = runTable(args->options, in, std::cout, progress);
        } catch (const TableError& error) {
            failure = error.what();
            summary = error.done;
        }
    }
    // Cleared first so that the closing message does not start on the bar's line.
    bar.clear();
    if (!failure.empty()) {
        const std::string rows = std::to_string(summary.rows);
        // A file run that stopped part-way names the .part file and says the target is unchanged;
        // on standard output, the rows already printed are reported instead.
        if (!partial.empty())
            return fail(failure + "（此前的 " + rows + " 行已写入 " + partial + "；" + args->output +
                        " 没有改变）");
        return fail(!toFile && summary.rows > 0 ? failure + "（此前的 " + rows + " 行已写出）" : failure);
    }
    std::cerr << "corecalc-batch: " << summary.rows << " 行，其中 " << summary.rowsWithNotices
              << " 行有提示，用时 " << seconds(Clock::now() - start) << " 秒\n";
    return summary.rowsWithNotices > 0 ? 1 : 0;
}

}  // namespace corecalc
