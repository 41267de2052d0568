// corecalc: the main window; its menu opens every calculator.
//   corecalc [FILE.corecalc]             opens the design beside the main window, or
//                                        hands it to the corecalc already running
//   corecalc --pdf OUT.pdf FILE.corecalc writes the design's page as a PDF, no window shown
//   corecalc --report OUT.pdf|OUT.odt|OUT.html FILE.corecalc writes the design's 计算书
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdlib>
#include <string>

#include "app/console.h"
#include "corecalc/version.h"
#include "shell/catalogue.h"
#include "ui/application.h"
#include "ui/files/document.h"
#include "ui/files/file_menu.h"
#include "ui/files/print_page.h"
#include "ui/files/report_output.h"
#include "ui/files/single_instance.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"

namespace {

// A command-line error in UTF-8 on standard error (qPrintable would give the
// local 8-bit code page, which on Windows is not UTF-8).
int fail(int status, const QString& message) {
    corecalc::app::printError((QStringLiteral("corecalc: ") + message + QLatin1Char('\n')).toStdString());
    return status;
}

// The design's window, drawn but not shown; nullptr after saying why.
corecalc::ui::SheetWindow* openForWriting(const QString& design) {
    std::string error;
    corecalc::ui::SheetWindow* window = corecalc::ui::openDesign(design, &error);
    if (window == nullptr) fail(1, design + QStringLiteral(": ") + QString::fromStdString(error));
    return window;
}

int writePdf(const QString& out, const QString& design) {
    corecalc::ui::SheetWindow* window = openForWriting(design);
    if (window == nullptr) return 1;
    QApplication::processEvents();
    const QString failure = corecalc::ui::exportWindowPdf(*window, out);
    if (!failure.isEmpty()) return fail(1, out + QStringLiteral(": ") + failure);
    return 0;
}

int writeReport(const QString& out, const QString& design) {
    if (corecalc::ui::reportFormatOf(out) == corecalc::ui::ReportFormat::Unknown)
        return fail(2, out + QStringLiteral(": 计算书只能写成 .pdf、.odt 或 .html 文件"));
    corecalc::ui::SheetWindow* window = openForWriting(design);
    if (window == nullptr) return 1;
    const QString failure = corecalc::ui::writeReport(corecalc::ui::reportOf(*window), out);
    if (!failure.isEmpty()) return fail(1, out + QStringLiteral(": 无法写入计算书：") + failure);
    return 0;
}

// corecalc's options, declared once for both passes over the command line.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("Write the design's page to OUT.pdf and exit."),
                           QStringLiteral("OUT.pdf")};
    QCommandLineOption report{
        QStringLiteral("report"),
        QStringLiteral("Write the design's calculation report (计算书) to OUT and exit; "
                       "the format follows the suffix: .pdf, .odt or .html."),
        QStringLiteral("OUT")};

    CommandLine() {
        parser.setApplicationDescription(
            QStringLiteral("铁芯计算系统: calculators for transformer and inductor cores.\n"
                           "Opens the main window; its menu opens every calculator."));
        parser.addOption(pdf);
        parser.addOption(report);
        parser.addPositionalArgument(QStringLiteral("FILE.corecalc"),
                                     QStringLiteral("A design file to open."),
                                     QStringLiteral("[FILE.corecalc]"));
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
    // Printed rather than shown by the parser, which on Windows puts them in
    // a message box when the program has no console of its own.
    const QString text = commandLine.parser.isSet(commandLine.version)
                             ? QStringLiteral("%1 %2\n").arg(app.applicationName(), app.applicationVersion())
                             : commandLine.parser.helpText();
    corecalc::app::printOut(text.toStdString());
    std::exit(0);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("corecalc"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(corecalc::kVersion));
    corecalc::app::attachToParentConsole();
    CommandLine commandLine;
    answerWithoutDisplay(commandLine, argc, argv);
    // --pdf and --report write a file and exit: no display needed. The first
    // pass has read the options already.
    const bool writesFilesOnly =
        commandLine.parser.isSet(commandLine.pdf) || commandLine.parser.isSet(commandLine.report);
    if (writesFilesOnly) {
        corecalc::app::quietQtForCommandLine();
#ifndef _WIN32
        // No display needed: draw on the offscreen platform. Windows always
        // has its own platform, and its windows are simply never shown.
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    }

    QApplication app(argc, argv);
    corecalc::ui::setUpApplication(app);  // also Qt's Chinese texts, for the parser's errors
    // Parsed, not processed: on Windows Qt would show an unknown option in a
    // message box, which a script that started the program waits on.
    if (!commandLine.parser.parse(QApplication::arguments())) return fail(2, commandLine.parser.errorText());
    corecalc::ui::OpenWindows& windows = corecalc::ui::OpenWindows::instance();
    windows.setWindowRegister(corecalc::windowRegister());
    if (writesFilesOnly) windows.drawOnly();
    const QStringList files = commandLine.parser.positionalArguments();

    if (commandLine.parser.isSet(commandLine.pdf)) {
        if (files.size() != 1) return fail(2, QStringLiteral("用法：corecalc --pdf OUT.pdf FILE.corecalc"));
        return writePdf(commandLine.parser.value(commandLine.pdf), files.front());
    }
    if (commandLine.parser.isSet(commandLine.report)) {
        if (files.size() != 1)
            return fail(2, QStringLiteral("用法：corecalc --report OUT.pdf|OUT.odt|OUT.html FILE.corecalc"));
        return writeReport(commandLine.parser.value(commandLine.report), files.front());
    }
    // A design opened from the file manager goes to the program already
    // running on this desktop, where the user's other windows are.
    if (!files.isEmpty() && corecalc::ui::handToRunningInstance(files)) return 0;
    corecalc::ui::SheetWindow* main = windows.open(corecalc::windowRegister().mainWindow());
    if (main == nullptr) return 1;
    corecalc::ui::InstanceServer server([&windows](const QString& file) {
        corecalc::ui::openDesign(windows.find(corecalc::windowRegister().mainWindow()), file);
    });
    server.listen();
    // Unsaved work is kept while this run lives; what a run that died left is offered back.
    corecalc::ui::Recovery recovery(corecalc::ui::Recovery::defaultRoot());
    recovery.offerLeftovers(main);
    for (const QString& file : files) corecalc::ui::openDesign(main, file);
    return app.exec();
}
