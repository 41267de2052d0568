/*
 * Geometric and naming queries over a WindowDesc. absoluteRect follows a place through enclosing
 * frames and tab pages to client coordinates, and most other functions build on it. pageOf,
 * pageTitle and the label helpers name things for people; headingOver and distinguishingNames tell
 * apart controls with equal text. tabOrder builds a TabTree of containers and controls, sorts each
 * container in reading order as it walks, and openingFocus picks from that order.
 */
#include "sheet/window_desc.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace corecalc {
namespace {

// Linear search; on duplicate names the first wins, and the pointer aims into the vector, so it
// lasts only until the vector is resized.
template <typename T>
const T* findByName(const std::vector<T>& items, const std::string& name) {
    const auto it =
        std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
    return it == items.end() ? nullptr : &*it;
}

}  // namespace

namespace {

// Only Frame decorations count; a label or picture with the same name is ignored.
const DecorSpec* findFrame(const WindowDesc& window, const std::string& name) {
    for (const DecorSpec& decor : window.decor)
        if (decor.kind == DecorKind::Frame && decor.name == name) return &decor;
    return nullptr;
}

// The tab control and page index of a container "Tabs/N".
std::pair<const TabsSpec*, int> findPage(const WindowDesc& window, const std::string& container) {
    // The last slash splits, so "A/B/2" means tab control "A/B", page 2; atoi gives 0 for a
    // non-numeric tail. The index is not range-checked here.
    const auto slash = container.rfind('/');
    if (slash == std::string::npos) return {nullptr, -1};
    const std::string tabs = container.substr(0, slash);
    for (const TabsSpec& desc : window.tabs)
        if (desc.name == tabs) return {&desc, std::atoi(container.c_str() + slash + 1)};
    return {nullptr, -1};
}

}  // namespace

// Only x and y shift; w and h are kept. Example: a field at (10, 5) on page "T/1", with T at (20,
// 30) in the client area, ends at (30, 30 + 26 + 5 = 61). A frame name is tried before a page, the
// depth cap of 16 ends a cyclic chain of containers, and an unknown container stops the climb and
// leaves the rect relative to it.
Rect absoluteRect(const WindowDesc& window, const Place& place) {
    Rect rect = place.rect;
    std::string container = place.container;
    for (int depth = 0; !container.empty() && depth < 16; ++depth) {
        if (const DecorSpec* frame = findFrame(window, container)) {
            rect.x += frame->place.rect.x;
            rect.y += frame->place.rect.y;
            container = frame->place.container;
        } else if (const auto page = findPage(window, container); page.first != nullptr) {
            rect.x += page.first->place.rect.x;
            rect.y += page.first->place.rect.y + kTabBarHeight;
            container = page.first->place.container;
        } else {
            break;
        }
    }
    return rect;
}

// Climbs through frames only and returns the first page met, so for nested tab controls this is
// the innermost page, written as in the description.
std::string pageOf(const WindowDesc& window, const Place& place) {
    std::string container = place.container;
    for (int depth = 0; !container.empty() && depth < 16; ++depth) {
        if (findPage(window, container).first != nullptr) return container;
        const DecorSpec* frame = findFrame(window, container);
        if (frame == nullptr) break;
        container = frame->place.container;
    }
    return {};
}

std::string pageTitle(const WindowDesc& window, const std::string& page) {
    const auto [tabs, index] = findPage(window, page);
    // The range check lives here because findPage does not do it.
    if (tabs == nullptr || index < 0 || index >= static_cast<int>(tabs->pages.size())) return {};
    return tabs->pages[static_cast<std::size_t>(index)];
}

