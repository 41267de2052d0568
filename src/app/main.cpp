// corecalc: the main window; its menu opens every calculator.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include "corecalc/version.h"
#include "ui/application.h"
#include "ui/window_registry.h"

namespace {

// corecalc's options, declared once for both passes over the command line.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();

    CommandLine() {
        parser.setApplicationDescription(
            QStringLiteral("铁芯计算系统: calculators for transformer and inductor cores.\n"
                           "Opens the main window; its menu opens every calculator."));
    }
};

// --help and --version are answered before the GUI starts, so they work
// without a display (a terminal over ssh, a package check). Qt's own options
// (-platform, -style) are not known yet, so this pass ignores parse errors;
// the second pass reports them.
void answerWithoutDisplay(CommandLine& commandLine, int& argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    commandLine.parser.parse(arguments);
    if (!commandLine.parser.isSet(commandLine.help) && !commandLine.parser.isSet(commandLine.version)) return;
    const QCoreApplication app(argc, argv);
    if (commandLine.parser.isSet(commandLine.version)) commandLine.parser.showVersion();
    commandLine.parser.showHelp();
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("corecalc"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(corecalc::kVersion));
    CommandLine commandLine;
    answerWithoutDisplay(commandLine, argc, argv);

    QApplication app(argc, argv);
    commandLine.parser.process(app);
    corecalc::ui::setUpApplication(app);
    if (corecalc::ui::WindowRegistry::instance().open(corecalc::ui::kMainWindowName) == nullptr) return 1;
    return app.exec();
}
