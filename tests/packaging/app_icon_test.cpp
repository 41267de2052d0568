// The window icon comes from the PNGs rendered at build time, embedded in
// the program: every size is there and shows the drawing, not an empty square.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>

#include "ui/art/drawings.h"

namespace {

TEST(AppIcon, EverySizeIsEmbeddedAndDrawn) {
    int argc = 1;
    char name[] = "app_icon_test";
    char* argv[] = {name, nullptr};
    const QApplication app(argc, argv);
    const QIcon icon = corecalc::ui::applicationIcon();
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        // Transparent corners outside the rounded tile, an opaque tile inside.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 4)), 255);
    }
}

}  // namespace
