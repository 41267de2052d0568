// A design is a document: saves that cannot destroy a good file, changed
// windows that ask before typing is lost, recovery after a crash.
#include "ui/files/document.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "support/file_size_limit.h"
#include "support/qt_environment.h"
#include "ui/files/file_menu.h"
#include "ui/files/print_page.h"
#include "ui/notice_box.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"

namespace corecalc::ui {
namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment);

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `answer` on the next modal widget that shows (a file dialog, a question).
void whenModalShows(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

// Clicks the question box's button of that text when the box shows;
// `asked` counts the questions.
void answerWith(const QString& button, int* asked) {
    whenModalShows([button, asked](QWidget* modal) {
        ++*asked;
        for (QPushButton* candidate : modal->findChildren<QPushButton*>())
            if (candidate->text() == button) return candidate->click();
        ADD_FAILURE() << "no button " << button.toStdString();
    });
}

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        setNoticePresenter([this](QWidget*, const Notice& notice) { notices.push_back(notice); });
        setChangesQuestion({});  // the real question box
    }
    void TearDown() override {
        setNoticePresenter({});
        setChangesQuestion([](SheetWindow&) { return ChangesAnswer::Discard; });
        for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SheetWindow* open(const char* name) {
        SheetWindow* window = OpenWindows::instance().open(name);
        EXPECT_NE(window, nullptr);
        return window;
    }
    static void type(SheetWindow* window, const char* field, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(window->control(field));
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Form1 with the worked example computed.
    SheetWindow* workedExample() {
        SheetWindow* w = open("Form1");
        type(w, "Text1", "30");
        type(w, "Text2", "50");
        type(w, "Text3", "100");
        type(w, "Text8", "0.97");
        qobject_cast<QPushButton*>(w->control("Command2"))->click();
        return w;
    }
    void expectFullDiskNotice(const char* file) {
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].text.find(file), std::string::npos) << notices[0].text;
        EXPECT_NE(notices[0].text.find("磁盘空间不足"), std::string::npos) << notices[0].text;
        notices.clear();
    }

    QTemporaryDir dir;
    std::vector<Notice> notices;
};

// Ctrl+S, 另存为 onto an existing file and 导出 PDF on a disk that fills up:
// a notice naming the file and the cause, the files on disk untouched, no
// temporary left, and the window keeps its file and its typing.
TEST_F(DocumentTest, AFullDiskNeverCutsASavedFile) {
    SheetWindow* w = workedExample();
    const QString path = dir.filePath(QStringLiteral("环型.corecalc"));
    const QString other = dir.filePath(QStringLiteral("另一个.corecalc"));
    const QString pdf = dir.filePath(QStringLiteral("环型.pdf"));
    ASSERT_TRUE(saveDesign(*w, path));
    ASSERT_TRUE(saveDesign(*w, other));
    ASSERT_TRUE(saveDesign(*w, path));
    ASSERT_EQ(exportWindowPdf(*w, pdf), QString());
    const QByteArray saved = readFile(path), savedOther = readFile(other), savedPdf = readFile(pdf);
    type(w, "Text1", "31");
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    {
        const testing::FileSizeLimit limit(saved.size() / 2);
        w->findChild<QAction*>(QStringLiteral("saveDesign"))->trigger();
        expectFullDiskNotice("环型.corecalc");

        // 另存为 onto another existing design: what the dialog hands over is a
        // path, and the file dialog's own directory loading made driving it
        // racy under load, so the save is given the path directly.
        EXPECT_FALSE(saveDesign(*w, other));
        expectFullDiskNotice("另一个.corecalc");

        EXPECT_FALSE(exportWindowPdf(*w, pdf).isEmpty());
    }
    EXPECT_EQ(readFile(path), saved);
    EXPECT_EQ(readFile(other), savedOther);
    EXPECT_EQ(readFile(pdf), savedPdf);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), files);
    EXPECT_EQ(w->designPath(), path);
    EXPECT_EQ(w->sheet().text("Text1"), "31");
}

