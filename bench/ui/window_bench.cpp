// Opening each window as a user does, warm, in one process: build it, show
// it and paint it once (offscreen), beside a bare QWidget with one QLineEdit
// in the same run. Every window should open within one frame (16 ms).
//
// FirstOpen/* time the first window of a fresh process (fonts, style and
// caches still cold), each run in a child process: the main window beside the
// bare widget. Their time is the child's CPU time for the open; wall_ms is its
// wall-clock time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "shell/catalogue.h"
#include "ui/application.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"

namespace {

using namespace corecalc;

// Counts the paint events of a window and its children.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Shows the window and runs the event loop until it has painted its first frame.
void showAndPaint(QWidget* window) {
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    window->show();
    for (int round = 0; round < 20 && counter.paints == 0; ++round) QApplication::processEvents();
    QApplication::processEvents();
    qApp->removeEventFilter(&counter);
    if (counter.paints == 0) qFatal("window_bench: %s never painted", qPrintable(window->objectName()));
}

// Deleting is not part of opening: done with the clock stopped.
void dispose(benchmark::State& state, QWidget* window) {
    state.PauseTiming();
    delete window;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    state.ResumeTiming();
}

QWidget* openBare() {
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("bare"));
    auto* edit = new QLineEdit(window);
    edit->setGeometry(10, 10, 100, 22);
    window->resize(200, 60);
    return window;
}

QWidget* openWindow(const std::string& name) {
    if (name == "bare") return openBare();
    ui::SheetWindow* window = ui::OpenWindows::instance().open(name);
    if (window == nullptr) qFatal("window_bench: no window %s", name.c_str());
    return window;
}

void BareLineEdit(benchmark::State& state) {
    for (auto _ : state) {
        QWidget* window = openBare();
        showAndPaint(window);
        dispose(state, window);
    }
}

void OpenWindow(benchmark::State& state, const std::string& name) {
    for (auto _ : state) {
        QWidget* window = openWindow(name);
        showAndPaint(window);
        dispose(state, window);
    }
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Child: the first open of one window in this process; prints "CPU-ms wall-ms".
int firstOpen(const std::string& name) {
    const double cpuBefore = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    showAndPaint(openWindow(name));
    std::printf("%f %f\n", processCpuMs() - cpuBefore, wall.nsecsElapsed() / 1e6);
    return 0;
}

void FirstOpen(benchmark::State& state, const std::string& self, const std::string& name) {
    double wallMs = 0;
    for (auto _ : state) {
        FILE* child = popen((self + " --first-open '" + name + "'").c_str(), "r");
        double cpu = 0, wall = 0;
        const bool read = child != nullptr && std::fscanf(child, "%lf %lf", &cpu, &wall) == 2;
        if (child != nullptr) pclose(child);
        if (!read) {
            state.SkipWithError("the child process gave no figures");
            break;
        }
        state.SetIterationTime(cpu / 1e3);
        wallMs += wall;
    }
    state.counters["wall_ms"] = benchmark::Counter(wallMs, benchmark::Counter::kAvgIterations);
}

// --profile NAME [N]: opens the window once to warm up, then N times (10)
// inside profiledOpens, for an instruction profile of warm opens:
//   valgrind --tool=callgrind --toggle-collect='*profiledOpens*' window_bench --profile Form4
void openAndClose(const std::string& name) {
    QWidget* window = openWindow(name);
    showAndPaint(window);
    delete window;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

[[gnu::noinline]] void profiledOpens(const std::string& name, int times) {
    for (int i = 0; i < times; ++i) openAndClose(name);
}

int profile(const std::string& name, int times) {
    openAndClose(name);
    profiledOpens(name, times);
    return 0;
}

// Offscreen windows cannot be raised; the bench has no use for such notes.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    ui::OpenWindows::instance().setWindowRegister(windowRegister());
    app.setQuitOnLastWindowClosed(false);
    if (argc == 3 && std::string(argv[1]) == "--first-open") return firstOpen(argv[2]);
    if (argc >= 3 && std::string(argv[1]) == "--profile")
        return profile(argv[2], argc > 3 ? std::atoi(argv[3]) : 10);

    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    for (const std::string& name : {std::string("bare"), windowRegister().mainWindow()})
        benchmark::RegisterBenchmark(("FirstOpen/" + name).c_str(),
                                     [self, name](benchmark::State& state) { FirstOpen(state, self, name); })
            ->UseManualTime()
            ->Iterations(7)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BareLineEdit", BareLineEdit)->Unit(benchmark::kMillisecond);
    for (const std::string& name : windowNames())
        benchmark::RegisterBenchmark(("Open/" + name).c_str(), [name](benchmark::State& state) {
            OpenWindow(state, name);
        })->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
