// Design tables through whole windows: the same rows give the same fields as
// the JSON-Lines driver, headers resolve by name, role and label, and bad
// tables stop with the row and column named, keeping the rows before.
#include "table/table.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>

#include "batch/batch.h"
#include "shell/catalogue.h"
#include "support/table_rows.h"
#include "table/csv.h"

namespace {

using namespace corecalc;
using Json = nlohmann::json;
using Rows = std::vector<std::vector<std::string>>;

// Each row is written with its cells joined by commas and ended with CRLF, with no quoting, so a
// cell holding a comma, quote or line break would change the column count when the text is read
// back.
std::string csvOf(const Rows& rows) {
    std::ostringstream out;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << row[i];
        out << "\r\n";
    }
    return out.str();
}

// Reads through the same TextInput and CsvReader the table code uses, so quoting and line ends are
// undone by the library's rules rather than the test's; each next() yields one record whose cells
// are reader[0] to reader[size() - 1].
Rows readCsv(const std::string& text) {
    std::istringstream in(text);
    TextInput input(in);
    CsvReader reader(input);
    Rows rows;
    while (reader.next()) {
        rows.emplace_back();
        for (std::size_t i = 0; i < reader.size(); ++i) rows.back().emplace_back(reader[i]);
    }
    return rows;
}

// Holds the output even when the run failed, so a test can check which rows were written before a
// TableError stopped it.
struct Outcome {
    std::string output;
    TableSummary summary;
    std::string error;  // TableError's text, if any
    long errorRow = 0;
    int errorColumn = 0;
};

// Only TableError is caught, so any other exception fails the test; the output is taken after the
// try so rows written before the error are still returned.
Outcome run(const TableOptions& options, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    Outcome result;
    try {
        result.summary = runTable(options, in, out);
    } catch (const TableError& error) {
        result.error = error.what();
        result.errorRow = error.row();
        result.errorColumn = error.column();
    }
    result.output = out.str();
    return result;
}

// The field a result column shows, found back from its "label [role]" header.
const FieldSpec* fieldOfHeader(const WindowDesc& desc, const std::string& header) {
    // Trims spaces from both ends of the caption and compares "label [role]"; a caption " 截面积 "
    // with role netSection matches "截面积 [netSection]". The first matching field wins; no match
    // gives null.
    for (const FieldSpec& field : desc.fields) {
        std::string label = field.caption;
        label.erase(0, label.find_first_not_of(' '));
        label.erase(label.find_last_not_of(' ') + 1);
        if (label + " [" + field.role + "]" == header) return &field;
    }
    return nullptr;
}

// Style 1 heads a column by role, 2 by caption, anything else by control name, which is how the
// three calls in RandomCoresGiveTheFieldsOfTheJsonLinesPath cover all three kinds of header.
std::string header(const FieldSpec& field, int style) {
    if (style == 1) return field.role;
    if (style == 2) return field.caption;
    return field.name;
}

