/*
 * Builds each calculator window's 文件 and 编辑 menus and carries out the commands behind them. Saving
 * turns the window's description, sheet state, a timestamp and its project info into one text and
 * hands it to writeFileSafely; only when that succeeds does the window take the path, get marked
 * saved and join the recent designs. Opening loads and checks the file first, then settles unsaved
 * work in the target window, then restores state, info and path and marks the window saved. The
 * two openDesign overloads share one loader and differ only in whether they show notices.
 */
#include "ui/files/file_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <memory>
#include <optional>

#include "ui/files/document.h"
#include "ui/files/info_dialog.h"
#include "ui/files/print_page.h"
#include "ui/files/recent_designs.h"
#include "ui/files/report_output.h"
#include "ui/files/table_dialog.h"
#include "ui/notice_box.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"
#include "workfile/design_file.h"
#include "workfile/result_table.h"
#include "workfile/safe_write.h"

namespace corecalc::ui {
namespace {

const QString kDesignFilter = QStringLiteral("方案文件 (*.corecalc);;所有文件 (*)");

std::string fileName(const QString& path) {
    return QFileInfo(path).fileName().toStdString();
}

// Where a file dialog starts: beside the window's file, else the working folder.
QString startFolder(const SheetWindow& window) {
    return window.designPath().isEmpty() ? QDir::currentPath()
                                         : QFileInfo(window.designPath()).absolutePath();
}

// The suffix is added only when it is missing, compared without case: "plan.PDF" stays as it is,
// and "plan" becomes "plan.pdf".
QString withSuffix(QString path, const QString& suffix) {
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
    return path;
}

void openFromDialog(SheetWindow& window) {
    const QString path =
        QFileDialog::getOpenFileName(&window, QStringLiteral("打开方案"), startFolder(window), kDesignFilter);
    if (!path.isEmpty()) openDesign(&window, path);
}

// With no file yet, the dialog suggests the caption plus ".corecalc" in the start folder;
// otherwise it suggests the current file. An empty answer means the user cancelled and returns
// false without writing. The suffix is added before saving, so the saved name can differ from the
// one the dialog returned.
bool saveAs(SheetWindow& window) {
    const QString suggested =
        window.designPath().isEmpty()
            ? QDir(startFolder(window)).filePath(QString::fromStdString(window.desc().caption) + ".corecalc")
            : window.designPath();
    const QString path =
        QFileDialog::getSaveFileName(&window, QStringLiteral("方案另存为"), suggested, kDesignFilter);
    return !path.isEmpty() && saveDesign(window, withSuffix(path, QString::fromUtf8(kDesignSuffix)));
}

void exportPdf(SheetWindow& window) {
    QString suggested =
        QDir(startFolder(window)).filePath(QString::fromStdString(window.desc().caption) + ".pdf");
    // With a design file, the PDF goes beside it with the design's base name: /d/fan.corecalc
    // gives /d/fan.pdf. completeBaseName keeps inner dots, so a.b.corecalc gives a.b.pdf.
    if (!window.designPath().isEmpty())
        suggested = QFileInfo(window.designPath())
                        .absoluteDir()
                        .filePath(QFileInfo(window.designPath()).completeBaseName() + ".pdf");
    const QString path = QFileDialog::getSaveFileName(&window, QStringLiteral("导出 PDF"), suggested,
                                                      QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty()) return;
    const QString target = withSuffix(path, QStringLiteral(".pdf"));
    // An empty string means the file was written; otherwise the text is the cause, and it goes
    // into a notice that names the target file.
    const QString error = exportWindowPdf(window, target);
    if (!error.isEmpty())
        presentNotice(
            &window, {"无法导出 PDF " + std::string("“") + fileName(target) + "”：\r\n" + error.toStdString(),
                      std::string("导出 PDF")});
}

// The object name lets the action be found with findChild. An empty key sequence leaves the action
// without a shortcut.
QAction* addCommand(QMenu& menu, const QString& text, const QKeySequence& keys, const char* name) {
    QAction* action = menu.addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) action->setShortcut(keys);
    return action;
}

// Commands other features add to the 文件 menu go here, between the copy
// command and printing.
void addExtraCommands(SheetWindow& window, QMenu& menu) {
    addTableCommand(menu, window);
    menu.addSeparator();
    // The lambdas hold a raw pointer. Because the window is the connection's context, Qt drops
    // each connection when the window is destroyed.
    SheetWindow* w = &window;
    QObject::connect(addCommand(menu, QStringLiteral("方案信息(&I)…"), {}, "projectInfo"),
                     &QAction::triggered, w, [w] { editProjectInfo(*w); });
    QObject::connect(addCommand(menu, QStringLiteral("计算书(&R)…"), {}, "report"), &QAction::triggered, w,
                     [w] { showReport(*w); });
}

// 编辑 → 撤销清零 (Ctrl+Z): takes back what a button cleared; named after the
// step it undoes, greyed while there is none.
void addEditMenu(SheetWindow& window) {
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    menu->setObjectName(QStringLiteral("editMenu"));
    QAction* undo = addCommand(*menu, QStringLiteral("撤销(&U)"), QKeySequence::Undo, "undo");
    SheetWindow* w = &window;
    // Derives both state and text from the sheet. For example, an undo label "撤销清零" shows as
    // "撤销清零(&U)", and with nothing to undo the plain "撤销(&U)" shows, greyed.
    const auto update = [w, undo] {
        const bool can = w->sheet().canUndo();
        undo->setEnabled(can);
        undo->setText(can ? QString::fromStdString(w->sheet().undoLabel()) + QStringLiteral("(&U)")
                          : QStringLiteral("撤销(&U)"));
    };
    // Runs once at build time so the action starts correct. After that it runs on contentChanged
    // and after each undo, so the label always names the next step that can be taken back.
    update();
    QObject::connect(&window, &SheetWindow::contentChanged, undo, update);
    QObject::connect(undo, &QAction::triggered, w, [w, update] {
        if (w->sheet().undo()) w->refresh();
        update();
    });
}

}  // namespace