// Typing, choosing, pressing and opening mark the window changed ("*" in the
// title); turning a page does not; saving clears it.
TEST_F(DocumentTest, AWindowKnowsWhenItChangedSinceItsLastSave) {
    SheetWindow* w = open("Form1");
    EXPECT_FALSE(w->isWindowModified());
    qobject_cast<QTabWidget*>(w->control("SSTab1"))->setCurrentIndex(1);
    EXPECT_FALSE(w->isWindowModified());
    type(w, "Text1", "30");
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_TRUE(w->windowTitle().endsWith("[*]"));
    const QString path = dir.filePath(QStringLiteral("a.corecalc"));
    ASSERT_TRUE(saveDesign(*w, path));
    EXPECT_FALSE(w->isWindowModified());

    type(w, "Text2", "50");
    type(w, "Text3", "100");
    type(w, "Text8", "0.97");
    ASSERT_TRUE(saveDesign(*w, path));
    qobject_cast<QPushButton*>(w->control("Command2"))->click();  // writes results
    EXPECT_TRUE(w->isWindowModified());
    ASSERT_TRUE(saveDesign(*w, path));

    ASSERT_FALSE(w->isWindowModified());
    auto* combo = qobject_cast<QComboBox*>(w->control(w->desc().lists.front().name));
    ASSERT_NE(combo, nullptr);
    if (combo->isEditable())
        combo->setEditText(QStringLiteral("B7"));
    else
        QMetaObject::invokeMethod(combo, "textActivated", Q_ARG(QString, combo->itemText(1)));
    EXPECT_TRUE(w->isWindowModified());

    // Opening a file makes it the saved state.
    type(w, "Text1", "99");
    int asked = 0;
    answerWith(QStringLiteral("不保存"), &asked);
    ASSERT_EQ(openDesign(nullptr, path), w);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(w->sheet().text("Text1"), "30");
}

// 关闭, Ctrl+W and the title bar's ×: a changed window asks; 取消 keeps it
// open as it was, 不保存 closes it, 保存 saves it and closes. A window never
// typed into closes without a question.
TEST_F(DocumentTest, ClosingAChangedWindowAsksSaveDiscardOrCancel) {
    const std::vector<std::pair<const char*, std::function<void(SheetWindow*)>>> ways = {
        {"关闭", [](SheetWindow* w) { w->findChild<QAction*>(QStringLiteral("close"))->trigger(); }},
        {"Ctrl+W",
         [](SheetWindow* w) {
             w->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(w));
             QTest::keyClick(w->control("Text1"), Qt::Key_W, Qt::ControlModifier);
         }},
        {"title bar", [](SheetWindow* w) { w->windowHandle()->close(); }},
    };
    const QString path = dir.filePath(QStringLiteral("b.corecalc"));
    for (const auto& [way, close] : ways) {
        SheetWindow* w = open("Form1");
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        int asked = 0;
        close(w);  // never typed into: no question
        QApplication::processEvents();
        EXPECT_EQ(asked, 0) << way;
        EXPECT_EQ(OpenWindows::instance().find("Form1"), nullptr) << way;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        w = open("Form1");
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ASSERT_TRUE(saveDesign(*w, path));
        type(w, "Text1", "30");
        answerWith(QStringLiteral("取消"), &asked);
        close(w);
        EXPECT_EQ(asked, 1) << way;
        ASSERT_EQ(OpenWindows::instance().find("Form1"), w) << way;
        EXPECT_TRUE(w->isVisible()) << way;
        EXPECT_EQ(w->sheet().text("Text1"), "30") << way;

        answerWith(QStringLiteral("保存"), &asked);
        close(w);
        EXPECT_EQ(asked, 2) << way;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(OpenWindows::instance().find("Form1"), nullptr) << way;
        EXPECT_TRUE(readFile(path).contains("\"Text1\": \"30\"")) << way;

        w = open("Form1");
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        type(w, "Text1", "31");
        answerWith(QStringLiteral("不保存"), &asked);
        close(w);
        EXPECT_EQ(asked, 3) << way;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(OpenWindows::instance().find("Form1"), nullptr) << way;
        EXPECT_TRUE(readFile(path).contains("\"Text1\": \"30\"")) << way;
    }
}

// Enter on 清零 reached by mistake, then Ctrl+Z (from the button or from a
// field): every entry comes back; 编辑 names the step it undoes.
TEST_F(DocumentTest, CtrlZTakesBackAClear) {
    SheetWindow* w = open("Form5");
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (const auto& [field, text] :
         {std::pair{"Text37", "100"}, {"Text38", "200"}, {"Text13", "60"}, {"Text25", "10"}})
        type(w, field, text);
    const SheetState before = w->sheet().state();
    QAction* undo = w->findChild<QAction*>(QStringLiteral("undo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    for (const bool fromField : {false, true}) {
        QWidget* clear = w->control("Command4");
        clear->setFocus();
        QTest::keyClick(clear, Qt::Key_Return);
        ASSERT_EQ(w->sheet().text("Text13"), "");
        EXPECT_TRUE(undo->isEnabled());
        EXPECT_EQ(undo->text(), QStringLiteral("撤销清零(&U)"));
        QWidget* target = fromField ? w->control("Text14") : clear;
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        SheetState after = w->sheet().state();
        after.focus = before.focus;
        EXPECT_EQ(after, before) << fromField;
        EXPECT_EQ(qobject_cast<QLineEdit*>(w->control("Text13"))->text(), "60") << fromField;
        EXPECT_FALSE(undo->isEnabled());
    }
}

}  // namespace
}  // namespace corecalc::ui
