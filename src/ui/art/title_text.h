#pragma once
// The lettering of the main window's title picture. Its large bold title is
// the one text of the system in the bold CJK face, and shaping and
// rasterising it (and loading that face) was a third of the start-up. So the
// build (corecalc-build-images) draws the picture once and keeps the pixels
// around each line's ink, and the picture puts those down over its background;
// where they do not fit the painter (a scale other than 1 or 2, printing),
// the line is drawn live, the same way.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <vector>

namespace corecalc::ui {

constexpr int kTitleLineCount = 3;
// Pixel ratios for which the build draws the lettering.
constexpr int kTitleImageRatios[] = {1, 2};

// Where line `line` sits inside the picture's rectangle.
QRect titleLineRect(const QRect& picture, int line);
// Draws the line live into its rectangle.
void paintTitleLine(QPainter& painter, const QRect& lineRect, int line);
// True when this machine's fonts draw the line as designed (the CJK face is
// installed and holds every character); the build then stores an image.
bool titleLineHasItsFont(int line);

// The embedded file of a line at one pixel ratio: a raw image (ui/raw_image.h)
// whose extra numbers are where it sits in the line (device pixels) and the
// line's size.
QString titleLineImageName(int line, int ratio);

// For each line, the picture's pixels around its ink at the given pixel
// ratio, in the stored form; empty for a line whose fonts are not the
// designed ones.
std::vector<QByteArray> renderTitleLines(const QRect& picture, int ratio);

// Puts the lettering into the picture: stored images where they fit, live
// text elsewhere.
void paintTitleLettering(QPainter& painter, const QRect& picture);

}  // namespace corecalc::ui
