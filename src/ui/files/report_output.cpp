/*
 * Produces the 计算书 from a window's report document. It can paint it as A4 portrait pages with a
 * header and a footer onto a printer, a PDF writer or the print preview, or write it as ODF text
 * or as browser HTML. reportTextDocument builds the QTextDocument. For pages it lays the text out
 * at the A4 body size and swaps the figure's picture for a text object that paints the figure in
 * vectors. paintReportPages fits that text to the device and draws each page through a translated,
 * clipped painter. writeReport chooses the output from the path's suffix. showReport builds one
 * document and one text and shares them between preview, printing and save-as.
 */
#include "ui/files/report_output.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextObjectInterface>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

#include "report/report_html.h"
#include "ui/files/pdf_text.h"
#include "ui/notice_box.h"
#include "ui/sheet_window.h"

namespace corecalc::ui {
namespace {

// Pages are laid out in 1/96 in, as the window's page is; the painter scales
// to the device.
constexpr int kLayoutDpi = 96;
// Header and footer bands in layout pixels: the body is the paint rectangle's height less 64.
constexpr qreal kHeaderHeight = 34;
constexpr qreal kFooterHeight = 30;
// Left, top, right, bottom in mm. The printer, the PDF writer and a4BodySize all use these
// margins, so the body the text was laid out at matches the one it is painted into.
const QMarginsF kReportMargins(20, 15, 18, 15);  // mm: binding edge on the left

// The text's page: the paint rectangle (in layout pixels) less the header
// and footer.
QSizeF bodySize(const QRectF& page) {
    return {page.width(), page.height() - kHeaderHeight - kFooterHeight};
}

// The body of an A4 report page as the PDF writer lays it out. The text is
// laid out once, at this size, before anything asks for its pages.
QSizeF a4BodySize() {
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, kReportMargins,
                         QPageLayout::Millimeter);
    // Worked numbers: A4 less the margins is 172 × 267 mm, which at 96 dpi is about 650 × 1009
    // pixels, leaving a body of about 650 × 945.
    return bodySize(a4.paintRectPixels(kLayoutDpi).toRectF());
}

QFont chromeFont(qreal points) {
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPointSizeF(points);
    font.setStyleStrategy(QFont::PreferNoShaping);  // see fontFor(): digits stay in the text layer
    return font;
}

void paintChrome(QPainter& painter, const report::ReportDocument& document, const QRectF& page, int number,
                 int count) {
    painter.setPen(QPen(Qt::black, 0.8));
    painter.setFont(chromeFont(9));
    // The header text is bottom-aligned in a 26-pixel band. Its rule lies at y = 30, between the
    // text and the body, which starts at 34.
    const QRectF header(page.left(), page.top(), page.width(), kHeaderHeight - 8);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignBottom, QString::fromStdString(document.header));
    painter.drawText(header, Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("计算书　") + QString::fromStdString(document.subject));
    painter.drawLine(QPointF(page.left(), page.top() + kHeaderHeight - 4),
                     QPointF(page.right(), page.top() + kHeaderHeight - 4));
    // The footer text hangs from 22 pixels above the page bottom, with its rule 2 pixels higher.
    const QRectF footer(page.left(), page.bottom() - kFooterHeight + 8, page.width(), kFooterHeight - 8);
    painter.drawLine(QPointF(page.left(), footer.top() - 2), QPointF(page.right(), footer.top() - 2));
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("第 %1 页　共 %2 页").arg(number).arg(count));
}

// A dimension line with arrows both ends and its value beside it.
void drawDimension(QPainter& painter, const QLineF& line, const QString& text, qreal arrow) {
    painter.drawLine(line);
    // The loop takes the line and its reverse, so a head is built at each copy's p2, which gives
    // one head at each end.
    for (const QLineF& end : {line, QLineF(line.p2(), line.p1())}) {
        QLineF barb = QLineF(end.p2(), end.p1());
        barb.setLength(arrow);
        QPolygonF head;
        // The head is a triangle: from the tip back along the line by arrow, then ±0.3·arrow
        // across it. For arrow 8 the head is 8 long and 4.8 wide.
        head << end.p2() << barb.p2() + QPointF(-barb.dy(), barb.dx()) * 0.3
             << barb.p2() - QPointF(-barb.dy(), barb.dx()) * 0.3;
        painter.setBrush(Qt::black);
        painter.drawPolygon(head);
        // The brush is reset after each filled head so that later shapes drawn with this painter
        // are not filled.
        painter.setBrush(Qt::NoBrush);
    }
    const QPointF middle = line.center();
    const QFontMetricsF metrics(painter.font());
    // For a vertical line, the text goes to the right of the middle, centred on it by half the
    // ascent. Otherwise it is centred above the middle, half an arrow up.
    if (qFuzzyIsNull(line.dx()))
        painter.drawText(QPointF(middle.x() + arrow * 0.6, middle.y() + metrics.ascent() / 2), text);
    else
        painter.drawText(QPointF(middle.x() - metrics.horizontalAdvance(text) / 2, middle.y() - arrow * 0.5),
                         text);
}

