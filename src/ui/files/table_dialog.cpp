/*
 * Builds the batch dialog for one calculator window and one of its pages. The user picks a CSV
 * file, ticks which of the page's buttons to press, and names a results file. The constructor
 * fills two parallel lists, the check boxes and the button names. runTable reads them back in that
 * order to build the table options, which go to runTableToFile along with the input stream, the
 * output path and a progress callback. start asks before replacing an existing results file, runs
 * the table, and hands the outcome to showSummary. showSummary reports an error, a cancel or a
 * finished run, and can open the results folder.
 */
#include "ui/files/table_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>

#include "table/table_files.h"
#include "ui/sheet_window.h"
#include "ui/user_settings.h"
#include "workfile/read_failure.h"

namespace corecalc::ui {
namespace {

// Treats the window description's std::string text as UTF-8, which is what QString::fromStdString
// expects.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Builds the path from UTF-16, so Chinese folder and file names reach std::filesystem intact
// whatever narrow encoding a std::string path would be read in.
std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// "确     定" reads "确定"; the frame or page says which one it is, and where
// one frame holds two alike (变压器类 / 互感器类) or frames are alike, what
// tells them apart.
QString buttonText(const WindowDesc& desc, const std::vector<const ButtonSpec*>& offered,
                   const ButtonSpec& button) {
    // Removes all whitespace from the caption, so a spaced-out caption compares equal to the
    // unspaced one and is shown without the spaces.
    const auto bare = [](const ButtonSpec& b) { return qs(b.caption).simplified().remove(' '); };
    const QString text = bare(button);
    QStringList where;
    // Each frame named as the button's container adds its title; frames whose titles are blank are
    // skipped.
    for (const DecorSpec& decor : desc.decor)
        if (decor.kind == DecorKind::Frame && decor.name == button.place.container &&
            !qs(decor.text).simplified().isEmpty())
            where << qs(decor.text).simplified();
    // Without a titled frame, the page title is used; it may be empty, and removeAll below drops
    // it then.
    if (where.isEmpty()) where << qs(pageTitle(desc, pageOf(desc, button.place)));
    // alike gathers the places of every offered button with the same bare caption, in offered
    // order; self records this button's position in that list, so it can index what
    // distinguishingNames returns.
    std::vector<Place> alike;
    std::size_t self = 0;
    for (const ButtonSpec* other : offered) {
        if (bare(*other) != text) continue;
        if (other == &button) self = alike.size();
        alike.push_back(other->place);
    }
    // A distinguishing name is added only when two or more offered buttons read the same, and only
    // if it does not repeat a frame or page title already listed.
    if (alike.size() > 1) {
        const QString apart = qs(distinguishingNames(desc, alike)[self]);
        if (!apart.isEmpty() && !where.contains(apart)) where << apart;
    }
    where.removeAll(QString());
    // E.g. caption "确     定" in a frame titled 参数, with no twin, gives "确定（参数）"; several parts are
    // joined with " · ".
    return where.isEmpty() ? text : text + QStringLiteral("（%1）").arg(where.join(QStringLiteral(" · ")));
}

// A header example from the window itself: a field the user types into on
// the page, by control name, role and label.
QString headerExample(const WindowDesc& desc, const std::string& page) {
    // The window's opening field where it is on the page, else the first the Tab key reaches.
    std::vector<std::string> order = tabOrder(desc);
    // The opening field is tried ahead of the Tab order; if it also appears later in the list,
    // that only costs a repeated check.
    order.insert(order.begin(), openingFocus(desc));
    for (const std::string& name : order) {
        const FieldSpec* field = desc.field(name);
        // Only entry fields that have both a role and a caption qualify, since the example quotes
        // name, role and label together.
        if (field == nullptr || field->kind != FieldKind::Entry || field->role.empty() ||
            field->caption.empty())
            continue;
        // An empty page means the window has no tabs, so a field on any page qualifies.
        if (!page.empty() && pageOf(desc, field->place) != page) continue;
        return QStringLiteral("写控件名（%1）、角色名（%2）或窗口上的标签（%3）")
            .arg(qs(field->name), qs(field->role), qs(fieldLabel(*field)));
    }
    // Generic wording when no field on the page qualifies.
    return QStringLiteral("写控件名、角色名或窗口上的标签");
}

// One settings key shared by both browse buttons, so input and output start in the same remembered
// folder.
const QString kFolderKey = QStringLiteral("tableFolder");

// Where 浏览… starts: the folder of the table at hand, else the last one used,
// else the documents folder.
QString browseFolder(const QString& current) {
    // Uses the folder part of whatever is typed, even when that file does not exist yet.
    if (!current.isEmpty()) return QFileInfo(current).path();
    // The remembered folder is used only while it still exists as a directory.
    const QString last = userSettings().value(kFolderKey).toString();
    return !last.isEmpty() && QFileInfo(last).isDir()
               ? last
               : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void rememberFolder(const QString& file) {
    // The folder is stored as an absolute path, so it cannot later resolve against a different
    // working folder.
    userSettings().setValue(kFolderKey, QFileInfo(file).absolutePath());
}

}  // namespace

TableDialog::TableDialog(const WindowDesc& desc, const std::string& page, QWidget* parent)
    : QDialog(parent), desc_(desc), page_(page) {
    setWindowTitle(QStringLiteral("批量计算 — %1").arg(qs(desc.caption)));
    // tab_ stays 0 when page is empty or matches no tab page; on a match it is the page index plus
    // one, e.g. page "tabs/2" gives 3.
    for (const TabsSpec& tabs : desc.tabs)
        for (std::size_t i = 0; i < tabs.pages.size(); ++i)
            if (page == tabs.name + "/" + std::to_string(i)) tab_ = int(i) + 1;

    auto* intro = new QLabel(QStringLiteral("表格的每一行是一个铁芯：打开一个新窗口，填入该行的数据，"
                                            "再依次按下所选的按钮。\n第一行是表头：%1。")
                                 .arg(headerExample(desc, page)));
    intro->setWordWrap(true);

    input_ = new QLineEdit;
    input_->setPlaceholderText(QStringLiteral("CSV 文件（UTF-8 或 GB18030）"));
    auto* browseInput = new QPushButton(QStringLiteral("浏览…"));

    auto* buttonsBox = new QGroupBox(QStringLiteral("依次按下的按钮"));
    auto* buttonsLayout = new QVBoxLayout(buttonsBox);
    // Ticked at first: the first button that computes, never 清零.
    const std::vector<const ButtonSpec*> offered = tableButtons(desc, page);
    // computes is the first offered button that does not clear the entries; when every button
    // clears, nothing starts ticked and 开始计算 stays disabled.
    const auto computes = std::find_if(offered.begin(), offered.end(),
                                       [&desc](const ButtonSpec* b) { return !clearsEntries(desc, *b); });
    for (const ButtonSpec* button : offered) {
        auto* box = new QCheckBox(buttonText(desc, offered, *button));
        // The tooltip carries the control name, which the displayed caption may not show.
        box->setToolTip(qs(button->name));
        box->setChecked(computes != offered.end() && button == *computes);
        buttonsLayout->addWidget(box);
        // boxes_ and buttonNames_ grow together, so index i in one belongs to index i in the
        // other; runTable relies on this.
        boxes_.push_back(box);
        buttonNames_.push_back(button->name);
        connect(box, &QCheckBox::toggled, this, &TableDialog::updateStart);
    }

    output_ = new QLineEdit;
    output_->setPlaceholderText(QStringLiteral("结果的 CSV 文件"));
    auto* browseOutput = new QPushButton(QStringLiteral("浏览…"));

    // In the order of the work: the table, the buttons, where the results go.
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("输入表格：")), 0, 0);
    grid->addWidget(input_, 0, 1);
    grid->addWidget(browseInput, 0, 2);
    grid->addWidget(buttonsBox, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("结果保存到：")), 2, 0);
    grid->addWidget(output_, 2, 1);
    grid->addWidget(browseOutput, 2, 2);
    auto* buttons = new QDialogButtonBox;
    // Kept so that updateStart can enable and disable it.
    start_ = buttons->addButton(QStringLiteral("开始计算"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    setMinimumWidth(520);

    connect(browseInput, &QPushButton::clicked, this, &TableDialog::chooseInput);
    connect(browseOutput, &QPushButton::clicked, this, &TableDialog::chooseOutput);
    connect(input_, &QLineEdit::textChanged, this, &TableDialog::updateStart);
    connect(output_, &QLineEdit::textChanged, this, &TableDialog::updateStart);
    // accepted goes to start rather than to accept, so the dialog stays open after a run and
    // another table can be run.
    connect(buttons, &QDialogButtonBox::accepted, this, &TableDialog::start);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Sets the starting state: disabled until both paths are filled and a box is ticked.
    updateStart();
}

void TableDialog::setInputPath(const QString& path) {
    input_->setText(path);
    // The output is proposed only while its field is empty, so a chosen output survives a new
    // input. E.g. /data/cores.csv proposes /data/cores-结果.csv; completeBaseName drops only the
    // last suffix, so a.b.csv gives a.b-结果.csv.
    if (output_->text().isEmpty() && !path.isEmpty()) {
        const QFileInfo info(path);
        output_->setText(info.dir().filePath(info.completeBaseName() + QStringLiteral("-结果.csv")));
    }
}

void TableDialog::setOutputPath(const QString& path) {
    output_->setText(path);
}
QString TableDialog::inputPath() const {
    // Both paths are trimmed, so spaces alone neither enable the start button nor become part of a
    // file name.
    return input_->text().trimmed();
}
QString TableDialog::outputPath() const {
    return output_->text().trimmed();
}

void TableDialog::chooseInput() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("选择输入表格"), browseFolder(inputPath()),
                                     QStringLiteral("CSV 表格 (*.csv);;所有文件 (*)"));
    // An empty result means the file dialog was cancelled, and nothing changes.
    if (path.isEmpty()) return;
    rememberFolder(path);
    setInputPath(path);
}

