#pragma once
// Images the build makes and the program embeds (the title lettering, the
// window icon) are kept as their premultiplied pixels behind a small header,
// not as PNG: reading the first PNG makes Qt look through every image-format
// plugin, which at start-up costs more than the drawing it saves.

#include <QByteArray>
#include <QImage>
#include <array>
#include <optional>

namespace corecalc::ui {

// Four numbers the image's user gives meaning to (where it goes, and so on).
using RawImageExtra = std::array<qint32, 4>;

struct RawImage {
    QImage image;  // ARGB32 premultiplied
    RawImageExtra extra{};
};

QByteArray encodeRawImage(const QImage& image, const RawImageExtra& extra = {});
// nullopt for data that is not an encoded image.
std::optional<RawImage> decodeRawImage(const QByteArray& bytes);
// The embedded resource at `path`, decoded; nullopt when it is missing or bad.
std::optional<RawImage> readRawImage(const QString& path);

}  // namespace corecalc::ui
