/*
 * Adds two helpers to a calculator window: a step-arrangement dialog and a window drawing the
 * section of the window's step table. Both are created as direct children of the SheetWindow with
 * fixed object names, so the open functions find and reuse one of each per window; the tools menu
 * added to the window's menu bar opens them. The dialog reads five inputs, runs the arrangement
 * through a 150 ms single-shot timer that each edit or window change restarts, and previews the
 * proposal beside the current table. Apply writes it into the sheet and stores the inputs in
 * userSettings(), where the section window also reads its D.
 */
#include "ui/step_tools.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <variant>

#include "ui/art/section_drawing.h"
#include "ui/sheet_window.h"
#include "ui/user_settings.h"
#include "wound/step_arrangement.h"
#include "wound/step_table.h"

namespace corecalc::ui {
namespace {

// What the user typed last time, for every window and every start: userSettings().
const QString kDiameterKey = QStringLiteral("arrange/diameter");
const QString kCountKey = QStringLiteral("arrange/count");
const QString kWidthsKey = QStringLiteral("arrange/widths");
const QString kSheetKey = QStringLiteral("arrange/thicknessStep");
const QString kFactorKey = QStringLiteral("arrange/stackingFactor");

// Empty or unparsable text, negatives and zero all give nullopt: "0" and "-1" do, "0.96" gives its
// value.
std::optional<DecimalValue> positiveNumber(const QString& text) {
    const auto value = DecimalValue::parse(text.toStdString());
    if (!value || value->isNegative() || value->isZero()) return std::nullopt;
    return value;
}

// The fill is a fraction: 0.9123 becomes "91.23 %".
QString percent(double fill) {
    return QString::number(fill * 100, 'f', 2) + QStringLiteral(" %");
}

// One child window of each kind per calculator window, found by object name.
template <typename T>
T* child(SheetWindow& window, const QString& name) {
    // Direct children only, because both helpers are built with the window as parent; with
    // WA_DeleteOnClose a closed helper is gone, so the next open builds a new one.
    return window.findChild<T*>(name, Qt::FindDirectChildrenOnly);
}

class ArrangeDialog : public QDialog {
public:
    explicit ArrangeDialog(SheetWindow& window);

private:
    void build();
    // Restarting the single-shot timer folds a burst of edits less than 150 ms apart into one
    // recompute.
    void schedule() { recompute_.start(); }
    void recompute();
    void apply();
    void showTable();

