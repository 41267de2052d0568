/*
 * Places windows and reports their frames. centredClientPos turns a client size, frame margins and
 * a centre into the client's top-left, clamped to the available area. frameMargins supplies those
 * margins from the window itself or, before it is framed, from another window that is. On X11
 * builds askNotToMove rewrites the window's Motif hints property so the manager offers neither
 * move nor resize; elsewhere it only returns false.
 */
#include "ui/window_place.h"

#include <QWidget>
#include <algorithm>

#if CORECALC_X11_HINTS
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#endif

namespace corecalc::ui {

QPoint centredClientPos(QSize client, QMargins frame, QPoint centre, const QRect& available) {
    const QSize outer = client.grownBy(frame);
    // For an 800x600 client with margins (4, 30, 4, 4) centred on (960, 540) of a 1920x1080 area,
    // outer is 808x634, the frame starts at (556, 223) and the client at (560, 253).
    QPoint topLeft = centre - QPoint(outer.width() / 2, outer.height() / 2);
    // max last: the left edge and the title bar stay on the area.
    topLeft.setX(std::max(available.left(), std::min(topLeft.x(), available.right() + 1 - outer.width())));
    // A 1200-high frame on a 1080-high area gets min(…, -120), then max(0, -120) = 0, so it hangs
    // from the top.
    topLeft.setY(std::max(available.top(), std::min(topLeft.y(), available.bottom() + 1 - outer.height())));
    return topLeft + QPoint(frame.left(), frame.top());
}

namespace {

QMargins marginsOf(const QWidget& window) {
    const QRect outer = window.frameGeometry(), client = window.geometry();
    return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
            outer.bottom() - client.bottom()};
}

}  // namespace

QMargins frameMargins(const QWidget& window, const QWidget* framed) {
    const QMargins own = marginsOf(window);
    // All-zero margins mean this window is not framed yet, so the other window's frame is
    // borrowed.
    if (!own.isNull() || framed == nullptr) return own;
    return marginsOf(*framed);
}

#if CORECALC_X11_HINTS

namespace {

// The Motif window manager hints: flags, functions, decorations, input
// mode, status. Qt writes them for the window's buttons; only the functions
// change here.
constexpr std::uint32_t kHintsFunctions = 1;
constexpr std::uint32_t kFunctionAll = 1, kFunctionResize = 2, kFunctionMove = 4;
constexpr std::uint32_t kEveryFunction = 0x3e;  // resize, move, minimize, maximize, close

// xcb replies are allocated with malloc and must be released with free; this deleter lets
// unique_ptr do that on every return path.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

}  // namespace

bool askNotToMove(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return false;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    constexpr char kName[] = "_MOTIF_WM_HINTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr));
    if (!atom) return false;
    std::array<std::uint32_t, 5> hints{};
    // The length argument counts 32-bit words, so at most the five hint words are fetched; the
    // decorations and other words are kept and written back unchanged.
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> current(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, atom->atom, atom->atom, 0, hints.size()), nullptr));
    if (current && current->format == 32) {
        const int words = std::min<int>(xcb_get_property_value_length(current.get()) / 4, hints.size());
        std::copy_n(static_cast<const std::uint32_t*>(xcb_get_property_value(current.get())), words,
                    hints.begin());
    }
    // Without the functions flag every function is offered; with "all" set,
    // those listed are the ones taken away.
    std::uint32_t functions = hints[1];
    // With no property the flags are 0, so functions becomes 0x3e and the result is 0x38
    // (minimize, maximize, close); "all" with resize (0x03) gives 0x3c, then also 0x38.
    if ((hints[0] & kHintsFunctions) == 0)
        functions = kEveryFunction;
    else if ((functions & kFunctionAll) != 0)
        functions = kEveryFunction & ~functions;
    hints[0] |= kHintsFunctions;
    hints[1] = functions & ~(kFunctionMove | kFunctionResize);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom->atom, atom->atom, 32, hints.size(),
                        hints.data());
    // Flushing sends the change now, before the window is mapped and framed.
    xcb_flush(connection);
    return true;
}

#else

bool askNotToMove(QWidget&) {
    return false;
}

#endif

}  // namespace corecalc::ui
