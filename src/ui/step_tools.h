#pragma once
// The 工具 menu of the step-table windows (stepped and three-phase cores):
// 排阶…, a dialog that proposes the steps of the largest section in the coil's
// circle and writes them into the table's entries, and 截面图, the section
// drawn to scale in a window of its own, live while the table is edited.
// Neither computes anything of the window's own: its buttons do that as ever.

#include <QDialog>
#include <QWidget>

#include "wound/section_geometry.h"

class QMenu;

namespace corecalc::ui {

class SheetWindow;

// Adds the 工具 menu to a window that holds the step table; returns it.
QMenu* addStepToolsMenu(SheetWindow& window);

// Open (or bring forward) the window's 排阶 dialog and section window.
QDialog* openArrangeDialog(SheetWindow& window);
QWidget* openSectionWindow(SheetWindow& window);

// A section drawing that fills its widget.
class SectionView : public QWidget {
public:
    explicit SectionView(QWidget* parent = nullptr);
    void setSection(wound::SectionGeometry section);
    const wound::SectionGeometry& section() const { return section_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    wound::SectionGeometry section_;
};

}  // namespace corecalc::ui
