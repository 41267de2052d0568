#include "ui/art/title_text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <array>
#include <optional>

#include "ui/art/drawings.h"
#include "ui/art/fonts.h"
#include "ui/art/raw_image.h"

namespace corecalc::ui {
namespace {

// A line of the lettering: its text and face, and its box in the picture:
// `top` from the picture's top edge (from its bottom edge when negative), as
// wide as the picture less `rightInset`.
struct TitleLine {
    const char16_t* text;
    double points;
    bool bold;
    QRgb colour;
    Qt::Alignment alignment;
    int top;
    int height;
    int rightInset;
};

const TitleLine kLines[kTitleLineCount] = {
    {u"铁芯计算系统", 34, true, qRgb(0xF5, 0xD0, 0x6B), Qt::AlignHCenter, 60, 60, 0},
    {u"环型 · 阶梯 · 三相 · C型 · R型 · O型 · 电感 · 喷涂", 13, false, qRgb(0xDD, 0xE8, 0xF2),
     Qt::AlignHCenter, 128, 30, 0},
    {u"截面积 · 磁路长 · 重量 · B 值 · H 值 · 损耗", 10, false, qRgb(0xDD, 0xE8, 0xF2), Qt::AlignRight, -40,
     24, 20},
};

QFont lineFont(int line) {
    return fontFor(fontSpec(kLines[line].points, kLines[line].bold));
}

// The smallest rectangle holding every pixel with any ink.
QRect inkBox(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

struct StoredLine {
    QImage image;
    QPoint offset;  // device pixels inside the line's rectangle
    QSize lineSize;
};

// The build's image of a line at a pixel ratio, read once; nullptr when the
// build stored none or the data is not one of ours.
const StoredLine* storedLine(int line, int ratio) {
    constexpr int kRatios = std::size(kTitleImageRatios);
    static std::array<std::optional<std::optional<StoredLine>>, kTitleLineCount * kRatios> cache;
    int ratioIndex = -1;
    for (int i = 0; i < kRatios; ++i)
        if (kTitleImageRatios[i] == ratio) ratioIndex = i;
    if (ratioIndex < 0) return nullptr;
    auto& slot = cache[line * kRatios + ratioIndex];
    if (!slot) {
        if (auto raw = readRawImage(QStringLiteral(":/title/") + titleLineImageName(line, ratio))) {
            const auto [x, y, lineWidth, lineHeight] = raw->extra;
            raw->image.setDevicePixelRatio(ratio);
            slot = StoredLine{raw->image, QPoint(x, y), QSize(lineWidth, lineHeight)};
        } else {
            slot.emplace(std::nullopt);
        }
    }
    return *slot ? &**slot : nullptr;
}

}  // namespace

QRect titleLineRect(const QRect& picture, int line) {
    const TitleLine& l = kLines[line];
    const int top = l.top >= 0 ? picture.top() + l.top : picture.bottom() + l.top;
    return {picture.left(), top, picture.width() - l.rightInset, l.height};
}

void paintTitleLine(QPainter& painter, const QRect& lineRect, int line) {
    painter.save();
    painter.setPen(QColor(kLines[line].colour));
    painter.setFont(lineFont(line));
    painter.drawText(lineRect, kLines[line].alignment, QString::fromUtf16(kLines[line].text));
    painter.restore();
}

bool titleLineHasItsFont(int line) {
    const QFont font = lineFont(line);
    if (!font.families().contains(QFontInfo(font).family())) return false;
    const QFontMetrics metrics(font);
    for (const char32_t c : QString::fromUtf16(kLines[line].text).toUcs4())
        if (!metrics.inFontUcs4(c)) return false;
    return true;
}

QString titleLineImageName(int line, int ratio) {
    return QStringLiteral("title-%1@%2x.argb").arg(line).arg(ratio);
}

std::vector<QByteArray> renderTitleLines(const QRect& picture, int ratio) {
    // What the screen shows: the whole picture drawn live on an opaque image
    // like a window's, so the stored pixels are the live ones exactly (text
    // blended over the picture, not over nothing).
    QImage whole(picture.size() * ratio, QImage::Format_RGB32);
    whole.setDevicePixelRatio(ratio);
    {
        QPainter painter(&whole);
        paintTitlePicture(painter, QRect(QPoint(), picture.size()), TitleLettering::Live);
    }
    std::vector<QByteArray> lines;
    for (int line = 0; line < kTitleLineCount; ++line) {
        const QRect lineRect = titleLineRect(picture, line);
        // Where the line puts ink: drawn alone on a transparent image.
        QImage alone(lineRect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        alone.setDevicePixelRatio(ratio);
        alone.fill(Qt::transparent);
        {
            QPainter painter(&alone);
            paintTitleLine(painter, QRect(QPoint(), lineRect.size()), line);
        }
        const QRect ink = inkBox(alone);
        if (!titleLineHasItsFont(line) || ink.isEmpty()) {
            lines.emplace_back();
            continue;
        }
        const QPoint lineOrigin = (lineRect.topLeft() - picture.topLeft()) * ratio;
        lines.push_back(encodeRawImage(whole.copy(ink.translated(lineOrigin)),
                                       {ink.x(), ink.y(), lineRect.width(), lineRect.height()}));
    }
    return lines;
}

void paintTitleLettering(QPainter& painter, const QRect& picture) {
    // An image goes down pixel for pixel only without scaling or rotation.
    const bool imagesFit = painter.worldTransform().type() <= QTransform::TxTranslate;
    const qreal ratio = painter.device()->devicePixelRatio();
    const int wholeRatio = qRound(ratio);
    for (int line = 0; line < kTitleLineCount; ++line) {
        const QRect lineRect = titleLineRect(picture, line);
        const StoredLine* stored = imagesFit && ratio == wholeRatio ? storedLine(line, wholeRatio) : nullptr;
        if (stored != nullptr && stored->lineSize == lineRect.size()) {
            painter.drawImage(QPointF(lineRect.topLeft()) + QPointF(stored->offset) / wholeRatio,
                              stored->image);
        } else {
            paintTitleLine(painter, lineRect, line);
        }
    }
}

}  // namespace corecalc::ui
