// corecalc: the main window; its menu opens every calculator.
//   corecalc [FILE.corecalc]             opens the design beside the main window
//   corecalc --pdf OUT.pdf FILE.corecalc writes the design's page as a PDF, no window shown
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/catalogue.h"
#include "ui/application.h"
#include "ui/file_menu.h"
#include "ui/print_page.h"
#include "ui/sheet_window.h"
#include "ui/window_registry.h"

namespace {

bool wantsPdf(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--pdf") == 0 || std::strncmp(argv[i], "--pdf=", 6) == 0) return true;
    return false;
}

int writePdf(const QString& out, const QString& design) {
    std::string error;
    corecalc::ui::SheetWindow* window = corecalc::ui::openDesign(design, &error);
    if (window == nullptr) {
        std::fprintf(stderr, "corecalc: %s: %s\n", qPrintable(design), error.c_str());
        return 1;
    }
    QApplication::processEvents();
    const QString failure = corecalc::ui::exportWindowPdf(*window, out);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "corecalc: %s: %s\n", qPrintable(out), qPrintable(failure));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A PDF for scripts needs no display: draw on the offscreen platform.
    if (wantsPdf(argc, argv)) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    corecalc::ui::setUpApplication(app);
    corecalc::ui::WindowRegistry& windows = corecalc::ui::WindowRegistry::instance();
    windows.setCatalogue(corecalc::windowCatalogue());

    QCommandLineParser parser;
    const QCommandLineOption pdf(QStringLiteral("pdf"),
                                 QStringLiteral("Write the design's page to OUT.pdf and exit."),
                                 QStringLiteral("OUT.pdf"));
    parser.addOption(pdf);
    parser.addPositionalArgument(QStringLiteral("FILE.corecalc"), QStringLiteral("A design file to open."));
    parser.process(app);
    const QStringList files = parser.positionalArguments();

    if (parser.isSet(pdf)) {
        if (files.size() != 1) {
            std::fprintf(stderr, "usage: corecalc --pdf OUT.pdf FILE.corecalc\n");
            return 2;
        }
        return writePdf(parser.value(pdf), files.front());
    }
    corecalc::ui::SheetWindow* main = windows.open(corecalc::windowCatalogue().mainWindow());
    if (main == nullptr) return 1;
    for (const QString& file : files) corecalc::ui::openDesign(main, file);
    return app.exec();
}