void TableDialog::chooseOutput() {
    // An existing output path opens the save dialog on that file; otherwise it starts in the
    // browse folder.
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("结果保存到"), outputPath().isEmpty() ? browseFolder({}) : outputPath(),
        QStringLiteral("CSV 表格 (*.csv)"));
    if (path.isEmpty()) return;
    rememberFolder(path);
    // Adds .csv when it is missing; the check ignores case, so NAME.CSV is left as it is.
    output_->setText(path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? path : path + ".csv");
}

void TableDialog::updateStart() {
    const bool anyButton =
        std::any_of(boxes_.begin(), boxes_.end(), [](QCheckBox* box) { return box->isChecked(); });
    // Starting needs at least one ticked button and both paths non-empty.
    start_->setEnabled(anyButton && !inputPath().isEmpty() && !outputPath().isEmpty());
}

TableDialogResult TableDialog::runTable() {
    TableDialogResult result;
    // The options take the window name, the pressed buttons (filled next) and tab_; ticked names
    // go in offered order, which is the window's order.
    TableOptions options{desc_.name, {}, tab_};
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->isChecked()) options.presses.push_back(buttonNames_[i]);

    const QFileInfo input(inputPath()), output(outputPath());
    // canonicalFilePath resolves links and relative parts, so the same file reached by two
    // spellings is caught; it is compared only when both files exist, since it is empty for a
    // missing file.
    if (input.exists() && output.exists() && input.canonicalFilePath() == output.canonicalFilePath()) {
        result.error = QStringLiteral("结果文件不能是输入表格本身。");
        return result;
    }
    // Opened in binary, so the reader gets the bytes unchanged, line endings and encoding
    // included.
    std::ifstream in(toPath(inputPath()), std::ios::binary);
    if (!in) {
        result.error =
            QStringLiteral("打不开输入表格 %1：%2")
                .arg(inputPath(), QString::fromStdString(unreadableReason(inputPath().toStdString())));
        return result;
    }
    // At least 1, so an empty file cannot cause a division by zero in the progress fraction.
    const qint64 total = std::max<qint64>(1, input.size());

    // The bar counts in thousandths of the input's bytes.
    QProgressDialog progress(QStringLiteral("正在计算…"), QStringLiteral("取消"), 0, 1000, this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);  // short tables finish before it shows
    // Neither auto close nor auto reset, so the dialog stays up until it is closed explicitly
    // after the run.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumWidth(360);
    QElapsedTimer sinceUpdate;
    sinceUpdate.start();
    // Updates at most every 50 ms, so label changes and event processing do not slow every row.
    // The return value tells the runner whether to go on; a click on 取消 is only processed during
    // an update, so it takes effect at the next one.
    const auto onProgress = [&](const TableProgress& p) {
        if (sinceUpdate.elapsed() >= 50) {
            sinceUpdate.restart();
            progress.setLabelText(QStringLiteral("正在计算…  已算 %1 行").arg(p.rows));
            // E.g. 3000 of 12000 bytes read gives 250; the cap of 999 keeps the bar short of full
            // until the run returns.
            progress.setValue(int(std::min<qint64>(999, qint64(p.bytesRead) * 1000 / total)));
            QCoreApplication::processEvents();
        }
        return !progress.wasCanceled();
    };
    const TableFileResult run = runTableToFile(options, in, toPath(outputPath()), onProgress);
    progress.close();
    result.summary = run.summary;
    result.error = qs(run.error);
    result.written = run.written;
    // Converted through UTF-16 for the same reason as in toPath.
    if (!run.partial.empty()) result.partial = QString::fromStdU16String(run.partial.u16string());
    return result;
}

