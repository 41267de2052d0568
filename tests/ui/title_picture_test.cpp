// The main window's title picture puts down lettering the build drew; it must
// look exactly like the lettering drawn live, at every scale. And the
// application icon, set only after the first paint, does arrive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include "support/qt_environment.h"
#include "ui/art/drawings.h"
#include "ui/art/raw_image.h"
#include "ui/art/title_text.h"

namespace corecalc::ui {
namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment);

QImage drawTitle(const QSize& size, qreal ratio, TitleLettering lettering) {
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    paintTitlePicture(painter, QRect(QPoint(), size), lettering);
    return image;
}

TEST(TitlePicture, StoredLetteringLooksExactlyLikeLiveLettering) {
    // The main window's picture at the two stored scales, a scale drawn live,
    // and a picture of another size (stored lines no longer fit it).
    const struct {
        QSize size;
        qreal ratio;
    } cases[] = {{{780, 462}, 1}, {{780, 462}, 2}, {{780, 462}, 1.5}, {{700, 400}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ratio) + " " + std::to_string(c.size.width()));
        EXPECT_EQ(drawTitle(c.size, c.ratio, TitleLettering::Stored),
                  drawTitle(c.size, c.ratio, TitleLettering::Live));
    }
}

TEST(TitlePicture, TheBuildStoredEveryLineItsFontCanDraw) {
    for (int line = 0; line < kTitleLineCount; ++line) {
        if (!titleLineHasItsFont(line)) continue;  // drawn live on this machine
        for (const int ratio : kTitleImageRatios) {
            QFile stored(QStringLiteral(":/title/") + titleLineImageName(line, ratio));
            EXPECT_GT(stored.size(), 0) << qPrintable(stored.fileName());
        }
    }
}

TEST(RawImage, RoundTripsAndRefusesWhatIsNotOne) {
    QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(10, 20, 30, 40));
    image.setPixel(2, 1, qRgba(0, 0, 0, 0));
    const QByteArray bytes = encodeRawImage(image, {1, -2, 3, 4});
    const auto back = decodeRawImage(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->image, image);
    EXPECT_EQ(back->extra, (RawImageExtra{1, -2, 3, 4}));

    QByteArray wrongMagic = bytes;
    wrongMagic[0] = 'X';
    QByteArray hugeWidth = bytes;
    hugeWidth[7] = char(0x7f);  // width's top byte
    for (const QByteArray& bad :
         {QByteArray(), bytes.left(20), bytes.chopped(1), bytes + 'x', wrongMagic, hugeWidth})
        EXPECT_FALSE(decodeRawImage(bad).has_value()) << bad.size();
}

TEST(ApplicationIcon, IsSetOnceAWindowHasBeenPainted) {
    QWidget window;
    window.resize(200, 100);
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }));
}

}  // namespace
}  // namespace corecalc::ui
