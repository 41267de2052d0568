/*
 * Builds a scale drawing of the core as a list of FigureShape records from the window's entries,
 * then renders that list to SVG. coreFigure tries three cases in turn: ring, stepped leg section
 * and wound frame. The first case whose entries are valid fills the shapes, width, height and
 * caption; if none is valid the figure stays empty. The drawing helpers work in mm with y
 * downwards and set figure.width and height to the extent they drew, and that width later fixes
 * the type size through fontSize(). figureSvg only loops over the shapes.
 */
#include "report/core_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "decimal/decimal_value.h"
#include "wound/section_geometry.h"

namespace corecalc::report {
namespace {

// The first entry with the role, as a positive number.
std::optional<double> entry(const WindowDesc& desc, const SheetState& state, const char* role) {
    // Walks fields and texts in step, stopping at the shorter list. Only the first Entry with this
    // role is read: if its text does not parse or lies outside (0, 1e6), the result is nullopt
    // even when a later field has the same role.
    for (std::size_t i = 0; i < desc.fields.size() && i < state.texts.size(); ++i) {
        const FieldSpec& field = desc.fields[i];
        if (field.kind != FieldKind::Entry || field.role != role) continue;
        const std::optional<double> value = parseDouble(state.texts[i]);
        if (value && *value > 0 && *value < 1e6) return value;
        return std::nullopt;
    }
    return std::nullopt;
}

// The text as the user typed it, for a dimension's label.
std::string typed(const WindowDesc& desc, const SheetState& state, const char* role) {
    // Returns the raw text, spaces included, so a dimension shows exactly the digits typed; empty
    // when no Entry has the role.
    for (std::size_t i = 0; i < desc.fields.size() && i < state.texts.size(); ++i)
        if (desc.fields[i].kind == FieldKind::Entry && desc.fields[i].role == role) return state.texts[i];
    return {};
}

// Fills every geometric field at once; r and text default to 0 and empty for shapes that have
// none.
FigureShape shape(FigureShape::Kind kind, double x, double y, double w, double h, double r = 0,
                  std::string text = {}) {
    FigureShape s;
    s.kind = kind;
    s.x = x, s.y = y, s.w = w, s.h = h, s.r = r;
    s.text = std::move(text);
    return s;
}

using K = FigureShape::Kind;

// Top view (two circles) beside the section through the ring.
void ring(CoreFigure& figure, double d, double D, double h, const std::string& dText,
          const std::string& DText, const std::string& hText) {
    // The gap scales with the outer diameter, so the layout is the same at any size. For D = 100,
    // d = 60, h = 30: gap = 12, the centre is at (62, 74), the section starts at sx = 136 with
    // walls 20 wide at 136 and 216, and the figure is 255.2 × 130.
    const double gap = D * 0.12;  // room for the dimension lines
    const double cx = gap + D / 2, cy = 2 * gap + D / 2;
    auto& s = figure.shapes;
    s.push_back(shape(K::Circle, cx, cy, 0, 0, D / 2));
    s.push_back(shape(K::Circle, cx, cy, 0, 0, d / 2));
    s.push_back(shape(K::CentreLine, cx - D / 2 - gap / 2, cy, D + gap, 0));
    s.push_back(shape(K::CentreLine, cx, cy - D / 2 - gap / 2, 0, D + gap));
    // The outer diameter's dimension sits one gap above the circle; the inner one runs along the
    // horizontal centre line itself.
    s.push_back(shape(K::Dimension, cx - D / 2, cy - D / 2 - gap, D, 0, 0, "Ø" + DText));
    s.push_back(shape(K::Dimension, cx - d / 2, cy, d, 0, 0, "Ø" + dText));
    // The section: the two walls of the ring, height h, on the same centre line.
    const double sx = 2 * gap + D + gap, top = cy - h / 2, wall = (D - d) / 2;
    // Both walls are centred on the top view's cy, so the section lines up with it; the second
    // wall starts after the first wall and the bore and ends at sx + D.
    s.push_back(shape(K::RoundRect, sx, top, wall, h));
    s.push_back(shape(K::RoundRect, sx + wall + d, top, wall, h));
    s.push_back(shape(K::CentreLine, sx + D / 2, top - gap / 2, 0, h + gap));
    // w = 0 makes this a vertical dimension, half a gap to the right of the section.
    s.push_back(shape(K::Dimension, sx + D + gap / 2, top, 0, h, 0, hText));
    figure.width = sx + D + gap * 1.6;
    // The height is whichever reaches lower: the top view with its centre line, or the section
    // with its height dimension.
    figure.height = std::max(cy + D / 2 + gap / 2, cy + h / 2 + gap);
}

// The frame of a wound core: the window inside, the build-up around it.
void frame(CoreFigure& figure, double width, double length, double build, double radius,
           const std::string& widthText, const std::string& lengthText, const std::string& buildText) {
    // The gap comes from the outer length. The outer rectangle's corner radius is radius + build,
    // so its rounded corners stay concentric with the window's, and a window with radius 0 keeps
    // square outer corners. Example: width 40, length 100, build 10 gives gap 14.4, origin 23.04,
    // an outer rectangle 60 × 120 and a figure 114.72 × 157.44.
    const double gap = (length + 2 * build) * 0.12;
    const double x = gap * 1.6, y = gap * 1.6;
    auto& s = figure.shapes;
    s.push_back(
        shape(K::RoundRect, x, y, width + 2 * build, length + 2 * build, radius > 0 ? radius + build : 0));
    s.push_back(shape(K::RoundRect, x + build, y + build, width, length, radius));
    // The window width is dimensioned across the middle of the window, the length just right of
    // the outer outline, and the build-up above the left wall.
    s.push_back(shape(K::Dimension, x + build, y + build + length / 2, width, 0, 0, widthText));
    s.push_back(
        shape(K::Dimension, x + build + width + build + gap * 0.6, y + build, 0, length, 0, lengthText));
    s.push_back(shape(K::Dimension, x, y - gap * 0.8, build, 0, 0, buildText));
    figure.width = x + width + 2 * build + gap * 2.2;
    figure.height = y + length + 2 * build + gap;
}

// The rows of a step table as typed: the entries with these roles, row 1 first.
std::vector<wound::TypedStep> typedSteps(const WindowDesc& desc, const SheetState& state) {
    // Collects the stripWidth and stackThickness entries separately in field order, then pairs the
    // n-th of each into row n. Fewer than two widths, or unequal counts, means no step table: the
    // result is empty and coreFigure goes on to the frame case.
    std::vector<std::string> widths, thicknesses;
    for (std::size_t i = 0; i < desc.fields.size() && i < state.texts.size(); ++i) {
        const FieldSpec& field = desc.fields[i];
        if (field.kind != FieldKind::Entry) continue;
        if (field.role == "stripWidth") widths.push_back(state.texts[i]);
        if (field.role == "stackThickness") thicknesses.push_back(state.texts[i]);
    }
    std::vector<wound::TypedStep> rows;
    if (widths.size() < 2 || widths.size() != thicknesses.size()) return rows;  // no step table
    for (std::size_t r = 0; r < widths.size(); ++r) rows.push_back({widths[r], thicknesses[r]});
    return rows;
}

// A label's width in the drawing's mm: CJK characters a full em, the rest about half.
double textWidth(const std::string& text, double font) {
    // Counts characters by their UTF-8 lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0
    // three, otherwise four. Three- and four-byte characters count as a full em and the rest as
    // 0.56. For example, "12 × 0.3" is eight characters of 0.56 em, which is 4.48 ems.
    double ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        ems += length >= 3 ? 1.0 : 0.56;
        i += length;
    }
    return ems * font;
}

// Labels at the heights wanted (listed bottom first), pushed apart to a pitch
// and kept between top and bottom.
std::vector<double> spreadLabels(std::vector<double> wanted, double pitch, double top, double bottom) {
    // The first pass runs from the last label back. It makes each y at least the next label's y
    // plus a pitch, and at least top plus a pitch for each label after it. The second pass runs
    // from the first label. It holds each y at most bottom less a pitch per earlier label, and at
    // most the previous y less a pitch. The second pass has the last word, so in a crowded column
    // the pitch and bottom hold. Example with pitch 1, top 0, bottom 20: {10, 9.5, 9} becomes {11,
    // 10, 9}.
    const std::size_t n = wanted.size();
    for (std::size_t i = n; i-- > 0;) {
        wanted[i] = std::max(wanted[i], top + static_cast<double>(n - 1 - i) * pitch);
        if (i + 1 < n) wanted[i] = std::max(wanted[i], wanted[i + 1] + pitch);
    }
    for (std::size_t i = 0; i < n; ++i) {
        wanted[i] = std::min(wanted[i], bottom - static_cast<double>(i) * pitch);
        if (i > 0) wanted[i] = std::min(wanted[i], wanted[i - 1] - pitch);
    }
    return wanted;
}

// The leg's section: every step in both halves about the centre lines, the
// circle through the outermost corners, the widest step's width below, and
// a column of "row  width × stack" labels joined to the steps of the upper half.
void steppedSection(CoreFigure& figure, const wound::SectionGeometry& section,
                    const std::vector<wound::TypedStep>& rows) {
    // radius ends as the largest distance from the centre to a step's outer corner, hypot(w/2,
    // outer), so the circle passes through the outermost corners. step.row is used as a 1-based
    // index into rows, and the strict > keeps the first of equally wide steps.
    double radius = 0, widest = 0;
    std::string widestText;
    std::vector<std::string> labels;
    const std::string heading = "阶　片宽 × 叠厚";
    for (const wound::SectionStep& step : section.steps) {
        const double w = step.width.toDouble(), outer = step.outer.toDouble();
        radius = std::max(radius, std::hypot(w / 2, outer));
        if (w > widest) widest = w, widestText = rows[step.row - 1].width;
        labels.push_back(std::to_string(step.row) + "　" + rows[step.row - 1].width + " × " +
                         rows[step.row - 1].thickness);
    }
    // The figure's width sets its type size (fontSize()): solve for the width
    // that leaves room for the label column beside the circle.
    const double diameter = 2 * radius, gap = diameter * 0.12;
    double ems = textWidth(heading, 1);
    for (const std::string& label : labels) ems = std::max(ems, textWidth(label, 1));
    // Since font = width / 32, a label column ems wide takes ems × width / 32. Solving width =
    // diameter + 3.2 gap + ems × width / 32 gives this line. Example: diameter 100 (gap 12) and
    // ems 8 give width = 138.4 / 0.75 ≈ 184.53 and font ≈ 5.77.
    const double width = (diameter + 3.2 * gap) / (1 - ems / 32);
    const double font = width / 32, pitch = font * 1.35;
    // The centre leaves a gap plus one and a half lines of type above the circle.
    const double cx = gap + radius, cy = gap + font * 1.5 + radius;

    auto& s = figure.shapes;
    for (const wound::SectionStep& step : section.steps) {
        const double w = step.width.toDouble(), inner = step.inner.toDouble(), t = step.thickness.toDouble();
        // Each step is drawn twice, mirrored about cy: one rectangle from inner to inner + t above
        // the centre line and one the same distance below it.
        s.push_back(shape(K::RoundRect, cx - w / 2, cy - inner - t, w, t));
        s.push_back(shape(K::RoundRect, cx - w / 2, cy + inner, w, t));
    }
    s.push_back(shape(K::Circle, cx, cy, 0, 0, radius));
    s.push_back(shape(K::CentreLine, cx - radius - gap / 2, cy, diameter + gap, 0));
    s.push_back(shape(K::CentreLine, cx, cy - radius - gap / 2, 0, diameter + gap));
    // The widest width below the centre line's end, its value clear of it.
    const double below = cy + radius + gap / 2 + font * 1.4;
    s.push_back(shape(K::Dimension, cx - widest / 2, below, widest, 0, 0, widestText));

    const double labelLeft = cx + radius + gap * 1.2;
    // Each label wants the mid-height of its step's upper rectangle. The top limit is one pitch
    // below the circle's top, leaving a line for the heading, and the bottom limit is the circle's
    // bottom.
    std::vector<double> wanted;
    for (const wound::SectionStep& step : section.steps)
        wanted.push_back(cy - (step.inner.toDouble() + step.outer.toDouble()) / 2);
    const std::vector<double> placed = spreadLabels(wanted, pitch, cy - radius + pitch, cy + radius);
    // After spreadLabels the last label is the highest, so the heading goes 1.2 pitch above it.
    // The 0.35 font offset on each text moves its baseline down so the text sits across its height
    // rather than above it.
    s.push_back(shape(K::Text, labelLeft, placed.back() - pitch * 1.2 + font * 0.35, 0, 0, 0, heading));
    for (std::size_t i = 0; i < section.steps.size(); ++i) {
        const double edge = cx + section.steps[i].width.toDouble() / 2;
        // A leader runs from the step's right edge at its wanted height to just left of the label
        // at its placed height; w and h are offsets, not an end point.
        s.push_back(shape(K::Line, edge, wanted[i], labelLeft - font * 0.3 - edge, placed[i] - wanted[i]));
        s.push_back(shape(K::Text, labelLeft, placed[i] + font * 0.35, 0, 0, 0, labels[i]));
    }
    figure.width = width;
    // The drawing ends one font size below the width dimension's line.
    figure.height = below + font;
}

// Every coordinate and size written to the SVG passes through here with exactly two decimals.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Only < and & are replaced, the two characters that start markup or an entity in text content.
std::string svgText(double x, double y, double font, const char* anchor, const std::string& text) {
    std::string escaped;
    for (const char c : text)
        escaped += c == '<' ? std::string("&lt;") : c == '&' ? "&amp;" : std::string(1, c);
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" font-size=\"" + number(font) +
           "\" fill=\"black\" stroke=\"none\" text-anchor=\"" + anchor + "\">" + escaped + "</text>\n";
}

}  // namespace

