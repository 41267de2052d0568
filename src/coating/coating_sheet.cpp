#include "coating/coating_sheet.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "sheet/layout.h"
#include "sheet/magnetics.h"

namespace corecalc::coating {
namespace {

// The note wraps by itself: each run of blanks is far wider than what is left
// of the line after an item, so the next item cannot join it and starts a line
// of its own, while the blanks hang at the end of the line. The label is wide
// enough for the longest item (the first, about 400 px at 9 pt) and narrower
// than the whole third item, which therefore goes on over a fourth line.
constexpr int kNoteWidth = 420;

// Geometry shared by the four windows, in pixels.
constexpr int kSide = 16;
constexpr int kFieldHeight = 26;
constexpr int kMaxRowPitch = 44;
constexpr int kEntryLabelWidth = 48;
constexpr int kEntryFieldWidth = 96;
constexpr int kEntryUnitWidth = 34;
constexpr int kResultColumn = 212;
constexpr int kResultLabelWidth = 70;
constexpr int kResultUnitWidth = 40;
constexpr int kGap = 4;
constexpr int kButtonWidth = 300;
constexpr int kButtonHeight = 34;
constexpr int kFrameHeight = 126;
constexpr int kCostHeadingHeight = 22;
constexpr int kCostFieldHeight = 38;

FontSpec rowFont() {
    return fontSpec(10.5);
}
FontSpec largeFont() {
    return fontSpec(12);
}
FontSpec costFont() {
    return fontSpec(15, true);
}

struct Names {
    std::vector<std::string> dimensions;
    std::vector<std::string> areas;  // every result written "0" when a dimension is missing
    std::string totalSurfaceArea;
    std::string coatingCost;
    AreaFormulas computeAreas;
    WrittenAreas writtenAreas;
};

// The one action: areas when every dimension is there ("0" otherwise), then
// the cost of one piece from the total as it stands in its field.
void priceCoating(FormSheet& s, const Names& n) {
    const bool complete = std::none_of(n.dimensions.begin(), n.dimensions.end(),
                                       [&](const std::string& f) { return s.empty(f); });
    if (complete) {
        n.computeAreas(s);
    } else {
        for (const std::string& area : n.areas) s.writeText(area, "0");
    }
    if (!s.empty(n.totalSurfaceArea) && !s.empty(unitPrice))
        s.writeResult(n.coatingCost, s.dec(unitPrice) * s.dec(n.totalSurfaceArea));
    else
        s.writeText(n.coatingCost, "0");
}

// The press written out: the window's areas (or "0" each when a dimension is
// missing), then the cost.
WrittenCalculation writePricing(const FormSheet& s, const Names& n) {
    WrittenCalculation c;
    c.title = "喷涂面积与喷涂费计算";
    c.field("c_{u}", "喷涂单价", "元/mm²", unitPrice).field("F", "喷涂费", "元/个", n.coatingCost);
    c.symbols.push_back(piSymbol());
    n.writtenAreas(c);  // the window's paragraph on its surfaces comes first
    c.basis += "喷涂费 = 喷涂单价 × 总表面积，取总表面积字段中显示的值；尺寸缺项时各面积记为 0。";
    const auto symbolOf = [&](const std::string& field) {
        for (const FormulaSymbol& symbol : c.symbols)
            if (symbol.field == field) return symbol.markup;
        throw std::logic_error("coating: no symbol for " + field);
    };
    const bool complete = std::none_of(n.dimensions.begin(), n.dimensions.end(),
                                       [&](const std::string& f) { return s.empty(f); });
    if (!complete) {
        c.lines.clear();
        for (const std::string& area : n.areas) c.line(symbolOf(area), "0");
    }
    const bool priced = !s.empty(n.totalSurfaceArea) && !s.empty(unitPrice);
    return c.line("F", priced ? "c_{u} × " + symbolOf(n.totalSurfaceArea) : "0");
}

Names namesOf(const CoatingWindow& window) {
    if (window.results.size() < 2) throw std::logic_error(std::string(window.name) + ": too few results");
    Names names;
    for (const LabelledField& row : window.entries)
        if (std::string_view(row.control.name) != unitPrice) names.dimensions.emplace_back(row.control.name);
    for (std::size_t i = 0; i + 1 < window.results.size(); ++i)
        names.areas.emplace_back(window.results[i].control.name);
    names.totalSurfaceArea = names.areas.back();
    names.coatingCost = window.results.back().control.name;
    names.computeAreas = window.computeAreas;
    names.writtenAreas = window.writtenAreas;
    return names;
}

// Rows are spread over the room between the top and the button, at most
// kMaxRowPitch apart, and the block is centred in that room.
struct Rows {
    int top;
    int pitch;
    int y(int row) const { return top + row * pitch; }
};

Rows spreadRows(int rows, int reserved, int top, int bottom) {
    const int room = bottom - top - reserved;
    const int pitch = std::min(kMaxRowPitch, room / rows);
    return Rows{top + (room - rows * pitch) / 2, pitch};
}

// A row of label, field and unit (none where the unit is ""), in the rows' font.
void addRow(WindowDesc& w, const LabelledField& row, FieldKind kind, LabelledRow look, int y) {
    if (*row.unit == '\0') look.unit = {};
    addLabelledField(w, row, kind, look, 0, y, {});
}

void addEntryColumn(WindowDesc& w, const CoatingWindow& window, const Rows& rows) {
    const int fieldX = kSide + kEntryLabelWidth + kGap;
    const int unitX = fieldX + kEntryFieldWidth + kGap;
    const LabelledRow look{{kSide, 3, kEntryLabelWidth, 20},
                           {fieldX, 0, kEntryFieldWidth, kFieldHeight},
                           {unitX, 3, kEntryUnitWidth, 20},
                           Align::Right,
                           Align::Left,
                           rowFont()};
    for (std::size_t i = 0; i < window.entries.size(); ++i)
        addRow(w, window.entries[i], FieldKind::Entry, look, rows.y(static_cast<int>(i)));
    std::vector<std::string> ring;
    for (const LabelledField& row : window.entries) ring.emplace_back(row.control.name);
    navigationRing(w, ring);
}

void addResultRow(WindowDesc& w, const LabelledField& row, int y, int clientWidth) {
    const int fieldX = kResultColumn + kResultLabelWidth + kGap;
    const int unitX = clientWidth - kSide - kResultUnitWidth;
    const LabelledRow look{{kResultColumn, 3, kResultLabelWidth, 20},
                           {fieldX, 0, unitX - kGap - fieldX, kFieldHeight},
                           {unitX, 3, kResultUnitWidth, 20},
                           Align::Right,
                           Align::Left,
                           rowFont()};
    addRow(w, row, FieldKind::Result, look, y);
}

// The cost on its own under the result rows: heading, then a large bold field
// as wide as the result column.
void addCostApart(WindowDesc& w, const LabelledField& row, int y, int clientWidth) {
    const int width = clientWidth - kSide - kResultColumn;
    w.decor.push_back(label(row.label, at(kResultColumn, y, width, kCostHeadingHeight), largeFont(),
                            kDefaultColor, Align::Center));
    FieldSpec field = resultField(row.control, row.label, 0,
                                  at(kResultColumn, y + kCostHeadingHeight + 2, width, kCostFieldHeight));
    field.font = costFont();
    w.fields.push_back(std::move(field));
}

void addPriceNote(WindowDesc& w, int frameY) {
    constexpr const char* kFrame = "Frame1";
    const int frameWidth = w.clientWidth - 24;
    w.decor.push_back(
        frame(kFrame, "喷涂单价说明", at(12, frameY, frameWidth, kFrameHeight), largeFont(), kDarkBlue));
    DecorSpec note =
        label(priceNoteText(), at((frameWidth - kNoteWidth) / 2, 32, kNoteWidth, kFrameHeight - 40, kFrame));
    note.wordWrap = true;
    w.decor.push_back(std::move(note));
}

}  // namespace

WindowDesc makeCoatingWindow(const CoatingWindow& window) {
    WindowDesc w;
    w.name = window.name;
    w.caption = window.caption;
    w.clientWidth = window.clientWidth;
    w.clientHeight = window.clientHeight;
    w.minimizeBox = window.minimizeBox == MinimizeBox::Shown;
    w.maximizeBox = false;

    const int frameY = window.clientHeight - 10 - kFrameHeight;
    const int buttonY = frameY - 12 - kButtonHeight;
    const bool costApart = window.costPlacement == CostPlacement::ApartInLargeType;
    const int resultRows = static_cast<int>(window.results.size()) - (costApart ? 1 : 0);
    const int rowCount = std::max(static_cast<int>(window.entries.size()), resultRows);
    const int costBlock = costApart ? kCostHeadingHeight + 2 + kCostFieldHeight + 10 : 0;
    const Rows rows = spreadRows(rowCount, costBlock, 18, buttonY - 14);

    addEntryColumn(w, window, rows);
    for (int i = 0; i < resultRows; ++i) addResultRow(w, window.results[i], rows.y(i), window.clientWidth);
    if (costApart) addCostApart(w, window.results.back(), rows.y(rowCount) + 4, window.clientWidth);

    const Names names = namesOf(window);
    w.buttons.push_back(button(
        "Command1", "确     定",
        at((window.clientWidth - kButtonWidth) / 2, buttonY, kButtonWidth, kButtonHeight),
        [names](FormSheet& s) { priceCoating(s, names); }, largeFont()));
    w.buttons.back().written = [names](const FormSheet& s) { return writePricing(s, names); };
    addPriceNote(w, frameY);
    w.initialFocus = window.entries.front().control.name;
    return w;
}

DecimalValue ringMeanCircumference(const DecimalValue& innerDiameter, const DecimalValue& outerDiameter) {
    return 10 * (kPi * (((innerDiameter / 10) + (outerDiameter / 10)) / 2));
}

DecimalValue sumOfAreas(const DecimalValue& faceArea, const DecimalValue& innerSurfaceArea,
                        const DecimalValue& outerSurfaceArea) {
    return 10 * ((faceArea / 10) + ((innerSurfaceArea / 10) + (outerSurfaceArea / 10)));
}

std::string writtenRingMeanCircumference(const std::string& innerDiameter, const std::string& outerDiameter) {
    return "10 × (π × ((" + innerDiameter + " ÷ 10 + " + outerDiameter + " ÷ 10) ÷ 2))";
}

std::string writtenSumOfAreas(const std::string& faceArea, const std::string& innerSurfaceArea,
                              const std::string& outerSurfaceArea) {
    return "10 × (" + faceArea + " ÷ 10 + (" + innerSurfaceArea + " ÷ 10 + " + outerSurfaceArea + " ÷ 10))";
}

const std::string& priceNoteText() {
    // Four lines, broken in the text rather than by the label's width: in
    // common CJK fonts the first item is wider than the third's first line
    // with "来", so no width breaks both where the price sheet does.
    static const std::string note =
        "   1. 喷涂厚度在0.3—0.5mm厚的单价定为0.00016—0.0002元/平方毫米\n"
        "2. 喷涂厚度在0.6—1.0mm厚的单价定为0.0002—0.00025元/平方毫米\n"
        "3. 在允许的单价范围内应根据具体喷涂要求（公差尺寸和外观）难度\n"
        "来选定单价的高低";
    return note;
}

}  // namespace corecalc::coating
