#pragma once
// A calculator or reference window as data: its fields, lists, buttons and the
// decorations around them, each placed in pixels (96 dpi) inside a container.
// The Qt binding renders any window description (WindowDesc); the batch driver
// and the tests run the same description without a display.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sheet/written_formula.h"

namespace corecalc {

class FormSheet;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// 0xRRGGBB; kDefaultColor leaves the toolkit's colour.
using Rgb = std::uint32_t;
constexpr Rgb kDefaultColor = 0xFF000000u;
constexpr Rgb kRed = 0xFF0000;
constexpr Rgb kBlue = 0x0000FF;
constexpr Rgb kDarkBlue = 0x000080;
constexpr Rgb kDarkRed = 0x800000;
constexpr Rgb kBlack = 0x000000;

struct FontSpec {
    double points = 9;
    bool bold = false;
    // Preferred family ("宋体", "华文行楷"); the binding falls back to an
    // installed CJK face.
    std::string family;
};

inline FontSpec fontSpec(double points, bool bold = false, std::string family = {}) {
    FontSpec font;
    font.points = points;
    font.bold = bold;
    font.family = std::move(family);
    return font;
}

// Where an element sits: "" is the window's client area; otherwise the name of
// a frame, or a tab page written "Tabs/N" (tab control Tabs, page N from 0).
struct Place {
    std::string container;
    Rect rect;
};

enum class FieldKind { Entry, Result };
enum class Align { Left, Center, Right };

struct FieldSpec {
    std::string name;     // control name: "Text14(0)"
    std::string role;     // "fieldStrength": the accessible name of its widget
    std::string caption;  // how notices name the field: usually its label, "高 度(mm)"
    FieldKind kind = FieldKind::Entry;
    int maxLength = 0;  // 0: none
    bool locked = false;
    std::string initialText;

    // Navigation: a field with an Enter target takes Enter and '+' (plus locks
    // the field, then moves); '+' is typed as usual in a field without one.
    std::string enterTo;
    std::string plusTo;
    bool unlockOnFocus = false;

    std::string helpWindow;  // window a mouse click opens
    std::string toolTip;

    // Looks.
    Place place;
    FontSpec font;
    Rgb textColor = kDefaultColor;
    bool grey = false;  // grey background of a result field (locked or not)
    bool border = true;
    bool tabStop = true;
    Align align = Align::Center;
};

struct ListSpec {
    std::string name;  // "Combo1(0)"
    std::string caption;
    std::vector<std::string> items;
    bool editable = false;  // false: choice only
    Place place;
    FontSpec font;
};

using Action = std::function<void(FormSheet&)>;
// What a press computed, written out for the report, read from the sheet as
// the press left it (the branch it took, the list item chosen).
using WrittenForm = std::function<WrittenCalculation(const FormSheet&)>;

struct ButtonSpec {
    std::string name;  // "Command2"
    std::string caption;
    Action action;
    WrittenForm written;  // empty for buttons that compute nothing (clear, close, help)
    Place place;
    FontSpec font;
    bool isDefault = false;  // Enter presses it (reference windows)
    bool isCancel = false;   // Esc presses it
    bool visible = true;
    bool verticalCaption = false;  // caption reads downwards, one character a line
};

enum class DecorKind {
    Label,     // text (may hold "\n"), font, colour, alignment
    Frame,     // a framed container with an optional caption; named so others can sit inside
    Line,      // a straight line from (x, y) to (x + w, y + h)
    Picture,   // a drawing made by the binding; text names it ("title", "about")
    Calendar,  // a month calendar
};

struct DecorSpec {
    DecorKind kind = DecorKind::Label;
    std::string name;  // frames: the container name children use
    std::string text;
    Place place;
    FontSpec font;
    Rgb color = kDefaultColor;
    Align align = Align::Left;
    bool wordWrap = false;
    int lineWidth = 1;
};

struct TabsSpec {
    std::string name;  // container names are name + "/" + page index
    Place place;
    std::vector<std::string> pages;
    int initialPage = 0;
};

// Fields laid out as a table (a step table, a material list). Copying the
// window's results gives it as rows and columns under its headings instead of
// one field a line. A cell holds a field or, for a label such as 合计, a text.
struct TableCell {
    std::string field;
    std::string text;
};

struct TableSpec {
    std::string caption;
    std::vector<std::string> headings;
    std::vector<std::vector<TableCell>> rows;
};

enum class Border { FixedSingle, Sizable };

// Controls that sit loose in their container but form one panel (a step
// table, a group of rows without a frame): Tab walks them together, like the
// controls of a frame.
struct TabGroup {
    std::string name;
    std::vector<std::string> controls;
};

struct WindowDesc {
    std::string name;  // "Form1", "frmInputInfo", "日期"
    std::string caption;
    int clientWidth = 0;
    int clientHeight = 0;
    Border border = Border::FixedSingle;
    bool minimizeBox = true;
    bool maximizeBox = false;
    bool movable = true;  // false: the window stays where it opened

    std::vector<FieldSpec> fields;
    std::vector<ListSpec> lists;
    std::vector<ButtonSpec> buttons;
    std::vector<DecorSpec> decor;
    std::vector<TabsSpec> tabs;
    std::vector<TableSpec> tables;
    std::vector<TabGroup> tabGroups;

    std::string initialFocus;  // a field name, or "" for the toolkit's choice

    const FieldSpec* field(const std::string& name) const;
    const ButtonSpec* button(const std::string& name) const;
    const ListSpec* list(const std::string& name) const;
};

// Height the binding gives a tab control's row of tabs; a page's children are
// placed below it.
constexpr int kTabBarHeight = 26;

// Position of a rectangle in client-area coordinates, following its containers.
Rect absoluteRect(const WindowDesc& window, const Place& place);
// Tab page a place lies on, as "Tabs/N", or "" when on no page.
std::string pageOf(const WindowDesc& window, const Place& place);
// The title of a tab page ("SSTab1/2" gives the page's caption), "" for none.
std::string pageTitle(const WindowDesc& window, const std::string& page);
// How messages name a field to people: by its label as the window's notices
// do ("高 度(mm)", a step-table cell "第1层 片宽mm"); the control name only
// where the field has no label.
std::string fieldLabel(const FieldSpec& field);
// A list by its label, else its control name.
std::string listLabel(const ListSpec& list);
// The heading a control sits under inside its container, as 变压器类 and
// 互感器类 head the two sheets of one frame: a label of words above it and
// overlapping it sideways, on no field's line, not a field's or list's own
// label; "" for none.
std::string headingOver(const WindowDesc& window, const Place& place);
// What tells apart controls that show the same text, for each place: the
// heading over it, else its frame's caption, else its group's number among
// frames without a caption in reading order ("第 2 组"); "" where none of
// these applies.
std::vector<std::string> distinguishingNames(const WindowDesc& window, const std::vector<Place>& places);
// Controls that take the Tab key (fields with a tab stop, lists, visible
// buttons), one container (frame, tab page, tab group) to its end before the
// next: containers and controls in reading order (top to bottom, then left to
// right), the pages of a tab control in page order.
// alsoPlaced names a field without a Tab stop to place in the order where it
// stands, so that Tab can go on from it (a result clicked to be copied).
std::vector<std::string> tabOrder(const WindowDesc& window, const std::string& alsoPlaced = {});
// The control focused when the window opens: its initial focus, or else the
// first field of the tab order on a shown page; "" when there is none.
std::string openingFocus(const WindowDesc& window);

}  // namespace corecalc
