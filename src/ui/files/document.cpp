/*
 * Guards each sheet window's unsaved changes. watchDocument attaches a DocumentWatch that restarts
 * a one-second timer on every change. When the timer fires, the active Recovery writes the
 * window's design and design path into the current run's folder; going back to an unchanged state,
 * or closing, drops those files. Closing a window and ending the desktop session both go through
 * settleChanges, which asks whether to save, discard or cancel. Recovery keeps one locked folder
 * per run and removes it on destruction; offerLeftovers finds other runs' folders whose locks it
 * can take, offers to reopen their files, and deletes those folders.
 */
#include "ui/files/document.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <QStandardPaths>
#include <QTimer>
#include <vector>

#include "shell/catalogue.h"
#include "ui/files/file_menu.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"
#include "workfile/design_file.h"
#include "workfile/safe_write.h"

namespace corecalc::ui {
namespace {

// A change is kept this long after the last one: typing never waits for the disk.
constexpr int kRecoveryDelayMs = 1000;

// Stays empty until setChangesQuestion fills it; while it is empty, settleChanges shows askBox
// instead.
ChangesQuestion& changesQuestion() {
    static ChangesQuestion question;
    return question;
}

// The pointer that Recovery::active returns: set by the latest Recovery constructed, and cleared
// only by that same object's destructor.
Recovery*& activeRecovery() {
    static Recovery* recovery = nullptr;
    return recovery;
}

// The caption in quotes, followed by the file name in brackets when the window has a design path.
QString documentName(const SheetWindow& window) {
    const QString caption = QString::fromStdString(window.desc().caption);
    return window.designPath().isEmpty()
               ? QStringLiteral("“%1”").arg(caption)
               : QStringLiteral("“%1”（%2）").arg(caption, QFileInfo(window.designPath()).fileName());
}

ChangesAnswer askBox(SheetWindow& window) {
    QMessageBox box(&window);
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(QString::fromStdString(window.desc().caption));
    box.setText(QStringLiteral("%1中的数据改动后还没有保存。\n要保存吗？").arg(documentName(window)));
    QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    // Any way of leaving the box other than the save or discard button, Escape included, counts as
    // cancel.
    if (box.clickedButton() == save) return ChangesAnswer::Save;
    if (box.clickedButton() == discard) return ChangesAnswer::Discard;
    return ChangesAnswer::Cancel;
}

// Watches one window: asks before it closes, keeps its recovery file.
class DocumentWatch : public QObject {
public:
    explicit DocumentWatch(SheetWindow& window) : QObject(&window), window_(window) {
        timer_.setSingleShot(true);
        timer_.setInterval(kRecoveryDelayMs);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // The window is checked again when the timer fires because it may have been saved in
            // the meantime; with no active Recovery, nothing is written.
            if (Recovery* recovery = Recovery::active(); recovery != nullptr && window_.isWindowModified())
                recovery->keep(window_);
        });
        // Each change restarts the timer, so writing happens only after a one-second pause. A
        // change back to unmodified stops the timer and removes the recovery files.
        connect(&window_, &SheetWindow::contentChanged, this, [this] {
            if (window_.isWindowModified()) {
                timer_.start();
            } else {
                timer_.stop();
                if (Recovery* recovery = Recovery::active()) recovery->drop(window_);
            }
        });
        // Filtering the window's own events lets a close be refused before the window itself
        // handles it.
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Close) {
            // Ignoring the event and returning true keeps the window open. On an accepted close,
            // the pending write is cancelled, the files are removed, and the event passes on.
            if (!settleChanges(window_)) {
                event->ignore();
                return true;
            }
            timer_.stop();
            if (Recovery* recovery = Recovery::active()) recovery->drop(window_);
        }
        return false;
    }

private:
    SheetWindow& window_;
    QTimer timer_;
};

struct Leftover {
    QString folder;
    QString file;        // the window's recovery file
    QString designPath;  // the file the window had, if any
};

bool removeFolder(const QString& folder) {
    return QDir(folder).removeRecursively();
}

}  // namespace

void setChangesQuestion(ChangesQuestion question) {
    changesQuestion() = std::move(question);
}

// Returns true when the window may go: it is unmodified, it was saved, or it was discarded.
// Returns false when the user cancels or saving fails.
bool settleChanges(SheetWindow& window) {
    if (!window.isWindowModified()) return true;
    const ChangesAnswer answer = changesQuestion() ? changesQuestion()(window) : askBox(window);
    switch (answer) {
        case ChangesAnswer::Save:
            return saveWindow(window);
        case ChangesAnswer::Discard:
            if (Recovery* recovery = Recovery::active()) recovery->drop(window);
            return true;
        case ChangesAnswer::Cancel:
            break;
    }
    return false;
}

namespace {

// The desktop session ends: each changed window asks, and 取消 keeps the
// session going. Without leave to ask, the recovery files stay for next time.
void askWhenTheSessionEnds() {
#if QT_CONFIG(sessionmanager)
    // The handler is connected once, however many windows are watched.
    static bool connected = false;
    if (connected || qApp == nullptr) return;
    connected = true;
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager& manager) {
        // Without leave to interact, nothing is asked or saved, so the recovery files written so
        // far stay for the next run.
        if (!manager.allowsInteraction()) return;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<SheetWindow*>(widget);
            if (window == nullptr || !window->isWindowModified()) continue;
            // The first window whose answer is cancel, or whose save fails, stops the shutdown;
            // the windows after it are not asked.
            if (!settleChanges(*window)) {
                manager.cancel();
                break;
            }
            window->markSaved();  // saved or given up: nothing to ask at the close that follows
        }
        manager.release();
    });
