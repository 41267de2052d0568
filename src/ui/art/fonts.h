#pragma once
#include <QFont>

#include "sheet/window_desc.h"

namespace corecalc::ui {

// The font of a description: its preferred family first, then CJK faces that a
// fresh Linux machine has, so Chinese always renders.
QFont fontFor(const FontSpec& desc);
// Application-wide defaults: 9-point CJK sans.
void installDefaultFont();

}  // namespace corecalc::ui