namespace {

// Trims spaces only: "  高 度 " gives "高 度", while tabs and newlines stay.
std::string withoutOuterBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// A caption of blanks counts as none, so the control name is used.
std::string fieldLabel(const FieldSpec& field) {
    const std::string caption = withoutOuterBlanks(field.caption);
    return caption.empty() ? field.name : caption;
}

std::string listLabel(const ListSpec& list) {
    const std::string caption = withoutOuterBlanks(list.caption);
    return caption.empty() ? list.name : caption;
}

// Only labels whose container string equals place.container are considered, with no look into
// outer containers. Among the acceptable ones, the lowest label wins: with the box at y = 100,
// labels at y = 40 and y = 70 (both h = 20) both lie above, and the one at 70 is taken.
std::string headingOver(const WindowDesc& window, const Place& place) {
    const Rect box = absoluteRect(window, place);
    const auto onAFieldsLine = [&](const Rect& label) {
        for (const FieldSpec& other : window.fields) {
            if (other.place.container != place.container) continue;
            const Rect r = absoluteRect(window, other.place);
            // A field's vertical middle inside the label's span means the label heads a row of
            // fields, not the control.
            if (r.y + r.h / 2 >= label.y && r.y + r.h / 2 <= label.y + label.h) return true;
        }
        return false;
    };
    const auto isControlLabel = [&](const std::string& text) {
        return std::any_of(window.fields.begin(), window.fields.end(),
                           [&](const FieldSpec& f) { return withoutOuterBlanks(f.caption) == text; }) ||
               std::any_of(window.lists.begin(), window.lists.end(),
                           [&](const ListSpec& l) { return withoutOuterBlanks(l.caption) == text; });
    };
    std::string heading;
    int bestY = -1;
    for (const DecorSpec& decor : window.decor) {
        if (decor.kind != DecorKind::Label || decor.place.container != place.container) continue;
        const Rect label = absoluteRect(window, decor.place);
        const std::string text = withoutOuterBlanks(decor.text);
        // The label's bottom must be at or above the box's top; the sideways overlap is strict, so
        // edges that only touch do not count.
        const bool above = label.y + label.h <= box.y;
        const bool overlaps = label.x < box.x + box.w && box.x < label.x + label.w;
        // A heading is words: not a raised "2" or a unit.
        const bool words = std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
        // Requiring a larger y than bestY keeps the first of labels at equal height, in decor
        // order.
        if (!words || !above || !overlaps || label.y <= bestY || onAFieldsLine(label) || isControlLabel(text))
            continue;
        heading = text;
        bestY = label.y;
    }
    return heading;
}

// Each name falls back in turn: the heading, then the caption of the immediate frame only, then a
// number. Numbering applies only when at least two places sit in frames without captions; a lone
// one stays "".
std::vector<std::string> distinguishingNames(const WindowDesc& window, const std::vector<Place>& places) {
    std::vector<std::string> names(places.size());
    std::vector<std::pair<Rect, std::size_t>> unnamed;
    for (std::size_t k = 0; k < places.size(); ++k) {
        names[k] = headingOver(window, places[k]);
        const DecorSpec* frame = findFrame(window, places[k].container);
        if (!names[k].empty() || frame == nullptr) continue;
        names[k] = withoutOuterBlanks(frame->text);
        if (names[k].empty()) unnamed.push_back({absoluteRect(window, frame->place), k});
    }
    if (unnamed.size() < 2) return names;
    // Frames are ranked top to bottom, then left to right: uncaptioned frames at (0, 200) and
    // (300, 50) make the second "第 1 组". Places with equal frame rects keep their input order.
    std::stable_sort(unnamed.begin(), unnamed.end(), [](const auto& a, const auto& b) {
        return a.first.y != b.first.y ? a.first.y < b.first.y : a.first.x < b.first.x;
    });
    for (std::size_t n = 0; n < unnamed.size(); ++n)
        names[unnamed[n].second] = "第 " + std::to_string(n + 1) + " 组";
    return names;
}

namespace {

// Height of a row of fields, for reading order.
constexpr int kRow = 24;

// One entry of a container in the Tab walk: a control, or a container whose
// own entries are walked in its place.
struct TabEntry {
    // The rect is already in client coordinates, so entries from different containers compare
    // directly.
    Rect rect;            // client-area coordinates
    std::string control;  // empty for a container
    std::string container;
};

// Builds the container tree of the Tab walk. Keys: "" (client area), frame
// names, tab pages ("Tabs/N"), "tabs:" + tab control, "group:" + tab group.
class TabTree {
public:
    // The order is required: groupOf_ must exist before controls are added so grouped ones are
    // diverted. addGroup must run last because it reads the boxes addControl grows. Lists always
    // join; fields need a tab stop or to be alsoPlaced; buttons must be visible.
    TabTree(const WindowDesc& window, const std::string& alsoPlaced) : window_(window) {
        for (const TabGroup& group : window.tabGroups)
            for (const std::string& control : group.controls) groupOf_[control] = "group:" + group.name;
        addContainers();
        for (const FieldSpec& field : window.fields)
            if (field.tabStop || field.name == alsoPlaced) addControl(field.name, field.place);
        for (const ListSpec& list : window.lists) addControl(list.name, list.place);
        for (const ButtonSpec& button : window.buttons)
            if (button.visible) addControl(button.name, button.place);
        for (const TabGroup& group : window.tabGroups) addGroup(group);
    }