QMenu* addFileMenu(SheetWindow& window) {
    QMenuBar* bar = window.menuBar();
    bar->setNativeMenuBar(false);  // part of the window on every platform
    QMenu* menu = bar->addMenu(QStringLiteral("文件(&F)"));
    menu->setObjectName(QStringLiteral("fileMenu"));
    // Recovery and the unsaved-changes question are hooked up here, so this function must run only
    // once per window.
    watchDocument(window);
    SheetWindow* w = &window;
    QObject::connect(addCommand(*menu, QStringLiteral("打开方案(&O)…"), QKeySequence::Open, "openDesign"),
                     &QAction::triggered, w, [w] { openFromDialog(*w); });
    addRecentDesignsMenu(*menu, window);
    QObject::connect(addCommand(*menu, QStringLiteral("保存方案(&S)"), QKeySequence::Save, "saveDesign"),
                     &QAction::triggered, w, [w] { saveWindow(*w); });
    QObject::connect(addCommand(*menu, QStringLiteral("另存为(&A)…"),
                                QKeySequence(QStringLiteral("Ctrl+Shift+S")), "saveDesignAs"),
                     &QAction::triggered, w, [w] { saveAs(*w); });
    menu->addSeparator();
    QObject::connect(addCommand(*menu, QStringLiteral("复制结果(&C)"),
                                QKeySequence(QStringLiteral("Ctrl+Shift+C")), "copyResults"),
                     &QAction::triggered, w, [w] { copyResults(*w); });
    // Table, 方案信息 and 计算书 go between 复制结果 and the printing group.
    addExtraCommands(window, *menu);
    menu->addSeparator();
    QObject::connect(addCommand(*menu, QStringLiteral("打印(&P)…"), QKeySequence::Print, "print"),
                     &QAction::triggered, w, [w] { printWithPreview(*w); });
    QObject::connect(addCommand(*menu, QStringLiteral("导出 PDF(&E)…"), {}, "exportPdf"), &QAction::triggered,
                     w, [w] { exportPdf(*w); });
    menu->addSeparator();
    QObject::connect(
        addCommand(*menu, QStringLiteral("关闭(&X)"), QKeySequence(QStringLiteral("Ctrl+W")), "close"),
        &QAction::triggered, w, [w] { w->close(); });
    // Added after 文件, so 编辑 sits to its right on the bar.
    addEditMenu(window);
    return menu;
}