// Random cores through the table and, one by one, through runBatchLine: every
// result column holds the field's text of the JSON answer, 提示 its notices,
// and no field the presses changed is missing from the columns.
void expectSameAsJsonLines(const samples::TableShape& shape, int headerStyle, unsigned seed) {
    // The shape's window must be in the catalogue, and each column name must be one of its fields,
    // because both are dereferenced unchecked.
    const WindowDesc& desc = *findWindow(shape.window);
    std::mt19937 rng(seed);
    // Row 0 starts empty and is filled with the headers; 150 random rows follow.
    Rows input{{}};
    for (const auto& column : shape.columns)
        input[0].push_back(header(*desc.field(column.name), headerStyle));
    for (int i = 0; i < 150; ++i) input.push_back(samples::randomRow(rng, shape, 0.04));

    // Tab 0, as in the other whole-window runs here; the JSON path gets no tab at all.
    TableOptions options{shape.window, shape.presses, 0};
    const Outcome result = run(options, csvOf(input));
    ASSERT_EQ(result.error, "");
    const Rows output = readCsv(result.output);
    // One output line per input line: the header plus 150 rows.
    ASSERT_EQ(output.size(), input.size());
    const std::vector<std::string>& headers = output[0];
    EXPECT_EQ(headers.back(), "提示");

    // Fields of an untouched window, used below to tell which fields the presses changed.
    Json fresh = Json::parse(runBatchLine(Json{{"window", shape.window}}.dump()).json)["fields"];
    long withNotices = 0;
    // Each table row is rebuilt as one JSON-Lines request: one set step with every typed column,
    // then each press in the shape's order.
    for (std::size_t r = 1; r < input.size(); ++r) {
        Json set = Json::object();
        for (std::size_t c = 0; c < shape.columns.size(); ++c) set[shape.columns[c].name] = input[r][c];
        Json steps = Json::array({Json{{"set", set}}});
        for (const std::string& button : shape.presses) steps.push_back(Json{{"press", button}});
        const Json answer =
            Json::parse(runBatchLine(Json{{"window", shape.window}, {"steps", steps}}.dump()).json);

        const std::vector<std::string>& row = output[r];
        ASSERT_EQ(row.size(), headers.size()) << "row " << r;
        for (std::size_t c = 0; c < shape.columns.size(); ++c) EXPECT_EQ(row[c], input[r][c]);
        std::set<std::string> shown;
        // Result columns lie between the input columns and the final 提示 column, which c + 1 <
        // size() leaves out.
        for (std::size_t c = shape.columns.size(); c + 1 < headers.size(); ++c) {
            const FieldSpec* field = fieldOfHeader(desc, headers[c]);
            ASSERT_NE(field, nullptr) << headers[c];
            EXPECT_EQ(row[c], answer["fields"][field->name].get<std::string>())
                << shape.window << " row " << r << " " << field->name;
            shown.insert(field->name);
        }
        // A field that differs from the fresh window must be either an input column or a result
        // column; otherwise the table silently dropped a change.
        for (const auto& column : shape.columns) shown.insert(column.name);
        for (const auto& [name, text] : answer["fields"].items())
            if (text != fresh[name]) {
                EXPECT_TRUE(shown.count(name)) << shape.window << " row " << r << ": " << name;
            }
        std::string notices;
        for (const Json& notice : answer["notices"]) {
            std::string text = notice["text"];
            // The table joins notices with LF, so CRLF inside a JSON notice is turned into LF
            // first; notices "A\r\nB" and "C" give the cell "A\nB\nC".
            for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
            notices += (notices.empty() ? "" : "\n") + text;
        }
        EXPECT_EQ(row.back(), notices) << shape.window << " row " << r;
        withNotices += notices.empty() ? 0 : 1;
    }
    // The header is not counted: 151 lines give 150 rows.
    EXPECT_EQ(result.summary.rows, long(input.size() - 1));
    EXPECT_EQ(result.summary.rowsWithNotices, withNotices);
    EXPECT_GT(withNotices, 0);  // the blanks did reach some guards
}

// Each shape uses a different header style and seed, so every kind of header resolution is
// exercised.
TEST(Table, RandomCoresGiveTheFieldsOfTheJsonLinesPath) {
    expectSameAsJsonLines(samples::toroidShape(), 2, 1);   // Form1 headed by labels
    expectSameAsJsonLines(samples::cCoreShape(), 1, 2);    // Form2 by roles
    expectSameAsJsonLines(samples::steppedShape(), 0, 3);  // Form4 by control names
}

// Input headers come back as given, the BOM included, the empty fifth header passes through, the
// quoted cell is quoted again, lines end in CRLF, and the all-blank row gets 12 empty cells (5
// input, 6 results, 提示) without a notice.
TEST(Table, OutputKeepsInputColumnsAndHeadsResultsWithLabelAndRole) {
    const Outcome result = run({"Form1", {"Command2"}, 0},
                               "\xEF\xBB\xBF高度(mm),内 径(mm),outerDiameter,Text8,\n"
                               "30,50,100,0.97,\"a, \"\"b\"\"\"\n"
                               ",,,,\n");
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(
        result.output,
        "\xEF\xBB\xBF高度(mm),内 径(mm),outerDiameter,Text8,,截面积 [netSection],磁路长 [meanPathLength],"
        "重量(kg) [coreWeight],B  值 [fluxDensity],H  值 [fieldStrength],单位铁损w/kg [specificLoss],提示\r\n"
        "30,50,100,0.97,\"a, \"\"b\"\"\",7.275,23.5619,1.31130,0,0,0,\r\n"
        ",,,,,,,,,,,\r\n");
    EXPECT_EQ(result.summary.rows, 2);
    EXPECT_EQ(result.summary.rowsWithNotices, 0);
}

