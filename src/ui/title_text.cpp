/*
 * Draws the three lines of the main window's title picture, either from images stored in the
 * resources or live as text. At build time, renderTitleLine paints one line alone to find the box
 * its ink covers. It then paints the whole picture live and encodes that box's pixels, with their
 * place, through encodeTitleLine. At run time, storedLine reads each line and ratio from the
 * resources once, through decodeTitleLine. paintTitleLettering puts the image down only when the
 * painter does no more than translate, the device ratio is whole and the stored line size equals
 * the current one; otherwise it draws the line as text.
 */
#include "ui/title_text.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <QtEndian>
#include <array>
#include <cstring>
#include <optional>

#include "ui/drawings.h"
#include "ui/fonts.h"

namespace corecalc::ui {
namespace {

// One title line's text, point size, weight, colour and alignment within its rectangle.
struct TitleLine {
    const char16_t* text;
    double points;
    bool bold;
    QRgb colour;
    Qt::Alignment alignment;
};

// Indexed by line number; lineFont, paintTitleLine and titleLineHasItsFont read an entry with no
// range check, so the index must be below kTitleLineCount.
const TitleLine kLines[kTitleLineCount] = {
    {u"铁芯计算系统", 34, true, qRgb(0xF5, 0xD0, 0x6B), Qt::AlignHCenter},
    {u"环型 · 阶梯 · 三相 · C型 · R型 · O型 · 电感 · 喷涂", 13, false, qRgb(0xDD, 0xE8, 0xF2),
     Qt::AlignHCenter},
    {u"截面积 · 磁路长 · 重量 · B 值 · H 值 · 损耗", 10, false, qRgb(0xDD, 0xE8, 0xF2), Qt::AlignRight},
};

QFont lineFont(int line) {
    return fontFor(fontSpec(kLines[line].points, kLines[line].bold));
}

// The smallest rectangle holding every pixel with any ink.
QRect inkBox(const QImage& image) {
    // The box starts inverted, so the first inked pixel sets all four edges. With no ink, right
    // stays -1 and an empty QRect comes back. The corners are inclusive: one inked pixel at (3,5)
    // gives a 1x1 box.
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

// Header of a stored line: magic, then width, height, offset x, offset y,
// line width, line height; every field a little-endian 32-bit integer.
constexpr quint32 kTitleMagic = 0x4C544343;  // "CCTL"
constexpr int kHeaderFields = 7;
constexpr int kHeaderBytes = kHeaderFields * 4;

struct StoredLine {
    QImage image;
    QPoint offset;  // device pixels inside the line's rectangle
    QSize lineSize;
};

std::optional<StoredLine> decodeTitleLine(const QByteArray& bytes, int ratio) {
    // Too short to hold the header.
    if (bytes.size() < kHeaderBytes) return std::nullopt;
    qint32 header[kHeaderFields];
    for (int i = 0; i < kHeaderFields; ++i) header[i] = qFromLittleEndian<qint32>(bytes.constData() + 4 * i);
    const auto [magic, width, height, x, y, lineWidth, lineHeight] = header;
    // The size must be exactly the header plus four bytes per pixel; a 10x2 image needs 28 + 80 =
    // 108 bytes. Sizes must lie within 1..4096 on each side.
    if (quint32(magic) != kTitleMagic || width <= 0 || height <= 0 || width > 4096 || height > 4096 ||
        bytes.size() != kHeaderBytes + qint64(width) * height * 4)
        return std::nullopt;
    // Pixels are read back little-endian in the same premultiplied format encodeTitleLine wrote.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < height; ++row) {
        const char* from = bytes.constData() + kHeaderBytes + qint64(row) * width * 4;
        auto* to = reinterpret_cast<quint32*>(image.scanLine(row));
        for (int column = 0; column < width; ++column)
            to[column] = qFromLittleEndian<quint32>(from + 4 * column);
    }
    // With the ratio set, drawImage places the image at its logical size, so it covers its device
    // pixels one for one.
    image.setDevicePixelRatio(ratio);
    return StoredLine{image, QPoint(x, y), QSize(lineWidth, lineHeight)};
}

// The build's image of a line at a pixel ratio, read once; nullptr when the
// build stored none or the data is not one of ours.
const StoredLine* storedLine(int line, int ratio) {
    constexpr int kRatios = std::size(kTitleImageRatios);
    // The outer optional records whether the slot was read. The inner one holds the decode result,
    // so a missing or rejected file is remembered as nullptr and not opened again.
    static std::array<std::optional<std::optional<StoredLine>>, kTitleLineCount * kRatios> cache;
    int ratioIndex = -1;
    for (int i = 0; i < kRatios; ++i)
        if (kTitleImageRatios[i] == ratio) ratioIndex = i;
    // A ratio outside kTitleImageRatios never has an image.
    if (ratioIndex < 0) return nullptr;
    auto& slot = cache[line * kRatios + ratioIndex];
    if (!slot) {
        QFile file(QStringLiteral(":/title/") + titleLineImageName(line, ratio));
        slot = file.open(QIODevice::ReadOnly) ? decodeTitleLine(file.readAll(), ratio) : std::nullopt;
    }
    return *slot ? &**slot : nullptr;
}

}  // namespace

QRect titleLineRect(const QRect& picture, int line) {
    switch (line) {
        case 0:
            return {picture.left(), picture.top() + 60, picture.width(), 60};
        case 1:
            return {picture.left(), picture.top() + 128, picture.width(), 30};
        default:
            return {picture.left(), picture.bottom() - 40, picture.width() - 20, 24};
    }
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
    // The request must have resolved to one of the font's own families, and that face must have a
    // glyph for every character of the line.
    if (!font.families().contains(QFontInfo(font).family())) return false;
    const QFontMetrics metrics(font);
    for (const char32_t c : QString::fromUtf16(kLines[line].text).toUcs4())
        if (!metrics.inFontUcs4(c)) return false;
    return true;
}

QString titleLineImageName(int line, int ratio) {
    return QStringLiteral("title-%1@%2x.argb").arg(line).arg(ratio);
}

// Writes the header fields, then rows top to bottom, each pixel little-endian, so the length is
// exactly what decodeTitleLine demands.
QByteArray encodeTitleLine(const QImage& ink, const QSize& lineSize, const QPoint& offset) {
    const QImage pixels = ink.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qint32 header[kHeaderFields] = {qint32(kTitleMagic), pixels.width(),   pixels.height(),  offset.x(),
                                          offset.y(),          lineSize.width(), lineSize.height()};
    QByteArray bytes(kHeaderBytes + qsizetype(pixels.width()) * pixels.height() * 4, Qt::Uninitialized);
    char* out = bytes.data();
    for (const qint32 field : header) {
        qToLittleEndian(field, out);
        out += 4;
    }
    for (int row = 0; row < pixels.height(); ++row) {
        const auto* from = reinterpret_cast<const quint32*>(pixels.constScanLine(row));
        for (int column = 0; column < pixels.width(); ++column) {
            qToLittleEndian(from[column], out);
            out += 4;
        }
    }
    return bytes;
}

QByteArray renderTitleLine(const QRect& picture, int line, int ratio) {
    // An empty result means the line is drawn live: either its face is missing or it puts down no
    // ink.
    if (!titleLineHasItsFont(line)) return {};
    const QRect lineRect = titleLineRect(picture, line);
    // Where the line puts ink: drawn alone on a transparent image.
    QImage alone(lineRect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    alone.setDevicePixelRatio(ratio);
    alone.fill(Qt::transparent);
    {
        QPainter painter(&alone);
        // The line is painted at the origin of an image its own size, so inkBox returns device
        // pixels inside the line's rectangle.
        paintTitleLine(painter, QRect(QPoint(), lineRect.size()), line);
    }
    const QRect ink = inkBox(alone);
    if (ink.isEmpty()) return {};
    // What the screen shows there: the whole picture drawn live on an opaque
    // image like a window's, so the stored pixels are the live ones exactly
    // (text blended over the picture, not over nothing).
    QImage whole(picture.size() * ratio, QImage::Format_RGB32);
    whole.setDevicePixelRatio(ratio);
    {
        QPainter painter(&whole);
        paintTitlePicture(painter, QRect(QPoint(), picture.size()), TitleLettering::Live);
    }
    const QPoint lineOrigin = (lineRect.topLeft() - picture.topLeft()) * ratio;
    return encodeTitleLine(whole.copy(ink.translated(lineOrigin)), lineRect.size(), ink.topLeft());
}

void paintTitleLettering(QPainter& painter, const QRect& picture) {
    // An image goes down pixel for pixel only without scaling or rotation.
    const bool imagesFit = painter.worldTransform().type() <= QTransform::TxTranslate;
    // At a ratio such as 1.5, wholeRatio is 2 and differs from it, so every line is drawn live.
    const qreal ratio = painter.device()->devicePixelRatio();
    const int wholeRatio = qRound(ratio);
    for (int line = 0; line < kTitleLineCount; ++line) {
        const QRect lineRect = titleLineRect(picture, line);
        const StoredLine* stored = imagesFit && ratio == wholeRatio ? storedLine(line, wholeRatio) : nullptr;
        // An image made for a picture of another size is not used.
        if (stored != nullptr && stored->lineSize == lineRect.size()) {
            // The offset is stored in device pixels and divided back into logical ones; an offset
            // of (8,4) at ratio 2 adds (4,2).
            painter.drawImage(QPointF(lineRect.topLeft()) + QPointF(stored->offset) / wholeRatio,
                              stored->image);
        } else {
            paintTitleLine(painter, lineRect, line);
        }
    }
}

}  // namespace corecalc::ui
