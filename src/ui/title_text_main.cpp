// corecalc-title-text OUTDIR: draws the main window's title lettering into
// OUTDIR/title-LINE@RATIOx.argb at build time; the program embeds the files.
// Where this machine lacks the designed CJK face, a line's file is empty and
// the program draws that line live.
#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <cstdio>

#include "shell/reference_windows.h"
#include "ui/title_text.h"

namespace {

// The title picture's rectangle in its own widget: the size it has in the
// main window's description.
QRect titlePicture() {
    for (const corecalc::DecorSpec& decor : corecalc::makeMainWindow().decor)
        if (decor.kind == corecalc::DecorKind::Picture && decor.text == "title")
            return {0, 0, decor.place.rect.w, decor.place.rect.h};
    return {};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corecalc-title-text OUTDIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QRect picture = titlePicture();
    if (picture.isEmpty() || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "corecalc-title-text: no title picture, or cannot make %s\n", argv[1]);
        return 1;
    }
    for (int line = 0; line < corecalc::ui::kTitleLineCount; ++line) {
        for (const int ratio : corecalc::ui::kTitleImageRatios) {
            const QByteArray bytes = corecalc::ui::renderTitleLine(picture, line, ratio);
            if (bytes.isEmpty())
                std::fprintf(stderr, "corecalc-title-text: line %d is drawn live (its CJK face is missing)\n",
                             line);
            QSaveFile file(folder + u'/' + corecalc::ui::titleLineImageName(line, ratio));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
                std::fprintf(stderr, "corecalc-title-text: cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
