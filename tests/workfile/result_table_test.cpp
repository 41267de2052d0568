// 复制结果: labelled lines and tables in reading order, pasteable as rows and
// columns; the HTML slot holds the same rows.
#include "workfile/result_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "shell/catalogue.h"
#include "support/sheet_testing.h"

namespace corecalc {
namespace {

std::vector<std::vector<std::string>> rowsOf(const std::string& tsv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(tsv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    return rows;
}

int find(const std::vector<std::vector<std::string>>& rows, const std::string& first) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].empty() && rows[i][0] == first) return static_cast<int>(i);
    return -1;
}

// Form4's worked example: geometry, then the electrical sheets.
void enterForm4Example(testing::OpenWindow& w) {
    w.set({{"Text13", "40"},
           {"Text14", "50"},
           {"Text25", "5"},
           {"Text26", "10"},
           {"Text37", "100"},
           {"Text38", "200"},
           {"Text39", "2"},
           {"Text46", "0.97"}})
        .press("Command1");
    w.set({{"Text191", "220"},
           {"Text192", "500"},
           {"Text193", "100"},
           {"Text195", "50"},
           {"Text198", "10"},
           {"Text199", "100"},
           {"Text12", "2"},
           {"Text24", "500"}})
        .press("Command2")
        .press("Command3");
}

TEST(CopyResults, StepTableAndMaterialListComeAsRowsAndColumns) {
    testing::OpenWindow w(*findCalculator("Form4"));
    enterForm4Example(w);
    const auto rows = rowsOf(copyResults(w.sheet().desc(), w.sheet().state()).tsv);
    const int heading = find(rows, "层次");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(rows[heading], (std::vector<std::string>{"层次", "片宽mm", "叠厚mm", "内窗宽mm", "内窗长mm",
                                                       "R角", "磁路长", "截面积", "重量kg"}));
    const auto& s = w.sheet();
    EXPECT_EQ(rows[heading + 1],
              (std::vector<std::string>{"1", "40", "5", "100", "200", "2", s.text("Text40"), s.text("Text41"),
                                        s.text("Text42")}));
    EXPECT_EQ(rows[heading + 2],
              (std::vector<std::string>{"2", "50", "10", "", "", s.text("Text104"), s.text("Text47"),
                                        s.text("Text48"), s.text("Text49")}));
    EXPECT_FALSE(s.text("Text41").empty());
    EXPECT_EQ(rows[heading + 12],
              (std::vector<std::string>{"", "", "", "", "", "", "合计", s.text("Text78"), s.text("Text79")}));

    const int material = find(rows, "片宽mm");
    ASSERT_GT(material, heading);
    EXPECT_EQ(rows[material + 1], (std::vector<std::string>{s.text("Text80"), s.text("Text92")}));
    EXPECT_EQ(rows[material - 1], std::vector<std::string>{"材料总需求量"});
}

TEST(CopyResults, LabelledFieldsGiveLabelTextAndUnit) {
    testing::OpenWindow w(*findCalculator("Form4"));
    enterForm4Example(w);
    const auto rows = rowsOf(copyResults(w.sheet().desc(), w.sheet().state()).tsv);
    EXPECT_EQ(rows.front(), std::vector<std::string>{w.sheet().desc().caption});
    const int voltage = find(rows, "初级电压");
    ASSERT_GE(voltage, 0);
    EXPECT_EQ(rows[voltage], (std::vector<std::string>{"初级电压", "220", "V"}));
    // Every field outside the tables appears once, in a line of its own.
    int lines = 0;
    for (const auto& row : rows) lines += row.size() >= 2 && row[0] == "叠 片 系 数" ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST(CopyResults, TabsAndLineBreaksInTextsDoNotBreakTheTableAndHtmlIsEscaped) {
    testing::OpenWindow w(*findCalculator("Form1"));
    SheetState state = w.sheet().state();
    state.texts[0] = "a\tb<c>&";
    const CopiedResults copied = copyResults(w.sheet().desc(), state);
    EXPECT_NE(copied.tsv.find("a b<c>&"), std::string::npos);
    EXPECT_NE(copied.html.find("a b&lt;c&gt;&amp;"), std::string::npos);
    // One HTML row per line, tab pages as section lines.
    std::size_t trs = 0;
    for (std::size_t at = 0; (at = copied.html.find("<tr>", at)) != std::string::npos; ++at) ++trs;
    EXPECT_EQ(trs, static_cast<std::size_t>(std::count(copied.tsv.begin(), copied.tsv.end(), '\n')));
    EXPECT_NE(copied.tsv.find("\n厂标计算\n"), std::string::npos);
}

}  // namespace
}  // namespace corecalc
