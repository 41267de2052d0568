// Where a window opens: its frame centred on the main window, on the
// screen's available area, its title bar on it whatever the window's size.
// A window the user may not move asks the window manager to offer no move
// (checked on an X display; the build runs that case under Xvfb).
#include "ui/window_place.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "support/qt_environment.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"

#if CORECALC_X11_TEST
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace corecalc::ui {
namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment);

TEST(WindowPlace, TheFrameIsCentredAndTheTitleBarStaysOnTheScreen) {
    const QMargins frame(1, 24, 1, 1);  // a title bar and thin borders
    const struct {
        const char* what;
        QSize client;
        QPoint centre;
        QRect available;
        QPoint expected;  // the client area's top-left
    } cases[] = {
        // The frame's centre on the given centre: 402 x 325 round it.
        {"centred", {400, 300}, {960, 500}, {0, 0, 1920, 1040}, {760, 362}},
        // Form5 at scale 2 on a screen 1000 pixels high: the title bar on
        // the top edge, the rest hanging below the screen.
        {"taller than the screen", {792, 574}, {480, 250}, {0, 0, 960, 500}, {84, 24}},
        {"pushed off the corner", {400, 300}, {1900, 1030}, {0, 0, 1920, 1040}, {1519, 739}},
        {"below a panel", {400, 300}, {960, 100}, {0, 32, 1920, 1008}, {760, 56}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(centredClientPos(c.client, frame, c.centre, c.available), c.expected);
    }
}

#if CORECALC_X11_TEST

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// The window's Motif hints as the window manager reads them: flags and functions.
std::array<std::uint32_t, 2> motifFunctions(QWidget& window) {
    xcb_connection_t* connection =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    constexpr char kName[] = "_MOTIF_WM_HINTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr));
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> hints(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()),
                                                atom->atom, atom->atom, 0, 5),
                               nullptr));
    if (!hints || xcb_get_property_value_length(hints.get()) < 8) return {0, 0};
    const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(hints.get()));
    return {words[0], words[1]};
}

#endif

TEST(WindowPlace, AWindowThatMayNotMoveIsOfferedNoMoveWhereTheManagerCanBeAsked) {
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    constexpr std::uint32_t kFunctions = 1, kAll = 1, kMove = 4;
    for (const auto& [name, movable] : {std::pair{"Form4", false}, {"Form1", true}}) {
        SCOPED_TRACE(name);
        SheetWindow* window = OpenWindows::instance().open(name);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->desc().movable, movable);
        if (!x11) {
            EXPECT_FALSE(askNotToMove(*window));  // nobody to ask: the window is put back instead
        } else {
#if CORECALC_X11_TEST
            const auto [flags, functions] = motifFunctions(*window);
            const bool moveOffered =
                (flags & kFunctions) == 0 || ((functions & kAll) != 0) != ((functions & kMove) != 0);
            EXPECT_EQ(moveOffered, movable);
#else
            ADD_FAILURE() << "built without X11";
#endif
        }
        window->close();
    }
}

}  // namespace
}  // namespace corecalc::ui
