#pragma once
// A .corecalc file dragged from the file manager onto a window opens, over
// any of its fields too (a field would otherwise take the file's name as text).

class QWidget;

namespace corecalc::ui {

// Lets the window take dropped design files.
void acceptDesignDrops(QWidget& window);

}  // namespace corecalc::ui
