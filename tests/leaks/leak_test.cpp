// Opening and closing a window many times must not leave anything behind:
// each window of the catalogue is opened, drawn and closed (as its title bar's
// close button does) over and over on Qt's offscreen platform. Every build
// checks that no widget and no registry entry stays. The sanitizer build,
// whose allocator counts the bytes in use exactly (glibc's per-thread caches
// blur malloc's own statistics by more than a small leak), also checks that
// the heap does not grow with the rounds, and LeakSanitizer checks at exit
// that nothing was lost outright.
//
// The first rounds fill Qt's one-off caches (fonts, glyphs, style) and are not
// counted; then the rounds run in blocks and the median block may not grow: a
// leak grows every block by the same amount, while a cache that is still
// filling grows less and less, and Qt's font cache dropping its engines now
// and then shrinks one block without hiding a leak in the others. Qt's pixmap
// cache is switched off: the style keys its pictures by palette, so every new
// window adds entries up to the cache's 10 MB bound, which would hide a real
// leak for hundreds of rounds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPixmapCache>
#include <QPointer>
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "shell/catalogue.h"
#include "support/qt_environment.h"
#include "ui/application.h"
#include "ui/notice_box.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"

#if defined(__SANITIZE_ADDRESS__)
#define CORECALC_HEAP_COUNTED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORECALC_HEAP_COUNTED 1
#endif
#endif
#if defined(CORECALC_HEAP_COUNTED)
// From the sanitizer runtime (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace corecalc::ui {
namespace {

#if defined(CORECALC_HEAP_COUNTED)
constexpr bool kHeapCounted = true;
#else
constexpr bool kHeapCounted = false;
#endif
constexpr int kWarmUpRounds = kHeapCounted ? 30 : 3;
constexpr int kBlocks = kHeapCounted ? 6 : 1;
constexpr int kRoundsPerBlock = 15;
// Heap growth allowed per round in the median block: far below what one
// window's widgets take (tens of kilobytes), a leaked sheet, action or
// connection included; above allocator bookkeeping noise.
constexpr long kAllowedGrowthPerRound = 256;

// Bytes the program holds on the heap (0 where they are not counted).
long heapInUse() {
#if defined(CORECALC_HEAP_COUNTED)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return 0;
#endif
}

// The offscreen platform says so for every raise() and size hint; not news.
QtMessageHandler previousHandler = nullptr;
void quietOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (previousHandler != nullptr) previousHandler(type, context, message);
}

class LeakEnvironment : public testing::QtEnvironment {
protected:
    void setUpMore() override {
        previousHandler = qInstallMessageHandler(quietOffscreenNoise);
        setNoticePresenter([](QWidget*, const Notice&) {});
        QPixmapCache::setCacheLimit(0);
    }
    void tearDownMore() override { setNoticePresenter({}); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new LeakEnvironment);

void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the window, lets it draw, and closes it as its title bar's close
// button would; true when it went away.
bool openAndClose(const std::string& name) {
    QPointer<SheetWindow> window = OpenWindows::instance().open(name);
    if (window.isNull()) return false;
    settle();
    window->close();
    settle();
    return window.isNull() && OpenWindows::instance().find(name) == nullptr;
}

class LeakTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LeakTest, OpeningAndClosingTheWindowLeavesNothingBehind) {
    const std::string& name = GetParam();
    for (int round = 0; round < kWarmUpRounds; ++round) ASSERT_TRUE(openAndClose(name)) << name;
    const auto widgetsBefore = QApplication::allWidgets().size();

    std::vector<long> growthPerRound;  // of each block
    std::string blocks;
    for (int block = 0; block < kBlocks; ++block) {
        const long before = heapInUse();
        for (int round = 0; round < kRoundsPerBlock; ++round) ASSERT_TRUE(openAndClose(name)) << name;
        growthPerRound.push_back((heapInUse() - before) / kRoundsPerBlock);
        blocks += " " + std::to_string(growthPerRound.back());
    }

    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore) << name << ": widgets left behind";
    EXPECT_EQ(OpenWindows::instance().openCount(), 0) << name;
    if (!kHeapCounted) return;
    std::sort(growthPerRound.begin(), growthPerRound.end());
    EXPECT_LE(growthPerRound[kBlocks / 2], kAllowedGrowthPerRound)
        << name << ": the heap keeps growing; bytes per round in each block:" << blocks;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, LeakTest, ::testing::ValuesIn(windowNames()), testing::windowTestName);

}  // namespace
}  // namespace corecalc::ui
