// corecalc-build-images: makes the images corecalc embeds, at build time.
//   corecalc-build-images title OUTDIR      the title lettering, OUTDIR/title-LINE@RATIOx.argb
//   corecalc-build-images raw OUTDIR PNG... each PNG as OUTDIR/NAME.argb
// Where this machine lacks the designed CJK face, a lettering file is empty
// and the program draws that line live.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <cstdio>
#include <cstring>

#include "shell/reference_windows.h"
#include "ui/art/raw_image.h"
#include "ui/art/title_text.h"

namespace {

// The title picture's rectangle in its own widget: the size it has in the
// main window's description.
QRect titlePicture() {
    for (const corecalc::DecorSpec& decor : corecalc::makeMainWindow().decor)
        if (decor.kind == corecalc::DecorKind::Picture && decor.text == "title")
            return {0, 0, decor.place.rect.w, decor.place.rect.h};
    return {};
}

bool save(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    std::fprintf(stderr, "corecalc-build-images: cannot write %s\n", qPrintable(path));
    return false;
}

int writeTitleLettering(const QString& folder) {
    const QRect picture = titlePicture();
    if (picture.isEmpty()) {
        std::fprintf(stderr, "corecalc-build-images: the main window has no title picture\n");
        return 1;
    }
    for (const int ratio : corecalc::ui::kTitleImageRatios) {
        const std::vector<QByteArray> lines = corecalc::ui::renderTitleLines(picture, ratio);
        for (int line = 0; line < corecalc::ui::kTitleLineCount; ++line) {
            if (lines[line].isEmpty())
                std::fprintf(stderr,
                             "corecalc-build-images: title line %d is drawn live (its CJK face is missing)\n",
                             line);
            if (!save(folder + u'/' + corecalc::ui::titleLineImageName(line, ratio), lines[line])) return 1;
        }
    }
    return 0;
}

int writeRawImages(const QString& folder, int count, char** pngs) {
    for (int i = 0; i < count; ++i) {
        const QString png = QString::fromLocal8Bit(pngs[i]);
        const QImage image(png);
        if (image.isNull()) {
            std::fprintf(stderr, "corecalc-build-images: cannot read %s\n", pngs[i]);
            return 1;
        }
        if (!save(folder + u'/' + QFileInfo(png).completeBaseName() + QStringLiteral(".argb"),
                  corecalc::ui::encodeRawImage(image)))
            return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool title = argc == 3 && std::strcmp(argv[1], "title") == 0;
    const bool raw = argc >= 3 && std::strcmp(argv[1], "raw") == 0;
    if (!title && !raw) {
        std::fprintf(stderr, "usage: corecalc-build-images title OUTDIR | raw OUTDIR PNG...\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "corecalc-build-images: cannot make %s\n", argv[2]);
        return 1;
    }
    return title ? writeTitleLettering(folder) : writeRawImages(folder, argc - 3, argv + 3);
}
