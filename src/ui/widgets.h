#pragma once
// The widgets a window description is drawn with.

#include <QFrame>
#include <QLineEdit>
#include <QString>

#include "sheet/window_desc.h"

namespace corecalc::ui {

// A sheet field: reports Enter, '+', focus and clicks instead of handling
// them itself, so that the sheet decides what they do.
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
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::string name_;
    bool navigates_;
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
