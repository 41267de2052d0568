#pragma once
// One top-level window drawn from its description, holding the window's sheet.
// Every calculator and reference window is one of these; the main window adds
// its menu bar.

#include <QMainWindow>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sheet/form_sheet.h"
#include "workfile/project_info.h"

class QComboBox;
class QTabWidget;

namespace corecalc::ui {

class FieldEdit;
class ResultCell;

class SheetWindow : public QMainWindow, public SheetHost {
    Q_OBJECT
public:
    explicit SheetWindow(const WindowDesc& desc, QWidget* parent = nullptr);
    ~SheetWindow() override;

    FormSheet& sheet() { return *sheet_; }
    const WindowDesc& desc() const { return desc_; }
    // The widget of a field, list, button, frame or tab control, by name. A
    // field still drawn as a light cell becomes its line edit.
    QWidget* control(const std::string& name);
    // Every field as its line edit (before printing: a cell's picture is
    // made for the screen).
    void makeEveryFieldReal();

    // SheetHost
    void showNotice(const Notice& notice) override;
    void openWindow(const std::string& name) override;
    void closeWindow() override;
    void selectFieldText(const std::string& field) override;

    // A paste or drop into the field would have been cut: tells the user.
    void refusePaste(const std::string& field);
    // A paste or drop of several cells into the field: tells the user what it was.
    void refuseCells(const std::string& field, const std::string& pasted);
    // Keeps a window that the user may not move where it is now.
    void pinPosition();

    // Brings the widgets up to date with the sheet after an event.
    void refresh();

    // The client area, without menu bar or frame: what prints and copies.
    QWidget* clientArea() const { return client_; }
    // The design file the window was last saved to or opened from; the title
    // shows its name.
    const QString& designPath() const { return designPath_; }
    void setDesignPath(const QString& path);
    // 方案信息: the 计算书's cover, kept in the design file.
    const ProjectInfo& projectInfo() const { return projectInfo_; }
    void setProjectInfo(const ProjectInfo& info) { projectInfo_ = info; }

    // Changed since the last save or open: windowModified, drawn as "*" in
    // the title. Typing, choosing and presses that write fields count; the
    // page shown and the focus do not. markSaved makes the texts, locks and
    // lists as they stand the saved ones; markChanged keeps the window
    // changed until the next save (a design brought back after a crash).
    void markSaved();
    void markChanged();

signals:
    // The texts, locks or lists changed (or the window was saved or marked).
    void contentChanged();

public:
protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Focus and Enter of a list or button, told to the sheet; true when Enter was taken.
    bool routeToSheet(const std::string& control, QEvent* event);
    void build();
    QWidget* container(const std::string& name) const;
    void buildTabs();
    void buildFrames();
    void buildDecor();
    void buildFields();
    void buildLists();
    void buildButtons();
    void applyTabOrder();
    FieldEdit* makeFieldEdit(std::size_t i);
    FieldEdit* realField(std::size_t i);
    void refreshField(std::size_t i);
    static QPalette fieldPalette(const FieldSpec& field, QPalette palette);
    void fixSize();

    const WindowDesc& desc_;
    std::unique_ptr<FormSheet> sheet_;
    QWidget* client_ = nullptr;
    std::map<std::string, QWidget*> containers_;
    std::map<std::string, QWidget*> controls_;
    std::vector<FieldEdit*> fieldWidgets_;  // by field index; nullptr while a light cell
    std::vector<ResultCell*> cells_;        // by field index; nullptr once a line edit
    std::vector<QComboBox*> listWidgets_;   // by list index
    std::vector<QTabWidget*> tabWidgets_;   // by tab control index
    std::vector<std::uint64_t> seenRevisions_;
    std::uint64_t seenRevision_ = ~std::uint64_t{0};
    void updateModified(bool always = false);
    SheetState saved_;  // texts, locks and lists as last saved or opened
    bool forcedChanged_ = false;
    std::uint64_t checkedRevision_ = 0;
    QString designPath_;
    ProjectInfo projectInfo_;
    std::optional<QPoint> pinnedAt_;
};

}  // namespace corecalc::ui
