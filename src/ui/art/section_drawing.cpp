/*
 * Paints a wound leg's stepped section to scale inside a given rectangle. paintSection sizes its
 * text from the rectangle, then measures the label column and the info lines below. It scales the
 * section's extent into the room left over and draws each step as a pair of mirrored rectangles.
 * Then come the centre lines, the circle with a diagonal D dimension, and the step labels, which
 * spreadLabels spaces out and leader lines join to their steps. The infoLines text goes under the
 * drawing. Painter state is saved at the start and restored on both exits.
 */
#include "ui/art/section_drawing.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "sheet/layout.h"
#include "ui/art/fonts.h"

namespace corecalc::ui {
namespace {

const QColor kIron(176, 196, 222);
const QColor kIronEdge(40, 60, 90);
const QColor kOutside(255, 170, 170);
const QColor kOutsideEdge(200, 0, 0);
const QColor kCircle(0, 90, 160);
const QColor kAxis(120, 120, 120);

QString number(const DecimalValue& value) {
    return QString::fromStdString(value.resultText());
}

// Turns a fraction into a percentage with two decimals, so 0.8734 gives "87.34 %"; a missing fill
// shows a dash.
QString percent(const std::optional<double>& fill) {
    return fill ? QString::number(*fill * 100, 'f', 2) + QStringLiteral(" %") : QStringLiteral("—");
}

QFont textFont(double pixels) {
    QFont font = fontFor(fontSpec(9));
    // The 9-point spec gives the family, then the size is set in pixels, rounded and at least 1: a
    // text size of 8.4 gives 8 px.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    return font;
}

// A dimension line with arrowheads at both ends.
void dimension(QPainter& painter, QPointF from, QPointF to, double arrow) {
    painter.drawLine(from, to);
    // Unit vector from start to end; `across` is that vector turned a quarter. Each head runs from
    // the tip to two points `arrow` back and 0.35·arrow to either side, so a head is 0.7 times as
    // wide as it is long.
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF across(-along.y(), along.x());
    for (const auto& [tip, back] : {std::pair{from, along}, std::pair{to, -along}}) {
        QPainterPath head;
        head.moveTo(tip);
        head.lineTo(tip + back * arrow + across * arrow * 0.35);
        head.lineTo(tip + back * arrow - across * arrow * 0.35);
        head.closeSubpath();
        painter.fillPath(head, painter.pen().color());
    }
}

// Labels at the heights of their steps, pushed apart so that none overlaps.
std::vector<double> spreadLabels(std::vector<double> wanted, double pitch, double top, double bottom) {
    // Positions are page y, growing downward, and a higher index sits higher on the page. Example:
    // wanted {100, 98, 97}, pitch 10, top 0. The first pass gives 97, then max(98, 107)=107, then
    // max(100, 117)=117. With bottom 110, the second pass gives min(117, 110)=110, then min(107,
    // 100)=100, then 90.
    const std::size_t n = wanted.size();
    if (n == 0) return wanted;
    // Downward from the top label (steps are listed centre line first, so the
    // outermost label is highest on the page: walk from the last).
    for (std::size_t i = n; i-- > 0;) {
        wanted[i] = std::max(wanted[i], top);
        if (i + 1 < n) wanted[i] = std::max(wanted[i], wanted[i + 1] + pitch);
    }
    // Back up when the column runs past the bottom.
    for (std::size_t i = 0; i < n; ++i) {
        wanted[i] = std::min(wanted[i], bottom - static_cast<double>(i) * pitch);
        if (i > 0) wanted[i] = std::min(wanted[i], wanted[i - 1] - pitch);
    }
    return wanted;
}

// The lines under the drawing: D and the section, the fills, and what is amiss.
std::vector<std::pair<QString, QColor>> infoLines(const wound::SectionGeometry& section) {
    // The first line gives D, or a notice that it is missing, and the half section. The second
    // gives both fills. The red lines appear only for steps outside the circle and for unreadable
    // rows, whose numbers are listed joined by 、.
    std::vector<std::pair<QString, QColor>> lines;
    lines.emplace_back((section.diameter ? QStringLiteral("D = %1 mm").arg(number(*section.diameter))
                                         : QStringLiteral("D 未给出")) +
                           QStringLiteral("    半截面 Σw·t = %1 mm²").arg(number(section.halfSection)),
                       Qt::black);
    lines.emplace_back(QStringLiteral("毛填充率 %1    净填充率 %2")
                           .arg(percent(section.grossFill), percent(section.netFill)),
                       Qt::black);
    if (section.anyOutside()) lines.emplace_back(QStringLiteral("红色的阶梯超出圆外"), kOutsideEdge);
    if (!section.unreadableRows.empty()) {
        QStringList rows;
        for (const int row : section.unreadableRows) rows << QString::number(row);
        lines.emplace_back(
            QStringLiteral("第 %1 层的片宽或叠厚不是正数，未画出").arg(rows.join(QStringLiteral("、"))),
            kOutsideEdge);
    }
    return lines;
}

}  // namespace

void paintSection(QPainter& painter, const QRectF& area, const wound::SectionGeometry& section) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    painter.fillRect(area, Qt::white);

