#include "ui/sheet_window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTimer>

#include "ui/art/drawings.h"
#include "ui/art/fonts.h"
#include "ui/notice_box.h"
#include "ui/open_windows.h"
#include "ui/widgets.h"
#include "ui/window_place.h"

namespace corecalc::ui {
namespace {

QRect toQRect(const Rect& r) {
    return QRect(r.x, r.y, r.w, r.h);
}

// A result written before the user's latest edit: its colour halfway to the
// background, so that it reads as out of date.
QColor mutedColor(const QColor& text, const QColor& background) {
    const auto mix = [](int a, int b) { return (a * 2 + b * 3) / 5; };
    return QColor(mix(text.red(), background.red()), mix(text.green(), background.green()),
                  mix(text.blue(), background.blue()));
}

// The list a widget belongs to: the combo box itself, or the line edit of an
// editable one.
QComboBox* listOf(QObject* widget) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo;
    return widget != nullptr ? qobject_cast<QComboBox*>(widget->parent()) : nullptr;
}

QColor toQColor(Rgb rgb, const QColor& fallback) {
    return rgb == kDefaultColor ? fallback : QColor(QRgb(rgb));
}

Qt::Alignment toQt(Align align) {
    switch (align) {
        case Align::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case Align::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Fonts and palettes are set only where they differ from what the widget
// inherits from its container: every set re-resolves the widget and its
// children, and most controls look like their container.
void applyFont(QWidget* widget, const FontSpec& wanted) {
    const QFont font = fontFor(wanted);
    if (widget->font() != font) widget->setFont(font);
}

void applyPalette(QWidget* widget, const QPalette& palette) {
    if (widget->palette() != palette) widget->setPalette(palette);
}

// The text colour a description asks for, over the widget's own palette.
void applyTextColor(QWidget* widget, QPalette::ColorRole role, Rgb color) {
    QPalette palette = widget->palette();
    palette.setColor(role, toQColor(color, Qt::black));
    applyPalette(widget, palette);
}

Qt::WindowFlags frameFlags(const WindowDesc& desc) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (desc.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    if (desc.maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

}  // namespace

SheetWindow::SheetWindow(const WindowDesc& desc, QWidget* parent)
    : QMainWindow(parent, frameFlags(desc)), desc_(desc), sheet_(std::make_unique<FormSheet>(desc, *this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromStdString(desc.name));
    build();
    setDesignPath({});
}

SheetWindow::~SheetWindow() = default;

void SheetWindow::build() {
    client_ = new QWidget(this);
    setCentralWidget(client_);
    containers_[""] = client_;
    fieldWidgets_.assign(desc_.fields.size(), nullptr);
    cells_.assign(desc_.fields.size(), nullptr);
    listWidgets_.assign(desc_.lists.size(), nullptr);
    seenRevisions_.assign(desc_.fields.size(), ~std::uint64_t{0});
    buildTabs();
    buildFrames();
    buildDecor();
    buildFields();
    buildLists();
    buildButtons();
    applyTabOrder();
    fixSize();
    refresh();
    saved_ = sheet_->state();
    checkedRevision_ = sheet_->revision();
}

QWidget* SheetWindow::container(const std::string& name) const {
    const auto it = containers_.find(name);
    return it == containers_.end() ? client_ : it->second;
}

QWidget* SheetWindow::control(const std::string& name) {
    if (const auto it = controls_.find(name); it != controls_.end()) return it->second;
    // A field still drawn as a light cell becomes its line edit when asked for.
    if (const FieldSpec* field = desc_.field(name)) return realField(field - desc_.fields.data());
    return nullptr;
}

void SheetWindow::buildTabs() {
    for (std::size_t t = 0; t < desc_.tabs.size(); ++t) {
        const TabsSpec& tabs = desc_.tabs[t];
        auto* widget = new QTabWidget(container(tabs.place.container));
        widget->setGeometry(toQRect(tabs.place.rect));
        for (std::size_t i = 0; i < tabs.pages.size(); ++i) {
            auto* page = new QWidget;
            widget->addTab(page, QString::fromStdString(tabs.pages[i]));
            containers_[tabs.name + "/" + std::to_string(i)] = page;
        }
        widget->setCurrentIndex(tabs.initialPage);
        // The sheet keeps the shown page, so that it is part of the window's state.
        connect(widget, &QTabWidget::currentChanged, this, [this, t](int page) {
            if (page >= 0) sheet_->showPage(static_cast<int>(t), page);
        });
        // Tab walks the sheet's controls only; Ctrl+Tab still turns the pages.
        widget->tabBar()->setFocusPolicy(Qt::NoFocus);
        controls_[tabs.name] = widget;
        tabWidgets_.push_back(widget);
    }
}

void SheetWindow::buildFrames() {
    // A frame may sit in another frame: build each once its container exists.
    std::vector<const DecorSpec*> pending;
    for (const DecorSpec& decor : desc_.decor)
        if (decor.kind == DecorKind::Frame) pending.push_back(&decor);
    for (bool progress = true; progress && !pending.empty();) {
        progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
            const DecorSpec& frame = **it;
            if (!frame.place.container.empty() && !containers_.count(frame.place.container)) {
                ++it;
                continue;
            }
            auto* box = new QGroupBox(QString::fromStdString(frame.text), container(frame.place.container));
            box->setGeometry(toQRect(frame.place.rect));
            applyFont(box, frame.font);
            applyTextColor(box, QPalette::WindowText, frame.color);
            containers_[frame.name] = box;
            controls_[frame.name] = box;
            it = pending.erase(it);
            progress = true;
        }
    }
}

void SheetWindow::buildDecor() {
    for (const DecorSpec& decor : desc_.decor) {
        QWidget* parent = container(decor.place.container);
        switch (decor.kind) {
            case DecorKind::Label: {
                auto* label = new QLabel(QString::fromStdString(decor.text), parent);
                label->setTextFormat(Qt::PlainText);
                label->setGeometry(toQRect(decor.place.rect));
                applyFont(label, decor.font);
                label->setAlignment(toQt(decor.align));
                label->setWordWrap(decor.wordWrap);
                applyTextColor(label, QPalette::WindowText, decor.color);
                break;
            }
            case DecorKind::Line:
                new LineWidget(decor, parent);
                break;
            case DecorKind::Picture: {
                auto* picture = new PictureWidget(QString::fromStdString(decor.text), parent);
                picture->setGeometry(toQRect(decor.place.rect));
                picture->lower();
                break;
            }
            case DecorKind::Calendar: {
                auto* calendar = new QCalendarWidget(parent);
                // The locale (first day of the week) before the date: set later,
                // it would shift the days under the cell already chosen for today.
                calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
                calendar->setGeometry(toQRect(decor.place.rect));
                applyFont(calendar, decor.font);
                calendar->setGridVisible(true);
                // Six weeks must fit the control's height: no week numbers, compact type.
                calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
                calendar->setSelectedDate(QDate::currentDate());
                // Today keeps a mark of its own whichever day is selected.
                QTextCharFormat today = calendar->dateTextFormat(QDate::currentDate());
                today.setFontWeight(QFont::Bold);
                today.setFontUnderline(true);
                today.setForeground(QColor(0xC0, 0x00, 0x00));
                today.setBackground(QColor(0xFF, 0xF2, 0xB3));
                calendar->setDateTextFormat(QDate::currentDate(), today);
                calendar->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
                if (!decor.name.empty()) controls_[decor.name] = calendar;
                break;
            }
            case DecorKind::Frame:
                break;  // built as containers
        }
    }
}

namespace {

// When a screen reader starts, every open window's light cells become the
// line edits it can read. Made once, it watches for the rest of the run.
class CellsForScreenReaders : public QAccessible::ActivationObserver {
public:
    CellsForScreenReaders() { QAccessible::installActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override {
        if (!active) return;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<SheetWindow*>(widget)) window->makeEveryFieldReal();
    }
};

}  // namespace

void SheetWindow::buildFields() {
    // Screen readers see every field as the line edit it is.
    const bool lightCells = !QAccessible::isActive();
    if (lightCells) static CellsForScreenReaders observer;
    for (std::size_t i = 0; i < desc_.fields.size(); ++i) {
        const FieldSpec& field = desc_.fields[i];
        if (lightCells && !field.tabStop && sheet_->fieldLocked(static_cast<int>(i))) {
            auto* cell = new ResultCell([this, i] { return realField(i); }, toQt(field.align), field.border,
                                        container(field.place.container));
            cell->setGeometry(toQRect(field.place.rect));
            applyFont(cell, field.font);
            applyPalette(cell, fieldPalette(field, cell->palette()));
            cells_[i] = cell;
        } else {
            makeFieldEdit(i);
        }
    }
}

QPalette SheetWindow::fieldPalette(const FieldSpec& field, QPalette palette) {
    palette.setColor(QPalette::Text, toQColor(field.textColor, Qt::black));
    if (field.grey || !field.border) palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    return palette;
}

FieldEdit* SheetWindow::makeFieldEdit(std::size_t i) {
    const FieldSpec& field = desc_.fields[i];
    auto* edit = new FieldEdit(field, container(field.place.container));
    edit->setObjectName(QString::fromStdString(field.name));
    // Screen readers and GUI tests know a field by its role; the caption
    // says the same in the user's words.
    edit->setAccessibleName(QString::fromStdString(field.role));
    edit->setAccessibleDescription(QString::fromStdString(field.caption));
    edit->setGeometry(toQRect(field.place.rect));
    applyFont(edit, field.font);
    edit->setAlignment(toQt(field.align));
    edit->setFrame(field.border);
    // The typing limit is set by refresh() once the field is open to typing.
    // A blank tool tip would show as an empty box.
    if (const QString tip = QString::fromStdString(field.toolTip); !tip.trimmed().isEmpty())
        edit->setToolTip(tip);
    if (!field.tabStop) edit->setFocusPolicy(Qt::ClickFocus);
    edit->installEventFilter(this);  // Ctrl+Z: the window's undo when the field has none
    applyPalette(edit, fieldPalette(field, edit->palette()));

    const std::string name = field.name;
    connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
        sheet_->type(name, text.toStdString());
        refresh();
    });
    connect(edit, &FieldEdit::enterPressed, this, [this] {
        sheet_->keyEnter();
        refresh();
    });
    connect(edit, &FieldEdit::plusPressed, this, [this] {
        sheet_->keyPlus();
        refresh();
    });
    connect(edit, &FieldEdit::focusEntered, this, [this, name] {
        if (sheet_->focused() == name) return;  // the sheet moved the focus here itself
        sheet_->focusGained(name);
        refresh();
    });
    connect(edit, &FieldEdit::clicked, this, [this, name] {
        sheet_->click(name);
        refresh();
    });
    fieldWidgets_[i] = edit;
    controls_[field.name] = edit;
    return edit;
}

FieldEdit* SheetWindow::realField(std::size_t i) {
    if (fieldWidgets_[i] != nullptr) return fieldWidgets_[i];
    ResultCell* cell = cells_[i];
    FieldEdit* edit = makeFieldEdit(i);
    cells_[i] = nullptr;
    edit->stackUnder(cell);
    seenRevisions_[i] = ~std::uint64_t{0};
    refreshField(i);
    edit->setVisible(cell->isVisibleTo(cell->parentWidget()));
    cell->hide();
    // Gone at once, so that nothing walking the window (a screen reader
    // starting up) meets it; once it has returned when it asked itself.
    if (cell->handlingEvent())
        cell->deleteLater();
    else
        delete cell;
    return edit;
}

void SheetWindow::makeEveryFieldReal() {
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i] != nullptr) realField(i);
}

