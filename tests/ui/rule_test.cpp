// The straight rules a window draws (dashes between fields, double rules,
// leaders) are as thick as each other in device pixels at whatever scale the
// screen has: one pixel at scale 1, two at 1.5 and 2. (The build runs this
// test at each.)
#include <gtest/gtest.h>

#include <QImage>
#include <QtMath>
#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "shell/catalogue.h"
#include "support/qt_environment.h"
#include "ui/sheet_window.h"
#include "ui/widgets.h"

namespace corecalc::ui {
namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment);

// How many pixels across the rule are not the background, at the thinnest
// place along it (a glyph or a crossing rule may touch it somewhere). The box
// is in device pixels; the background is the colour most often found along
// its two edges.
int thickness(const QImage& image, const QRect& box, bool horizontal) {
    const int first = horizontal ? box.top() : box.left(), last = horizontal ? box.bottom() : box.right();
    const QRect along = horizontal ? box.adjusted(box.height(), 0, -box.height(), 0)
                                   : box.adjusted(0, box.width(), 0, -box.width());
    const int from = horizontal ? along.left() : along.top(),
              to = horizontal ? along.right() : along.bottom();
    const auto pixel = [&](int a, int across) {
        return image.pixel(horizontal ? QPoint(a, across) : QPoint(across, a));
    };
    std::map<QRgb, int> edgeColours;
    for (int a = from; a <= to; ++a) {
        ++edgeColours[pixel(a, first)];
        ++edgeColours[pixel(a, last)];
    }
    const QRgb background =
        std::max_element(edgeColours.begin(), edgeColours.end(), [](const auto& x, const auto& y) {
            return x.second < y.second;
        })->first;
    int thinnest = std::numeric_limits<int>::max();
    for (int a = from; a <= to; ++a) {
        int inked = 0;
        for (int across = first; across <= last; ++across) inked += pixel(a, across) != background;
        thinnest = std::min(thinnest, inked);
    }
    return thinnest;
}

class Rules : public ::testing::TestWithParam<std::string> {};

TEST_P(Rules, EveryStraightRuleIsEquallyThick) {
    SheetWindow window(*windowRegister().find(GetParam()));
    const QImage image = window.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const int expected = std::max(1, qRound(ratio));
    for (const LineWidget* rule : window.findChildren<LineWidget*>()) {
        if (!rule->isVisibleTo(&window)) continue;
        // A rule of width 1 is drawn in a box one pixel round it: three pixels across.
        const bool horizontal = rule->height() == 3, vertical = rule->width() == 3;
        if (horizontal == vertical) continue;  // slanting, or thicker
        const QRect logical(rule->mapTo(&window, QPoint()), rule->size());
        const QRect box =
            QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio).toAlignedRect();
        EXPECT_EQ(thickness(image, box, horizontal), expected)
            << GetParam() << ": the rule at " << logical.x() << "," << logical.y() << " at scale " << ratio;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, Rules, ::testing::ValuesIn(windowRegister().names()),
                         testing::windowTestName);

}  // namespace
}  // namespace corecalc::ui
