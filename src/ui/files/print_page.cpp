#include "ui/files/print_page.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTabWidget>
#include <algorithm>
#include <vector>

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

void paintHeader(QPainter& painter, const SheetWindow& window, const QRectF& page, const QString& tab) {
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
    if (!tab.isEmpty())
        painter.drawText(QRectF(page.left(), page.top() + 26, page.width(), 20),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("选项卡：") + tab);
    painter.drawLine(QPointF(page.left(), page.top() + kHeaderHeight - 4),
                     QPointF(page.right(), page.top() + kHeaderHeight - 4));
}

void paintFooter(QPainter& painter, const SheetWindow& window, const QRectF& page, int number, int count) {
    const qreal top = page.bottom() - kFooterHeight;
    painter.setPen(Qt::black);
    painter.drawLine(QPointF(page.left(), top + 4), QPointF(page.right(), top + 4));
    painter.setFont(pixelFont(window.font(), 11));
    const QRectF line(page.left(), top + 6, page.width(), kFooterHeight - 6);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(kApplicationTitle) + QStringLiteral("（corecalc）"));
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("第 %1 页，共 %2 页").arg(number).arg(count));
}

// One printed page: a tab page of a tab control shown, or the window as it
// is when it has none.
struct PrintedPage {
    QTabWidget* tabs = nullptr;
    int index = 0;
};

std::vector<PrintedPage> printedPages(SheetWindow& window) {
    std::vector<PrintedPage> pages;
    for (const TabsSpec& tabControl : window.desc().tabs)
        if (auto* tabs = qobject_cast<QTabWidget*>(window.control(tabControl.name)))
            for (int i = 0; i < tabs->count(); ++i) pages.push_back({tabs, i});
    if (pages.empty()) pages.push_back({});
    return pages;
}

// While it lives, the window prints as a page should look: no field has the
// focus (no caret, no focus ring) and a text longer than its box is drawn
// whole, in a smaller size, from its start. Focus events are kept from the
// window on the way, so its sheet never hears of it; everything is put back.
class PrintLook : public QObject {
public:
    explicit PrintLook(SheetWindow& window) : window_(window), focused_(window.focusWidget()) {
        qApp->installEventFilter(this);
        if (focused_ != nullptr) focused_->clearFocus();
        for (QLineEdit* edit : window.clientArea()->findChildren<QLineEdit*>()) {
            const int room = edit->contentsRect().width() - 8;
            const int needed = edit->fontMetrics().horizontalAdvance(edit->text());
            if (needed <= room || room <= 0) continue;
            shrunk_.push_back({edit, edit->font(), edit->cursorPosition()});
            QFont font = edit->font();
            font.setPointSizeF(std::max(1.0, font.pointSizeF() * room / needed));
            edit->setFont(font);
            edit->setCursorPosition(0);
        }
    }
    ~PrintLook() override {
        for (const Shrunk& field : shrunk_) {
            field.edit->setFont(field.font);
            field.edit->setCursorPosition(field.cursor);
        }
        if (focused_ != nullptr) focused_->setFocus(Qt::OtherFocusReason);
        qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
        auto* widget = qobject_cast<QWidget*>(watched);
        return focus && widget != nullptr && widget->window() == &window_;
    }

private:
    struct Shrunk {
        QLineEdit* edit;
        QFont font;
        int cursor;
    };
    SheetWindow& window_;
    QPointer<QWidget> focused_;
    std::vector<Shrunk> shrunk_;
};

void paintClient(QPainter& painter, QWidget* client, const QRectF& body) {
    const qreal scale = std::min({1.0, body.width() / client->width(), body.height() / client->height()});
    const QRectF frame(body.left() + (body.width() - client->width() * scale) / 2, body.top(),
                       client->width() * scale, client->height() * scale);
    painter.save();
    painter.translate(frame.topLeft());
    painter.scale(scale, scale);
    // The style draws a selected tab's shape on past the tab bar and relies
    // on a clip that rendering onto a PDF or printer does not set: the tab
    // page's first row of labels would be half covered. Each tab control's
    // page shown is drawn after the rest, over its own background.
    const auto flags = QWidget::DrawWindowBackground | QWidget::DrawChildren;
    QRegion rest(client->rect());
    std::vector<QWidget*> pages;
    for (QTabWidget* tabs : client->findChildren<QTabWidget*>()) {
        QWidget* page = tabs->currentWidget();
        const bool inside = std::any_of(pages.begin(), pages.end(),
                                        [&](const QWidget* outer) { return outer->isAncestorOf(tabs); });
        if (page == nullptr || inside || !page->isVisibleTo(client)) continue;
        pages.push_back(page);
        rest -= QRect(page->mapTo(client, QPoint()), page->size());
    }
    client->render(&painter, QPoint(), rest, flags);
    for (QWidget* page : pages)
        page->render(&painter, page->mapTo(client, QPoint()), QRegion(), QWidget::DrawChildren);
    painter.restore();
    // A thin frame where the window's edge was.
    painter.setPen(QPen(Qt::gray, 0.5));
    painter.drawRect(frame);
}

}  // namespace

void orientPage(const SheetWindow& window, QPagedPaintDevice& device) {
    const bool wide = window.desc().clientWidth > window.desc().clientHeight;
    device.setPageOrientation(wide ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void paintWindowPage(SheetWindow& window, QPagedPaintDevice& device) {
    window.makeEveryFieldReal();  // drawn as vectors and text, not as screen pictures
    const std::vector<PrintedPage> pages = printedPages(window);
    std::vector<std::pair<QTabWidget*, int>> shown;  // each tab control's page, put back after
    for (const PrintedPage& printed : pages)
        if (printed.tabs != nullptr && printed.index == 0)
            shown.emplace_back(printed.tabs, printed.tabs->currentIndex());
    {
        const PrintLook look(window);  // before the pages turn: a hidden field may hold the focus
        QPainter painter(&device);
        const qreal toDevice = static_cast<qreal>(device.logicalDpiX()) / kLayoutDpi;
        painter.scale(toDevice, toDevice);
        const QRectF paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX()).toRectF();
        const QRectF page(0, 0, paintRect.width() / toDevice, paintRect.height() / toDevice);
        const QRectF body(page.left(), page.top() + kHeaderHeight + 6, page.width(),
                          page.height() - kHeaderHeight - kFooterHeight - 12);
        const int count = static_cast<int>(pages.size());
        for (int n = 0; n < count; ++n) {
            const PrintedPage& printed = pages[static_cast<std::size_t>(n)];
            if (n > 0) device.newPage();
            if (printed.tabs != nullptr) printed.tabs->setCurrentIndex(printed.index);
            paintHeader(painter, window, page,
                        printed.tabs != nullptr
                            ? printed.tabs->tabText(printed.index).remove(QLatin1Char('&'))
                            : QString());
            paintFooter(painter, window, page, n + 1, count);
            paintClient(painter, window.clientArea(), body);
        }
        for (const auto& [tabs, index] : shown) tabs->setCurrentIndex(index);
    }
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