// 附图 drawn with QPainter: the shapes of the Qt-free figure, to scale, into
// the target rectangle (the figure's proportions kept from its top left).
void paintFigure(QPainter& painter, const report::CoreFigure& figure, const QRectF& target) {
    // One scale serves both axes, the smaller of the two fits, so the figure keeps its proportions
    // and any spare room is left at the right or bottom.
    const qreal scale = std::min(target.width() / figure.width, target.height() / figure.height);
    // The stroke is 1/400 of the figure's width in figure units and is scaled with everything
    // else. A figure 200 wide gets 0.5.
    const qreal stroke = figure.width / 400;
    QFont font = chromeFont(10);
    // The pixel size is at least 1, so a very small scale never sets a zero size.
    font.setPixelSize(std::max(1, static_cast<int>(figure.fontSize() * scale)));
    // Save and restore keep the translation, antialiasing, pen, brush and font from leaking to the
    // caller, which may be the document layout in the middle of a page.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    // Lines in the figure's mm; texts at their pixel size, placed in pixels.
    const auto at = [scale](qreal x, qreal y) { return QPointF(x * scale, y * scale); };
    for (const report::FigureShape& s : figure.shapes) {
        using K = report::FigureShape::Kind;
        const bool thin = s.kind == K::Dimension || s.kind == K::Line;
        // Dimensions and plain lines use 0.7 of the stroke, and centre lines are dash-dotted.
        painter.setPen(QPen(Qt::black, (thin ? stroke * 0.7 : stroke) * scale,
                            s.kind == K::CentreLine ? Qt::DashDotLine : Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        switch (s.kind) {
            case K::Circle:
                painter.drawEllipse(at(s.x, s.y), s.r * scale, s.r * scale);
                break;
            case K::RoundRect:
                painter.drawRoundedRect(QRectF(at(s.x, s.y), at(s.x + s.w, s.y + s.h)), s.r * scale,
                                        s.r * scale);
                break;
            case K::CentreLine:
            case K::Line:
                painter.drawLine(at(s.x, s.y), at(s.x + s.w, s.y + s.h));
                break;
            case K::Text:
                painter.setFont(font);
                painter.drawText(at(s.x, s.y), QString::fromStdString(s.text));
                break;
            case K::Dimension:
                painter.setFont(font);
                drawDimension(painter, QLineF(at(s.x, s.y), at(s.x + s.w, s.y + s.h)),
                              QString::fromStdString(s.text), stroke * 8 * scale);
                break;
        }
    }
    painter.restore();
}

// The figure as a picture, for the ODF text.
QImage figureImage(const report::CoreFigure& figure) {
    constexpr int kWidth = 1800;  // about 300 dpi at the printed width
    const qreal height = figure.height * kWidth / figure.width;
    // The image is one row taller than the truncated height, so a fractional height is never cut
    // off. A 200 × 120 figure gives 1800 × 1081.
    QImage image(kWidth, static_cast<int>(height) + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintFigure(painter, figure, QRectF(0, 0, kWidth, height));
    return image;
}

// The figure as an object of the laid-out document, painted in vectors on
// the page: lines stay sharp and its dimensions are text in the PDF.
constexpr int kFigureObjectType = QTextFormat::UserObject + 1;
constexpr qreal kFigureWidth = 560;  // layout pixels, as the rich text's <img width>

// A text-object handler that gives the figure a fixed width of 560 layout pixels and the figure's
// aspect ratio. It paints the figure with paintFigure into whatever rectangle the layout assigns,
// and it is owned by the QTextDocument it is registered with. For example, a 200 × 120 figure
// occupies 560 × 336.
class FigureObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    FigureObject(report::CoreFigure figure, QObject* parent) : QObject(parent), figure_(std::move(figure)) {}

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override {
        return {kFigureWidth, kFigureWidth * figure_.height / figure_.width};
    }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat&) override {
        paintFigure(*painter, figure_, rect);
    }

private:
    report::CoreFigure figure_;
};

// The figure's picture in the document replaced by the object that paints it.
void drawFigureInVectors(QTextDocument& text, const report::CoreFigure& figure) {
    // Walks every fragment looking for the image named kFigureResource, the picture the rich-text
    // HTML refers to.
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat() ||
                format.toImageFormat().name() != QString::fromLatin1(report::kFigureResource))
                continue;
            QTextCursor cursor(&text);
            cursor.setPosition(fragment.position());
            // The whole image fragment is selected, so inserting replaces the picture with a
            // single object character of the figure's type.
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat object;
            object.setObjectType(kFigureObjectType);
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
            // Registered after the edit: asking for the layout first would
            // lay the whole text out, and the edit would lay it out again.
            text.documentLayout()->registerHandler(kFigureObjectType, new FigureObject(figure, &text));
            // Stops after the first match, so only one figure is replaced, and the fragment
            // iterators are not used after the document has changed.
            return;
        }
}