// Tab 3 makes role and label headers resolve on the power page, so coreHeight, which is on all
// three pages, becomes a result column there.
TEST(Table, TabSelectsThePageForRolesAndLabels) {
    // coreHeight is on all three pages of Form1; the power page computes the
    // height into an entry, which becomes a result column.
    const Outcome power = run({"Form1", {"Command7", "Command8", "Command11"}, 3},
                              "ratedPower,内 径,外 径,材料级别\n100,50,100,Z11\n");
    ASSERT_EQ(power.error, "");
    const Rows rows = readCsv(power.output);
    ASSERT_EQ(rows.size(), 2u);
    const auto& head = rows[0];
    EXPECT_NE(std::find(head.begin(), head.end(), "高 度 [coreHeight]"), head.end());
    EXPECT_NE(std::find(head.begin(), head.end(), "所需截面积 [requiredSection]"), head.end());

    // With tab 0 and buttons on different pages the role matches more than one field, and the
    // error names column A.
    const Outcome ambiguous = run({"Form1", {"Command2", "Command6"}, 0}, "coreHeight\n30\n");
    EXPECT_NE(ambiguous.error.find("A 列"), std::string::npos) << ambiguous.error;
    EXPECT_NE(ambiguous.error.find("不止一个"), std::string::npos) << ambiguous.error;
}

// Rows and columns are counted from 1 with the header as row 1, so a fault in the first data row
// after a good one is row 3.
TEST(Table, BadTablesNameRowAndColumnAndKeepTheRowsBefore) {
    const std::string head = "Text1,Text2,Text3,Text8\n30,50,100,0.97\n";
    struct Case {
        std::string table;
        long row;
        int column;
        const char* words;
    };
    // "10\xFF" and "0" are split because a hex escape takes every following hex digit; the NUL
    // case passes length 15 so the string does not end at the embedded NUL.
    const Case cases[] = {
        {head + "30,50\n", 3, 3, "有 2 列，表头有 4 列"},
        {head + "30,50,100,0.97,1\n", 3, 5, "有 5 列"},
        {head + "30,\"50,100,0.97\n", 3, 2, "引号没有结束"},
        {head + "30,\"50\"x,100,0.97\n", 3, 2, "引号后面"},
        {head + "30,50,1000.25,0.97\n", 3, 3, "最多 6 个"},
        {head + "30,50,10\xFF"
                "0,0.97\n",
         3, 3, "不是文本"},
        {head + std::string("30,5\0,100,0.97\n", 15), 3, 2, "不是文本"},
        {"Text1,高宽,Text3\n", 1, 2, "窗口“环型变压器铁芯”没有字段“高宽”"},
        {"Text1,Text1\n", 1, 2, "与 A 列是同一个字段"},
        {"Text1,Text10\n", 1, 2, "计算结果"},
    };
    for (const Case& c : cases) {
        const Outcome result = run({"Form1", {"Command2"}, 0}, c.table);
        EXPECT_EQ(result.errorRow, c.row) << c.table;
        EXPECT_EQ(result.errorColumn, c.column) << c.table;
        EXPECT_NE(result.error.find(c.words), std::string::npos) << result.error;
        // Every message must begin with the place, for example "第 3 行 C 列" for row 3, column 3.
        const std::string where = "第 " + std::to_string(c.row) + " 行 " + columnLetters(c.column) + " 列";
        EXPECT_EQ(result.error.rfind(where, 0), 0u) << result.error;
        // Errors past row 2 must still leave the header and the good row, whose first result
        // column (index 4, after the four inputs) is 7.275.
        if (c.row > 2) {
            const Rows written = readCsv(result.output);
            ASSERT_EQ(written.size(), 2u) << c.table;
            EXPECT_EQ(written[1][4], "7.275");
        }
    }
    // An unknown button fails even though the table itself is good.
    const Outcome noButton = run({"Form1", {"Command99"}, 0}, head);
    EXPECT_NE(noButton.error.find("窗口“环型变压器铁芯”没有按钮“Command99”"), std::string::npos)
        << noButton.error;
    // Input that starts like a workbook file is refused with a hint to save it as CSV.
    const Outcome workbook = run({"Form1", {"Command2"}, 0}, std::string("PK\x03\x04rest", 8));
    EXPECT_NE(workbook.error.find("另存为 CSV"), std::string::npos) << workbook.error;
    // Empty input has no header row, and the error says so.
    EXPECT_NE(run({"Form1", {"Command2"}, 0}, "").error.find("表头"), std::string::npos);
}

