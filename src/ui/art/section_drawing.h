#pragma once
// The wound leg's section drawn to scale: the circle, each step as a rectangle
// in both halves with its width and stack, the centre lines, D and the gross
// and net fill; steps that stick out of the circle in red. The geometry comes
// from wound/section_geometry.h; this only paints it.

#include <QPainter>
#include <QRectF>

#include "wound/section_geometry.h"

namespace corecalc::ui {

// Paints into the rectangle (any size; the drawing keeps its proportions, and
// its texts shrink with small rectangles down to a legible minimum).
void paintSection(QPainter& painter, const QRectF& area, const wound::SectionGeometry& section);

}  // namespace corecalc::ui
