// corecalc-shot WINDOW OUT.png [PAGE]: draws one window as a user sees it and
// saves the picture (use QT_QPA_PLATFORM=offscreen without a display). PAGE
// selects the page of the window's first tab control, counted from 0.
#include <QApplication>
#include <QTabWidget>
#include <cstdio>
#include <optional>
#include <string>

#include "shell/catalogue.h"
#include "ui/application.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"

namespace {

// A page index as typed: digits only, so "1x" or "-1" are refused rather
// than read in part.
std::optional<int> parsePage(const std::string& text) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: corecalc-shot WINDOW OUT.png [PAGE]\n");
        return 2;
    }
    const std::optional<int> page = argc > 3 ? parsePage(argv[3]) : std::optional<int>(0);
    if (!page) {
        std::fprintf(stderr, "corecalc-shot: page \"%s\" is not a page number\n", argv[3]);
        return 2;
    }
    QApplication app(argc, argv);
    corecalc::ui::setUpApplication(app);
    corecalc::ui::OpenWindows& windows = corecalc::ui::OpenWindows::instance();
    windows.setWindowRegister(corecalc::windowRegister());
    corecalc::ui::SheetWindow* window = windows.open(argv[1]);
    if (window == nullptr) {
        std::fprintf(stderr, "corecalc-shot: no window %s\n", argv[1]);
        return 1;
    }
    if (argc > 3) {
        const auto& tabs = window->desc().tabs;
        auto* control =
            tabs.empty() ? nullptr : qobject_cast<QTabWidget*>(window->control(tabs.front().name));
        const int pages = control == nullptr ? 0 : control->count();
        if (*page >= pages) {
            std::fprintf(stderr, "corecalc-shot: %s has %d page(s); no page %d\n", argv[1], pages, *page);
            return 2;
        }
        control->setCurrentIndex(*page);
    }
    for (int i = 0; i < 5; ++i) app.processEvents();
    if (!window->grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "corecalc-shot: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s: %dx%d\n", argv[2], window->width(), window->height());
    return 0;
}
