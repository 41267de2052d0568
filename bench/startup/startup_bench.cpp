// startup_bench [RUNS]: start-up as a user sees it. Starts its own Xvfb, then
// launches corecalc and a bare Qt main window (bare_qt_window) in turns and
// times each from exec to its first frame fully drawn: the first top-level
// window mapped and its whole area damaged (drawn) at least once. Reports the
// medians, the peak RSS of each program and the ratios.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A private X server, so that no window manager or other client takes part.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) std::exit(2);
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buffer[32] = {};
        std::size_t got = 0;
        while (got < sizeof buffer - 1) {
            const ssize_t n = read(fds[0], buffer + got, sizeof buffer - 1 - got);
            if (n <= 0 || buffer[got + n - 1] == '\n') {
                got += n > 0 ? n : 0;
                break;
            }
            got += n;
        }
        close(fds[0]);
        if (got == 0) {
            std::fprintf(stderr, "startup_bench: Xvfb did not start\n");
            std::exit(2);
        }
        display_ = ":" + std::to_string(std::strtoul(buffer, nullptr, 10));
    }
    ~Xvfb() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Run {
    double mappedMs = 0;
    double drawnMs = 0;
    double cpuMs = 0;    // the program's CPU time until it was stopped
    long peakRssKb = 0;  // the program's peak resident set
};

// A window whose drawing is watched from its creation on.
struct Watched {
    Damage damage = 0;
    bool mapped = false;
    int width = 0, height = 0;
    Region drawn = nullptr;
};

int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}  // windows may vanish while watched

class Launcher {
public:
    explicit Launcher(const std::string& display) : display_(display) {
        dpy_ = XOpenDisplay(display.c_str());
        if (dpy_ == nullptr || !XDamageQueryExtension(dpy_, &damageEvent_, &damageError_)) {
            std::fprintf(stderr, "startup_bench: no X display with DAMAGE at %s\n", display.c_str());
            std::exit(2);
        }
        XSetErrorHandler(ignoreErrors);
        XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask);
        XSync(dpy_, False);
    }
    ~Launcher() { XCloseDisplay(dpy_); }

    std::optional<Run> launch(const std::string& program, const char* argument) {
        drainEvents();
        Run run;
        const double start = nowMs();
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", display_.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
            _exit(127);
        }
        std::map<Window, Watched> windows;
        bool drawn = false;
        while (!drawn && nowMs() - start < 10000) {
            if (XPending(dpy_) == 0) {
                pollfd fd{ConnectionNumber(dpy_), POLLIN, 0};
                poll(&fd, 1, 20);
                continue;
            }
            XEvent event;
            XNextEvent(dpy_, &event);
            drawn = handle(event, windows, start, run);
        }
        usleep(300 * 1000);  // let it settle, so the peak RSS is that of a running program
        kill(pid, SIGKILL);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        for (auto& entry : windows) XDestroyRegion(entry.second.drawn);
        if (!drawn) return std::nullopt;
        run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                    (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        run.peakRssKb = usage.ru_maxrss;
        return run;
    }

private:
    void drainEvents() {
        XSync(dpy_, False);
        while (XPending(dpy_) != 0) {
            XEvent event;
            XNextEvent(dpy_, &event);
        }
    }

    // True once a mapped top-level window has been drawn over its whole area.
    bool handle(const XEvent& event, std::map<Window, Watched>& windows, double start, Run& run) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(dpy_)) {
            Watched& w = windows[event.xcreatewindow.window];
            w.damage = XDamageCreate(dpy_, event.xcreatewindow.window, XDamageReportRawRectangles);
            w.width = event.xcreatewindow.width;
            w.height = event.xcreatewindow.height;
            w.drawn = XCreateRegion();
            XFlush(dpy_);
            return false;
        }
        if (event.type == ConfigureNotify) {
            const auto it = windows.find(event.xconfigure.window);
            if (it != windows.end()) {
                it->second.width = event.xconfigure.width;
                it->second.height = event.xconfigure.height;
            }
            return false;
        }
        if (event.type == MapNotify) {
            const auto it = windows.find(event.xmap.window);
            if (it == windows.end()) return false;
            if (run.mappedMs == 0) run.mappedMs = nowMs() - start;
            it->second.mapped = true;
            return covered(it->second, start, run);
        }
        if (event.type == damageEvent_ + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const auto it = windows.find(damage.drawable);
            if (it == windows.end()) return false;
            XRectangle area = damage.area;
            XUnionRectWithRegion(&area, it->second.drawn, it->second.drawn);
            return covered(it->second, start, run);
        }
        return false;
    }

    bool covered(const Watched& w, double start, Run& run) {
        if (!w.mapped || w.width <= 1 || w.height <= 1) return false;
        if (XRectInRegion(w.drawn, 0, 0, w.width, w.height) != RectangleIn) return false;
        run.drawnMs = nowMs() - start;
        return true;
    }

    std::string display_;
    Display* dpy_ = nullptr;
    int damageEvent_ = 0, damageError_ = 0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : (n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

std::string besideMe(const char* name) {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string self = n > 0 ? std::string(path, n) : std::string("./startup_bench");
    return self.substr(0, self.rfind('/') + 1) + name;
}

struct Series {
    const char* name;
    std::string program;
    const char* argument;  // nullptr: none
    std::vector<double> mapped, drawn, cpu, rss;
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    Xvfb server;
    Launcher launcher(server.display());
    // The reference is the bare window with Latin menus; the one with Chinese
    // menus shows what loading the CJK font costs by itself.
    Series series[] = {{"bare Qt main window", besideMe("bare_qt_window"), nullptr, {}, {}, {}, {}},
                       {"bare, Chinese menus", besideMe("bare_qt_window"), "--chinese", {}, {}, {}, {}},
                       {"corecalc", besideMe("corecalc"), nullptr, {}, {}, {}, {}}};
    constexpr int kSeries = 3;
    // One unmeasured start of each fills the file caches.
    for (Series& s : series) launcher.launch(s.program, s.argument);
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        // Rotate which goes first, so that none always follows the same one.
        for (int k = 0; k < kSeries; ++k) {
            Series& s = series[(i + k) % kSeries];
            const std::optional<Run> run = launcher.launch(s.program, s.argument);
            if (!run) {
                ++failures;
                continue;
            }
            s.mapped.push_back(run->mappedMs);
            s.drawn.push_back(run->drawnMs);
            s.cpu.push_back(run->cpuMs);
            s.rss.push_back(run->peakRssKb / 1024.0);
        }
    }
    std::printf(
        "Start-up under Xvfb, medians of %d runs each, alternating (exec to first frame fully drawn)\n",
        runs);
    std::printf("%-22s %10s %12s %12s %14s\n", "program", "mapped ms", "drawn ms", "CPU ms", "peak RSS MB");
    for (const Series& s : series)
        std::printf("%-22s %10.1f %12.1f %12.1f %14.1f\n", s.name, median(s.mapped), median(s.drawn),
                    median(s.cpu), median(s.rss));
    const Series& bare = series[0];
    const Series& app = series[2];
    std::printf("%-22s %9.2fx %11.2fx %11.2fx %13.2fx\n", "corecalc / bare",
                median(app.mapped) / median(bare.mapped), median(app.drawn) / median(bare.drawn),
                median(app.cpu) / median(bare.cpu), median(app.rss) / median(bare.rss));
    if (failures > 0) std::printf("%d runs drew no frame within 10 s and were left out\n", failures);
    return 0;
}