// With no path, this goes through the 另存为 dialog; otherwise it overwrites the window's own file.
bool saveWindow(SheetWindow& window) {
    return window.designPath().isEmpty() ? saveAs(window) : saveDesign(window, window.designPath());
}

bool saveDesign(SheetWindow& window, const QString& path) {
    // The whole text is built before anything is written. On failure the path and the changed mark
    // stay untouched, so closing the window still asks.
    const std::string text =
        writeDesignFile(window.desc(), window.sheet().state(), localTimeStamp(), window.projectInfo());
    // Not QSaveFile: Qt's file engine counts a write cut short by a full disk
    // as done, and commits the cut file over the good one.
    if (const std::string error = writeFileSafely(path.toStdString(), text); !error.empty()) {
        presentNotice(&window, saveFailedNotice(fileName(path), error));
        return false;
    }
    // Runs only after a successful write. The new path, the saved mark and the recent list all
    // follow the file that really holds the design.
    window.setDesignPath(path);
    window.markSaved();
    rememberDesign(path);
    return true;
}

namespace {

// Opens the design; *older gets the notice of a file saved before the window
// had some of its fields.
SheetWindow* openDesignFile(const QString& path, std::string* error, std::optional<Notice>* older) {
    try {
        // The loader resolves calculator names through the open-window registry.
        const Design design = loadDesignFile(path.toStdString(), [](std::string_view name) {
            return OpenWindows::instance().findCalculator(name);
        });
        // Unsaved work in the window the design goes to is the user's to keep or drop.
        if (SheetWindow* open = OpenWindows::instance().find(design.window->name);
            open != nullptr && !settleChanges(*open)) {
            // Cancelling clears the error, so callers tell a cancel (empty error) from a failure.
            error->clear();
            return nullptr;
        }
        // An open that returns nullptr is turned into an UnknownWindow error, which the catch
        // below reports like a load error.
        SheetWindow* window = OpenWindows::instance().open(design.window->name);
        if (window == nullptr) throw DesignFileError(DesignFileError::Kind::UnknownWindow, "窗口无法打开。");
        window->sheet().restore(design.state);
        window->setProjectInfo(design.info);
        window->setDesignPath(QFileInfo(path).absoluteFilePath());
        window->refresh();
        // Marked saved after the restore and the refresh, so the window starts unchanged whatever
        // those calls did.
        window->markSaved();
        *older = olderDesignNotice(design);
        return window;
    } catch (const DesignFileError& failure) {
        *error = failure.what();
        return nullptr;
    }
}

}  // namespace

SheetWindow* openDesign(const QString& path, std::string* error) {
    // In this overload the notice about an older file is dropped.
    std::optional<Notice> older;
    return openDesignFile(path, error, &older);
}

SheetWindow* openDesign(QWidget* parent, const QString& path) {
    std::string error;
    std::optional<Notice> older;
    SheetWindow* window = openDesignFile(path, &error, &older);
    // The notice about an older file appears on the opened window, not on parent.
    if (window != nullptr && older) presentNotice(window, *older);
    if (window == nullptr) {
        // An empty error means the user cancelled, so no notice is shown.
        if (!error.empty()) presentNotice(parent, openFailedNotice(fileName(path), error));
    } else {
        // Only files that opened join the recent designs.
        rememberDesign(path);
    }
    return window;
}

void copyResults(SheetWindow& window) {
    // The same rows go on the clipboard twice: as tab-separated text for plain editors and as HTML
    // for targets that take tables.
    const CopiedResults copied = corecalc::copyResults(window.desc(), window.sheet().state());
    auto data = std::make_unique<QMimeData>();
    data->setText(QString::fromStdString(copied.tsv));
    data->setHtml(QString::fromStdString(copied.html));
    QGuiApplication::clipboard()->setMimeData(data.release());  // the clipboard takes it
}

}  // namespace corecalc::ui
