#include "ui/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "sheet/form_sheet.h"
#include "ui/art/drawings.h"
#include "ui/sheet_window.h"

namespace corecalc::ui {

FieldEdit::FieldEdit(const FieldSpec& desc, QWidget* parent)
    : QLineEdit(parent), name_(desc.name), navigates_(!desc.enterTo.empty() || !desc.plusTo.empty()) {}

bool FieldEdit::fits(const QString& inserted) {
    if (text().size() - selectedText().size() + inserted.size() <= maxLength()) return true;
    if (auto* owner = qobject_cast<SheetWindow*>(window())) owner->refusePaste(name_);
    return false;
}

bool FieldEdit::insertPasted(const QString& pasted) {
    const std::string text = pasted.toStdString();
    const std::optional<std::string> value = FormSheet::pastedValue(text);
    if (!value) {
        if (auto* owner = qobject_cast<SheetWindow*>(window())) owner->refuseCells(name_, text);
        return false;
    }
    const QString inserted = QString::fromStdString(*value);
    if (!fits(inserted)) return false;
    insert(inserted);
    return true;
}

bool FieldEdit::textCutByWidth() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    constexpr int kLineEditMargin = 2;  // QLineEdit's own margin on either side of the text
    return fontMetrics().horizontalAdvance(text()) > contents.width() - 2 * kLineEditMargin;
}

bool FieldEdit::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (textCutByWidth())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLineEdit::event(event);
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        insertPasted(QGuiApplication::clipboard()->text());
        return;
    }
    if (navigates_) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            emit enterPressed();
            return;
        }
        // '+' from the main keyboard or the keypad: taken by navigation, never typed.
        if (event->text() == QLatin1String("+")) {
            emit plusPressed();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit focusEntered();
}

void FieldEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit clicked();
}

