#include "sheet/window_desc.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace corecalc {
namespace {

template <typename T>
const T* findByName(const std::vector<T>& items, const std::string& name) {
    const auto it =
        std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
    return it == items.end() ? nullptr : &*it;
}

}  // namespace

namespace {

const DecorSpec* findFrame(const WindowDesc& window, const std::string& name) {
    for (const DecorSpec& decor : window.decor)
        if (decor.kind == DecorKind::Frame && decor.name == name) return &decor;
    return nullptr;
}

// The tab control and page index of a container "Tabs/N".
std::pair<const TabsSpec*, int> findPage(const WindowDesc& window, const std::string& container) {
    const auto slash = container.rfind('/');
    if (slash == std::string::npos) return {nullptr, -1};
    const std::string tabs = container.substr(0, slash);
    for (const TabsSpec& desc : window.tabs)
        if (desc.name == tabs) return {&desc, std::atoi(container.c_str() + slash + 1)};
    return {nullptr, -1};
}

}  // namespace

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

std::vector<std::string> tabOrder(const WindowDesc& window) {
    struct Stop {
        Rect rect;
        std::string name;
    };
    std::vector<Stop> stops;
    for (const FieldSpec& field : window.fields)
        if (field.tabStop) stops.push_back({absoluteRect(window, field.place), field.name});
    for (const ListSpec& list : window.lists) stops.push_back({absoluteRect(window, list.place), list.name});
    for (const ButtonSpec& button : window.buttons)
        if (button.visible) stops.push_back({absoluteRect(window, button.place), button.name});
    // Controls whose vertical middles lie within 12 px read as one row.
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        const int rowA = (a.rect.y + a.rect.h / 2) / 12;
        const int rowB = (b.rect.y + b.rect.h / 2) / 12;
        return rowA != rowB ? rowA < rowB : a.rect.x < b.rect.x;
    });
    std::vector<std::string> names;
    names.reserve(stops.size());
    for (Stop& stop : stops) names.push_back(std::move(stop.name));
    return names;
}

std::string openingFocus(const WindowDesc& window) {
    if (!window.initialFocus.empty()) return window.initialFocus;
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