CoreFigure coreFigure(const WindowDesc& desc, const SheetState& state) {
    CoreFigure figure;
    // The ring needs all three values valid and inner < outer; otherwise the step table is tried,
    // then the frame.
    const auto inner = entry(desc, state, "innerDiameter");
    const auto outer = entry(desc, state, "outerDiameter");
    const auto high = entry(desc, state, "coreHeight");
    if (inner && outer && high && *inner < *outer) {
        ring(figure, *inner, *outer, *high, typed(desc, state, "innerDiameter"),
             typed(desc, state, "outerDiameter"), typed(desc, state, "coreHeight"));
        figure.caption = "图 1　环形铁芯外形（单位：mm）";
        return figure;
    }
    // A stepped core has a strip width per step: its section is not a frame.
    const std::vector<wound::TypedStep> rows = typedSteps(desc, state);
    if (!rows.empty()) {
        // If the rows give no steps, the figure is returned empty with no caption and the frame is
        // not tried.
        const wound::SectionGeometry section = wound::sectionOf(rows, std::nullopt, std::nullopt);
        if (section.steps.empty()) return figure;
        steppedSection(figure, section, rows);
        figure.caption = "图 1　铁芯柱阶梯截面及其外接圆（单位：mm）";
        return figure;
    }
    const auto width = entry(desc, state, "innerWidth");
    const auto length = entry(desc, state, "innerLength");
    const auto build = entry(desc, state, "stackThickness");
    // Counts stripWidth fields of any kind, so the frame is drawn only for a window with exactly
    // one strip width. cornerRadius is optional and falls back to 0, which gives square corners.
    const auto strips = std::count_if(desc.fields.begin(), desc.fields.end(),
                                      [](const FieldSpec& field) { return field.role == "stripWidth"; });
    if (strips == 1 && width && length && build) {
        frame(figure, *width, *length, *build, entry(desc, state, "cornerRadius").value_or(0),
              typed(desc, state, "innerWidth"), typed(desc, state, "innerLength"),
              typed(desc, state, "stackThickness"));
        figure.caption = "图 1　铁芯外形（单位：mm）";
    }
    return figure;
}

