// Nothing typed is lost when the program dies: a run killed with SIGKILL
// after typing leaves its recovery file, and the next start offers the
// design back, in its window with its results, marked changed.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "support/qt_environment.h"
#include "ui/files/document.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"

namespace corecalc::ui {
namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment);

constexpr const char* kChildRoot = "CORECALC_RECOVERY_TEST_ROOT";

// Recovery files under the folder, at any depth.
QStringList recoveryFiles(const QString& root) {
    QStringList files;
    for (const QString& run : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& file :
             QDir(root + "/" + run).entryList({QStringLiteral("*.corecalc")}, QDir::Files))
            files << run + "/" + file;
    return files;
}

// Polls until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) return false;
        QTest::qWait(20);
    }
    return true;
}

// The program that dies: run by the test below as a process of its own
// (disabled, so that a plain run of the tests leaves it out).
TEST(RecoveryRun, DISABLED_TypesComputesAndWaitsToBeKilled) {
    const QString root = qEnvironmentVariable(kChildRoot);
    ASSERT_FALSE(root.isEmpty());
    Recovery recovery(root);
    SheetWindow* w = OpenWindows::instance().open("Form1");
    ASSERT_NE(w, nullptr);
    for (const auto& [field, text] :
         {std::pair{"Text1", "31"}, {"Text2", "50"}, {"Text3", "100"}, {"Text8", "0.97"}})
        QTest::keyClicks(qobject_cast<QLineEdit*>(w->control(field)), text);
    qobject_cast<QPushButton*>(w->control("Command2"))->click();
    for (;;) QTest::qWait(100);  // until SIGKILL
}

TEST(Recovery, AKilledRunsDesignIsOfferedBackChangedWithItsResults) {
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("recovery"));
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildRoot, root);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(environment);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=RecoveryRun.DISABLED_TypesComputesAndWaitsToBeKilled")});
    ASSERT_TRUE(run.waitForStarted());
    // The file appears within moments of the last change; it holds the result.
    ASSERT_TRUE(waitFor([&] {
        const QStringList files = recoveryFiles(root);
        if (files.size() != 1) return false;
        QFile file(root + "/" + files.front());
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("\"Text10\": \"7.");
    })) << run.readAllStandardError().toStdString();
    run.kill();  // SIGKILL: no chance to clean up
    ASSERT_TRUE(run.waitForFinished());
    ASSERT_EQ(recoveryFiles(root).size(), 1);

    // A run still going is never offered: its lock is alive.
    Recovery live(dir.filePath(QStringLiteral("recovery")));
    SheetWindow* other = OpenWindows::instance().open("Form3");
    live.keep(*other);

    Recovery next(root);
    int asked = 0;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        ++asked;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("恢复未保存的方案"));
        for (QPushButton* button : box->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("恢复")) button->click();
    });
    EXPECT_EQ(next.offerLeftovers(nullptr), 1);
    EXPECT_EQ(asked, 1);
    SheetWindow* w = OpenWindows::instance().find("Form1");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->sheet().text("Text1"), "31");
    EXPECT_FALSE(w->sheet().text("Text10").empty());
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_TRUE(w->designPath().isEmpty());
    // The dead run's folder is gone; the live one's file stays.
    const QStringList left = recoveryFiles(root);
    EXPECT_EQ(left.filter(QStringLiteral("Form1")).size(), 0) << left.join(' ').toStdString();
    EXPECT_EQ(left.filter(QStringLiteral("Form3")).size(), 1) << left.join(' ').toStdString();
    // Kept again by this run while it is changed; 不保存 removes it.
    EXPECT_TRUE(waitFor([&] { return QFile::exists(next.fileOf("Form1")); }));
    setChangesQuestion([](SheetWindow&) { return ChangesAnswer::Discard; });
    w->close();
    EXPECT_FALSE(QFile::exists(next.fileOf("Form1")));
}

}  // namespace
}  // namespace corecalc::ui