void FieldEdit::mouseReleaseEvent(QMouseEvent* event) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        // The X11 selection pasted by the middle button, at the pointer.
        const QString selection = clipboard->text(QClipboard::Selection);
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        insertPasted(selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void FieldEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // A field holds one number: a double-click takes all of it, not only the
    // digits on one side of its point.
    if (event->button() == Qt::LeftButton) {
        selectAll();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void FieldEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's paste item (known by its text: it has no name) checks first.
    for (QAction* action : menu->actions()) {
        if (!action->text().startsWith(QLineEdit::tr("&Paste"))) continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this,
                [this] { insertPasted(QGuiApplication::clipboard()->text()); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void FieldEdit::dropEvent(QDropEvent* event) {
    // A move inside the field keeps its length; anything else is inserted.
    const bool fromOutside = event->source() != this;
    if (fromOutside && event->mimeData()->hasText() && !isReadOnly()) {
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        if (insertPasted(event->mimeData()->text()))
            event->acceptProposedAction();
        else
            event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

namespace {

// The line edit that draws every result cell (a FieldEdit like the real
// ones, so the style draws it the same way) and the pictures it drew. Both go
// with the application: Qt's paint devices must not outlive it.
struct CellDrawing {
    std::unique_ptr<FieldEdit> stamp;
    QHash<QString, QPixmap> pictures;
};

CellDrawing*& cellDrawingSlot() {
    static CellDrawing* drawing = nullptr;
    return drawing;
}

CellDrawing& cellDrawing() {
    CellDrawing*& drawing = cellDrawingSlot();
    if (drawing == nullptr) {
        drawing = new CellDrawing;
        drawing->stamp = std::make_unique<FieldEdit>(FieldSpec{}, nullptr);
        drawing->stamp->setAttribute(Qt::WA_DontShowOnScreen);
        drawing->stamp->setReadOnly(true);
        qAddPostRoutine([] {
            delete cellDrawingSlot();
            cellDrawingSlot() = nullptr;
        });
    }
    return *drawing;
}

QString colorKey(const QPalette& palette, QPalette::ColorRole role) {
    return QString::number(palette.color(role).rgba(), 16);
}

// A cell's look: what the stamp draws for it, starting `offset` device
// pixels (less than one) into the picture. At a fractional scale a cell stands
// on a fraction of a device pixel, and text and frame round to the pixel grid
// from there; drawn from a whole pixel, the picture would be a pixel off where
// its line edit is not. Most cells of a window look alike (empty, or the same
// zero), so few pictures serve them all.
const QPixmap& cellPicture(const QWidget& cell, const QString& text, Qt::Alignment alignment, bool frame,
                           qreal ratio, QPointF offset) {
    CellDrawing& drawing = cellDrawing();
    const QPalette& palette = cell.palette();
    const QString key = QStringList{QString::number(cell.width()),
                                    QString::number(cell.height()),
                                    QString::number(ratio),
                                    QString::number(offset.x()),
                                    QString::number(offset.y()),
                                    cell.font().key(),
                                    text,
                                    QString::number(int(alignment)),
                                    QString::number(int(frame)),
                                    colorKey(palette, QPalette::Text),
                                    colorKey(palette, QPalette::Base),
                                    colorKey(palette, QPalette::Window)}
                            .join(QChar(0x1f));
    if (const auto it = drawing.pictures.constFind(key); it != drawing.pictures.constEnd()) return *it;
    if (drawing.pictures.size() > 512) drawing.pictures.clear();
    FieldEdit& stamp = *drawing.stamp;
    stamp.setFont(cell.font());
    stamp.setPalette(palette);
    stamp.setFrame(frame);
    stamp.setAlignment(alignment);
    stamp.resize(cell.size());
    stamp.setText(text);
    stamp.setCursorPosition(0);
    QPixmap picture((QSizeF(cell.size()) * ratio).toSize() + QSize(1, 1));
    picture.setDevicePixelRatio(ratio);
    // Transparent round the frame's rounded corners: the container's own
    // background (a tab page's is lighter) shows through, as it does round
    // a line edit.
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.translate(offset / ratio);
        stamp.render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    }
    return *drawing.pictures.insert(key, picture);
}

}  // namespace

ResultCell::ResultCell(std::function<QWidget*()> becomeReal, Qt::Alignment alignment, bool frame,
                       QWidget* parent)
    : QWidget(parent), becomeReal_(std::move(becomeReal)), alignment_(alignment), frame_(frame) {
    setFocusPolicy(Qt::NoFocus);
}

void ResultCell::setCellText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

bool ResultCell::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::ToolTip: {
            const QScopedValueRollback<bool> handling(handling_, true);
            becomeReal_();
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::Wheel: {
            // What reached the cell goes on to the field.
            const QScopedValueRollback<bool> handling(handling_, true);
            QCoreApplication::sendEvent(becomeReal_(), event);
            return true;
        }
        default:
            // Not marked: the deferred delete ends the cell in here.
            return QWidget::event(event);
    }
}

void ResultCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Where the cell's corner falls on the device: the picture is drawn for
    // that fraction of a pixel and put down on the whole pixel before it, so
    // that it is copied pixel for pixel.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QPointF corner = painter.deviceTransform().map(QPointF(0, 0));
    const QPointF offset(corner.x() - std::floor(corner.x()), corner.y() - std::floor(corner.y()));
    painter.drawPixmap(-offset / ratio, cellPicture(*this, text_, alignment_, frame_, ratio, offset));
}

LineWidget::LineWidget(const DecorSpec& desc, QWidget* parent)
    : QWidget(parent),
      color_(desc.color == kDefaultColor ? QColor(Qt::black) : QColor(QRgb(desc.color))),
      width_(std::max(1, desc.lineWidth)) {
    const Rect& r = desc.place.rect;
    const int left = std::min(r.x, r.x + r.w), top = std::min(r.y, r.y + r.h);
    const int pad = width_;
    setGeometry(left - pad, top - pad, std::abs(r.w) + 2 * pad + 1, std::abs(r.h) + 2 * pad + 1);
    from_ = QPoint(r.x - left + pad, r.y - top + pad);
    to_ = QPoint(r.x + r.w - left + pad, r.y + r.h - top + pad);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (from_.x() != to_.x() && from_.y() != to_.y()) {
        painter.setPen(QPen(color_, width_));
        painter.drawLine(from_, to_);
        return;
    }
    // A straight rule is filled as whole device pixels, as thick wherever it
    // stands: drawn as a line at a fractional scale, a one-pixel rule would
    // cover one device pixel here and two there. It covers the pixels a line
    // would at a whole scale: centred on the line, square ends, the half
    // pixel rounded down and right.
    const QTransform toDevice = painter.deviceTransform();
    const int thickness = std::max(1, qRound(width_ * painter.device()->devicePixelRatioF()));
    const QPointF from = toDevice.map(QPointF(from_)), to = toDevice.map(QPointF(to_));
    const auto edge = [thickness](qreal centre) { return int(std::floor(centre - thickness / 2.0 + 0.5)); };
    const QPoint first(edge(std::min(from.x(), to.x())), edge(std::min(from.y(), to.y())));
    const QPoint last(edge(std::max(from.x(), to.x())), edge(std::max(from.y(), to.y())));
    const QRect pixels(first, last + QPoint(thickness - 1, thickness - 1));
    painter.setWorldTransform(toDevice.inverted());  // from here on, device pixels
    painter.fillRect(pixels, color_);
}

PictureWidget::PictureWidget(const QString& name, QWidget* parent) : QFrame(parent), name_(name) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void PictureWidget::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        paintPicture(painter, name_, rect());
    }
    QFrame::paintEvent(event);
}

}  // namespace corecalc::ui
