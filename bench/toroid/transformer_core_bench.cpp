// Both actions of the toroid's B/H sheet on the worked core.
#include <benchmark/benchmark.h>

#include "sheet/form_sheet.h"
#include "sheet/recording_host.h"
#include "toroid/toroid_windows.h"

namespace {

using namespace corecalc;

// Types thirteen field texts into the sheet, one at a time and in the order listed, before any
// button is pressed.
void fill(FormSheet& sheet) {
    const std::pair<const char*, const char*> entries[] = {
        {"Text1", "30"},  {"Text2", "50"},    {"Text3", "100"},  {"Text4", "220"}, {"Text5", "1000"},
        {"Text6", "100"}, {"Text7", "2.5"},   {"Text8", "0.97"}, {"Text9", "50"},  {"Text16", "1.5"},
        {"Text17", "1"},  {"Text18", "1000"}, {"Text19", "1.2"},
    };
    for (const auto& [field, text] : entries) sheet.type(field, text);
}

void BM_Form1_CoreAndBH(benchmark::State& state) {
    const WindowDesc desc = makeToroidTransformerCoreWindow();
    RecordingHost host;
    FormSheet sheet(desc, host);
    fill(sheet);
    for (auto _ : state) {
        // Each timed press reruns the whole Command2 action on unchanged inputs; reading Text13
        // afterwards keeps the press from being optimised away.
        sheet.press("Command2");
        benchmark::DoNotOptimize(sheet.text("Text13"));
    }
}
BENCHMARK(BM_Form1_CoreAndBH);

void BM_Form1_VoltageFromGivenB(benchmark::State& state) {
    const WindowDesc desc = makeToroidTransformerCoreWindow();
    RecordingHost host;
    FormSheet sheet(desc, host);
    fill(sheet);
    // One press of Command2 before the loop, so every timed Command1 starts from the sheet that
    // action leaves behind.
    sheet.press("Command2");
    for (auto _ : state) {
        sheet.press("Command1");
        benchmark::DoNotOptimize(sheet.text("Text20"));
    }
}
BENCHMARK(BM_Form1_VoltageFromGivenB);

}  // namespace
