// A design is a document: saves that cannot destroy a good file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/file_size_limit.h"
#include "support/qt_environment.h"
#include "ui/files/file_menu.h"
#include "ui/files/print_page.h"
#include "ui/notice_box.h"
#include "ui/sheet_window.h"
#include "ui/window_registry.h"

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

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        setNoticePresenter([this](QWidget*, const Notice& notice) { notices.push_back(notice); });
    }
    void TearDown() override {
        setNoticePresenter({});
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<SheetWindow*>(widget)) window->setWindowModified(false);
            widget->close();
        }
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SheetWindow* open(const char* name) {
        SheetWindow* window = WindowRegistry::instance().open(name);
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

        whenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setOption(QFileDialog::DontConfirmOverwrite);
            dialog->selectFile(other);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        w->findChild<QAction*>(QStringLiteral("saveDesignAs"))->trigger();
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

}  // namespace
}  // namespace corecalc::ui
