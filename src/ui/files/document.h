#pragma once
// A calculator window as a document. Before unsaved work could go (closing
// the window, opening another design into it) the user is asked 保存 /
// 不保存 / 取消; while the window is changed its state sits in a recovery
// file, which the next start offers back when the program died.

#include <QString>
#include <functional>
#include <memory>
#include <string>

class QLockFile;
class QWidget;

namespace corecalc::ui {

class SheetWindow;

// Asks, saves and keeps recovery files for the window; once per calculator
// window, when its 文件 menu is built.
void watchDocument(SheetWindow& window);

// True when the window's work may go: it was not changed, it was saved, or
// the user chose 不保存 (its recovery file goes then). 取消 or a failed save:
// false, and nothing changes.
bool settleChanges(SheetWindow& window);

// Tests answer the question themselves; an empty function restores the box.
enum class ChangesAnswer { Save, Discard, Cancel };
using ChangesQuestion = std::function<ChangesAnswer(SheetWindow& window)>;
void setChangesQuestion(ChangesQuestion question);

// The recovery files of this run: one folder per run under the root, held by
// a lock file with the process id, so that a later start can tell a run that
// died from one still going. One per program; windows find it by active().
class Recovery {
public:
    explicit Recovery(const QString& root);
    ~Recovery();  // a run that ends normally leaves nothing behind
    Recovery(const Recovery&) = delete;
    Recovery& operator=(const Recovery&) = delete;

    // QStandardPaths::AppLocalDataLocation + "/recovery".
    static QString defaultRoot();
    static Recovery* active();

    // Writes the window's state now (design-file format, the safe writer).
    void keep(SheetWindow& window);
    void drop(const SheetWindow& window);
    // Where the window's state is kept.
    QString fileOf(const std::string& windowName) const;

    // Designs left by runs that ended without closing them are offered back
    // (恢复未保存的方案); each reopens in its window with its results, marked
    // changed. Their folders are removed either way. How many reopened.
    int offerLeftovers(QWidget* parent);

private:
    QString root_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace corecalc::ui
