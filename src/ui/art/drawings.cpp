#include "ui/art/drawings.h"

#include <QDirIterator>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <cmath>

#include "ui/art/raw_image.h"
#include "ui/art/title_text.h"

namespace corecalc::ui {
namespace {

// A toroidal core seen at an angle: a ring of wound strip with its laminations.
void paintToroid(QPainter& p, QPointF centre, double outer, double inner, const QColor& steel) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ring;
    ring.addEllipse(centre, outer, outer * 0.45);
    QPainterPath hole;
    hole.addEllipse(centre, inner, inner * 0.45);
    QRadialGradient shade(centre, outer);
    shade.setColorAt(0.0, steel.lighter(170));
    shade.setColorAt(1.0, steel.darker(140));
    p.fillPath(ring.subtracted(hole), shade);
    p.setPen(QPen(steel.darker(180), 1));
    for (double r = inner; r <= outer; r += (outer - inner) / 7) p.drawEllipse(centre, r, r * 0.45);
    p.restore();
}

// A stepped core leg section: centred rectangles approaching a circle.
void paintSteppedSection(QPainter& p, QPointF centre, double radius, const QColor& steel) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double widths[] = {1.0, 0.92, 0.8, 0.62, 0.38};
    for (double w : widths) {
        const double half = radius * w;
        const double h = radius * std::sqrt(1 - w * w * 0.9);
        p.fillRect(QRectF(centre.x() - half, centre.y() - h, 2 * half, 2 * h),
                   steel.lighter(100 + int(w * 40)));
        p.setPen(QPen(steel.darker(200), 1));
        p.drawRect(QRectF(centre.x() - half, centre.y() - h, 2 * half, 2 * h));
    }
    p.restore();
}

}  // namespace

void paintTitlePicture(QPainter& p, const QRect& r, TitleLettering lettering) {
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(0x0B, 0x2A, 0x4A));
    sky.setColorAt(1, QColor(0x1E, 0x5C, 0x8A));
    p.fillRect(r, sky);
    // A faint B-H loop behind the title.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 50), 2));
    QPainterPath loop;
    const QPointF c(r.center().x() + 150, r.center().y() + 40);
    for (int i = 0; i <= 200; ++i) {
        const double t = -1 + i / 100.0;
        const double x = t * 170, y = std::tanh(t * 3 + 0.8) * 110;
        i == 0 ? loop.moveTo(c + QPointF(x, -y)) : loop.lineTo(c + QPointF(x, -y));
    }
    for (int i = 0; i <= 200; ++i) {
        const double t = 1 - i / 100.0;
        loop.lineTo(c + QPointF(t * 170, -std::tanh(t * 3 - 0.8) * 110));
    }
    p.drawPath(loop);
    p.restore();
    const QColor steel(0x9A, 0xA8, 0xB8);
    paintToroid(p, QPointF(r.left() + 170, r.top() + 300), 120, 62, steel);
    paintSteppedSection(p, QPointF(r.right() - 140, r.top() + 320), 70, QColor(0xB0, 0x8A, 0x5A));

    if (lettering == TitleLettering::Live) {
        for (int line = 0; line < kTitleLineCount; ++line) paintTitleLine(p, titleLineRect(r, line), line);
    } else {
        paintTitleLettering(p, r);
    }
}

namespace {

void paintAbout(QPainter& p, const QRect& r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0xF4, 0xF7, 0xFB));
    g.setColorAt(1, QColor(0xD6, 0xE2, 0xEF));
    p.fillRect(r, g);
    paintToroid(p, QPointF(r.left() + 80, r.bottom() - 50), 56, 28, QColor(0xB8, 0xC4, 0xD0));
}

}  // namespace

void paintPicture(QPainter& painter, const QString& name, const QRect& rect) {
    if (name == QLatin1String("title"))
        paintTitlePicture(painter, rect, TitleLettering::Stored);
    else if (name == QLatin1String("about"))
        paintAbout(painter, rect);
}

QIcon applicationIcon() {
    // The sizes rendered from the SVG and embedded at build time
    // (src/ui/CMakeLists.txt): no SVG or PNG reading at run time.
    QIcon icon;
    // The folder holds the icon's sizes alone; a name filter would compile a
    // regular expression, and that library's pages, at start-up.
    QDirIterator it(QStringLiteral(":/icons"));
    while (it.hasNext())
        if (const auto raw = readRawImage(it.next())) icon.addPixmap(QPixmap::fromImage(raw->image));
    return icon;
}

}  // namespace corecalc::ui
