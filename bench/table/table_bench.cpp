// Design tables of 100,000 cores (Form1's B/H sheet, Form4's eleven-step core
// with its B and H sheets), side by side with the same rows through the
// JSON-Lines driver and with the bare work of a row: a fresh sheet, its texts
// typed, its buttons pressed. Rows per second are the items per second.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "sheet/form_sheet.h"
#include "sheet/recording_host.h"
#include "shell/catalogue.h"
#include "support/table_rows.h"
#include "table/table.h"

namespace {

using namespace corecalc;

// Each benchmark reports items per second as iterations times kRows, and runActions walks the rows
// in blocks of kBatch with no bound check, so kRows must stay a multiple of kBatch (100,000 /
// 1,000 = 100 blocks).
constexpr int kRows = 100000;

// The same rows held three ways: split texts for typing into sheets directly, one CSV text for
// runTable, and one JSON text per row for runBatchLine.
struct Table {
    samples::TableShape shape;
    std::vector<std::vector<std::string>> rows;
    std::string csv;
    std::vector<std::string> jsonLines;
};

// The fixed seed gives the same rows on every run, so the CSV, JSON-Lines and sheet variants all
// see identical inputs. The CSV starts with a header of column names, and every line ends in CRLF.
Table makeTable(samples::TableShape shape) {
    Table table{std::move(shape), {}, {}, {}};
    std::mt19937 rng(2026);
    for (std::size_t c = 0; c < table.shape.columns.size(); ++c)
        table.csv += (c ? "," : "") + std::string(table.shape.columns[c].name);
    table.csv += "\r\n";
    for (int r = 0; r < kRows; ++r) {
        table.rows.push_back(samples::randomRow(rng, table.shape, 0));
        nlohmann::json set = nlohmann::json::object();
        for (std::size_t c = 0; c < table.shape.columns.size(); ++c) {
            table.csv += (c ? "," : "") + table.rows.back()[c];
            set[table.shape.columns[c].name] = table.rows.back()[c];
        }
        table.csv += "\r\n";
        // One step sets every column at once, then one press step follows per button in the
        // shape's order.
        nlohmann::json steps = nlohmann::json::array({{{"set", set}}});
        for (const std::string& button : table.shape.presses) steps.push_back({{"press", button}});
        table.jsonLines.push_back(nlohmann::json{{"window", table.shape.window}, {"steps", steps}}.dump());
    }
    return table;
}

const Table& toroidTable() {
    // Keeps toroidShape's columns but fixes the window to Form1 and the only press to Command2.
    static const Table table = makeTable({"Form1", {"Command2"}, samples::toroidShape().columns});
    return table;
}

const Table& steppedTable() {
    // Static, so the 100,000 rows are built once on first use, before any timed loop starts.
    static const Table table = makeTable(samples::steppedShape());
    return table;
}

// Forgets what is written, as a fast disk would take it.
class NullBuffer : public std::streambuf {
protected:
    // Both overrides report success, so the stream never goes bad and the writes cost almost
    // nothing.
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int_type overflow(int_type c) override { return c; }
};

void runCsv(benchmark::State& state, const Table& table) {
    NullBuffer sink;
    std::ostream out(&sink);
    for (auto _ : state) {
        // A fresh stream each iteration, because reading the CSV consumes it; copying the text
        // into it is part of the timed work.
        std::istringstream in(table.csv);
        const TableSummary summary = runTable({table.shape.window, table.shape.presses, 0}, in, out);
        benchmark::DoNotOptimize(summary.rows);
    }
    // Bytes processed counts the CSV input, not the output written to the sink.
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * std::int64_t(table.csv.size()));
}

void runJsonLines(benchmark::State& state, const Table& table) {
    for (auto _ : state) {
        std::size_t bytes = 0;
        // Adding up the answer sizes keeps every answer in use.
        for (const std::string& line : table.jsonLines) bytes += runBatchLine(line).json.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// What every row needs at least: a fresh sheet, the texts typed, the presses.
void runSheets(benchmark::State& state, const Table& table) {
    const WindowDesc& desc = *findWindow(table.shape.window);
    RecordingHost host;
    for (auto _ : state) {
        for (const auto& row : table.rows) {
            // A new sheet per row, destroyed before the next row, so no state carries over between
            // rows.
            FormSheet sheet(desc, host);
            for (std::size_t c = 0; c < row.size(); ++c) sheet.type(table.shape.columns[c].name, row[c]);
            for (const std::string& button : table.shape.presses) sheet.press(button);
            benchmark::DoNotOptimize(sheet.revision());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The presses alone, on sheets typed beforehand (in batches, to bound memory).
void runActions(benchmark::State& state, const Table& table) {
    const WindowDesc& desc = *findWindow(table.shape.window);
    RecordingHost host;
    // At most 1,000 typed sheets are alive at once.
    constexpr int kBatch = 1000;
    for (auto _ : state) {
        for (int start = 0; start < kRows; start += kBatch) {
            // Building and typing the sheets is left out of the timing. The vector is destroyed at
            // the end of each block while timing runs, so freeing the 1,000 sheets is counted
            // along with the presses.
            state.PauseTiming();
            std::vector<std::unique_ptr<FormSheet>> sheets;
            for (int r = start; r < start + kBatch; ++r) {
                sheets.push_back(std::make_unique<FormSheet>(desc, host));
                for (std::size_t c = 0; c < table.rows[r].size(); ++c)
                    sheets.back()->type(table.shape.columns[c].name, table.rows[r][c]);
            }
            state.ResumeTiming();
            for (auto& sheet : sheets)
                for (const std::string& button : table.shape.presses) sheet->press(button);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Four variants per table: the CSV driver, the JSON-Lines driver, fresh sheets typed and pressed,
// and the presses alone.
void Form1Table(benchmark::State& state) {
    runCsv(state, toroidTable());
}
void Form1JsonLines(benchmark::State& state) {
    runJsonLines(state, toroidTable());
}
void Form1FreshSheets(benchmark::State& state) {
    runSheets(state, toroidTable());
}
void Form1ActionsOnly(benchmark::State& state) {
    runActions(state, toroidTable());
}
void Form4Table(benchmark::State& state) {
    runCsv(state, steppedTable());
}
void Form4JsonLines(benchmark::State& state) {
    runJsonLines(state, steppedTable());
}
void Form4FreshSheets(benchmark::State& state) {
    runSheets(state, steppedTable());
}
void Form4ActionsOnly(benchmark::State& state) {
    runActions(state, steppedTable());
}

BENCHMARK(Form1Table)->Unit(benchmark::kMillisecond);
BENCHMARK(Form1JsonLines)->Unit(benchmark::kMillisecond);
BENCHMARK(Form1FreshSheets)->Unit(benchmark::kMillisecond);
BENCHMARK(Form1ActionsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(Form4Table)->Unit(benchmark::kMillisecond);
BENCHMARK(Form4JsonLines)->Unit(benchmark::kMillisecond);
BENCHMARK(Form4FreshSheets)->Unit(benchmark::kMillisecond);
BENCHMARK(Form4ActionsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