QString cause(const char* what, const QString& detail) {
    // Joins the message and its detail with a full-width colon, and leaves the colon out when
    // there is no detail.
    return QString::fromUtf8(what) + (detail.isEmpty() ? QString() : QStringLiteral("：") + detail);
}

QString writeOdt(QTextDocument& text, const QString& path) {
    // The ODF is built in memory first, so when the writer fails, the function returns before
    // anything touches the path.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, QByteArrayLiteral("odf"));
    if (!writer.write(&text)) return cause("无法生成 ODF 文本", {});
    return writeFileBytes(path, buffer.data());
}

QString suggestedPath(SheetWindow& window, const QString& suffix) {
    // An unsaved window falls back to the current directory and its caption. A design "pump.cd"
    // suggests "pump-计算书.pdf" in the same folder.
    const QString folder =
        window.designPath().isEmpty() ? QDir::currentPath() : QFileInfo(window.designPath()).absolutePath();
    const QString base = window.designPath().isEmpty() ? QString::fromStdString(window.desc().caption)
                                                       : QFileInfo(window.designPath()).completeBaseName();
    return QDir(folder).filePath(base + QStringLiteral("-计算书") + suffix);
}

void saveFromPreview(SheetWindow& window, QWidget* parent, const report::ReportDocument& document) {
    // The filter starts as PDF, and the dialog writes the chosen filter back into it.
    QString filter = QStringLiteral("PDF 文件 (*.pdf)");
    const QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("保存计算书"), suggestedPath(window, QStringLiteral(".pdf")),
        QStringLiteral("PDF 文件 (*.pdf);;ODF 文本 (*.odt);;网页 (*.html)"), &filter);
    if (path.isEmpty()) return;
    QString target = path;
    // A suffix is added only when the name has no known one, and it is taken from the chosen
    // filter. "report" with the web filter becomes "report.html", while "report.txt" becomes
    // "report.txt.pdf".
    if (reportFormatOf(target) == ReportFormat::Unknown)
        target += filter.startsWith(QStringLiteral("ODF"))    ? QStringLiteral(".odt")
                  : filter.startsWith(QStringLiteral("网页")) ? QStringLiteral(".html")
                                                              : QStringLiteral(".pdf");
    const QString error = writeReport(document, target);
    if (!error.isEmpty())
        presentNotice(parent, {"无法保存计算书 “" + QFileInfo(target).fileName().toStdString() + "”：\r\n" +
                                   error.toStdString(),
                               std::string("计算书")});
}

}  // namespace

ReportFormat reportFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) return ReportFormat::Pdf;
    if (suffix == QLatin1String("odt")) return ReportFormat::Odt;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return ReportFormat::Html;
    return ReportFormat::Unknown;
}

report::ReportDocument reportOf(SheetWindow& window) {
    // Only the design file's name goes into the report, and it is empty for an unsaved window.
    const std::string file = window.designPath().isEmpty()
                                 ? std::string()
                                 : QFileInfo(window.designPath()).fileName().toStdString();
    return report::buildReportDocument(window.desc(), window.sheet().state(), window.projectInfo(), file);
}

std::unique_ptr<QTextDocument> reportTextDocument(const report::ReportDocument& document, TextTarget target) {
    auto text = std::make_unique<QTextDocument>();
    text->setDefaultFont(chromeFont(10.5));
    // With no document margin, the layout's page is exactly the body size given to it.
    text->setDocumentMargin(0);
    // The page size is set before the HTML, so the text is laid out once at the A4 body size.
    if (target == TextTarget::Pages) text->setPageSize(a4BodySize());
    // Only ODF text needs the picture as a resource; for pages the image is replaced by the vector
    // object after parsing.
    if (!document.figure.empty() && target == TextTarget::OdfText)
        text->addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(report::kFigureResource)),
                          figureImage(document.figure));
    const auto flavour =
        target == TextTarget::Pages ? report::HtmlFlavour::Pages : report::HtmlFlavour::RichText;
    text->setHtml(QString::fromStdString(report::reportHtml(document, flavour)));
    if (!document.figure.empty() && target == TextTarget::Pages) drawFigureInVectors(*text, document.figure);
    return text;
}

