// The 工具 menu of the step-table windows: the 排阶 dialog writes the proposed
// steps into the table, and the section drawing shows the table to scale with
// the steps outside the circle in red.
#include "ui/step_tools.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

#include "sheet/recording_host.h"
#include "support/qt_environment.h"
#include "ui/art/section_drawing.h"
#include "ui/notice_box.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"
#include "wound/section_geometry.h"
#include "wound/step_arrangement.h"
#include "wound/step_table.h"

namespace corecalc::ui {
namespace {

// Registers the shared Qt environment with gtest during static initialisation, so it is set up
// before any test in this file runs; gtest owns the object and the pointer is kept only to force
// the call.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment);

// Fixture that records notices instead of showing them, so a test can check that a press or an
// apply raised none.
class StepToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);  // QSettings away from the user's own
        // The presenter captures this, so TearDown must clear it before the fixture goes away, or
        // a later notice would be pushed into a destroyed vector.
        setNoticePresenter([this](QWidget*, const Notice& notice) { notices.push_back(notice); });
    }
    void TearDown() override {
        setNoticePresenter({});
        // Closing every top-level widget and flushing deferred deletes removes the windows,
        // dialogs and section windows opened through OpenWindows before the next test.
        // processEvents comes first so that close handlers can post their deletes before the
        // flush.
        for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Every notice shown during the test, in the order it arrived.
    std::vector<Notice> notices;
};

// Pixels of the drawing that are clearly red (the outside steps' edges and fill).
int redPixels(const QImage& image) {
    // Counts pixels by a fixed threshold: red above 180 while green and blue both stay below 120.
    // For example, (255, 0, 0) counts, but a grey such as (150, 150, 150) or a pale pink such as
    // (255, 200, 200) does not.
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 120 && c.blue() < 120) ++red;
        }
    return red;
}

QImage drawn(const wound::SectionGeometry& section, QSize size) {
    // The whole image is the target rectangle that paintSection is given, so the section is drawn
    // at the size under test.
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    paintSection(painter, QRectF(QPointF(0, 0), QSizeF(size)), section);
    // The painter is ended before the image is returned, so all of its drawing is in the image.
    painter.end();
    return image;
}

TEST_F(StepToolsTest, TheDrawingMarksOnlyTheStepsOutsideTheCircleInRed) {
    // std::get throws if readArrangeRequest gives back anything but an ArrangeInput, which fails
    // the test rather than drawing an empty table.
    const auto inside = wound::arrangeSteps(
        std::get<wound::ArrangeInput>(wound::readArrangeRequest({"200", "9", "30-190/10", "0.5", "0.97"})));
    const wound::SectionGeometry good = wound::sectionOf(inside, DecimalValue::literal("0.97"));
    // A hand-made three-step table that the assertions below require to have at least one step
    // outside the circle.
    const wound::SectionGeometry bad = wound::sectionOf({{"60", "10"}, {"120", "20"}, {"180", "60"}},
                                                        DecimalValue(200), DecimalValue::literal("0.97"));
    ASSERT_FALSE(good.anyOutside());
    ASSERT_TRUE(bad.anyOutside());
    // The small, medium and large sizes check that the red marking holds however far the drawing
    // is scaled. The width is streamed so that a failure names its size.
    for (const QSize size : {QSize(220, 200), QSize(500, 520), QSize(1200, 900)}) {
        EXPECT_EQ(redPixels(drawn(good, size)), 0) << size.width();
        EXPECT_GT(redPixels(drawn(bad, size)), 0) << size.width();
    }
}

TEST_F(StepToolsTest, OnlyTheStepTableWindowsHaveTheToolsMenu) {
    // Of the three windows only Form1 must lack the menu, which is looked up by its object name on
    // the menu bar.
    for (const char* name : {"Form1", "Form4", "Form5"}) {
        SheetWindow* window = OpenWindows::instance().open(name);
        ASSERT_NE(window, nullptr);
        const bool tools = window->menuBar()->findChild<QMenu*>(QStringLiteral("toolsMenu")) != nullptr;
        EXPECT_EQ(tools, std::string(name) != "Form1") << name;
    }
}

TEST_F(StepToolsTest, ApplyWritesTheProposalIntoTheTable) {
    SheetWindow* window = OpenWindows::instance().open("Form4");
    ASSERT_NE(window, nullptr);
    // Row 10 is given a value before the dialog opens. Apply must rewrite the whole table and
    // leave this row empty, and undo must bring the 77 back.
    window->sheet().type(wound::stripWidth[10], "77");
    QDialog* dialog = openArrangeDialog(*window);
    // Looks up a dialog edit by its object name and reports the name when it is missing; the
    // caller still dereferences the result.
    const auto edit = [dialog](const char* name) {
        auto* found = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    };
    edit("diameter")->setText(QStringLiteral("186.5"));
    edit("widths")->setText(QStringLiteral("20-180/2.5"));
    edit("thicknessStep")->setText(QStringLiteral("0.27"));
    dialog->findChild<QSpinBox*>(QStringLiteral("count"))->setValue(9);
    auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("apply"));
    ASSERT_NE(apply, nullptr);
    // QTRY_VERIFY keeps processing events until Apply becomes enabled or the wait times out, which
    // lets the dialog's delayed computation run.
    QTRY_VERIFY(apply->isEnabled());  // the programme runs once the typing pauses

    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_TRUE(notices.empty());

    // The same texts the batch step writes for the same parameters.
    RecordingHost host;
    // A widgetless sheet on the same window description is given the same five parameters, the
    // last one empty, through the batch function. Its texts are the reference for every one of the
    // kSteps rows.
    FormSheet expected(window->desc(), host);
    wound::arrangeStepTable(expected, {"186.5", "9", "20-180/2.5", "0.27", ""});
    for (int r = 0; r < wound::kSteps; ++r) {
        EXPECT_EQ(window->sheet().text(wound::stripWidth[r]), expected.text(wound::stripWidth[r])) << r;
        EXPECT_EQ(window->sheet().text(wound::stackThickness[r]), expected.text(wound::stackThickness[r]))
            << r;
    }
    EXPECT_EQ(window->sheet().text(wound::stripWidth[10]), "");

    // 编辑 → 撤销排阶 takes the whole table back.
    auto* undo = window->findChild<QAction*>(QStringLiteral("undo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), QStringLiteral("撤销排阶(&U)"));
    // Triggering the action undoes the apply as one step: row 10 gets its 77 back and row 0 is
    // empty again.
    undo->trigger();
    EXPECT_EQ(window->sheet().text(wound::stripWidth[10]), "77");
    EXPECT_EQ(window->sheet().text(wound::stripWidth[0]), "");

    // The section window opens on the restored table. Events are processed after it opens and
    // again after the refresh, so the grab shows the window redrawn for the thick first step.
    QWidget* section = openSectionWindow(*window);
    QApplication::processEvents();
    window->sheet().type(wound::stackThickness[0], "40");  // sticks out
    window->refresh();
    QApplication::processEvents();
    EXPECT_GT(redPixels(section->grab().toImage()), 0);
}

}  // namespace
}  // namespace corecalc::ui