    SheetWindow& window_;
    QLineEdit* diameter_ = nullptr;
    QSpinBox* count_ = nullptr;
    QLineEdit* widths_ = nullptr;
    QLineEdit* sheetThickness_ = nullptr;
    QLineEdit* factor_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* best_ = nullptr;
    QTableWidget* table_ = nullptr;
    SectionView* current_ = nullptr;
    SectionView* proposed_ = nullptr;
    QPushButton* apply_ = nullptr;
    QTimer recompute_;
    std::optional<wound::Arrangement> arrangement_;
};

// The window as parent is what lets child() find this dialog again.
ArrangeDialog::ArrangeDialog(SheetWindow& window) : QDialog(&window), window_(window) {
    setObjectName(QStringLiteral("arrangeDialog"));
    setWindowTitle(QStringLiteral("排阶 — ") + QString::fromStdString(window.desc().caption));
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    // A range of a few thousand widths takes a moment: the programme runs once
    // the typing pauses.
    recompute_.setSingleShot(true);
    recompute_.setInterval(150);
    connect(&recompute_, &QTimer::timeout, this, [this] { recompute(); });
    // Edits in the window's own table also refresh the current-table column and picture.
    connect(&window, &SheetWindow::contentChanged, this, [this] { schedule(); });
    // Run at once rather than through the timer, so the dialog opens already filled.
    recompute();
}

void ArrangeDialog::build() {
    QSettings stored = userSettings();
    // D has no default, unlike the other inputs: it stays empty until the user has applied once.
    diameter_ = new QLineEdit(stored.value(kDiameterKey).toString());
    count_ = new QSpinBox;
    count_->setRange(1, wound::kMaxArrangedSteps);
    // Defaults to 7 steps; the spin box clamps a stored value to 1..kMaxArrangedSteps.
    count_->setValue(stored.value(kCountKey, 7).toInt());
    widths_ = new QLineEdit(stored.value(kWidthsKey, QStringLiteral("30-200/5")).toString());
    widths_->setToolTip(QStringLiteral("片宽用逗号隔开，如 40,50,60；范围写作 起-止/步长，如 30-200/5"));
    sheetThickness_ = new QLineEdit(stored.value(kSheetKey, QStringLiteral("0.3")).toString());
    // The window's own stacking factor when it holds one.
    const QString windowFactor = QString::fromStdString(window_.sheet().text(wound::stackingFactor));
    // Priority: the window's stacking factor if it is a positive number, then the stored one, then
    // 0.96.
    factor_ = new QLineEdit(positiveNumber(windowFactor)
                                ? windowFactor
                                : stored.value(kFactorKey, QStringLiteral("0.96")).toString());
    diameter_->setObjectName(QStringLiteral("diameter"));
    count_->setObjectName(QStringLiteral("count"));
    widths_->setObjectName(QStringLiteral("widths"));
    sheetThickness_->setObjectName(QStringLiteral("thicknessStep"));
    factor_->setObjectName(QStringLiteral("stackingFactor"));
    // textChanged also fires on programmatic setText, so any change reaches the timer.
    for (QLineEdit* edit : {diameter_, widths_, sheetThickness_, factor_})
        connect(edit, &QLineEdit::textChanged, this, [this] { schedule(); });
    connect(count_, qOverload<int>(&QSpinBox::valueChanged), this, [this] { schedule(); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("圆直径 D (mm)"), diameter_);
    form->addRow(QStringLiteral("阶数 n (1–11)"), count_);
    form->addRow(QStringLiteral("现有片宽 (mm)"), widths_);
    form->addRow(QStringLiteral("叠厚步长/片厚 (mm)"), sheetThickness_);
    form->addRow(QStringLiteral("叠片系数"), factor_);
    status_ = new QLabel;
    status_->setWordWrap(true);
    best_ = new QLabel;

    // Always kSteps rows, whatever count asks; rows past the proposal leave its two columns blank.
    table_ = new QTableWidget(wound::kSteps, 4);
    table_->setHorizontalHeaderLabels({QStringLiteral("现片宽"), QStringLiteral("现叠厚"),
                                       QStringLiteral("排阶片宽"), QStringLiteral("排阶叠厚")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setMinimumWidth(300);
    // Header plus kSteps default-height rows and a 4-pixel margin, so every row shows without a
    // scroll bar.
    table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() +
                             wound::kSteps * table_->verticalHeader()->defaultSectionSize() + 4);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(status_);
    left->addWidget(best_);
    left->addWidget(table_, 1);

    current_ = new SectionView;
    proposed_ = new SectionView;
    auto* pictures = new QHBoxLayout;
    for (auto [view, caption] : {std::pair{current_, QStringLiteral("当前阶梯表")},
                                 std::pair{proposed_, QStringLiteral("排阶方案")}}) {
        auto* column = new QVBoxLayout;
        auto* title = new QLabel(caption);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        view->setMinimumSize(300, 300);
        column->addWidget(view, 1);
        pictures->addLayout(column, 1);
    }

    auto* buttons = new QDialogButtonBox;
    // Accepted is routed to apply() instead of QDialog::accept, so the dialog stays open when
    // nothing was written.
    apply_ = buttons->addButton(QStringLiteral("应用"), QDialogButtonBox::AcceptRole);
    apply_->setObjectName(QStringLiteral("apply"));
    apply_->setToolTip(
        QStringLiteral("把排阶方案填入阶梯表的片宽和叠厚（Ctrl+Z 可撤销）；然后按窗口的按钮计算"));
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { apply(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(pictures, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);
}

void ArrangeDialog::recompute() {
    const wound::ArrangeRequest request{diameter_->text().toStdString(), std::to_string(count_->value()),
                                        widths_->text().toStdString(), sheetThickness_->text().toStdString(),
                                        factor_->text().toStdString()};
    const auto input = wound::readArrangeRequest(request);
    // Cleared first, so an input the reader refuses leaves Apply disabled and the proposed columns
    // empty.
    arrangement_.reset();
    // The factor as typed is used for the current section when the inputs do not read; a
    // successful read replaces it with the read value.
    std::optional<DecimalValue> factor = positiveNumber(factor_->text());
    if (const auto* notice = std::get_if<Notice>(&input)) {
        status_->setStyleSheet(QStringLiteral("color: #c00000"));
        status_->setText(QString::fromStdString(notice->text));
        proposed_->setSection({});
    } else {
        const wound::ArrangeInput& read = std::get<wound::ArrangeInput>(input);
        arrangement_ = wound::arrangeSteps(read);
        factor = read.stackingFactor;
        const auto steps = static_cast<int>(arrangement_->steps.size());
        status_->setStyleSheet({});
        // Fewer steps than asked gets a message; otherwise the empty text and cleared style also
        // remove an earlier red notice.
        status_->setText(steps < read.count
                             ? QStringLiteral("只排得出 %1 阶：更多的阶不再增加截面。").arg(steps)
                             : QString());
        proposed_->setSection(wound::sectionOf(*arrangement_, factor));
    }
    // Shown for the spin box's count even when the other inputs do not read.
    best_->setText(QStringLiteral("%1 阶的最佳毛填充率：%2")
                       .arg(count_->value())
                       .arg(percent(wound::bestFill(count_->value()))));
    // The current table beside it, with the same D and stacking factor.
    wound::SectionGeometry current =
        wound::sectionOfTable(window_.sheet(), positiveNumber(diameter_->text()));
    // Net fill is gross times stacking factor: 0.90 and 0.96 give 0.864; with no usable factor the
    // net fill is cleared.
    if (current.grossFill)
        current.netFill = factor ? std::optional(*current.grossFill * factor->toDouble()) : std::nullopt;
    current_->setSection(std::move(current));
    // Apply needs an arrangement with at least one step.
    apply_->setEnabled(arrangement_.has_value() && !arrangement_->steps.empty());
    showTable();
}

void ArrangeDialog::showTable() {
    // No arrangement gives no texts, so every row's proposed cells come out blank.
    const std::vector<wound::StepTexts> proposed =
        arrangement_ ? wound::tableTexts(*arrangement_) : std::vector<wound::StepTexts>{};
    const FormSheet& sheet = window_.sheet();
    for (int r = 0; r < wound::kSteps; ++r) {
        const bool used = r < static_cast<int>(proposed.size());
        const QString texts[] = {QString::fromStdString(sheet.text(wound::stripWidth[r])),
                                 QString::fromStdString(sheet.text(wound::stackThickness[r])),
                                 used ? QString::fromStdString(proposed[r].width) : QString(),
                                 used ? QString::fromStdString(proposed[r].thickness) : QString()};
        for (int c = 0; c < 4; ++c) {
            // Every row gets fresh items each recompute; QTableWidget deletes the item each one
            // replaces.
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignCenter);
            table_->setItem(r, c, item);
        }
    }
}

void ArrangeDialog::apply() {
    // Recomputed again because a timer may still be pending, so the written values match the shown
    // inputs.
    recompute();  // what is shown is what is written
    if (!arrangement_) return;
    // The inputs are stored whenever an arrangement exists, even if writing it then fails.
    QSettings stored = userSettings();
    stored.setValue(kDiameterKey, diameter_->text());
    stored.setValue(kCountKey, count_->value());
    stored.setValue(kWidthsKey, widths_->text());
    stored.setValue(kSheetKey, sheetThickness_->text());
    stored.setValue(kFactorKey, factor_->text());
    FormSheet& sheet = window_.sheet();
    const bool written = wound::writeArrangement(sheet, *arrangement_);
    // The window's widgets catch up with the sheet before anything else; when the write failed the
    // dialog stays open.
    window_.refresh();
    if (written) accept();
}

// The section of the window's table, redrawn whenever the table changes; D is
// the one the 排阶 dialog last used, and may be changed here.
class SectionWindow : public QWidget {
public:
    // A parented Qt::Window: its own top-level frame, yet a child that child() finds and that
    // closes with the calculator window.
    explicit SectionWindow(SheetWindow& window) : QWidget(&window, Qt::Window), window_(window) {
        setObjectName(QStringLiteral("sectionWindow"));
        setWindowTitle(QStringLiteral("截面图 — ") + QString::fromStdString(window.desc().caption));
        setAttribute(Qt::WA_DeleteOnClose);
        diameter_ = new QLineEdit(userSettings().value(kDiameterKey).toString());
        diameter_->setObjectName(QStringLiteral("diameter"));
        diameter_->setMaximumWidth(120);
        view_ = new SectionView;
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("圆直径 D (mm)")));
        row->addWidget(diameter_);
        row->addStretch(1);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(row);
        layout->addWidget(view_, 1);
        resize(520, 560);
        // update here is this class's own member, which hides QWidget::update; it recomputes the
        // section from the table and D, and the view repaints itself.
        connect(diameter_, &QLineEdit::textChanged, this, [this] { update(); });
        connect(&window, &SheetWindow::contentChanged, this, [this] { update(); });
        update();
    }

    void update() {
        view_->setSection(wound::sectionOfTable(window_.sheet(), positiveNumber(diameter_->text())));
    }

private:
    SheetWindow& window_;
    QLineEdit* diameter_ = nullptr;
    SectionView* view_ = nullptr;
};

}  // namespace

SectionView::SectionView(QWidget* parent) : QWidget(parent) {
    // Qt skips erasing the background before each paint; the whole rect is handed to paintSection.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Stores the geometry and schedules a repaint; nothing is drawn here.
void SectionView::setSection(wound::SectionGeometry section) {
    section_ = std::move(section);
    update();
}

void SectionView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSection(painter, QRectF(rect()), section_);
}

QDialog* openArrangeDialog(SheetWindow& window) {
    // An open dialog is reused, and raised and activated in case it sits behind the window.
    QDialog* dialog = child<QDialog>(window, QStringLiteral("arrangeDialog"));
    if (dialog == nullptr) dialog = new ArrangeDialog(window);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

QWidget* openSectionWindow(SheetWindow& window) {
    QWidget* section = child<QWidget>(window, QStringLiteral("sectionWindow"));
    if (section == nullptr) section = new SectionWindow(window);
    section->show();
    section->raise();
    section->activateWindow();
    return section;
}

QMenu* addStepToolsMenu(SheetWindow& window) {
    // menuBar() creates the bar when the window has none; the window takes its height into account
    // when it is next shown.
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("工具(&T)"));
    menu->setObjectName(QStringLiteral("toolsMenu"));
    // Lambdas capture the raw pointer, but w is also the connections' context, so they end when
    // the window is destroyed.
    SheetWindow* w = &window;
    QAction* arrange = menu->addAction(QStringLiteral("排阶(&A)…"));
    arrange->setObjectName(QStringLiteral("arrangeSteps"));
    QObject::connect(arrange, &QAction::triggered, w, [w] { openArrangeDialog(*w); });
    QAction* section = menu->addAction(QStringLiteral("截面图(&S)"));
    section->setObjectName(QStringLiteral("sectionDrawing"));
    QObject::connect(section, &QAction::triggered, w, [w] { openSectionWindow(*w); });
    return menu;
}

}  // namespace corecalc::ui
