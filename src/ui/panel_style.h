#pragma once
// The application's style: Fusion, with the panel of a sheet field drawn once
// per look and size and then copied. The large windows show well over a
// hundred fields, most of them alike; Fusion strokes each one's rounded,
// antialiased frame anew.

#include <QHash>
#include <QPixmap>
#include <QProxyStyle>

namespace corecalc::ui {

class PanelCacheStyle : public QProxyStyle {
public:
    // Takes ownership of the base style.
    explicit PanelCacheStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    // Everything a panel's pixels depend on: size, scale, state, frame width
    // and the colours the style paints it with.
    struct PanelKey {
        int width, height, state, lineWidth, colorGroup;
        QRgb base, window, highlight, shadow;
        qreal scale;
        bool operator==(const PanelKey& other) const;
    };

private:
    mutable QHash<PanelKey, QPixmap> panels_;
};

size_t qHash(const PanelCacheStyle::PanelKey& key, size_t seed = 0);

}  // namespace corecalc::ui