    // Entries are sorted in place when reached, and the depth cap stops recursion through cyclic
    // container keys. Keys with no entries add nothing.
    void walk(const std::string& key, std::vector<std::string>& names, int depth = 0) {
        auto it = entries_.find(key);
        if (it == entries_.end() || depth > 16) return;
        std::vector<TabEntry>& entries = it->second;
        if (key.rfind("tabs:", 0) != 0) sortInReadingOrder(entries, depth);  // pages stay in page order
        for (const TabEntry& entry : entries) {
            if (!entry.control.empty())
                names.push_back(entry.control);
            else
                walk(entry.container, names, depth + 1);
        }
    }

private:
    // A container name as the walk knows it: unknown names fall back to the
    // client area, as the binding places them.
    std::string known(const std::string& container) const {
        // Unknown names map to "", so their controls join the client area rather than vanish.
        if (findFrame(window_, container) != nullptr || findPage(window_, container).first != nullptr)
            return container;
        return {};
    }

    // A frame becomes an entry in its parent keyed by its name. A tab control becomes a "tabs:"
    // entry in its parent whose children are its pages "Name/0", "Name/1", and so on, each sharing
    // the tab control's rect.
    void addContainers() {
        for (const DecorSpec& decor : window_.decor)
            if (decor.kind == DecorKind::Frame)
                entries_[known(decor.place.container)].push_back(
                    {absoluteRect(window_, decor.place), {}, decor.name});
        for (const TabsSpec& tabs : window_.tabs) {
            const std::string key = "tabs:" + tabs.name;
            const Rect rect = absoluteRect(window_, tabs.place);
            entries_[known(tabs.place.container)].push_back({rect, {}, key});
            for (std::size_t page = 0; page < tabs.pages.size(); ++page)
                entries_[key].push_back({rect, {}, tabs.name + "/" + std::to_string(page)});
        }
    }

    // A grouped control is filed under its group, and the group's box grows to the union of its
    // members. Example: box (10, 10, 20, 10) joined with (40, 5, 10, 30) gives right 50, bottom
    // 35, and box (10, 5, 40, 30).
    void addControl(const std::string& name, const Place& place) {
        const Rect rect = absoluteRect(window_, place);
        const auto group = groupOf_.find(name);
        if (group != groupOf_.end()) {
            Rect& box = groupBoxes_[group->second];
            // The map's default Rect with no size marks a group whose first member is being added;
            // that member's container becomes the group's parent.
            if (box.w == 0 && box.h == 0) {
                box = rect;
                groupParents_[group->second] = known(place.container);
            } else {
                const int right = std::max(box.x + box.w, rect.x + rect.w);
                const int bottom = std::max(box.y + box.h, rect.y + rect.h);
                box.x = std::min(box.x, rect.x);
                box.y = std::min(box.y, rect.y);
                box.w = right - box.x;
                box.h = bottom - box.y;
            }
            entries_[group->second].push_back({rect, name, {}});
            return;
        }
        entries_[known(place.container)].push_back({rect, name, {}});
    }

    void addGroup(const TabGroup& group) {
        const std::string key = "group:" + group.name;
        const auto box = groupBoxes_.find(key);
        if (box == groupBoxes_.end()) return;  // no control of the group takes Tab
        // The group then reads as one container, at its bounding box, among its parent's entries.
        entries_[groupParents_[key]].push_back({box->second, {}, key});
    }

