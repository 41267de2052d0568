// corecalc-batch lines beside the actions they run, in the same run: a line
// (parse, fresh sheet, steps, answer) should cost little more than its action.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "batch/batch.h"
#include "sheet/form_sheet.h"
#include "sheet/recording_host.h"
#include "shell/catalogue.h"

namespace {

using namespace corecalc;

using Entries = std::vector<std::pair<std::string, std::string>>;

// A full 11-step table of the stepped core, widths 120 down to 20 mm.
Entries steppedCore() {
    const char* widths[] = {"120", "110.5", "100", "90.25", "80", "70.5", "60", "50.75", "40", "30.5", "20"};
    const char* thicknesses[] = {"12.345", "10.5", "8.25", "6.125", "5.5", "4.75",
                                 "3.5",    "2.25", "1.75", "0.85",  "0.5"};
    Entries entries;
    for (int k = 0; k < 11; ++k) {
        entries.emplace_back("Text" + std::to_string(13 + k), widths[k]);
        entries.emplace_back("Text" + std::to_string(25 + k), thicknesses[k]);
    }
    entries.insert(entries.end(),
                   {{"Text37", "150.5"}, {"Text38", "320.25"}, {"Text39", "2.5"}, {"Text46", "0.97"}});
    return entries;
}

// The toroid's worked core with its electrical data.
Entries toroidCore() {
    return {{"Text1", "30"},  {"Text2", "50"},   {"Text3", "100"}, {"Text8", "0.97"},
            {"Text4", "220"}, {"Text5", "1000"}, {"Text6", "100"}, {"Text9", "50"}};
}

std::string batchLine(const std::string& window, const Entries& entries, const std::string& button) {
    std::string set;
    for (const auto& [field, text] : entries)
        set += (set.empty() ? "" : ", ") + ("\"" + field + "\": \"" + text + "\"");
    return "{\"window\": \"" + window + "\", \"steps\": [{\"set\": {" + set + "}}, {\"press\": \"" + button +
           "\"}]}";
}

// The action alone, on a fresh sheet filled as the line fills it: only the
// press is timed.
void pressOnFreshSheet(benchmark::State& state, const char* window, const Entries& entries,
                       const char* button) {
    const WindowDesc& desc = *findWindow(window);
    RecordingHost host;
    for (auto _ : state) {
        state.PauseTiming();
        {
            FormSheet sheet(desc, host);
            for (const auto& [field, text] : entries) sheet.type(field, text);
            state.ResumeTiming();
            sheet.press(button);
            benchmark::DoNotOptimize(sheet.fieldText(0));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void wholeLine(benchmark::State& state, const std::string& line) {
    for (auto _ : state) {
        const BatchAnswer answer = runBatchLine(line);
        benchmark::DoNotOptimize(answer.json.data());
    }
    state.SetItemsProcessed(state.iterations());  // items_per_second: lines per CPU-second
}

void Form4_GeometryAction(benchmark::State& state) {
    pressOnFreshSheet(state, "Form4", steppedCore(), "Command1");
}
void Form4_BatchLine(benchmark::State& state) {
    wholeLine(state, batchLine("Form4", steppedCore(), "Command1"));
}
void Form1_CoreAndBHAction(benchmark::State& state) {
    pressOnFreshSheet(state, "Form1", toroidCore(), "Command2");
}
void Form1_BatchLine(benchmark::State& state) {
    wholeLine(state, batchLine("Form1", toroidCore(), "Command2"));
}

BENCHMARK(Form4_GeometryAction)->Unit(benchmark::kMicrosecond);
BENCHMARK(Form4_BatchLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(Form1_CoreAndBHAction)->Unit(benchmark::kMicrosecond);
BENCHMARK(Form1_BatchLine)->Unit(benchmark::kMicrosecond);

}  // namespace
