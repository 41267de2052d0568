// The three-phase geometry button on a filled sheet: all eleven steps, so every
// radius, path, section and weight of both frames is computed and written.
#include <benchmark/benchmark.h>

#include <string>

#include "sheet/form_sheet.h"
#include "sheet/recording_host.h"
#include "threephase/threephase_window.h"

namespace {

using corecalc::FormSheet;
using corecalc::RecordingHost;

void fillElevenSteps(FormSheet& sheet) {
    const char* widths[] = {"120", "110", "100", "90", "80", "70", "60", "50", "40", "30", "20"};
    const char* thicknesses[] = {"12.5", "10", "8.25", "7", "6", "5.5", "4", "3.75", "3", "2", "1.5"};
    for (int k = 0; k < 11; ++k) {
        sheet.type("Text" + std::to_string(13 + k), widths[k]);
        sheet.type("Text" + std::to_string(25 + k), thicknesses[k]);
    }
    sheet.type("Text37", "160");
    sheet.type("Text38", "320");
    sheet.type("Text39", "2.5");
    sheet.type("Text46", "0.97");
}

void BM_GeometryFullTable(benchmark::State& state) {
    const corecalc::WindowDesc desc = corecalc::makeThreePhaseCoreWindow();
    RecordingHost host;
    FormSheet sheet(desc, host);
    fillElevenSteps(sheet);
    sheet.press("Command3");  // later presses rewrite the same texts, as a user's second press does
    for (auto _ : state) {
        sheet.press("Command3");
        benchmark::DoNotOptimize(sheet.revision());
    }
}
BENCHMARK(BM_GeometryFullTable)->Unit(benchmark::kMicrosecond);

// From a cleared table, so that every result cell changes and is journalled.
void BM_GeometryAfterClear(benchmark::State& state) {
    const corecalc::WindowDesc desc = corecalc::makeThreePhaseCoreWindow();
    RecordingHost host;
    for (auto _ : state) {
        state.PauseTiming();
        FormSheet sheet(desc, host);
        fillElevenSteps(sheet);
        state.ResumeTiming();
        sheet.press("Command3");
        benchmark::DoNotOptimize(sheet.revision());
    }
}
BENCHMARK(BM_GeometryAfterClear)->Unit(benchmark::kMicrosecond);

void BM_Electrical(benchmark::State& state) {
    const corecalc::WindowDesc desc = corecalc::makeThreePhaseCoreWindow();
    RecordingHost host;
    FormSheet sheet(desc, host);
    fillElevenSteps(sheet);
    sheet.press("Command3");
    sheet.type("Text191", "380");
    sheet.type("Text192", "400");
    sheet.type("Text193", "500");
    sheet.type("Text195", "50");
    for (auto _ : state) {
        sheet.press("Command2");
        benchmark::DoNotOptimize(sheet.revision());
    }
}
BENCHMARK(BM_Electrical)->Unit(benchmark::kMicrosecond);

}  // namespace
