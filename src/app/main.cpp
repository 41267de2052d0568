// corecalc: the main window; its menu opens every calculator.
#include <QApplication>

#include "shell/catalogue.h"
#include "ui/application.h"
#include "ui/window_registry.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    corecalc::ui::setUpApplication(app);
    corecalc::ui::WindowRegistry& windows = corecalc::ui::WindowRegistry::instance();
    windows.setCatalogue(corecalc::windowCatalogue());
    if (windows.open(corecalc::windowCatalogue().mainWindow()) == nullptr) return 1;
    return app.exec();
}
