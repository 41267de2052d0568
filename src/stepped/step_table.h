#pragma once
// The step table shared by the wound-core windows: 11 steps of the inner half
// (or inner frame) with their per-step results, a totals row, and the same 11
// steps mirrored in an outer table with its own totals row. This file holds
// the control names of the table, the builder that lays it out and the clear
// action; each window adds its own frames, buttons and navigation around it.

#include <array>

#include "sheet/window_spec.h"

namespace corecalc {

class FormSheet;

namespace steptable {

constexpr int kSteps = 11;
using RowNames = std::array<const char*, kSteps>;

// Inner half, rows 1 to 11 (index 0 is row 1).
inline constexpr RowNames rowNumber = {"Text1", "Text2", "Text3", "Text4",  "Text5", "Text6",
                                       "Text7", "Text8", "Text9", "Text10", "Text11"};
inline constexpr RowNames stripWidth = {"Text13", "Text14", "Text15", "Text16", "Text17", "Text18",
                                        "Text19", "Text20", "Text21", "Text22", "Text23"};
inline constexpr RowNames stackThickness = {"Text25", "Text26", "Text27", "Text28", "Text29", "Text30",
                                            "Text31", "Text32", "Text33", "Text34", "Text35"};
constexpr const char* innerWidth = "Text37";
constexpr const char* innerLength = "Text38";
constexpr const char* cornerRadius = "Text39";  // the window's corner radius, mm; row 1's radius
// Rows 2 to 11 (index 0 is row 2): each step's inner corner radius, cm.
inline constexpr std::array<const char*, kSteps - 1> stepCornerRadius = {
    "Text104", "Text105", "Text106", "Text107", "Text108",
    "Text109", "Text110", "Text111", "Text112", "Text113"};
inline constexpr RowNames stepPathLength = {"Text40", "Text47", "Text50", "Text53", "Text56", "Text59",
                                            "Text62", "Text65", "Text68", "Text71", "Text74"};
inline constexpr RowNames stepSection = {"Text41", "Text48", "Text51", "Text54", "Text57", "Text60",
                                         "Text63", "Text66", "Text69", "Text72", "Text75"};
inline constexpr RowNames stepWeight = {"Text42", "Text49", "Text52", "Text55", "Text58", "Text61",
                                        "Text64", "Text67", "Text70", "Text73", "Text76"};
constexpr const char* sectionTotal = "Text78";
constexpr const char* weightTotal = "Text79";

// Outer half, rows 1 to 11: row j holds the step of inner row 12 - j.
inline constexpr RowNames outerStripWidth = {"Text117", "Text118", "Text119", "Text120", "Text121", "Text122",
                                             "Text123", "Text124", "Text125", "Text126", "Text127"};
inline constexpr RowNames outerStackThickness = {"Text129", "Text130", "Text131", "Text132",
                                                 "Text133", "Text134", "Text135", "Text136",
                                                 "Text137", "Text138", "Text139"};
inline constexpr RowNames outerCornerRadius = {"Text141", "Text142", "Text143", "Text144",
                                               "Text145", "Text146", "Text147", "Text148",
                                               "Text149", "Text150", "Text151"};
inline constexpr RowNames outerPathLength = {"Text153", "Text156", "Text159", "Text162", "Text91", "Text103",
                                             "Text114", "Text115", "Text116", "Text128", "Text140"};
inline constexpr RowNames outerSection = {"Text154", "Text157", "Text160", "Text163", "Text166", "Text169",
                                          "Text172", "Text175", "Text178", "Text181", "Text184"};
inline constexpr RowNames outerWeight = {"Text155", "Text158", "Text161", "Text164", "Text167", "Text170",
                                         "Text173", "Text176", "Text179", "Text182", "Text185"};
constexpr const char* outerSectionTotal = "Text187";
constexpr const char* outerWeightTotal = "Text188";

// The three core results next to the table, which the clear action zeroes.
constexpr const char* meanPathLength = "Text43";
constexpr const char* effectiveSection = "Text44";
constexpr const char* totalWeight = "Text45";

// Columns of the table, left to right.
enum Column {
    kRowNumberColumn,
    kWidthColumn,
    kThicknessColumn,
    kInnerWidthColumn,
    kInnerLengthColumn,
    kRadiusColumn,
    kPathColumn,
    kSectionColumn,
    kWeightColumn,
    kColumnCount
};

// Where the table's cells sit in the client area. The defaults fit a window
// of 792 x 557; a window of other height changes the row pitches.
struct Grid {
    int left = 4;
    std::array<int, kColumnCount> widths = {26, 46, 52, 56, 56, 46, 46, 52, 52};
    int columnGap = 4;
    int headingTop = 4;
    int headingHeight = 18;
    int innerTop = 24;
    int innerPitch = 22;
    int innerHeight = 21;
    int totalsHeight = 22;
    int outerPitch = 19;
    int outerHeight = 18;

    int columnX(int column) const;
    int right() const { return columnX(kColumnCount - 1) + widths[kColumnCount - 1]; }
    Rect cell(int column, int top, int height) const {
        return Rect{columnX(column), top, widths[column], height};
    }
    int innerRowTop(int row) const { return innerTop + (row - 1) * innerPitch; }  // row 1 to 11
    int innerTotalsTop() const { return innerRowTop(kSteps) + innerPitch + 2; }
    int separatorY() const { return innerTotalsTop() + totalsHeight + 5; }
    int outerRowTop(int row) const { return separatorY() + 6 + (row - 1) * outerPitch; }
    int outerTotalsTop() const { return outerRowTop(kSteps) + outerPitch + 2; }
};

// Adds the headings, both halves with their totals rows, the separating line
// and the clear button (`Command4` "清 零") to the window's client area.
void addStepTable(WindowSpec& window, const Grid& grid = {});

// The clear action: empties the 25 entries of the table and writes "0" into
// the three core results; nothing else changes, not even the focus.
void clearStepTable(FormSheet& sheet);

}  // namespace steptable
}  // namespace corecalc
