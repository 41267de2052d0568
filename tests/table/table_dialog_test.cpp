// 批量计算… in a window: the dialog offers the page's buttons in the window's
// order and runs a table file into a result file.
#include "ui/files/table_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <map>

#include "shell/catalogue.h"
#include "support/qt_environment.h"
#include "ui/sheet_window.h"

namespace {

using namespace corecalc;
using namespace corecalc::ui;

// One application for the program, taken down before exit like corecalc's.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new corecalc::testing::QtEnvironment);

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(TableDialog, OffersThePagesButtonsAndWritesTheResults) {
    TableDialog dialog(*findWindow("Form1"), "SSTab1/0");
    const auto& boxes = dialog.buttonBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->toolTip(), "Command2");
    EXPECT_EQ(boxes[1]->toolTip(), "Command1");
    EXPECT_TRUE(boxes[0]->isChecked());
    EXPECT_EQ(boxes[1]->text(), QStringLiteral("确定（根据B/H值反算电压和电流）"));

    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("环型.csv"));
    writeFile(input, "高 度(mm),内 径(mm),外 径(mm),系 数\n30,50,100,0.97\n30,50,100,\n");
    dialog.setInputPath(input);
    EXPECT_EQ(dialog.outputPath(), dir.filePath(QStringLiteral("环型-结果.csv")));
    const TableDialogResult result = dialog.runTable();
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.summary.rows, 2);
    EXPECT_EQ(result.summary.rowsWithNotices, 1);
    const QByteArray bytes = readFile(dialog.outputPath());
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString output = QString::fromUtf8(bytes.mid(3));
    EXPECT_TRUE(output.startsWith(QStringLiteral("高 度(mm),内 径(mm),外 径(mm),系 数,截面积 [netSection]")));
    EXPECT_TRUE(output.contains(QStringLiteral("30,50,100,0.97,7.275,23.5619,1.31130,0,0,0,\r\n")));

    // A bad header: an error, and an existing result file is left alone.
    writeFile(input, "高度(mm),宽度\n1,2\n");
    writeFile(dialog.outputPath(), "old");
    const TableDialogResult bad = dialog.runTable();
    EXPECT_TRUE(bad.error.contains(QStringLiteral("B 列"))) << bad.error.toStdString();
    EXPECT_FALSE(bad.written);
    EXPECT_EQ(readFile(dialog.outputPath()), "old");

    // A bad row after good ones: the old result stays, the good rows go to .part.
    writeFile(input, "高 度(mm),内 径(mm),外 径(mm),系 数\n30,50,100,0.97\n30,50\n");
    const TableDialogResult stopped = dialog.runTable();
    EXPECT_FALSE(stopped.error.isEmpty());
    EXPECT_FALSE(stopped.written);
    EXPECT_EQ(stopped.partial, dialog.outputPath() + QStringLiteral(".part"));
    EXPECT_EQ(readFile(dialog.outputPath()), "old");
    EXPECT_TRUE(readFile(stopped.partial).contains("7.275"));
}

// Form4: the main calculation is ticked, not 清零; the two electrical buttons
// of one frame say which class they belong to; the help line's example is a
// field of this window.
TEST(TableDialog, DefaultsToTheCalculationAndTellsAlikeButtonsApart) {
    TableDialog form4(*findWindow("Form4"), "");
    std::map<QString, QString> text;
    QStringList ticked;
    for (QCheckBox* box : form4.buttonBoxes()) {
        text[box->toolTip()] = box->text();
        if (box->isChecked()) ticked << box->toolTip();
    }
    EXPECT_EQ(ticked, QStringList{"Command1"});
    EXPECT_EQ(text["Command4"], QStringLiteral("清零"));
    EXPECT_EQ(text["Command2"], QStringLiteral("确定（电性能计算 · 变压器类）"));
    EXPECT_EQ(text["Command3"], QStringLiteral("确定（电性能计算 · 互感器类）"));
    const QLabel* intro = form4.findChild<QLabel*>();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->text().contains(
        QStringLiteral("（Text13）、角色名（stripWidth）或窗口上的标签（第1层 片宽mm）")))
        << intro->text().toStdString();

    // Three test groups alike in Form3: numbered.
    TableDialog form3(*findWindow("Form3"), "");
    QStringList texts;
    for (QCheckBox* box : form3.buttonBoxes()) texts << box->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("确定（第 2 组）"))) << texts.join('|').toStdString();
    EXPECT_EQ(texts.removeDuplicates(), 0) << texts.join('|').toStdString();

    EXPECT_EQ(TableDialog::noticeSummary(0), QStringLiteral("没有一行出现提示。"));
    EXPECT_EQ(TableDialog::noticeSummary(3), QStringLiteral("其中 3 行有提示，见“提示”列。"));
}

TEST(TableDialog, CalculatorWindowsGetTheCommandReferenceWindowsDoNot) {
    SheetWindow form2(*findWindow("Form2"));
    QMenu menu;
    addTableCommand(menu, form2);
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("批量计算(&B)…"));

    SheetWindow about(*findWindow("Form16"));
    QMenu none;
    addTableCommand(none, about);
    EXPECT_TRUE(none.actions().isEmpty());
}

}  // namespace
