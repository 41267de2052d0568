/*
 * Caches the line-edit panels of FieldEdit widgets as pixmaps. drawPrimitive builds a key from
 * everything the panel's look depends on, draws the panel once into a transparent pixmap, and
 * copies that pixmap on later paints. Any other element or widget, a painter that is not raster, a
 * base brush that is not solid, or an empty rectangle goes straight to the base style.
 */
#include "ui/panel_style.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>

#include "ui/widgets.h"

namespace corecalc::ui {
namespace {

// Looks enough for every window's fields in every state; more means the
// palette keeps changing, and the cache starts afresh.
constexpr int kMaxPanels = 512;

}  // namespace

// Every field takes part, the same set that qHash mixes, so equal keys also hash alike.
bool PanelCacheStyle::PanelKey::operator==(const PanelKey& other) const {
    return width == other.width && height == other.height && state == other.state &&
           lineWidth == other.lineWidth && colorGroup == other.colorGroup && base == other.base &&
           window == other.window && highlight == other.highlight && shadow == other.shadow &&
           scale == other.scale;
}

size_t qHash(const PanelCacheStyle::PanelKey& key, size_t seed) {
    return qHashMulti(seed, key.width, key.height, key.state, key.lineWidth, key.colorGroup, key.base,
                      key.window, key.highlight, key.shadow, key.scale);
}

PanelCacheStyle::PanelCacheStyle(QStyle* base) : QProxyStyle(base) {}

void PanelCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // Only pixels are cached: printing and PDF get the style's vectors.
    const bool onScreen =
        painter->paintEngine() != nullptr && painter->paintEngine()->type() == QPaintEngine::Raster;
    if (element != PE_PanelLineEdit || frame == nullptr || !onScreen ||
        qobject_cast<const FieldEdit*>(widget) == nullptr ||
        frame->palette.base().style() != Qt::SolidPattern || frame->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QPalette& palette = frame->palette;
    // Size, state, line width, colour group, four palette colours and device pixel ratio; a change
    // in any of them draws a new pixmap.
    const PanelKey key{frame->rect.width(),
                       frame->rect.height(),
                       static_cast<int>(frame->state),
                       frame->lineWidth,
                       static_cast<int>(palette.currentColorGroup()),
                       palette.color(QPalette::Base).rgba(),
                       palette.color(QPalette::Window).rgba(),
                       palette.color(QPalette::Highlight).rgba(),
                       palette.color(QPalette::Shadow).rgba(),
                       widget->devicePixelRatioF()};
    auto panel = panels_.constFind(key);
    if (panel == panels_.constEnd()) {
        // At the limit the whole cache is dropped instead of single entries being evicted.
        if (panels_.size() >= kMaxPanels) panels_.clear();
        // Drawn as the style draws it, onto transparency, so that the corners
        // outside the rounded frame still show what lies beneath.
        QPixmap pixmap(frame->rect.size() * key.scale);
        pixmap.setDevicePixelRatio(key.scale);
        pixmap.fill(Qt::transparent);
        // Drawn at the pixmap's origin, then placed at the frame's top-left below.
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect = QRect(QPoint(0, 0), frame->rect.size());
        QPainter cachePainter(&pixmap);
        QProxyStyle::drawPrimitive(element, &atOrigin, &cachePainter, widget);
        cachePainter.end();
        panel = panels_.insert(key, pixmap);
    }
    painter->drawPixmap(frame->rect.topLeft(), *panel);
}

}  // namespace corecalc::ui
