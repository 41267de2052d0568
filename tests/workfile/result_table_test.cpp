// 复制结果: labelled lines and tables in reading order, pasteable as rows and
// columns; the HTML slot holds the same rows.
#include "workfile/result_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "shell/catalogue.h"
#include "support/form4_example.h"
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
    testing::enterForm4Steps(w.sheet());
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

// The unit column: the one shown beside the field, else the quantity's (a
// section in cm², not the "Sc" its label ends with), else the label's own.
// Labels that occur more than once carry what tells them apart on screen.
TEST(CopyResults, RowsCarryTheirUnitAndRepeatedLabelsTheirFrame) {
    const struct {
        const char* window;
        const char* label;
        const char* unit;
    } cases[] = {
        {"Form1", "截面积", "cm²"},
        {"Form1", "高 度(mm)", "mm"},
        {"Form1", "所需截面积", "cm²"},  // shown as "cm" and a raised "2"
        {"Form1", "频 率", "Hz"},
        {"Form1", "厂标(42匝标准) · H 值", "A/cm"},
        {"Form4", "有效截面积(Sc)", "cm²"},
        {"Form4", "变压器类 · B值（T）", "T"},
        {"Form4", "互感器类 · H值(A/cm)", "A/cm"},
        {"Form4", "感应电压", "mV"},
        {"Form3", "第 2 组 · 输入电流", "A"},
        {"Form3", "根据B/H值反算电压电流 · B值（T）", "T"},
        {"Form2", "第 1 组 · B 值（T）", "T"},
        {"Form2", "第 2 组 · 初级匝数(Ts)", "Ts"},
        {"Form21", "C型铁芯 · 截面积", "cm²"},
        {"Form9", "喷涂费(元/个)", "元/个"},
    };
    for (const auto& c : cases) {
        testing::OpenWindow w(*findCalculator(c.window));
        const auto rows = rowsOf(copyResults(w.sheet().desc(), w.sheet().state()).tsv);
        const int row = find(rows, c.label);
        ASSERT_GE(row, 0) << c.window << " " << c.label;
        ASSERT_EQ(rows[row].size(), 3u) << c.window << " " << c.label;
        EXPECT_EQ(rows[row][2], c.unit) << c.window << " " << c.label;
    }
}

// Within a page of the copy, no two lines start with the same label.
TEST(CopyResults, NoTwoLinesOfAPageShareALabel) {
    for (const std::string& name : windowNames()) {
        const WindowDesc* desc = findCalculator(name);
        if (desc == nullptr) continue;
        testing::OpenWindow w(*desc);
        std::set<std::string> seen;
        for (const auto& row : rowsOf(copyResults(*desc, w.sheet().state()).tsv)) {
            if (row.size() < 2) {  // a page, table or section heading
                seen.clear();
                continue;
            }
            if (row[0].empty()) continue;
            EXPECT_TRUE(seen.insert(row[0]).second) << name << ": " << row[0];
        }
    }
}

// A spreadsheet reads the HTML as UTF-8 and takes every cell as the text
// shown: 3.3550 stays 3.3550.
TEST(CopyResults, HtmlDeclaresUtf8AndKeepsNumbersAsText) {
    testing::OpenWindow w(*findCalculator("Form1"));
    SheetState state = w.sheet().state();
    state.texts[0] = "3.3550";
    const std::string html = copyResults(w.sheet().desc(), state).html;
    EXPECT_EQ(html.rfind("<html><head><meta charset=\"utf-8\">", 0), 0u);
    EXPECT_NE(html.find("mso-number-format: \"\\@\""), std::string::npos);
    EXPECT_NE(html.find("<td sdnum=\"2052;0;@\">3.3550</td>"), std::string::npos);
    EXPECT_EQ(html.find("<td>"), std::string::npos);
}

}  // namespace
}  // namespace corecalc
