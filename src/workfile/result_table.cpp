#include "workfile/result_table.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "sheet/utf8.h"
#include "workfile/html_text.h"

namespace corecalc {
namespace {

// One row of the copy; heading rows become <th> cells in HTML.
struct Row {
    std::vector<std::string> cells;
    bool heading = false;
};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A cell must not break the table: tabs and line breaks become blanks.
std::string cellText(const std::string& text) {
    std::string cell = text;
    std::replace_if(
        cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return cell;
}

// The unit a window shows to the right of a field: a short label that starts
// where the field ends, on the same line.
std::string unitBeside(const WindowDesc& window, const FieldSpec& field) {
    const Rect box = absoluteRect(window, field.place);
    const int middle = box.y + box.h / 2;
    for (const DecorSpec& decor : window.decor) {
        if (decor.kind != DecorKind::Label || decor.place.container != field.place.container) continue;
        const Rect label = absoluteRect(window, decor.place);
        const std::string text = trimmed(decor.text);
        const bool beside = label.x >= box.x + box.w - 4 && label.x <= box.x + box.w + 24;
        const bool sameLine = middle >= label.y && middle <= label.y + label.h;
        if (beside && sameLine && !text.empty() && utf8::characterCount(text) <= 10 &&
            text.find('\n') == std::string::npos)
            return text;
    }
    return {};
}

// The unit a label ends with in brackets: "高 度(mm)", "B 值（T）", "测试电压(V/42T)".
std::string unitInLabel(const std::string& label) {
    for (const auto& [open, close] : {std::pair<std::string, std::string>{"(", ")"}, {"（", "）"}}) {
        if (label.size() <= close.size() ||
            label.compare(label.size() - close.size(), close.size(), close) != 0)
            continue;
        const auto start = label.rfind(open);
        if (start == std::string::npos) continue;
        const std::string unit =
            label.substr(start + open.size(), label.size() - close.size() - start - open.size());
        if (!unit.empty() && utf8::characterCount(unit) <= 8) return unit;
    }
    return {};
}

// Units of the quantities the formulas work in, for fields whose window shows
// none: lengths typed in mm, sections in cm², paths in cm, weights in kg.
std::string unitOfRole(const std::string& role) {
    static const std::map<std::string, std::string> units = {
        {"netSection", "cm²"},
        {"coreSection", "cm²"},
        {"requiredSection", "cm²"},
        {"effectiveSection", "cm²"},
        {"meanPathLength", "cm"},
        {"magneticPathLength", "cm"},
        {"coreWeight", "kg"},
        {"totalWeight", "kg"},
        {"fluxDensity", "T"},
        {"givenFluxDensity", "T"},
        {"testFluxDensity", "T"},
        {"fieldStrength", "A/cm"},
        {"givenFieldStrength", "A/cm"},
        {"testFieldStrength", "A/cm"},
        {"specificLoss", "W/kg"},
        {"givenSpecificLoss", "W/kg"},
        {"noLoadLoss", "W"},
        {"totalIronLoss", "W"},
        {"primaryVoltage", "V"},
        {"derivedVoltage", "V"},
        {"primaryTotalVoltage", "V"},
        {"noLoadCurrent", "mA"},
        {"derivedCurrent", "mA"},
        {"testCurrent", "mA"},
        {"inputCurrent", "A"},
        {"derivedInputCurrent", "A"},
        {"inducedVoltage", "mV"},
        {"derivedInducedVoltage", "mV"},
        {"supplyFrequency", "Hz"},
        {"givenFrequency", "Hz"},
        {"coreHeight", "mm"},
        {"innerDiameter", "mm"},
        {"outerDiameter", "mm"},
        {"stripWidth", "mm"},
        {"stackThickness", "mm"},
        {"innerWidth", "mm"},
        {"innerLength", "mm"},
        {"cornerRadius", "mm"},
        {"windowWidth", "mm"},
        {"windowLength", "mm"},
        {"windowHeight", "mm"},
        {"outerWindowWidth", "mm"},
        {"outerWindowLength", "mm"},
        {"sectionDiameter", "mm"},
        {"primaryTurns", "Ts"},
        {"secondaryTurns", "Ts"},
        {"testPrimaryTurns", "Ts"},
        {"givenPrimaryTurns", "Ts"},
        {"givenSecondaryTurns", "Ts"},
        {"givenTurns", "Ts"},
        {"coilTurns", "Ts"},
        {"excitationTurns", "Ts"},
        {"controlTurns", "Ts"},
        {"ratedPower", "W"},
    };
    const auto it = units.find(role);
    return it == units.end() ? std::string() : it->second;
}

// The unit the window shows beside the field, else the unit of its quantity,
// else one the label ends with ("测试电压(V/42T)"). A shown "cm" with a raised
// "2" beside it is the quantity's cm².
std::string unitOf(const WindowDesc& window, const FieldSpec& field) {
    const std::string beside = unitBeside(window, field);
    const std::string ofRole = unitOfRole(field.role);
    if (!beside.empty() && ofRole.rfind(beside, 0) != 0) return beside;
    if (!ofRole.empty()) return ofRole;
    return unitInLabel(trimmed(field.caption));
}
// The tab page a place lies on as an order key: the window's own area first.
std::pair<int, int> pageKey(const WindowDesc& window, const Place& place) {
    const std::string page = pageOf(window, place);
    if (page.empty()) return {-1, 0};
    const auto slash = page.rfind('/');
    for (std::size_t t = 0; t < window.tabs.size(); ++t)
        if (window.tabs[t].name == page.substr(0, slash))
            return {static_cast<int>(t), std::stoi(page.substr(slash + 1))};
    return {-1, 0};
}

// The outermost frame a place lies in below its page: fields of one frame
// are copied together, as the eye reads a framed group.
std::string blockOf(const WindowDesc& window, const Place& place) {
    std::string container = place.container;
    std::string outermost;
    for (int depth = 0; !container.empty() && depth < 16; ++depth) {
        const auto frame = std::find_if(window.decor.begin(), window.decor.end(), [&](const DecorSpec& d) {
            return d.kind == DecorKind::Frame && d.name == container;
        });
        if (frame == window.decor.end()) break;
        outermost = container;
        container = frame->place.container;
    }
    return outermost;
}

int readingRow(const Rect& r) {
    return (r.y + r.h / 2) / 12;
}

Rect frameRect(const WindowDesc& window, const std::string& name) {
    for (const DecorSpec& decor : window.decor)
        if (decor.kind == DecorKind::Frame && decor.name == name) return absoluteRect(window, decor.place);
    return {};
}

// What tells apart fields that carry the same label (spaces aside).
std::map<int, std::string> qualifiers(const WindowDesc& window) {
    std::map<std::string, std::vector<int>> byLabel;  // "B 值（T）" and "B值（T）" are one label
    for (std::size_t i = 0; i < window.fields.size(); ++i) {
        std::string label = window.fields[i].caption;
        label.erase(std::remove(label.begin(), label.end(), ' '), label.end());
        if (!label.empty()) byLabel[label].push_back(static_cast<int>(i));
    }
    std::map<int, std::string> out;
    for (const auto& entry : byLabel) {
        if (entry.second.size() < 2) continue;
        std::vector<Place> places;
        for (const int i : entry.second) places.push_back(window.fields[i].place);
        const std::vector<std::string> names = distinguishingNames(window, places);
        for (std::size_t k = 0; k < names.size(); ++k)
            if (!names[k].empty()) out[entry.second[k]] = names[k];
    }
    return out;
}

// Something copied in its place in reading order: a field or list line, or a table.
struct Item {
    std::pair<int, int> page;
    Rect block;  // the frame or table it belongs to, or its own box
    Rect box;
    std::vector<Row> rows;
};

bool readsBefore(const Item& a, const Item& b) {
    if (a.page != b.page) return a.page < b.page;
    if (a.block.y != b.block.y || a.block.x != b.block.x) {
        if (readingRow(a.block) != readingRow(b.block)) return a.block.y < b.block.y;
        return a.block.x < b.block.x;
    }
    if (readingRow(a.box) != readingRow(b.box)) return readingRow(a.box) < readingRow(b.box);
    return a.box.x < b.box.x;
}

Rect unite(const Rect& a, const Rect& b) {
    if (a.w == 0 && a.h == 0) return b;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return Rect{left, top, right - left, bottom - top};
}

Item tableItem(const WindowDesc& window, const TableSpec& table, const SheetState& state,
               const std::map<std::string, int>& index) {
    Item item;
    item.rows.push_back({{cellText(table.caption)}, true});
    item.rows.push_back({table.headings, true});
    bool placed = false;
    std::string frame;
    for (const std::vector<TableCell>& cells : table.rows) {
        Row row;
        for (const TableCell& cell : cells) {
            if (cell.field.empty()) {
                row.cells.push_back(cellText(cell.text));
                continue;
            }
            const int i = index.at(cell.field);
            row.cells.push_back(cellText(state.texts[i]));
            const FieldSpec& field = window.fields[i];
            const Rect box = absoluteRect(window, field.place);
            if (!placed) {
                item.page = pageKey(window, field.place);
                frame = blockOf(window, field.place);
            }
            item.block = unite(item.block, box);
            placed = true;
        }
        item.rows.push_back(std::move(row));
    }
    item.box = item.block;
    if (!frame.empty()) item.block = frameRect(window, frame);
    return item;
}

}  // namespace

CopiedResults copyResults(const WindowDesc& window, const SheetState& state) {
    std::map<std::string, int> index;
    for (std::size_t i = 0; i < window.fields.size(); ++i) index[window.fields[i].name] = static_cast<int>(i);
    std::set<std::string> inTables;
    std::vector<Item> items;
    for (const TableSpec& table : window.tables) {
        for (const auto& row : table.rows)
            for (const TableCell& cell : row)
                if (!cell.field.empty()) inTables.insert(cell.field);
        items.push_back(tableItem(window, table, state, index));
    }
    const auto place = [&](Item item, const Place& where) {
        item.page = pageKey(window, where);
        item.box = absoluteRect(window, where);
        const std::string frame = blockOf(window, where);
        item.block = frame.empty() ? item.box : frameRect(window, frame);
        items.push_back(std::move(item));
    };
    const std::map<int, std::string> qualifier = qualifiers(window);
    for (std::size_t i = 0; i < window.fields.size(); ++i) {
        const FieldSpec& field = window.fields[i];
        if (inTables.count(field.name) != 0) continue;
        std::string label = trimmed(field.caption).empty() ? field.name : trimmed(field.caption);
        if (const auto it = qualifier.find(static_cast<int>(i)); it != qualifier.end())
            label = it->second + " · " + label;
        std::vector<std::string> cells = {cellText(label), cellText(state.texts[i])};
        if (const std::string unit = unitOf(window, field); !unit.empty()) cells.push_back(cellText(unit));
        place(Item{{}, {}, {}, {{cells, false}}}, field.place);
    }
    for (std::size_t i = 0; i < window.lists.size(); ++i) {
        const ListSpec& list = window.lists[i];
        const std::string label = trimmed(list.caption).empty() ? list.name : trimmed(list.caption);
        place(Item{{}, {}, {}, {{{cellText(label), cellText(state.lists[i])}, false}}}, list.place);
    }
    std::stable_sort(items.begin(), items.end(), readsBefore);

    // Page names as section lines where the window has tabs.
    std::vector<Row> rows;
    rows.push_back({{cellText(window.caption)}, true});
    std::pair<int, int> page{-1, 0};
    Item* previous = nullptr;
    for (Item& item : items) {
        if (item.page != page && item.page.first >= 0) {
            rows.push_back({});
            rows.push_back({{cellText(window.tabs[item.page.first].pages[item.page.second])}, true});
        }
        // A table stands apart from the lines around it.
        const bool table = item.rows.size() > 1;
        if (table || (previous != nullptr && previous->rows.size() > 1)) rows.push_back({});
        page = item.page;
        rows.insert(rows.end(), item.rows.begin(), item.rows.end());
        previous = &item;
    }

    // A whole document that says its encoding; every cell is text, so that a
    // spreadsheet keeps 3.3550 as shown rather than reading the number 3.355.
    CopiedResults out;
    out.html =
        "<html><head><meta charset=\"utf-8\">"
        "<style>td, th { mso-number-format: \"\\@\"; }</style></head><body>\n<table>\n";
    for (const Row& row : rows) {
        for (std::size_t c = 0; c < row.cells.size(); ++c) out.tsv += (c == 0 ? "" : "\t") + row.cells[c];
        out.tsv += "\n";
        out.html += "<tr>";
        for (const std::string& cell : row.cells)
            out.html += (row.heading ? "<th sdnum=\"2052;0;@\">" : "<td sdnum=\"2052;0;@\">") +
                        escapeHtml(cell) + (row.heading ? "</th>" : "</td>");
        out.html += "</tr>\n";
    }
    out.html += "</table>\n</body></html>\n";
    return out;
}

}  // namespace corecalc