std::string figureSvg(const CoreFigure& figure, double widthMm) {
    if (figure.empty()) return {};
    // Stroke width and type size scale with the drawing's extent, so a figure reads the same at
    // any size. The height in mm keeps the viewBox's aspect ratio: widthMm 160 for a 255.2 × 130
    // figure gives about 81.5 mm.
    const double stroke = figure.width / 400;
    const double font = figure.fontSize();
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(widthMm) +
                      "mm\" height=\"" + number(widthMm * figure.height / figure.width) +
                      "mm\" viewBox=\"0 0 " + number(figure.width) + " " + number(figure.height) +
                      "\" fill=\"none\" stroke=\"black\" stroke-width=\"" + number(stroke) + "\">\n";
    for (const FigureShape& s : figure.shapes) {
        switch (s.kind) {
            case K::Circle:
                svg += "<circle cx=\"" + number(s.x) + "\" cy=\"" + number(s.y) + "\" r=\"" + number(s.r) +
                       "\"/>\n";
                break;
            case K::RoundRect:
                svg += "<rect x=\"" + number(s.x) + "\" y=\"" + number(s.y) + "\" width=\"" + number(s.w) +
                       "\" height=\"" + number(s.h) + "\" rx=\"" + number(s.r) + "\"/>\n";
                break;
            // Centre lines are dashed 12 strokes on and 4 off.
            case K::CentreLine:
                svg += "<line x1=\"" + number(s.x) + "\" y1=\"" + number(s.y) + "\" x2=\"" +
                       number(s.x + s.w) + "\" y2=\"" + number(s.y + s.h) + "\" stroke-dasharray=\"" +
                       number(stroke * 12) + " " + number(stroke * 4) + "\"/>\n";
                break;
            case K::Dimension: {
                svg += "<line x1=\"" + number(s.x) + "\" y1=\"" + number(s.y) + "\" x2=\"" +
                       number(s.x + s.w) + "\" y2=\"" + number(s.y + s.h) +
                       "\" marker-start=\"url(#a)\" marker-end=\"url(#a)\"/>\n";
                // A dimension with no x extent is vertical, and its value starts 0.4 font right of
                // the midpoint. A horizontal one is centred 0.3 font above its line. Both ends
                // take the arrow marker.
                const bool vertical = s.w == 0;
                const double tx = s.x + s.w / 2 + (vertical ? font * 0.4 : 0);
                const double ty = s.y + s.h / 2 - (vertical ? 0 : font * 0.3);
                svg += svgText(tx, ty, font, vertical ? "start" : "middle", s.text);
                break;
            }
            // Leaders are drawn at 0.6 of the outline stroke so they read as thinner than the
            // core's edges.
            case K::Line:
                svg += "<line x1=\"" + number(s.x) + "\" y1=\"" + number(s.y) + "\" x2=\"" +
                       number(s.x + s.w) + "\" y2=\"" + number(s.y + s.h) + "\" stroke-width=\"" +
                       number(stroke * 0.6) + "\"/>\n";
                break;
            case K::Text:
                svg += svgText(s.x, s.y, font, "start", s.text);
                break;
        }
    }
    // The marker definition is written after the shapes but inserted just past the opening tag's
    // '>' and its newline, so it precedes every use of url(#a). orient auto-start-reverse turns
    // the start arrow to point outward like the end one.
    svg = svg.replace(
        svg.find('>') + 2, 0,
        "<defs><marker id=\"a\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"6\" "
        "markerHeight=\"6\" orient=\"auto-start-reverse\"><path d=\"M0,2 L10,5 L0,8\" fill=\"black\" "
        "stroke=\"none\"/></marker></defs>\n");
    return svg + "</svg>\n";
}

}  // namespace corecalc::report
