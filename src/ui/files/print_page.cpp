#include "ui/files/print_page.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

#include "sheet/notices.h"
#include "ui/files/pdf_text.h"
#include "ui/sheet_window.h"

namespace corecalc::ui {
namespace {

// Pages are laid out in screen pixels (1/96 in) so that the widgets, whose
// fonts are sized for the screen, render at the size they have there.
constexpr int kLayoutDpi = 96;
constexpr int kHeaderHeight = 52;
constexpr int kFooterHeight = 26;

QFont pixelFont(const QFont& base, int pixels, bool bold = false) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void paintHeader(QPainter& painter, const SheetWindow& window, const QRectF& page) {
    const QFont base = window.font();
    painter.setPen(Qt::black);
    painter.setFont(pixelFont(base, 18, true));
    painter.drawText(QRectF(page.left(), page.top(), page.width() * 0.65, 26),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(window.desc().caption));
    painter.setFont(pixelFont(base, 12));
    const QString when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    painter.drawText(QRectF(page.left(), page.top(), page.width(), 26), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("打印时间：") + when);
    const QString file = window.designPath().isEmpty()
                             ? QStringLiteral("（未保存的方案）")
                             : QStringLiteral("方案文件：") + QFileInfo(window.designPath()).fileName();
    painter.drawText(QRectF(page.left(), page.top() + 26, page.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
                     file);
    painter.drawLine(QPointF(page.left(), page.top() + kHeaderHeight - 4),
                     QPointF(page.right(), page.top() + kHeaderHeight - 4));
}

void paintFooter(QPainter& painter, const SheetWindow& window, const QRectF& page) {
    const qreal top = page.bottom() - kFooterHeight;
    painter.setPen(Qt::black);
    painter.drawLine(QPointF(page.left(), top + 4), QPointF(page.right(), top + 4));
    painter.setFont(pixelFont(window.font(), 11));
    const QRectF line(page.left(), top + 6, page.width(), kFooterHeight - 6);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(kApplicationTitle) + QStringLiteral("（corecalc）"));
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("第 1 页，共 1 页"));
}

}  // namespace

void orientPage(const SheetWindow& window, QPagedPaintDevice& device) {
    const bool wide = window.desc().clientWidth > window.desc().clientHeight;
    device.setPageOrientation(wide ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void paintWindowPage(SheetWindow& window, QPagedPaintDevice& device) {
    window.makeEveryFieldReal();  // drawn as vectors and text, not as screen pictures
    QPainter painter(&device);
    const qreal toDevice = static_cast<qreal>(device.logicalDpiX()) / kLayoutDpi;
    painter.scale(toDevice, toDevice);
    const QRectF paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX()).toRectF();
    const QRectF page(0, 0, paintRect.width() / toDevice, paintRect.height() / toDevice);

    paintHeader(painter, window, page);
    paintFooter(painter, window, page);

    QWidget* client = window.clientArea();
    const QRectF body(page.left(), page.top() + kHeaderHeight + 6, page.width(),
                      page.height() - kHeaderHeight - kFooterHeight - 12);
    const qreal scale = std::min({1.0, body.width() / client->width(), body.height() / client->height()});
    painter.save();
    painter.translate(body.left() + (body.width() - client->width() * scale) / 2, body.top());
    painter.scale(scale, scale);
    client->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.restore();
    // A thin frame where the window's edge was.
    painter.setPen(QPen(Qt::gray, 0.5));
    painter.drawRect(QRectF(body.left() + (body.width() - client->width() * scale) / 2, body.top(),
                            client->width() * scale, client->height() * scale));
}

QString exportWindowPdf(SheetWindow& window, const QString& path) {
    return writePdfFile(path, QString::fromStdString(window.desc().caption), QMarginsF(12, 12, 12, 12),
                        [&window](QPdfWriter& writer) {
                            orientPage(window, writer);
                            paintWindowPage(window, writer);
                        });
}

void printWithPreview(SheetWindow& window) {
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    printer.setDocName(QString::fromStdString(window.desc().caption));
    orientPage(window, printer);
    QPrintPreviewDialog preview(&printer, &window);
    preview.resize(std::max(960, window.width()), std::max(720, window.height()));
    preview.setWindowTitle(QStringLiteral("打印预览 - ") + QString::fromStdString(window.desc().caption));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &window,
                     [&window](QPrinter* target) { paintWindowPage(window, *target); });
    preview.exec();
}

}  // namespace corecalc::ui