void paintReportPages(QTextDocument& text, const report::ReportDocument& document,
                      QPagedPaintDevice& device) {
    // Portrait is set before the painter begins, so the paint rectangle read below is the portrait
    // one.
    device.setPageOrientation(QPageLayout::Portrait);
    QPainter painter(&device);
    // For example, a logical DPI of 1200 gives 12.5, so each layout pixel covers 12.5 device
    // pixels.
    const qreal toDevice = static_cast<qreal>(device.logicalDpiX()) / kLayoutDpi;
    painter.scale(toDevice, toDevice);
    const QRectF paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX()).toRectF();
    // The device's paint rectangle is converted back into layout pixels, so the page matches
    // a4BodySize when the device has the report margins on A4.
    const QRectF page(0, 0, paintRect.width() / toDevice, paintRect.height() / toDevice);
    const QSizeF body = bodySize(page);
    const qreal bodyHeight = body.height();
    // A new size lays the whole text out again: only for a page that differs.
    if (text.pageSize() != body) text.setPageSize(body);
    const int count = text.pageCount();
    for (int i = 0; i < count; ++i) {
        // The device already stands on the first page, so newPage is called only between pages.
        if (i > 0) device.newPage();
        paintChrome(painter, document, page, i + 1, count);
        painter.save();
        // Page i of the text covers y from i·bodyHeight to (i+1)·bodyHeight. The translation puts
        // that band just below the header: with a body of 945, i = 2 shows 1890–2835 starting at y
        // = 34.
        painter.translate(0, kHeaderHeight - i * bodyHeight);
        QAbstractTextDocumentLayout::PaintContext context;
        // The clip is in text coordinates after the translation, and it cuts off the lines of the
        // neighbouring pages.
        context.clip = QRectF(0, i * bodyHeight, page.width(), bodyHeight);
        painter.setClipRect(context.clip);
        text.documentLayout()->draw(&painter, context);
        // Restoring drops the translation and the clip before the next page's header and footer
        // are painted.
        painter.restore();
    }
}

QString writeReport(const report::ReportDocument& document, const QString& path) {
    switch (reportFormatOf(path)) {
        case ReportFormat::Html:
            // HTML needs no laid-out text: the browser flavour of the report HTML is written as it
            // is.
            return writeFileBytes(
                path, QByteArray::fromStdString(report::reportHtml(document, report::HtmlFlavour::Browser)));
        case ReportFormat::Odt: {
            const auto text = reportTextDocument(document, TextTarget::OdfText);
            return writeOdt(*text, path);
        }
        case ReportFormat::Pdf: {
            const auto text = reportTextDocument(document);
            // The PDF writer is given kReportMargins, so each page's body equals the A4 one the
            // text was laid out at.
            return writePdfFile(path, QStringLiteral("计算书 - ") + QString::fromStdString(document.subject),
                                kReportMargins,
                                [&](QPdfWriter& writer) { paintReportPages(*text, document, writer); });
        }
        case ReportFormat::Unknown:
            break;
    }
    // An unknown suffix writes nothing and returns this message.
    return QStringLiteral("计算书只能保存为 PDF（.pdf）、ODF 文本（.odt）或网页（.html）");
}

void showReport(SheetWindow& window) {
    const report::ReportDocument document = reportOf(window);
    // The text is built once and reused for every repaint the preview asks for.
    const auto text = reportTextDocument(document);
    QPrinter printer(QPrinter::HighResolution);
    // A4 and kReportMargins are set on the printer, so the preview starts from the size the text
    // was laid out at.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(kReportMargins, QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("计算书 - ") + QString::fromStdString(document.subject));
    QPrintPreviewDialog preview(&printer, &window);
    preview.resize(900, 1000);
    preview.setWindowTitle(QStringLiteral("计算书 - ") + QString::fromStdString(document.subject));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &window,
                     [&](QPrinter* target) { paintReportPages(*text, document, *target); });
    // The save action goes on the first toolbar found in the preview; if there is none, the
    // preview has no save action.
    if (QToolBar* tools = preview.findChild<QToolBar*>()) {
        tools->addSeparator();
        QAction* save = tools->addAction(QStringLiteral("另存为…"));
        save->setObjectName(QStringLiteral("saveReport"));
        save->setToolTip(QStringLiteral("将计算书保存为 PDF、ODF 文本或网页"));
        QObject::connect(save, &QAction::triggered, &preview,
                         [&] { saveFromPreview(window, &preview, document); });
    }
    preview.exec();
}

}  // namespace corecalc::ui

#include "report_output.moc"
