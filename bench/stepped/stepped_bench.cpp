// The heaviest action of the stepped-core window: the geometry pass over a
// full 11-step table, with both halves, the totals and the material list.
#include <benchmark/benchmark.h>

#include <string>

#include "sheet/form_sheet.h"
#include "sheet/recording_host.h"
#include "stepped/stepped_window.h"

namespace {

using namespace corecalc;

// Widths from 120 down to 20 mm, thicknesses of 5 and 6 characters.
void fillElevenSteps(FormSheet& sheet) {
    const char* widths[] = {"120", "110.5", "100", "90.25", "80", "70.5", "60", "50.75", "40", "30.5", "20"};
    const char* thicknesses[] = {"12.345", "10.5", "8.25", "6.125", "5.5", "4.75",
                                 "3.5",    "2.25", "1.75", "0.85",  "0.5"};
    for (int k = 0; k < 11; ++k) {
        sheet.type("Text" + std::to_string(13 + k), widths[k]);
        sheet.type("Text" + std::to_string(25 + k), thicknesses[k]);
    }
    sheet.type("Text37", "150.5");
    sheet.type("Text38", "320.25");
    sheet.type("Text39", "2.5");
    sheet.type("Text46", "0.97");
}

void SteppedGeometryPass(benchmark::State& state) {
    const WindowDesc desc = makeSteppedCoreWindow();
    RecordingHost host;
    FormSheet sheet(desc, host);
    fillElevenSteps(sheet);
    for (auto _ : state) {
        sheet.press("Command1");
        benchmark::DoNotOptimize(sheet.text("Text45"));
    }
}
BENCHMARK(SteppedGeometryPass)->Unit(benchmark::kMicrosecond);

// The same pass on a sheet whose results were cleared first, so that every
// write changes its field and the press keeps its undo log.
void SteppedGeometryPassFromClearedResults(benchmark::State& state) {
    const WindowDesc desc = makeSteppedCoreWindow();
    RecordingHost host;
    FormSheet sheet(desc, host);
    fillElevenSteps(sheet);
    for (auto _ : state) {
        state.PauseTiming();
        for (const FieldSpec& field : desc.fields)
            if (field.kind == FieldKind::Result) sheet.writeText(field.name, "");
        state.ResumeTiming();
        sheet.press("Command1");
        benchmark::DoNotOptimize(sheet.text("Text45"));
    }
}
BENCHMARK(SteppedGeometryPassFromClearedResults)->Unit(benchmark::kMicrosecond);

void SteppedTransformerFlux(benchmark::State& state) {
    const WindowDesc desc = makeSteppedCoreWindow();
    RecordingHost host;
    FormSheet sheet(desc, host);
    fillElevenSteps(sheet);
    sheet.press("Command1");
    for (const auto& [field, text] :
         {std::pair{"Text191", "220"}, {"Text192", "500"}, {"Text193", "100"}, {"Text195", "50"}})
        sheet.type(field, text);
    for (auto _ : state) {
        sheet.press("Command2");
        benchmark::DoNotOptimize(sheet.text("Text196"));
    }
}
BENCHMARK(SteppedTransformerFlux)->Unit(benchmark::kMicrosecond);

}  // namespace
