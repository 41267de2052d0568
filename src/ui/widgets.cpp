#include "ui/widgets.h"

#include <QKeyEvent>
#include <QPainter>

#include "ui/drawings.h"

namespace corecalc::ui {

FieldEdit::FieldEdit(const FieldSpec& desc, QWidget* parent)
    : QLineEdit(parent), name_(desc.name), navigates_(!desc.enterTo.empty() || !desc.plusTo.empty()) {}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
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
    painter.setPen(QPen(color_, width_));
    painter.drawLine(from_, to_);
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
