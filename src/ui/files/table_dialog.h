#pragma once
// 文件 → 批量计算…: a CSV table of cores through the window, one fresh copy
// of the window per row, the chosen buttons pressed in the window's order.

#include <QDialog>
#include <QString>
#include <vector>

#include "table/table.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace corecalc::ui {

class SheetWindow;

struct TableDialogResult {
    TableSummary summary;
    QString error;         // empty when the table ran to its end or was cancelled
    bool written = false;  // the result file holds the whole table's results
    QString partial;       // where the rows of a stopped or cancelled run went; empty if none
};

class TableDialog : public QDialog {
    Q_OBJECT
public:
    // page: the window's tab page the table works on ("" without tabs).
    TableDialog(const WindowDesc& desc, const std::string& page, QWidget* parent = nullptr);

    void setInputPath(const QString& path);
    void setOutputPath(const QString& path);
    QString inputPath() const;
    QString outputPath() const;
    // The buttons offered, in the window's order, and whether each is ticked.
    const std::vector<QCheckBox*>& buttonBoxes() const { return boxes_; }

    // Runs the table with a progress dialog (shown for long tables) and
    // returns what happened; start() adds the checks and the summary.
    TableDialogResult runTable();

    // The summary's line about notices ("没有一行出现提示。" for none).
    static QString noticeSummary(int rowsWithNotices);
    // Opens the file's folder in the file manager; says so where there is none.
    void openFolderOf(const QString& file);

private:
    void start();
    void chooseInput();
    void chooseOutput();
    void updateStart();
    void showSummary(const TableDialogResult& result);

    const WindowDesc& desc_;
    std::string page_;
    int tab_ = 0;
    QLineEdit* input_ = nullptr;
    QLineEdit* output_ = nullptr;
    std::vector<QCheckBox*> boxes_;
    std::vector<std::string> buttonNames_;
    QPushButton* start_ = nullptr;
};

// Adds 批量计算… to a calculator window's 文件 menu.
void addTableCommand(QMenu& fileMenu, SheetWindow& window);

}  // namespace corecalc::ui
