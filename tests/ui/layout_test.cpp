// Geometry of every registered window, measured in the installed CJK font:
// every control inside its container, no two controls on top of each other,
// every label's text inside its box, every field wide enough for its longest
// text and every button for its caption.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <string>
#include <vector>

#include "sheet/window_desc.h"
#include "shell/catalogue.h"
#include "support/qt_environment.h"
#include "ui/art/fonts.h"

namespace corecalc::ui {
namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment);

struct Box {
    std::string what;
    Place place;
};

// Size of a container: the client area, a frame, or a tab page below its tabs.
Rect containerSize(const WindowDesc& w, const std::string& container) {
    if (container.empty()) return {0, 0, w.clientWidth, w.clientHeight};
    for (const DecorSpec& d : w.decor)
        if (d.kind == DecorKind::Frame && d.name == container) return {0, 0, d.place.rect.w, d.place.rect.h};
    for (const TabsSpec& t : w.tabs)
        if (container.rfind(t.name + "/", 0) == 0)
            return {0, 0, t.place.rect.w, t.place.rect.h - kTabBarHeight};
    ADD_FAILURE() << w.name << ": no container " << container;
    return {};
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

int qtAlignment(Align align) {
    switch (align) {
        case Align::Left:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case Align::Center:
            return Qt::AlignCenter;
        case Align::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignLeft;
}

// Where a label's ink lands, as QLabel lays its text out in its box: one line
// by its glyphs' tight bounds, wrapped or broken text by its line boxes.
QRect labelInk(const DecorSpec& label) {
    const QRect box(label.place.rect.x, label.place.rect.y, label.place.rect.w, label.place.rect.h);
    const int flags = qtAlignment(label.align) | (label.wordWrap ? Qt::TextWordWrap : 0);
    const QFontMetrics metrics(fontFor(label.font));
    const QString text = QString::fromStdString(label.text);
    const QRect layout = metrics.boundingRect(box, flags, text);
    if (label.wordWrap || text.contains('\n')) return layout;
    const QRect ink = metrics.tightBoundingRect(text);
    return {layout.x() + ink.x(), box.y() + (box.height() - ink.height()) / 2, ink.width(), ink.height()};
}

bool fits(const QRect& ink, const Rect& box) {
    return ink.left() >= box.x - 1 && ink.left() + ink.width() <= box.x + box.w + 1 && ink.height() <= box.h;
}

bool isFrame(const WindowDesc& w, const std::string& container) {
    for (const DecorSpec& d : w.decor)
        if (d.kind == DecorKind::Frame && d.name == container) return true;
    return false;
}

// Text needs room to be read: a label's ink keeps a few pixels from the
// ink of the label beside it and from the side borders of its frame.
void checkRoom(const WindowDesc& w, const std::vector<Box>& boxes) {
    constexpr int kApart = 4, kFromBorder = 4;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        if (a.what.rfind("label", 0) != 0) continue;
        const Rect& ink = a.place.rect;
        if (isFrame(w, a.place.container)) {
            const Rect frame = containerSize(w, a.place.container);
            EXPECT_TRUE(ink.x >= kFromBorder && ink.x + ink.w <= frame.w - kFromBorder)
                << w.name << ": " << a.what << " inks from x " << ink.x << " to " << ink.x + ink.w
                << " in a frame " << frame.w << " wide";
        }
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            if (b.what.rfind("label", 0) != 0 || pageOf(w, a.place) != pageOf(w, b.place)) continue;
            Rect wider = absoluteRect(w, a.place);
            wider.x -= kApart;
            wider.w += 2 * kApart;
            EXPECT_FALSE(overlap(wider, absoluteRect(w, b.place)))
                << w.name << ": " << a.what << " runs into " << b.what;
        }
    }
}

void checkWindow(const WindowDesc& w) {
    // Controls must stay in their containers and clear of each other; a
    // label's box must stay in its container, its ink clear of the rest.
    std::vector<Box> contained;
    std::vector<Box> overlapping;
    const auto control = [&](const std::string& what, const Place& place) {
        contained.push_back({what, place});
        overlapping.push_back({what, place});
    };
    for (const FieldSpec& f : w.fields) {
        control(f.name, f.place);
        if (f.maxLength > 0) {
            const int digits = QFontMetrics(fontFor(f.font)).horizontalAdvance(QString(f.maxLength, '8'));
            EXPECT_GE(f.place.rect.w, digits + 4) << w.name << " " << f.name << " too narrow for its text";
        }
    }
    for (const ListSpec& l : w.lists) control(l.name, l.place);
    for (const ButtonSpec& b : w.buttons) {
        if (!b.visible) continue;
        control(b.name, b.place);
        if (b.verticalCaption) continue;
        const int caption =
            QFontMetrics(fontFor(b.font)).horizontalAdvance(QString::fromStdString(b.caption));
        EXPECT_GE(b.place.rect.w, caption + 8) << w.name << " " << b.name << " caption clipped";
    }
    for (const DecorSpec& d : w.decor) {
        if (d.kind != DecorKind::Label || d.text.empty()) continue;
        const QRect ink = labelInk(d);
        EXPECT_TRUE(fits(ink, d.place.rect))
            << w.name << ": label \"" << d.text << "\" inks " << ink.width() << "x" << ink.height()
            << " at x " << ink.x() << ", its box " << d.place.rect.w << "x" << d.place.rect.h << " at x "
            << d.place.rect.x;
        // Only the ink must keep clear of others: a centred label's box may be wide.
        Place glyphs = d.place;
        glyphs.rect = {ink.x(), ink.y(), ink.width(), ink.height()};
        overlapping.push_back({"label \"" + d.text + "\"", glyphs});
        contained.push_back({"label \"" + d.text + "\"", d.place});
    }
    checkRoom(w, overlapping);
    for (const Box& box : contained) {
        const Rect outer = containerSize(w, box.place.container);
        const Rect& r = box.place.rect;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= outer.w && r.y + r.h <= outer.h)
            << w.name << ": " << box.what << " leaves "
            << (box.place.container.empty() ? "the window" : box.place.container);
    }
    for (std::size_t i = 0; i < overlapping.size(); ++i) {
        for (std::size_t j = i + 1; j < overlapping.size(); ++j) {
            const Box& a = overlapping[i];
            const Box& b = overlapping[j];
            if (pageOf(w, a.place) != pageOf(w, b.place)) continue;
            EXPECT_FALSE(overlap(absoluteRect(w, a.place), absoluteRect(w, b.place)))
                << w.name << ": " << a.what << " overlaps " << b.what;
        }
    }
}

class Layout : public ::testing::TestWithParam<std::string> {};

TEST_P(Layout, ControlsFitAndDoNotOverlap) {
    checkWindow(*windowRegister().find(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, Layout, ::testing::ValuesIn(windowNames()), testing::windowTestName);

}  // namespace
}  // namespace corecalc::ui
