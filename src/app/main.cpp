// corecalc: the main window; its menu opens every calculator.
#include <QApplication>

#include "ui/application.h"
#include "ui/window_registry.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    corecalc::ui::setUpApplication(app);
    if (corecalc::ui::WindowRegistry::instance().open(corecalc::ui::kMainWindowName) == nullptr) return 1;
    return app.exec();
}
