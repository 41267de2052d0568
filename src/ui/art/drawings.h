#pragma once
// The few pictures of the system, drawn with Qt (no image files), and the
// application icon (bitmaps rendered from packaging/linux/corecalc.svg).

#include <QIcon>
#include <QPainter>
#include <QRect>
#include <QString>

namespace corecalc::ui {

// Draws the named picture ("title", "about") into the rectangle.
void paintPicture(QPainter& painter, const QString& name, const QRect& rect);
// The main window's title picture. Its lettering comes from the images the
// build stored (ui/title_text.h), or is drawn live.
enum class TitleLettering { Stored, Live };
void paintTitlePicture(QPainter& painter, const QRect& rect, TitleLettering lettering);
// The icon every window carries, in the sizes the build embedded.
QIcon applicationIcon();

}  // namespace corecalc::ui
