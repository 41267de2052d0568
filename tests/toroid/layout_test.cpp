// Geometry of the toroid windows: every control inside its container, no two
// controls on top of each other, fields wide enough for their longest text and
// labels wide enough for their characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sheet/window_desc.h"
#include "toroid/toroid_windows.h"

namespace corecalc {
namespace {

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

// Width a text needs: about 4/3 px per point for a CJK character, 0.85 for others.
int textWidth(const std::string& text, double points) {
    int widest = 0;
    double width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (text[i] == '\n') {
            widest = std::max(widest, static_cast<int>(width));
            width = 0;
        } else if (byte >= 0xE0) {
            width += points * 4 / 3;  // three-byte UTF-8: CJK and full-width forms
        } else if (byte < 0x80) {
            width += points * 0.85;
        }
    }
    return std::max(widest, static_cast<int>(width));
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void checkWindow(const WindowDesc& w) {
    std::vector<Box> boxes;
    for (const FieldSpec& f : w.fields) {
        boxes.push_back({f.name, f.place});
        const int digitWidth = f.font.points >= 12 ? 10 : 8;
        if (f.maxLength > 0) {
            EXPECT_GE(f.place.rect.w, f.maxLength * digitWidth + 8)
                << w.name << " " << f.name << " too narrow";
        }
    }
    for (const ListSpec& l : w.lists) boxes.push_back({l.name, l.place});
    for (const ButtonSpec& b : w.buttons) boxes.push_back({b.name, b.place});
    for (const DecorSpec& d : w.decor) {
        if (d.kind != DecorKind::Label) continue;
        const int needed = textWidth(d.text, d.font.points);
        EXPECT_GE(d.place.rect.w, needed) << w.name << ": label \"" << d.text << "\" clipped";
        // Only the text itself must keep clear of others: a centred label's box may be wide.
        Place text = d.place;
        text.rect.w = std::min(needed, d.place.rect.w);
        if (d.align == Align::Center) text.rect.x += (d.place.rect.w - text.rect.w) / 2;
        if (d.align == Align::Right) text.rect.x += d.place.rect.w - text.rect.w;
        boxes.push_back({"label \"" + d.text + "\"", text});
    }
    for (const Box& box : boxes) {
        const Rect outer = containerSize(w, box.place.container);
        const Rect& r = box.place.rect;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= outer.w && r.y + r.h <= outer.h)
            << w.name << ": " << box.what << " leaves "
            << (box.place.container.empty() ? "the window" : box.place.container);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            if (pageOf(w, boxes[i].place) != pageOf(w, boxes[j].place)) continue;
            EXPECT_FALSE(overlap(absoluteRect(w, boxes[i].place), absoluteRect(w, boxes[j].place)))
                << w.name << ": " << boxes[i].what << " overlaps " << boxes[j].what;
        }
    }
}

TEST(ToroidLayout, ControlsFitAndDoNotOverlap) {
    checkWindow(makeToroidTransformerCoreWindow());
    checkWindow(makeCurrentTransformerCoreWindow());
    checkWindow(makeInductorCoreWindow());
}

}  // namespace
}  // namespace corecalc