#endif
}

}  // namespace

void watchDocument(SheetWindow& window) {
    askWhenTheSessionEnds();
    // The window is the watcher's QObject parent, so the watcher is deleted along with the window.
    new DocumentWatch(window);  // the window owns it
}

Recovery::Recovery(const QString& root) : root_(root) {
    // The process id and the current milliseconds keep two runs apart, even when a process id is
    // reused.
    folder_ = QDir(root).filePath(QStringLiteral("run-%1-%2")
                                      .arg(QCoreApplication::applicationPid())
                                      .arg(QDateTime::currentMSecsSinceEpoch()));
    QDir().mkpath(folder_);
    lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(QStringLiteral("run.lock")));
    // The held lock marks this run as live, so another run's offerLeftovers skips this folder.
    lock_->tryLock(0);
    activeRecovery() = this;
}

Recovery::~Recovery() {
    // The pointer is cleared only if it is still this object, so a newer Recovery stays active.
    if (activeRecovery() == this) activeRecovery() = nullptr;
    // The lock is released first, because the folder being removed holds the lock file.
    lock_->unlock();
    removeFolder(folder_);
}

QString Recovery::defaultRoot() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("recovery"));
}

Recovery* Recovery::active() {
    return activeRecovery();
}

QString Recovery::fileOf(const std::string& windowName) const {
    // One file per window name, so each keep for the same window replaces the previous file.
    return QDir(folder_).filePath(QString::fromStdString(windowName) + QString::fromUtf8(kDesignSuffix));
}

void Recovery::keep(SheetWindow& window) {
    const QString file = fileOf(window.desc().name);
    // The folder may have been cleaned away under a long run: made again.
    QDir().mkpath(folder_);
    const std::string text =
        writeDesignFile(window.desc(), window.sheet().state(), localTimeStamp(), window.projectInfo());
    // A recovery file that cannot be written is no reason to bother the
    // user while typing; the window itself still holds everything.
    writeFileSafely(file.toStdString(), text);
    // A sibling .path file holds the design path. It is removed when the window has none, so a
    // restore does not bring back an old path.
    const QString pathFile = file + QStringLiteral(".path");
    if (window.designPath().isEmpty())
        removeFileQuietly(pathFile.toStdString());
    else
        writeFileSafely(pathFile.toStdString(), window.designPath().toStdString());
}

void Recovery::drop(const SheetWindow& window) {
    const QString file = fileOf(window.desc().name);
    removeFileQuietly(file.toStdString());
    removeFileQuietly((file + QStringLiteral(".path")).toStdString());
}

int Recovery::offerLeftovers(QWidget* parent) {
    std::vector<Leftover> leftovers;
    QStringList deadFolders;
    const QDir root(root_);
    for (const QFileInfo& run : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = run.absoluteFilePath();
        if (folder == QFileInfo(folder_).absoluteFilePath()) continue;
        // A lock whose process is gone is taken over; a live run's is not.
        QLockFile lock(QDir(folder).filePath(QStringLiteral("run.lock")));
        // A stale time of 0 turns off the age test, so tryLock succeeds only when the owning
        // process is gone; a live run's lock, however old, is left alone.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) continue;
        lock.unlock();
        // The lock is released at once because taking it only proves the run has ended; the folder
        // is queued for removal whatever the user answers.
        deadFolders << folder;
        for (const QFileInfo& file :
             QDir(folder).entryInfoList({QStringLiteral("*.corecalc")}, QDir::Files)) {
            QFile pathFile(file.absoluteFilePath() + QStringLiteral(".path"));
            const QString designPath =
                pathFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(pathFile.readAll()) : QString();
            // Each design file in the folder is one leftover; its .path file, when readable,
            // supplies the design path, otherwise the path is empty.
            leftovers.push_back({folder, file.absoluteFilePath(), designPath});
        }
    }
    int reopened = 0;
    if (!leftovers.empty()) {
        QString list;
        for (const Leftover& leftover : leftovers) {
            const WindowDesc* desc =
                findCalculator(QFileInfo(leftover.file).completeBaseName().toStdString());
            list += QStringLiteral("\n    ") + (desc != nullptr ? QString::fromStdString(desc->caption)
                                                                : QFileInfo(leftover.file).fileName());
            if (!leftover.designPath.isEmpty())
                list += QStringLiteral("（%1）").arg(QFileInfo(leftover.designPath).fileName());
        }
        QMessageBox box(parent);
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QStringLiteral("恢复未保存的方案"));
        box.setText(
            QStringLiteral("上次运行没有正常结束，以下方案的改动还没有保存：%1\n\n要恢复它们吗？").arg(list));
        box.setInformativeText(QStringLiteral("不恢复的改动将被丢弃。"));
        QPushButton* restore = box.addButton(QStringLiteral("恢复"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("不恢复"), QMessageBox::RejectRole);
        box.setDefaultButton(restore);
        box.exec();
        if (box.clickedButton() == restore) {
            for (const Leftover& leftover : leftovers) {
                std::string error;
                SheetWindow* window = openDesign(leftover.file, &error);
                if (window == nullptr) continue;
                // The old design path is given back, and the window is marked changed so that it
                // still asks before closing; files that fail to open are skipped and not counted.
                window->setDesignPath(leftover.designPath);
                window->markChanged();
                ++reopened;
            }
        }
    }
    // Dead folders are removed whether or not their files were restored, so each one is offered
    // only once.
    for (const QString& folder : deadFolders) removeFolder(folder);
    return reopened;
}

}  // namespace corecalc::ui
