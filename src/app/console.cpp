#include "app/console.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace corecalc::app {
namespace {

void write(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

#ifdef _WIN32
// True when the handle is a console, a file or a pipe someone reads.
bool connected(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
#endif

void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Warnings of Qt's plugins and fonts are not the program's messages: a
    // command-line run prints only its own. A fatal one ends the run.
    if (type != QtFatalMsg) return;
    const QByteArray text = QStringLiteral("corecalc: 图形界面无法启动：%1\n").arg(message).toUtf8();
    write(stderr, std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    std::_Exit(3);
}

}  // namespace

void attachToParentConsole() {
#ifdef _WIN32
    const bool out = connected(STD_OUTPUT_HANDLE);
    const bool err = connected(STD_ERROR_HANDLE);
    if ((!out || !err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::FILE* stream = nullptr;
        if (!out) freopen_s(&stream, "CONOUT$", "w", stdout);
        if (!err) freopen_s(&stream, "CONOUT$", "w", stderr);
    }
    // A Chinese Windows console shows UTF-8 once its output code page says so.
    SetConsoleOutputCP(CP_UTF8);
#endif
}

void printOut(std::string_view text) {
    write(stdout, text);
}

void printError(std::string_view text) {
    write(stderr, text);
}

void quietQtForCommandLine() {
    qInstallMessageHandler(onQtMessage);
}

}  // namespace corecalc::app
