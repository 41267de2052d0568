// The 计算书 and the window's page as files: PDF text layers hold the
// characters written (no radicals) and every digit, ODF text is an
// OpenDocument zip with its content.xml, and a PDF with a radical in its
// ToUnicode map is mended in place.
#include "ui/files/report_output.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "shell/catalogue.h"
#include "support/qt_environment.h"
#include "ui/files/pdf_text.h"
#include "ui/files/print_page.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"

namespace corecalc::ui {
namespace {

// One application for the run, taken down before exit so that the
// sanitizer's leak check does not take fontconfig's caches for leaks.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment);

class ReportOutputTest : public ::testing::Test {
protected:
    // Form2 (C型铁芯) computed from typed entries.
    SheetWindow& computedForm2() {
        SheetWindow* window = OpenWindows::instance().open("Form2");
        FormSheet& sheet = window->sheet();
        for (const auto& [field, text] : {std::pair{"Text1", "20"},
                                          {"Text2", "25"},
                                          {"Text3", "30"},
                                          {"Text4", "60"},
                                          {"Text5", "3"},
                                          {"Text6", "0.96"}})
            sheet.type(field, text);
        sheet.press("Command1");
        window->refresh();
        return *window;
    }

    QTemporaryDir dir_;
};

QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return QStringLiteral("pdftotext failed");
    // Where a line puts its spaces is the extractor's guess: compare without.
    return QString::fromUtf8(process.readAllStandardOutput())
        .remove(QRegularExpression(QStringLiteral("\\s")));
}

// Characters Qt's PDF writer would give for shared glyphs.
bool hasRadicals(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF; });
}

TEST_F(ReportOutputTest, PdfTextLayersHoldTheCharactersAndDigitsWritten) {
    SheetWindow& window = computedForm2();
    const QString report = dir_.filePath(QStringLiteral("report.pdf"));
    const QString page = dir_.filePath(QStringLiteral("page.pdf"));
    ProjectInfo info;
    info.model = "CT-30～50／A〈2〉";
    window.setProjectInfo(info);
    ASSERT_EQ(writeReport(reportOf(window), report), QString());
    ASSERT_EQ(exportWindowPdf(window, page), QString());
    const QString weight = QString::fromStdString(window.sheet().text("Text9"));
    ASSERT_FALSE(weight.isEmpty());
    for (const QString& path : {report, page}) {
        const QString text = pdfText(path);
        EXPECT_FALSE(hasRadicals(text)) << path.toStdString();
        for (const QString& written :
             {QStringLiteral("片宽"), QStringLiteral("铁芯重量"), QStringLiteral("0.96"), weight})
            EXPECT_TRUE(text.contains(written)) << path.toStdString() << " lacks " << written.toStdString();
    }
    const QString text = pdfText(report);
    EXPECT_TRUE(text.contains(QStringLiteral("计算依据")));
    // The 附图 is drawn on the page, not pasted in as a picture.
    QFile pdf(report);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_FALSE(pdf.readAll().contains("/Subtype /Image"));
    // Typed in the 方案信息: full-width forms, not the wave dash and its like.
    EXPECT_TRUE(text.contains(QStringLiteral("CT-30～50／A〈2〉"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("第1页共")));
}

TEST_F(ReportOutputTest, OdfIsAnOpenDocumentZipAndHtmlDeclaresUtf8) {
    SheetWindow& window = computedForm2();
    const QString odt = dir_.filePath(QStringLiteral("report.odt"));
    const QString html = dir_.filePath(QStringLiteral("report.HTML"));
    ASSERT_EQ(writeReport(reportOf(window), odt), QString());
    ASSERT_EQ(writeReport(reportOf(window), html), QString());

    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0);
    const QString content = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(content.contains(QStringLiteral("office:document-content")));
    EXPECT_TRUE(content.contains(QStringLiteral("计算依据")));
    QFile zip(odt);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    EXPECT_TRUE(zip.read(80).contains("mimetypeapplication/vnd.oasis.opendocument.text"));
    // ODF text has no drawing of its own: the 附图 travels as a picture.
    EXPECT_TRUE(zip.readAll().contains("Pictures/"));

    QFile page(html);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("<meta charset=\"utf-8\">"));
}

TEST_F(ReportOutputTest, UnknownSuffixOrUnwritableTargetWritesNothing) {
    SheetWindow& window = computedForm2();
    const QString docx = dir_.filePath(QStringLiteral("report.docx"));
    EXPECT_NE(writeReport(reportOf(window), docx), QString());
    EXPECT_FALSE(QFile::exists(docx));
    const QString nowhere = dir_.filePath(QStringLiteral("missing/report.pdf"));
    EXPECT_NE(writeReport(reportOf(window), nowhere), QString());
    EXPECT_FALSE(QFile::exists(nowhere));
}

// Pages rule every table line once, as one cell's border: the first row and
// column draw their top and left, every cell its right and bottom. Qt drops a
// class's borders where a cell has a style of its own, and collapsed
// borders cost a long report twice the time.
TEST_F(ReportOutputTest, PagesRuleEachTableLineOnceWithoutCollapsedBorders) {
    const auto text = reportTextDocument(reportOf(computedForm2()));
    int ruled = 0;
    for (QTextFrame* frame : text->rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr || table->cellAt(0, 0).format().toTableCellFormat().rightBorder() == 0) continue;
        ++ruled;
        EXPECT_FALSE(table->format().borderCollapse());
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCellFormat cell = table->cellAt(r, c).format().toTableCellFormat();
                EXPECT_EQ(cell.topBorder(), r == 0 ? 1 : 0) << r << "," << c;
                EXPECT_EQ(cell.leftBorder(), c == 0 ? 1 : 0) << r << "," << c;
                EXPECT_EQ(cell.rightBorder(), 1) << r << "," << c;
                EXPECT_EQ(cell.bottomBorder(), 1) << r << "," << c;
            }
    }
    EXPECT_GE(ruled, 4);  // the cover's two, the inputs and the results
}

TEST_F(ReportOutputTest, RadicalDestinationsAreMendedInPlaceAndSourcesAndRunsKept) {
    const QByteArray before =
        "stream\n2 beginbfrange\n<0000> <0000> <0000>\n<0001> <0003> [<2F5A> <0031>\n<2ED3> ]\n"
        "<2F5A> <2F5A> <2F5A>\n<0009> <000A> <2F00>\nendbfrange\n2 beginbfchar\n<2F5A> <2F5A>\n<0042> "
        "<301C>\n"
        "endbfchar\n";
    const QByteArray after = withIdeographsInTextLayer(before);
    ASSERT_EQ(after.size(), before.size());  // offsets in the file stay right
    // 片 for the radical ⽚, 长 for ⻓, ～ for 〜; sources, and a run starting at a radical, untouched.
    EXPECT_EQ(
        after,
        QByteArray("stream\n2 beginbfrange\n<0000> <0000> <0000>\n<0001> <0003> [<7247> <0031>\n<957F> ]\n"
                   "<2F5A> <2F5A> <7247>\n<0009> <000A> <2F00>\nendbfrange\n2 beginbfchar\n<2F5A> <7247>\n"
                   "<0042> <FF5E>\nendbfchar\n"));
}

}  // namespace
}  // namespace corecalc::ui