void SheetWindow::buildLists() {
    for (std::size_t i = 0; i < desc_.lists.size(); ++i) {
        const ListSpec& list = desc_.lists[i];
        auto* combo = new QComboBox(container(list.place.container));
        combo->setObjectName(QString::fromStdString(list.name));
        combo->setGeometry(toQRect(list.place.rect));
        applyFont(combo, list.font);
        combo->setEditable(list.editable);
        combo->setInsertPolicy(QComboBox::NoInsert);  // Enter adds no item to the list
        combo->installEventFilter(this);
        if (combo->lineEdit() != nullptr) combo->lineEdit()->installEventFilter(this);
        for (const std::string& item : list.items) combo->addItem(QString::fromStdString(item));
        combo->setCurrentIndex(-1);  // nothing chosen at start
        const std::string name = list.name;
        if (list.editable) {
            connect(combo, &QComboBox::editTextChanged, this, [this, name](const QString& text) {
                sheet_->choose(name, text.toStdString());
                updateModified();
            });
        } else {
            connect(combo, &QComboBox::textActivated, this, [this, name](const QString& text) {
                sheet_->choose(name, text.toStdString());
                updateModified();
            });
        }
        listWidgets_[i] = combo;
        controls_[list.name] = combo;
    }
}

void SheetWindow::buildButtons() {
    for (const ButtonSpec& desc : desc_.buttons) {
        QString caption = QString::fromStdString(desc.caption);
        if (desc.verticalCaption)
            caption = caption.split(QString(), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
        auto* button = new QPushButton(caption, container(desc.place.container));
        button->setObjectName(QString::fromStdString(desc.name));
        button->setGeometry(toQRect(desc.place.rect));
        applyFont(button, desc.font);
        button->setVisible(desc.visible);
        button->installEventFilter(this);
        const std::string name = desc.name;
        connect(button, &QPushButton::clicked, this, [this, name] {
            sheet_->press(name);
            refresh();
        });
        controls_[desc.name] = button;
    }
}

void SheetWindow::applyTabOrder() {
    QWidget* previous = nullptr;
    for (const std::string& name : tabOrder(desc_)) {
        QWidget* widget = control(name);
        if (widget == nullptr) continue;
        if (previous != nullptr) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void SheetWindow::fixSize() {
    // menuWidget(), unlike menuBar(), creates no bar: only windows given a
    // menu have one, and the client area keeps its size below it.
    const QWidget* menu = menuWidget();
    const int menuHeight = menu != nullptr && !menu->isHidden() ? menu->sizeHint().height() : 0;
    const QSize size(desc_.clientWidth, desc_.clientHeight + menuHeight);
    if (desc_.border == Border::FixedSingle)
        setFixedSize(size);
    else
        resize(size);
}

void SheetWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    fixSize();  // the menu bar's height is known once shown
    // Shown before it is mapped: the window manager hears in time.
    if (!desc_.movable) askNotToMove(*this);
}

void SheetWindow::refresh() {
    if (sheet_->revision() != seenRevision_) {
        for (std::size_t i = 0; i < fieldWidgets_.size(); ++i) refreshField(i);
        for (std::size_t i = 0; i < listWidgets_.size(); ++i) {
            QComboBox* combo = listWidgets_[i];
            const QString text = QString::fromStdString(sheet_->listTextAt(static_cast<int>(i)));
            if (combo->currentText() == text) continue;
            const QSignalBlocker block(combo);
            if (combo->isEditable())
                combo->setEditText(text);
            else
                combo->setCurrentIndex(combo->findText(text));
        }
        for (std::size_t i = 0; i < tabWidgets_.size(); ++i) {
            const int page = sheet_->shownPage(static_cast<int>(i));
            if (tabWidgets_[i]->currentIndex() != page) tabWidgets_[i]->setCurrentIndex(page);
        }
        seenRevision_ = sheet_->revision();
        updateModified();
    }
    if (QWidget* focused = control(sheet_->focused()); focused != nullptr && !focused->hasFocus())
        focused->setFocus(Qt::OtherFocusReason);
}

void SheetWindow::refreshField(std::size_t i) {
    const int index = static_cast<int>(i);
    if (sheet_->fieldRevision(index) == seenRevisions_[i]) return;
    seenRevisions_[i] = sheet_->fieldRevision(index);
    const bool locked = sheet_->fieldLocked(index);
    if (cells_[i] != nullptr && !locked) {
        realField(i);  // refreshes it
        return;
    }
    const QString text = QString::fromStdString(sheet_->fieldText(index));
    QWidget* widget = fieldWidgets_[i];
    if (FieldEdit* edit = fieldWidgets_[i]) {
        if (edit->text() != text) {
            edit->setText(text);
            edit->setCursorPosition(0);  // a long result shows its leading digits
        }
        // A limit set on a locked field would re-lay its text out for
        // nothing: it is set when the field first opens to typing.
        const int maxLength = desc_.fields[i].maxLength;
        if (!locked && maxLength > 0 && edit->maxLength() != maxLength) edit->setMaxLength(maxLength);
        edit->setReadOnly(locked);
    } else {
        cells_[i]->setCellText(text);
        widget = cells_[i];
    }
    QPalette palette = widget->palette();
    const QColor color = toQColor(desc_.fields[i].textColor, Qt::black);
    palette.setColor(QPalette::Text,
                     sheet_->fieldStale(index) ? mutedColor(color, palette.color(QPalette::Base)) : color);
    widget->setPalette(palette);
}

void SheetWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && sheet_->keyEscape()) {
        refresh();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && sheet_->keyEnter()) {
        refresh();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool SheetWindow::focusNextPrevChild(bool next) {
    // A field without a Tab stop (a result clicked to copy it) has no place in
    // Qt's chain: the sheet walks on from where the field stands.
    const FieldSpec* field = desc_.field(sheet_->focused());
    if (field == nullptr || field->tabStop || focusWidget() != control(field->name))
        return QMainWindow::focusNextPrevChild(next);
    sheet_->keyTab(!next);
    if (QWidget* target = control(sheet_->focused()))
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    refresh();
    return true;
}

bool SheetWindow::eventFilter(QObject* watched, QEvent* event) {
    // A list or button with the focus is the sheet's focused control; Enter
    // there is the sheet's to handle (no list navigates), never the popup's or
    // another control's.
    if (event->type() == QEvent::ShortcutOverride) {
        // A field keeps Ctrl+Z for its own typing; with nothing of its own to
        // undo, the key goes on to the window's 撤销 (a clear undone).
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit != nullptr && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo) &&
            sheet_->canUndo() && !edit->isUndoAvailable()) {
            event->ignore();
            return true;
        }
    }
    if (QComboBox* combo = listOf(watched)) {
        const bool popupKey = event->type() == QEvent::KeyPress && combo->view()->isVisible();
        if (!popupKey && routeToSheet(combo->objectName().toStdString(), event)) return true;
    } else if (auto* button = qobject_cast<QPushButton*>(watched)) {
        if (routeToSheet(button->objectName().toStdString(), event)) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool SheetWindow::routeToSheet(const std::string& control, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (sheet_->focused() != control) sheet_->focusGained(control);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    sheet_->focusGained(control);
    sheet_->keyEnter();
    refresh();
    return true;
}

void SheetWindow::setDesignPath(const QString& path) {
    designPath_ = path;
    const QString caption = QString::fromStdString(desc_.caption);
    setWindowTitle((path.isEmpty() ? caption : caption + QStringLiteral(" - ") + QFileInfo(path).fileName()) +
                   QStringLiteral("[*]"));
}

void SheetWindow::updateModified(bool always) {
    if (!always && sheet_->revision() == checkedRevision_) return;
    checkedRevision_ = sheet_->revision();
    const SheetState now = sheet_->state();
    const bool changed =
        forcedChanged_ || now.texts != saved_.texts || now.locks != saved_.locks || now.lists != saved_.lists;
    setWindowModified(changed);
    emit contentChanged();
}

void SheetWindow::markSaved() {
    saved_ = sheet_->state();
    forcedChanged_ = false;
    updateModified(true);
}

void SheetWindow::markChanged() {
    forcedChanged_ = true;
    updateModified(true);
}

void SheetWindow::showNotice(const Notice& notice) {
    // What the press wrote before its notice shows behind the notice, not the
    // old texts: the widgets catch up with the sheet first.
    refresh();
    presentNotice(this, notice);
}

void SheetWindow::selectFieldText(const std::string& field) {
    refresh();
    if (auto* edit = qobject_cast<QLineEdit*>(control(field))) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

void SheetWindow::refusePaste(const std::string& field) {
    showNotice(sheet_->tooLongNotice(field));
}

void SheetWindow::refuseCells(const std::string& field, const std::string& pasted) {
    showNotice(sheet_->severalCellsNotice(field, pasted));
}

void SheetWindow::pinPosition() {
    // The client area's place: the frame's is not known until the window
    // manager has framed the window.
    pinnedAt_ = geometry().topLeft();
}

void SheetWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Where the window manager let the user move it anyway, it goes back.
    if (!desc_.movable && pinnedAt_ && geometry().topLeft() != *pinnedAt_)
        QTimer::singleShot(0, this, [this] {
            if (pinnedAt_ && geometry().topLeft() != *pinnedAt_) setGeometry(QRect(*pinnedAt_, size()));
        });
}

void SheetWindow::openWindow(const std::string& name) {
    OpenWindows::instance().open(name);
}

void SheetWindow::closeWindow() {
    // Closed once the running action has returned: it may still touch the sheet.
    QTimer::singleShot(0, this, &QWidget::close);
}

}  // namespace corecalc::ui
