#pragma once
// Where a window opens, and a window the user may not move.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace corecalc::ui {

// The top-left of the client area of a window whose frame (client and
// margins) is centred on `centre` and kept on the available area, its title
// bar first: a window taller than the area hangs down from the area's top.
QPoint centredClientPos(QSize client, QMargins frame, QPoint centre, const QRect& available);

// The frame round a window: its own once the window manager has framed it,
// else that of `framed` (the same manager frames both alike), else none.
// Before a window is first mapped its frame is not known yet.
QMargins frameMargins(const QWidget& window, const QWidget* framed);

// Asks the window manager to offer no move (and no resize) for the window:
// a title-bar drag then does nothing. On X11 through the Motif hints, which
// the common window managers honour; false where it cannot be asked. Call
// between the window's creation and its mapping, from its show event.
bool askNotToMove(QWidget& window);

}  // namespace corecalc::ui
