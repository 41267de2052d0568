// 排阶 must answer within a frame (16 ms) as the dialog's boxes are edited:
// the programme over 200 widths for 11 steps, beside one geometry pass of the
// stepped window over the table it wrote, in the same run.
#include <benchmark/benchmark.h>

#include <variant>

#include "sheet/form_sheet.h"
#include "sheet/recording_host.h"
#include "stepped/stepped_window.h"
#include "wound/step_arrangement.h"
#include "wound/step_table.h"

namespace {

using namespace corecalc;

// 200 widths from 20 to 219 mm below a 240 mm circle, 0.27 mm sheets.
const wound::ArrangeRequest kRequest{"240", "11", "20-219/1", "0.27", "0.97"};

void ArrangeSteps200Widths11Steps(benchmark::State& state) {
    const auto input = std::get<wound::ArrangeInput>(wound::readArrangeRequest(kRequest));
    for (auto _ : state) benchmark::DoNotOptimize(wound::arrangeSteps(input).halfSection);
}
BENCHMARK(ArrangeSteps200Widths11Steps)->Unit(benchmark::kMillisecond);

// What the dialog does per edit: read the boxes (the range expanded), arrange.
void ReadAndArrange200Widths11Steps(benchmark::State& state) {
    for (auto _ : state) {
        const auto input = std::get<wound::ArrangeInput>(wound::readArrangeRequest(kRequest));
        benchmark::DoNotOptimize(wound::arrangeSteps(input).halfSection);
    }
}
BENCHMARK(ReadAndArrange200Widths11Steps)->Unit(benchmark::kMillisecond);

void SteppedGeometryPassOnTheArrangedTable(benchmark::State& state) {
    const WindowDesc desc = makeSteppedCoreWindow();
    RecordingHost host;
    FormSheet sheet(desc, host);
    wound::arrangeStepTable(sheet, kRequest);
    for (const auto& [field, text] : {std::pair{wound::innerWidth, "150.5"},
                                      {wound::innerLength, "320.25"},
                                      {wound::cornerRadius, "2.5"},
                                      {wound::stackingFactor, "0.97"}})
        sheet.type(field, text);
    for (auto _ : state) {
        sheet.press("Command1");
        benchmark::DoNotOptimize(sheet.text(wound::totalWeight));
    }
}
BENCHMARK(SteppedGeometryPassOnTheArrangedTable)->Unit(benchmark::kMillisecond);

}  // namespace
