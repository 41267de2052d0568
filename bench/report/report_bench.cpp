// The 计算书 of Form4 (the stepped core with two steps computed) built and
// written as a PDF, side by side with the window's one-page PDF (导出 PDF) of
// the same design in the same run, both through the same safe writer into a
// temporary folder. The report should cost at most three times the window's
// page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "shell/catalogue.h"
#include "support/form4_example.h"
#include "ui/application.h"
#include "ui/files/print_page.h"
#include "ui/files/report_output.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"

namespace {

using namespace corecalc;

ui::SheetWindow& form4() {
    static ui::SheetWindow* window = [] {
        ui::SheetWindow* w = ui::OpenWindows::instance().open("Form4");
        testing::enterForm4Steps(w->sheet());
        w->refresh();
        return w;
    }();
    return *window;
}

QString target(const char* name) {
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

void WindowPagePdf(benchmark::State& state) {
    ui::SheetWindow& window = form4();
    const QString path = target("page.pdf");
    for (auto _ : state)
        if (!ui::exportWindowPdf(window, path).isEmpty()) state.SkipWithError("the page was not written");
}
BENCHMARK(WindowPagePdf)->Unit(benchmark::kMillisecond);

void ReportPdf(benchmark::State& state) {
    ui::SheetWindow& window = form4();
    const QString path = target("report.pdf");
    for (auto _ : state)
        if (!ui::writeReport(ui::reportOf(window), path).isEmpty())
            state.SkipWithError("the report was not written");
}
BENCHMARK(ReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    ui::OpenWindows::instance().setWindowRegister(windowRegister());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
