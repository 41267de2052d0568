// Files open where the user expects: handed to the running program, from the
// recent list, dropped on a window; 另存为 by its keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "support/qt_environment.h"
#include "ui/files/file_menu.h"
#include "ui/files/recent_designs.h"
#include "ui/files/single_instance.h"
#include "ui/notice_box.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"

namespace corecalc::ui {
namespace {

// Google Test takes ownership of the environment and sets it up before any test runs; the pointer
// exists only so the registration runs at static initialisation.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment);

// Each test gets a fresh temporary folder, notices collected instead of shown, and an empty recent
// list. TearDown closes every window so none carries over into the next test.
class OpenFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the temporary folder could not be made, the ASSERT stops SetUp, so no test writes
        // files elsewhere.
        ASSERT_TRUE(folder.isValid());
        // Notices land in `notices` instead of a modal box, so tests can count and read them
        // without a dialog blocking the run.
        setNoticePresenter([this](QWidget*, const Notice& notice) { notices.push_back(notice); });
        // Empties the recent list left by earlier tests, so the list checks below start from
        // nothing.
        for (const QString& path : recentDesigns()) forgetDesign(path);
    }
    void TearDown() override {
        // Clears the presenter, because its lambda captures this fixture and must not outlive it.
        setNoticePresenter({});
        // Closing, then running events and deferred deletes, takes windows down now, so a later
        // OpenWindows find cannot return one from an earlier test.
        for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A Form3 design with one typed entry, saved under `name` and its window closed.
    QString savedDesign(const QString& name, const char* text = "12") {
        SheetWindow* w = OpenWindows::instance().open("Form3");
        w->sheet().type(w->desc().fields.front().name, text);
        const QString path = folder.filePath(name);
        // This is EXPECT and not ASSERT because Google Test's ASSERT macros only compile in
        // functions returning void.
        EXPECT_TRUE(saveDesign(*w, path));
        w->close();
        // Flushes deferred deletions so the closed window does not linger into the steps that
        // follow.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return path;
    }
    static std::string firstText(SheetWindow* w) {
        // A missing window gives a readable marker, so the comparison fails with a message instead
        // of dereferencing null.
        return w == nullptr ? "(no window)" : w->sheet().fieldText(0);
    }

    QTemporaryDir folder;
    std::vector<Notice> notices;
};

TEST_F(OpenFilesTest, ASecondStartHandsItsFileToTheRunningProgramAndExitsZero) {
    QTemporaryDir runtime;
    // The server's socket name is built under this folder (checked in the next test), so it cannot
    // meet a real running instance.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString path = savedDesign("交给.corecalc", "34");
    QStringList opened;
    InstanceServer server([&opened](const QString& file) {
        opened << file;
        openDesign(nullptr, file);
    });
    ASSERT_TRUE(server.listen());

    QProcess second;
    second.setWorkingDirectory(folder.path());  // a relative name arrives absolute
    second.start(QStringLiteral(CORECALC_PROGRAM), {QStringLiteral("交给.corecalc")});
    // It waits for this program's answer: keep the event loop running meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
    // The child is killed only if it outlived the 20 s wait. waitForFinished then reaps it, so the
    // exit status can be read.
    if (second.state() != QProcess::NotRunning) second.kill();
    second.waitForFinished();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    // The handed-over file is delivered through this program's event loop, possibly after the
    // child has exited, so this waits again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 5000));
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_EQ(firstText(OpenWindows::instance().find("Form3")), "34");
    EXPECT_TRUE(notices.empty());
}

TEST_F(OpenFilesTest, OneProgramListensAndALeftoverSocketIsTakenOver) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString name = instanceServerName();
    EXPECT_TRUE(name.startsWith(runtime.path() + "/corecalc-"));
    EXPECT_FALSE(handToRunningInstance({QStringLiteral("x.corecalc")}, name));  // nobody listens

    {  // what a killed program leaves behind
        // A plain file at the socket's path stands for a dead run's socket. The first listen must
        // take it over rather than fail.
        QFile leftover(name);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    }
    InstanceServer first([](const QString&) {});
    EXPECT_TRUE(first.listen(name));
    InstanceServer second([](const QString&) {});
    EXPECT_FALSE(second.listen(name));  // the live one keeps its name
}