void TableDialog::start() {
    // Asks only when the output already exists; any answer but Yes returns to the dialog without
    // running.
    if (QFileInfo::exists(outputPath()) &&
        QMessageBox::question(this, windowTitle(),
                              QStringLiteral("%1 已经存在，要替换它吗？").arg(outputPath())) !=
            QMessageBox::Yes)
        return;
    showSummary(runTable());
}

QString TableDialog::noticeSummary(int rowsWithNotices) {
    // Zero gets its own sentence rather than a count of 0 rows.
    return rowsWithNotices == 0 ? QStringLiteral("没有一行出现提示。")
                                : QStringLiteral("其中 %1 行有提示，见“提示”列。").arg(rowsWithNotices);
}

void TableDialog::openFolderOf(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    // openUrl returns false when no program opens folders; the folder is then shown as text with
    // native separators.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) return;
    QMessageBox::information(
        this, windowTitle(),
        QStringLiteral("没有找到能打开文件夹的程序（文件管理器）。\n结果所在的文件夹是：\n%1")
            .arg(QDir::toNativeSeparators(folder)));
}

void TableDialog::showSummary(const TableDialogResult& result) {
    QMessageBox box(this);
    box.setWindowTitle(windowTitle());
    const QString notices = noticeSummary(result.summary.rowsWithNotices);
    // An error outranks a cancel; the note about saved rows appears only when the runner reports a
    // partial file.
    if (!result.error.isEmpty()) {
        box.setIcon(QMessageBox::Warning);
        box.setText(QStringLiteral("表格没有算完：\n%1").arg(result.error));
        if (!result.partial.isEmpty())
            box.setInformativeText(QStringLiteral("此前已算的 %1 行已保存到：\n%2\n原有的结果文件没有改变。")
                                       .arg(result.summary.rows)
                                       .arg(result.partial));
    } else if (result.summary.cancelled) {
        box.setIcon(QMessageBox::Information);
        box.setText(QStringLiteral("已取消：已算 %1 行，\n").arg(result.summary.rows) + notices);
        if (!result.partial.isEmpty())
            box.setInformativeText(
                QStringLiteral("已算的行已保存到：\n%1\n原有的结果文件没有改变。").arg(result.partial));
    } else {
        box.setIcon(QMessageBox::Information);
        // A finished run names outputPath as where the results went.
        box.setText(QStringLiteral("计算完成：共 %1 行，\n").arg(result.summary.rows) + notices);
        box.setInformativeText(QStringLiteral("结果已保存到：\n%1").arg(outputPath()));
    }
    QPushButton* openFolder = nullptr;
    // The folder button is offered only when a file was written, whole or partial.
    if (result.written || !result.partial.isEmpty())
        openFolder = box.addButton(QStringLiteral("打开所在文件夹"), QMessageBox::ActionRole);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
    // clickedButton tells which button closed the box; the folder opened is outputPath's.
    if (openFolder != nullptr && box.clickedButton() == openFolder) openFolderOf(outputPath());
}

