#pragma once
// 附图: the core's outline to scale with its main dimensions, read from the
// window's entries by their roles, so the report needs no window of its own.
// A ring for the toroids (top view and section: inner and outer diameter,
// height); the outline of a wound core's frame for the C, R and O cores
// (window width and length, build-up, corner radius); the leg's stepped section
// for the step-table windows (each step a rectangle in both halves, the circle
// through the outermost corners, every step's width × stack as typed).

#include <string>
#include <vector>

#include "sheet/form_sheet.h"
#include "sheet/window_desc.h"

namespace corecalc::report {

// What the figure is drawn of, in mm with y downwards; the renderers (SVG
// here, QPainter in the desktop program) only loop over these.
struct FigureShape {
    // Line: a thin leader; Text: a label whose baseline starts at (x, y).
    enum class Kind { Circle, RoundRect, CentreLine, Dimension, Line, Text };
    Kind kind = Kind::Circle;
    double x = 0, y = 0;  // circle centre, rectangle corner, line start
    double w = 0, h = 0;  // rectangle size; lines and dimensions run to (x + w, y + h)
    double r = 0;         // radius
    std::string text;     // a dimension's value, a label's words
};

struct CoreFigure {
    std::string caption;  // "图 1　环形铁芯外形（单位：mm）"; "" when there is no figure
    std::vector<FigureShape> shapes;
    double width = 0, height = 0;  // the drawing's extent in mm, dimensions included

    // The type size of dimensions and labels, in the drawing's mm.
    double fontSize() const { return width / 32; }

    bool empty() const { return shapes.empty(); }
};

// The figure of the entries as typed; empty when the window has no such
// entries or they do not make a core (empty, not numbers, inner ≥ outer).
CoreFigure coreFigure(const WindowDesc& desc, const SheetState& state);

// The figure as an SVG element for the HTML, widthMm wide.
std::string figureSvg(const CoreFigure& figure, double widthMm);

}  // namespace corecalc::report