    // The text size is one 28th of the area's shorter side, held between 8 and 14 px: a 280×400
    // area gives 10 px.
    const double text = std::clamp(std::min(area.width(), area.height()) / 28, 8.0, 14.0);
    const QFont font = textFont(text);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double line = metrics.height();
    const double margin = line * 0.6;

    // The label column: "width × stack" per step, beside the upper half.
    std::vector<QString> labels;
    // The column starts as wide as its heading and widens to fit the longest label.
    double labelWidth = metrics.horizontalAdvance(QStringLiteral("片宽 × 叠厚"));
    for (const wound::SectionStep& step : section.steps) {
        labels.push_back(number(step.width) + QStringLiteral(" × ") + number(step.thickness));
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(labels.back()));
    }
    const std::vector<std::pair<QString, QColor>> info = infoLines(section);
    // The room is the area less the label column and four margins across, and less the info lines
    // and three margins down. Each side is at least 1 so that the scale stays positive.
    const QRectF room(area.left() + margin, area.top() + margin,
                      std::max(1.0, area.width() - labelWidth - 4 * margin),
                      std::max(1.0, area.height() - static_cast<double>(info.size()) * line - 3 * margin));
    const double extent = section.extent();
    // With no steps, only a centred notice is drawn; restore() is needed before this early return
    // to balance the save() above.
    if (extent <= 0) {
        painter.setPen(Qt::black);
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("表中没有阶梯"));
        painter.restore();
        return;
    }
    // The extent fits the room's shorter side, so the square drawing fits both ways: an extent of
    // 200 mm in a 300×250 room gives 1.25 px per mm.
    const double scale = std::min(room.width(), room.height()) / extent;
    // The drawing and its labels as one group, centred across the room.
    const double side = extent * scale;
    const double groupWidth = side + 2 * margin + labelWidth;
    // The drawing, a gap and the label column are centred as one group across the area, and the
    // square is centred vertically in the room. The offsets are never negative, so a group too
    // wide for the area starts at the room's left edge.
    const QRectF drawing(room.left() + std::max(0.0, (area.width() - 2 * margin - groupWidth) / 2),
                         room.top() + std::max(0.0, (room.height() - side) / 2), side, side);
    const QPointF centre = drawing.center();
    // Converts section millimetres to page points, flipping y so that positive values go up from
    // the centre.
    const auto at = [&](double x, double y) {
        return QPointF(centre.x() + x * scale, centre.y() - y * scale);
    };

    // The steps, both halves of the build.
    for (const wound::SectionStep& step : section.steps) {
        const double w = step.width.toDouble(), inner = step.inner.toDouble(), outer = step.outer.toDouble();
        painter.setPen(QPen(step.outside ? kOutsideEdge : kIronEdge, 1));
        painter.setBrush(step.outside ? kOutside : kIron);
        // Each step is drawn twice: inner to outer above the centre line, and the mirror image
        // below it.
        painter.drawRect(QRectF(at(-w / 2, outer), at(w / 2, inner)));
        painter.drawRect(QRectF(at(-w / 2, -inner), at(w / 2, -outer)));
    }

    // The circle and the centre lines (dash-dot, reaching past the circle).
    const double radius = section.diameter ? section.diameter->toDouble() / 2 : 0;
    // The centre lines run half a text line past the extent on every side; dividing by the scale
    // turns that text line into millimetres.
    const double reach = extent / 2 + line / scale * 0.5;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kAxis, 1, Qt::DashDotLine));
    painter.drawLine(at(-reach, 0), at(reach, 0));
    painter.drawLine(at(0, -reach), at(0, reach));
    if (section.diameter) {
        painter.setPen(QPen(kCircle, 1.5));
        painter.drawEllipse(centre, radius * scale, radius * scale);
        // D as a dimension along the diagonal, so that it crosses no label.
        const double c = radius * std::sqrt(0.5);
        painter.setPen(QPen(kCircle, 1));
        dimension(painter, at(-c, -c), at(c, c), std::max(4.0, line * 0.45));
        // The D text is placed a quarter of the way along the diagonal, nudged right and one line
        // up.
        painter.drawText(
            QRectF(at(c * 0.25, c * 0.25) + QPointF(line * 0.3, -line), QSizeF(labelWidth, line)),
            Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("D ") + number(*section.diameter));
    }

    // Labels beside the upper half, each joined to the right edge of its step.
    const double labelLeft = drawing.right() + 2 * margin;
    std::vector<double> wanted;
    for (const wound::SectionStep& step : section.steps)
        wanted.push_back(at(0, (step.inner.toDouble() + step.outer.toDouble()) / 2).y());
    const double labelsTop = drawing.top() + line * 1.5;
    const double labelsBottom = drawing.bottom() - line / 2;
    const std::vector<double> placed = spreadLabels(wanted, line, labelsTop, labelsBottom);
    painter.setPen(Qt::black);
    // The column's heading just above its highest label (the outermost step's).
    const double headingTop = placed.empty() ? drawing.top() : placed.back() - line * 1.6;
    painter.drawText(QRectF(labelLeft, headingTop, labelWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("片宽 × 叠厚"));
    for (std::size_t i = 0; i < section.steps.size(); ++i) {
        const wound::SectionStep& step = section.steps[i];
        const QColor colour = step.outside ? kOutsideEdge : Qt::black;
        painter.setPen(QPen(step.outside ? kOutsideEdge : kAxis, 0.8));
        const QPointF edge = at(step.width.toDouble() / 2, 0);
        // The leader runs from the step's right edge at the step's own height to the label's
        // spread height, so a label that was moved still points at its step.
        const QPointF stepPoint(edge.x(), wanted[i]);
        painter.drawLine(stepPoint, QPointF(labelLeft - margin * 0.5, placed[i]));
        painter.setPen(colour);
        painter.drawText(QRectF(labelLeft, placed[i] - line / 2, labelWidth + margin, line),
                         Qt::AlignLeft | Qt::AlignVCenter, labels[i]);
    }

    // D and the fills under the drawing.
    double y = drawing.bottom() + margin;
    const double infoLeft = drawing.left();
    for (const auto& [words, colour] : info) {
        painter.setPen(colour);
        painter.drawText(QRectF(infoLeft, y, area.right() - margin - infoLeft, line),
                         Qt::AlignLeft | Qt::AlignVCenter, words);
        y += line;
    }
    painter.restore();
}

}  // namespace corecalc::ui