void addTableCommand(QMenu& fileMenu, SheetWindow& window) {
    // Reference windows have nothing to type into.
    const auto& fields = window.desc().fields;
    // No menu entry when tableButtons offers nothing for the empty page, or when no field is an
    // entry field.
    if (tableButtons(window.desc(), "").empty() ||
        std::none_of(fields.begin(), fields.end(),
                     [](const FieldSpec& f) { return f.kind == FieldKind::Entry; }))
        return;
    QAction* action = fileMenu.addAction(QStringLiteral("批量计算(&B)…"));
    // The object name lets the action be found by name.
    action->setObjectName(QStringLiteral("batchTable"));
    // The window is the connection's context, so the slot is disconnected when the window is
    // destroyed and the captured reference is not used after that.
    QObject::connect(action, &QAction::triggered, &window, [&window] {
        std::string page;
        // The table works on the page the user is looking at.
        if (!window.desc().tabs.empty())
            page = window.desc().tabs.front().name + "/" + std::to_string(window.sheet().shownPage(0));
        // On the heap and window-modal: the window stays usable elsewhere and
        // the dialog goes with it.
        auto* dialog = new TableDialog(window.desc(), page, &window);
        // The dialog deletes itself when closed; open() returns at once instead of blocking like
        // exec().
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}

}  // namespace corecalc::ui