    // The height at which an entry reads: a control's vertical middle, or the
    // middle of the last row of a control taller than two rows (a button beside
    // a column of fields reads after them); a container's first row.
    static int anchor(const TabEntry& entry) {
        // Examples: a container at y = 50, h = 200 anchors at 50 + 12 = 62; a button at y = 100, h
        // = 80 (over 48) at 168; a field at y = 100, h = 20 at 110.
        if (entry.control.empty()) return entry.rect.y + std::min(entry.rect.h, kRow) / 2;
        if (entry.rect.h > 2 * kRow) return entry.rect.y + entry.rect.h - kRow / 2;
        return entry.rect.y + entry.rect.h / 2;
    }

    // Reading order: entries whose anchors lie within 12 px read as one row;
    // a container's row reaches down to its bottom, so that whatever stands
    // beside it (panels side by side) reads left to right. Rows top to bottom.
    static void sortInReadingOrder(std::vector<TabEntry>& entries, int /*depth*/) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const TabEntry& a, const TabEntry& b) { return anchor(a) < anchor(b); });
        std::vector<std::pair<int, int>> keys;  // (row, x) of each entry
        int row = 0;
        int rowStart = entries.empty() ? 0 : anchor(entries.front());
        int rowBottom = rowStart;  // lowest container bottom of the row
        for (const TabEntry& entry : entries) {
            // A new row starts only when the anchor is more than 12 below the row's start and the
            // entry's top is at or below the row's lowest container bottom. Anchors 110 and 118
            // share a row; beside a frame spanning 50 to 250, an entry topped at 100 joins its
            // row.
            const bool beside = anchor(entry) - rowStart <= 12 || entry.rect.y < rowBottom;
            if (!beside) {
                ++row;
                rowStart = anchor(entry);
                rowBottom = rowStart;
            }
            if (entry.control.empty()) rowBottom = std::max(rowBottom, entry.rect.y + entry.rect.h);
            keys.emplace_back(row, entry.rect.x);
        }
        // Sorting indexes keeps keys aligned with entries; the final order is by row, then x, with
        // ties in anchor order.
        std::vector<std::size_t> order(entries.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        std::vector<TabEntry> sorted;
        sorted.reserve(entries.size());
        for (const std::size_t i : order) sorted.push_back(std::move(entries[i]));
        entries = std::move(sorted);
    }

    const WindowDesc& window_;
    std::map<std::string, std::vector<TabEntry>> entries_;
    std::map<std::string, std::string> groupOf_;
    std::map<std::string, Rect> groupBoxes_;
    std::map<std::string, std::string> groupParents_;
};

}  // namespace

std::vector<std::string> tabOrder(const WindowDesc& window, const std::string& alsoPlaced) {
    std::vector<std::string> names;
    // The walk starts at "", the client area, which is the root of every chain of containers.
    TabTree(window, alsoPlaced).walk({}, names);
    return names;
}

std::string openingFocus(const WindowDesc& window) {
    // The initial focus is returned as written, without a check that the field exists.
    if (!window.initialFocus.empty()) return window.initialFocus;
    // Lists and buttons are skipped, and fields without a tab stop never appear because no
    // alsoPlaced is passed. Only the innermost page is compared with its tab control's initial
    // page.
    for (const std::string& name : tabOrder(window)) {
        const FieldSpec* field = window.field(name);
        if (field == nullptr) continue;
        const std::string page = pageOf(window, field->place);
        if (page.empty()) return name;
        const auto [tabs, index] = findPage(window, page);
        if (tabs != nullptr && index == tabs->initialPage) return name;
    }
    return {};
}

const FieldSpec* WindowDesc::field(const std::string& name) const {
    return findByName(fields, name);
}
const ButtonSpec* WindowDesc::button(const std::string& name) const {
    return findByName(buttons, name);
}
const ListSpec* WindowDesc::list(const std::string& name) const {
    return findByName(lists, name);
}

}  // namespace corecalc