TEST_F(OpenFilesTest, RecentDesignsKeepTheLastTenNewestFirst) {
    // Trace: d0 to d11 leave d11 down to d2 (ten entries, with d0 and d1 dropped). Remembering d5
    // again moves it to the front without a duplicate, giving d5, d11, d10 and so on.
    for (int i = 0; i < 12; ++i) rememberDesign(folder.filePath(QStringLiteral("d%1.corecalc").arg(i)));
    rememberDesign(folder.filePath("d5.corecalc"));
    const QStringList recent = recentDesigns();
    ASSERT_EQ(recent.size(), 10);
    EXPECT_EQ(recent[0], folder.filePath("d5.corecalc"));
    EXPECT_EQ(recent[1], folder.filePath("d11.corecalc"));
    EXPECT_EQ(recent.count(folder.filePath("d5.corecalc")), 1);
    EXPECT_FALSE(recent.contains(folder.filePath("d1.corecalc")));
}

TEST_F(OpenFilesTest, RecentMenuOpensADesignAndDropsAMissingOneWithANotice) {
    const QString kept = savedDesign("留下.corecalc", "56");
    const QString gone = savedDesign("删掉.corecalc");
    ASSERT_TRUE(QFile::remove(gone));
    EXPECT_EQ(recentDesigns(), (QStringList{gone, kept}));  // saving counts as opening

    SheetWindow* form1 = OpenWindows::instance().open("Form1");
    auto* menu = form1->findChild<QMenu*>(QStringLiteral("recentDesigns"));
    ASSERT_NE(menu, nullptr);
    // Emitting aboutToShow makes the menu rebuild from the current list before the search. Entries
    // are matched by tooltip, which holds the full path.
    const auto entry = [menu](const QString& file) -> QAction* {
        emit menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (action->toolTip() == file) return action;
        return nullptr;
    };
    ASSERT_NE(entry(gone), nullptr);
    EXPECT_TRUE(entry(gone)->text().contains(QStringLiteral("删掉.corecalc")));
    // A missing file gives exactly one notice naming it, and it leaves both the list and the
    // rebuilt menu.
    entry(gone)->trigger();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].text.find("删掉.corecalc"), std::string::npos);
    EXPECT_NE(notices[0].text.find("已不存在"), std::string::npos);
    EXPECT_EQ(recentDesigns(), QStringList{kept});
    EXPECT_EQ(entry(gone), nullptr);

    entry(kept)->trigger();
    EXPECT_EQ(firstText(OpenWindows::instance().find("Form3")), "56");
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(OpenFilesTest, ADesignDroppedOnAWindowOrOneOfItsFieldsOpens) {
    const QString path = savedDesign("拖放.corecalc", "78");
    // Two drop targets: Form1's Text1 line edit, and the main window's central widget.
    for (const char* target : {"Form1", "main"}) {
        SheetWindow* w = OpenWindows::instance().open(
            target == std::string("main") ? windowRegister().mainWindow() : target);
        ASSERT_NE(w, nullptr);
        QWidget* onto = target == std::string("main") ? w->centralWidget() : w->control("Text1");
        ASSERT_NE(onto, nullptr);
        // The line edit's text is kept so the drop can be shown not to have typed the path into
        // it.
        const QString before =
            target == std::string("main") ? QString() : qobject_cast<QLineEdit*>(onto)->text();

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // Events are sent straight to the widget rather than through a real drag, so acceptance is
        // read from each event afterwards.
        QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(onto, &enter);
        EXPECT_TRUE(enter.isAccepted()) << target;
        QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(onto, &drop);
        EXPECT_TRUE(drop.isAccepted()) << target;
        // Lets any queued opening finish before Form3 is looked up.
        QApplication::processEvents();
        EXPECT_EQ(firstText(OpenWindows::instance().find("Form3")), "78") << target;
        if (auto* edit = qobject_cast<QLineEdit*>(onto)) {
            EXPECT_EQ(edit->text(), before);  // no file name typed
        }
        // Form3 is closed and deleted, so the next target's drop must open it afresh.
        OpenWindows::instance().find("Form3")->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(notices.empty());

    // Other files are not ours to take.
    SheetWindow* w = OpenWindows::instance().open("Form1");
    QMimeData text;
    // The .csv file is never created; only its URL is offered.
    text.setUrls({QUrl::fromLocalFile(folder.filePath("表.csv"))});
    QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // The event starts unaccepted, so isAccepted afterwards reflects only what the widget did.
    enter.ignore();
    QApplication::sendEvent(w->centralWidget(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(OpenFilesTest, SaveAsHasCtrlShiftS) {
    SheetWindow* w = OpenWindows::instance().open("Form1");
    EXPECT_EQ(w->findChild<QAction*>("saveDesignAs")->shortcut(), QKeySequence("Ctrl+Shift+S"));
}

}  // namespace
}  // namespace corecalc::ui
