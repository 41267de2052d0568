#pragma once
// The widgets a window description is drawn with.

#include <QFrame>
#include <QLineEdit>
#include <QString>
#include <functional>

#include "sheet/window_desc.h"

namespace corecalc::ui {

// A sheet field: reports Enter, '+', focus and clicks instead of handling
// them itself, so that the sheet decides what they do. A paste or drop goes
// in trimmed of the line break and blanks a spreadsheet cell brings; one of
// several cells, or that the maximum length would cut, is refused (the window
// says why); typing just stops at the limit. A double-click selects the whole
// number. Without a tool tip of its own, a text cut by the width
// of the box shows whole as the tool tip.
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    FieldEdit(const FieldSpec& desc, QWidget* parent);
    const std::string& fieldName() const { return name_; }

signals:
    void enterPressed();
    void plusPressed();
    void focusEntered();
    void clicked();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // False (and the window's notice) when inserting the text in place of the
    // selection would go beyond the maximum length.
    bool fits(const QString& inserted);
    // Inserts a pasted or dropped text at the cursor as one value, trimmed;
    // false (and the window's notice) for several cells or too long a value.
    bool insertPasted(const QString& pasted);
    bool textCutByWidth() const;

    std::string name_;
    bool navigates_;
};

// A locked result field nobody has reached yet. It looks exactly like the
// FieldEdit it stands for (one shared line edit draws each look once, kept
// as a picture) and becomes that FieldEdit when the pointer comes over it,
// a click or menu reaches it, or anything asks the window for the field. The
// large windows hold over a hundred of these, and a QLineEdit each was most
// of the time they took to open.
class ResultCell : public QWidget {
    Q_OBJECT
public:
    // becomeReal makes the FieldEdit (and ends this cell); it returns it.
    ResultCell(std::function<QWidget*()> becomeReal, Qt::Alignment alignment, bool frame, QWidget* parent);
    void setCellText(const QString& text);
    // True while the cell passes on an event of its own: it may not be
    // deleted before that returns.
    bool handlingEvent() const { return handling_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QWidget*()> becomeReal_;
    QString text_;
    Qt::Alignment alignment_;
    bool frame_;
    bool handling_ = false;
};

// A straight line inside its bounding box.
class LineWidget : public QWidget {
public:
    LineWidget(const DecorSpec& desc, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_, to_;
    QColor color_;
    int width_;
};

// A picture drawn by name (see drawings.h), in a thin sunken box.
class PictureWidget : public QFrame {
public:
    PictureWidget(const QString& name, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
};

}  // namespace corecalc::ui
