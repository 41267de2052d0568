// corecalc-shot WINDOW OUT.png [PAGE]: draws one window as a user sees it and
// saves the picture (use QT_QPA_PLATFORM=offscreen without a display). PAGE
// selects the page of the window's first tab control.
#include <QApplication>
#include <QTabWidget>
#include <QThread>
#include <cstdio>
#include <string>

#include "ui/application.h"
#include "ui/sheet_window.h"
#include "ui/window_registry.h"

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: corecalc-shot WINDOW OUT.png [PAGE]\n");
        return 2;
    }
    QApplication app(argc, argv);
    corecalc::ui::setUpApplication(app);
    corecalc::ui::SheetWindow* window = corecalc::ui::WindowRegistry::instance().open(argv[1]);
    if (window == nullptr) {
        std::fprintf(stderr, "no window %s\n", argv[1]);
        return 1;
    }
    if (argc > 3 && !window->desc().tabs.empty()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(window->control(window->desc().tabs.front().name)))
            tabs->setCurrentIndex(std::stoi(argv[3]));
    }
    for (int i = 0; i < 5; ++i) app.processEvents();
    if (!window->grab().save(QString::fromLocal8Bit(argv[2]))) return 1;
    std::printf("%s: %dx%d\n", argv[2], window->width(), window->height());
    return 0;
}
