/*
 * Packs an image into a flat byte block and reads it back. The block is a header of little-endian
 * 32-bit fields (magic, width, height, then four caller numbers), followed by every pixel row by
 * row as premultiplied ARGB words. encodeRawImage writes that layout, and decodeRawImage checks
 * the header and the exact length before rebuilding the QImage. readRawImage passes a whole file's
 * contents to the decoder.
 */
#include "ui/art/raw_image.h"

#include <QFile>
#include <QtEndian>

namespace corecalc::ui {
namespace {

// Header: magic, width, height, then the four extra numbers; every field a
// little-endian 32-bit integer, as is every pixel after it.
constexpr quint32 kMagic = 0x52494343;  // "CCIR"
// Three fixed fields plus one per extra number: with four extras, 7 fields and 28 header bytes.
constexpr int kHeaderFields = 3 + std::tuple_size_v<RawImageExtra>;
constexpr int kHeaderBytes = kHeaderFields * 4;
constexpr int kLargestSide = 4096;

}  // namespace

QByteArray encodeRawImage(const QImage& image, const RawImageExtra& extra) {
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The header plus 4 bytes per pixel, so a 10×5 image takes 28 + 200 = 228 bytes. Every byte is
    // written below, so the array needs no initial fill.
    QByteArray bytes(kHeaderBytes + qsizetype(pixels.width()) * pixels.height() * 4, Qt::Uninitialized);
    char* out = bytes.data();
    const auto put = [&out](quint32 value) {
        qToLittleEndian(value, out);
        out += 4;
    };
    put(kMagic);
    put(quint32(pixels.width()));
    put(quint32(pixels.height()));
    for (const qint32 number : extra) put(quint32(number));
    for (int row = 0; row < pixels.height(); ++row) {
        // Reading goes scan line by scan line because rows may be padded; only the visible width
        // of each row is written.
        const auto* from = reinterpret_cast<const quint32*>(pixels.constScanLine(row));
        for (int column = 0; column < pixels.width(); ++column) put(from[column]);
    }
    return bytes;
}

std::optional<RawImage> decodeRawImage(const QByteArray& bytes) {
    if (bytes.size() < kHeaderBytes) return std::nullopt;
    const auto field = [&bytes](int i) { return qFromLittleEndian<qint32>(bytes.constData() + 4 * i); };
    const qint32 width = field(1), height = field(2);
    // The length must match exactly, so data that is truncated or has trailing bytes is refused.
    // The 4096 limit on each side bounds both the product width·height·4 and the image allocated
    // below.
    if (quint32(field(0)) != kMagic || width <= 0 || height <= 0 || width > kLargestSide ||
        height > kLargestSide || bytes.size() != kHeaderBytes + qint64(width) * height * 4)
        return std::nullopt;
    RawImage raw;
    for (std::size_t i = 0; i < raw.extra.size(); ++i) raw.extra[i] = field(3 + int(i));
    raw.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < height; ++row) {
        const char* from = bytes.constData() + kHeaderBytes + qint64(row) * width * 4;
        auto* to = reinterpret_cast<quint32*>(raw.image.scanLine(row));
        for (int column = 0; column < width; ++column)
            to[column] = qFromLittleEndian<quint32>(from + 4 * column);
    }
    return raw;
}

std::optional<RawImage> readRawImage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return decodeRawImage(file.readAll());
}

}  // namespace corecalc::ui