// Errors name windows by caption and fields by label, never Form4 or Text13
// alone; a header naming a field of another page says which page holds it.
TEST(Table, ErrorsNameWhatPeopleRead) {
    // Each case lists text the error must contain and text it must not; an empty never skips the
    // second check.
    const struct {
        TableOptions options;
        std::string table;
        const char* says;
        const char* never;
    } cases[] = {
        {{"Form1", {"Command2"}, 0},
         "高度\n30\n",
         "表头“高度”是“厂标计算”、“功率容量”页的字段，而所按的按钮在“B\\H 值计算”页",
         "没有字段"},
        {{"Form1", {"Command2"}, 0}, "ratedPower\n100\n", "“功率容量”页的字段", "ratedPower”；"},
        {{"Form4", {"Command1"}, 0}, "Text13\n1234567\n", "字段“第1层 片宽mm”最多 5 个", "Text13”"},
        {{"Form4", {"Command1"}, 0}, "宽高\n1\n", "窗口“单相阶梯型铁芯计算”没有字段", "Form4"},
        {{"Form4", {"Command1"}, 1}, "Text13\n1\n", "窗口“单相阶梯型铁芯计算”没有分页", "Form4"},
        {{"Form1", {"Command2"}, 4}, "Text1\n1\n", "窗口“环型变压器铁芯”只有 3 页", "Form1"},
        {{"Form1", {"Command2"}, 2}, "Text1\n1\n", "不在所选的第 2 页“厂标计算”", "按钮 Command2"},
        {{"Form1", {"Command2", "Command6"}, 0},
         "coreHeight\n30\n",
         "Text1（高 度(mm)，“B\\H 值计算”页）",
         ""},
    };
    for (const auto& c : cases) {
        const Outcome result = run(c.options, c.table);
        EXPECT_NE(result.error.find(c.says), std::string::npos) << c.table << result.error;
        if (*c.never != '\0') {
            EXPECT_EQ(result.error.find(c.never), std::string::npos) << result.error;
        }
    }
}

// The GBK run must succeed and give byte-for-byte the output of the UTF-8 twin, so the reader
// decodes both to the same text.
TEST(Table, GbkTableReadsLikeItsUtf8Twin) {
    // "高 度(mm),系 数" and a notice-free row, as a Chinese spreadsheet saves it.
    const std::string gbk =
        "\xB8\xDF \xB6\xC8(mm),\xC4\xDA \xBE\xB6(mm),\xCD\xE2 \xBE\xB6(mm),\xCF\xB5 \xCA\xFD\r\n"
        "30,50,100,0.97\r\n";
    const std::string utf8 = "高 度(mm),内 径(mm),外 径(mm),系 数\r\n30,50,100,0.97\r\n";
    const Outcome fromGbk = run({"Form1", {"Command2"}, 0}, gbk);
    const Outcome fromUtf8 = run({"Form1", {"Command2"}, 0}, utf8);
    ASSERT_EQ(fromGbk.error, "");
    EXPECT_EQ(fromGbk.output, fromUtf8.output);
}

// A stream that produces a long table without holding it.
class GeneratedTable : public std::streambuf {
public:
    // The get area first covers the header line; line_ is a member so the pointers given to setg
    // stay valid until the next refill.
    explicit GeneratedTable(long rows) : rows_(rows) {
        line_ = "Text1,Text2,Text3,Text8\n";
        setg(line_.data(), line_.data(), line_.data() + line_.size());
    }

protected:
    // Each call replaces the buffer with one more data row and returns its first character without
    // consuming it; after rows_ rows it reports end of file, so the stream holds rows_ + 1 lines.
    int_type underflow() override {
        if (made_ >= rows_) return traits_type::eof();
        ++made_;
        line_ = "30,50,100,0.97\n";
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

private:
    long rows_;
    long made_ = 0;
    std::string line_;
};

// Counts what is written and forgets it.
class CountingSink : public std::streambuf {
public:
    // Counts bytes only; the data itself is discarded.
    std::size_t bytes = 0;

protected:
    // Adds n and reports all n bytes as written.
    std::streamsize xsputn(const char*, std::streamsize n) override { return bytes += std::size_t(n), n; }
    int_type overflow(int_type c) override { return ++bytes, c; }
};

// The callback asks to stop once 1000 rows are reported; rows between 1000 and 1100 show the
// cancel takes effect within a bounded number of rows.
TEST(Table, ProgressIsReportedAndCancelStopsAfterTheRowsWritten) {
    GeneratedTable table(100000);
    std::istream in(&table);
    CountingSink sink;
    std::ostream out(&sink);
    long calls = 0;
    const TableSummary summary =
        runTable({"Form1", {"Command2"}, 0}, in, out, [&](const TableProgress& progress) {
            ++calls;
            return progress.rows < 1000;
        });
    EXPECT_TRUE(summary.cancelled);
    EXPECT_GE(summary.rows, 1000);
    EXPECT_LT(summary.rows, 1100);
    EXPECT_GT(calls, 10);
    // Each row such as "30,50,100,0.97,7.275,23.5619,1.31130,0,0,0," plus CRLF is about 45 bytes,
    // so more than 40 bytes per row means every counted row reached the output.
    EXPECT_GT(sink.bytes, std::size_t(summary.rows) * 40);  // every row run was written
}

}  // namespace
