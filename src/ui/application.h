#pragma once
#include <QApplication>

namespace corecalc::ui {

// Style, fonts, names and icon shared by corecalc and its tools.
void setUpApplication(QApplication& app);

}  // namespace corecalc::ui
