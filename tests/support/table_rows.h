#pragma once
// Random cores for design tables: one header of control names per window and
// rows of plausible texts, each within its field's length. Now and then a
// field is left empty, so that some rows end in a notice.

#include <random>
#include <string>
#include <vector>

namespace corecalc::samples {

struct TableColumn {
    const char* name;
    double low, high;
    int decimals;
};

struct TableShape {
    const char* window;
    std::vector<std::string> presses;
    std::vector<TableColumn> columns;
};

inline std::string randomNumber(std::mt19937& rng, const TableColumn& column) {
    std::uniform_real_distribution<double> value(column.low, column.high);
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", column.decimals, value(rng));
    return text;
}

// Texts of one row; an empty text with probability blankChance per cell.
inline std::vector<std::string> randomRow(std::mt19937& rng, const TableShape& shape, double blankChance) {
    std::bernoulli_distribution blank(blankChance);
    std::vector<std::string> row;
    for (const TableColumn& column : shape.columns)
        row.push_back(blank(rng) ? "" : randomNumber(rng, column));
    return row;
}

inline TableShape toroidShape() {  // Form1, B/H page: core, then B and H given
    return {"Form1",
            {"Command2", "Command1"},
            {{"Text1", 10, 200, 1},
             {"Text2", 20, 150, 1},
             {"Text3", 160, 400, 1},
             {"Text4", 10, 999, 0},
             {"Text5", 50, 2000, 0},
             {"Text6", 1, 500, 2},
             {"Text7", 0.5, 50, 2},
             {"Text8", 0.9, 0.97, 2},
             {"Text9", 50, 60, 0},
             {"Text16", 1.2, 1.8, 3},
             {"Text17", 0.1, 5, 3},
             {"Text18", 10, 500, 0},
             {"Text19", 0.5, 3, 2}}};
}

inline TableShape cCoreShape() {  // Form2: geometry and the three electrical sheets
    return {"Form2",
            {"Command1", "Command2", "Command3", "Command4"},
            {{"Text1", 10, 80, 1},   {"Text2", 10, 60, 1},    {"Text3", 10, 80, 1},   {"Text4", 30, 200, 1},
             {"Text5", 1, 5, 1},     {"Text6", 0.9, 0.97, 2}, {"Text10", 10, 400, 0}, {"Text11", 50, 900, 0},
             {"Text12", 1, 900, 1},  {"Text13", 0.5, 50, 2},  {"Text14", 50, 60, 0},  {"Text18", 10, 500, 0},
             {"Text19", 10, 500, 0}, {"Text20", 0.1, 9, 2},   {"Text21", 10, 999, 1}, {"Text24", 1.2, 1.8, 3},
             {"Text25", 0.1, 5, 3},  {"Text26", 10, 500, 0},  {"Text27", 50, 60, 0},  {"Text28", 0.5, 3, 2}}};
}

inline TableShape steppedShape() {  // Form4: a full eleven-step core, then B and H
    TableShape shape{"Form4", {"Command1", "Command2", "Command3"}, {}};
    for (int k = 0; k < 11; ++k) {
        const char* width[] = {"Text13", "Text14", "Text15", "Text16", "Text17", "Text18",
                               "Text19", "Text20", "Text21", "Text22", "Text23"};
        shape.columns.push_back({width[k], 120.0 - 10 * k - 5, 120.0 - 10 * k, 1});
    }
    const char* thickness[] = {"Text25", "Text26", "Text27", "Text28", "Text29", "Text30",
                               "Text31", "Text32", "Text33", "Text34", "Text35"};
    for (const char* name : thickness) shape.columns.push_back({name, 0.5, 12, 2});
    const std::vector<TableColumn> rest = {
        {"Text37", 100, 200, 1}, {"Text38", 200, 400, 1}, {"Text39", 1, 5, 1},     {"Text46", 0.9, 0.97, 2},
        {"Text191", 10, 999, 0}, {"Text192", 50, 900, 0}, {"Text193", 1, 900, 1},  {"Text194", 0.5, 50, 2},
        {"Text195", 50, 60, 0},  {"Text198", 10, 999, 0}, {"Text199", 10, 999, 0}, {"Text12", 0.1, 9, 2},
        {"Text24", 10, 999, 1}};
    shape.columns.insert(shape.columns.end(), rest.begin(), rest.end());
    return shape;
}

}  // namespace corecalc::samples
