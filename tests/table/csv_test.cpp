// Reading and writing CSV text: RFC 4180 quoting, line endings, chunk edges,
// encodings; the GB18030 table against the C library's converter.
#include "table/csv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "table/text_input.h"

#if __has_include(<iconv.h>) && defined(__GLIBC__)
#include <iconv.h>
// Set only where iconv.h exists and the C library is glibc; it gates the comparison test at the
// end.
#define HAVE_GLIBC_ICONV 1
#endif

namespace {

using namespace corecalc;
using Rows = std::vector<std::vector<std::string>>;

// Drains the reader, copying each cell of the current record into the result before asking for the
// next.
Rows read(const std::string& text) {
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

// CRLF, LF, a bare CR and a missing final line end all close a record; a quote inside an unquoted
// cell stays literal, a leading UTF-8 byte order mark is dropped, and an empty line reads as one
// empty cell.
TEST(Csv, ReadsQuotingAndLineEndingsAsSpreadsheetsWriteThem) {
    const struct {
        std::string text;
        Rows rows;
    } cases[] = {
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
        {"\"a,1\",\"say \"\"hi\"\"\"\n", {{"a,1", "say \"hi\""}}},
        {"\"two\r\nlines\",x\n", {{"two\r\nlines", "x"}}},
        {",\n\"\",\n", {{"", ""}, {"", ""}}},
        {"12\" pipe,x\n", {{"12\" pipe", "x"}}},
        {"\xEF\xBB\xBF高 度,系 数\n30,0.97\n", {{"高 度", "系 数"}, {"30", "0.97"}}},
        {"a\n\nb\n", {{"a"}, {""}, {"b"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.text), c.rows) << c.text;
}

// row() counts records, not physical lines: the quoted line break keeps the second record at 2,
// and the blank line is record 3 with emptyLine() true.
TEST(Csv, RowsCountRecordsAndEmptyLines) {
    std::istringstream in("h\n\"x\ny\"\n\nlast\n");
    TextInput input(in);
    CsvReader reader(input);
    std::vector<std::pair<long, bool>> seen;
    while (reader.next()) seen.push_back({reader.row(), reader.emptyLine()});
    EXPECT_EQ(seen, (std::vector<std::pair<long, bool>>{{1, false}, {2, false}, {3, true}, {4, false}}));
}

// The GB18030 text must come out as the same UTF-8 rows as the UTF-8 text, so the reader's cells
// are UTF-8 whatever the input encoding.
TEST(Csv, LongTablesCrossChunkEdgesInsideCharactersAndQuotes) {
    // Cells of three-byte characters and quoted line breaks, far beyond one
    // read chunk, in UTF-8 and in GB18030.
    std::string utf8, gb;
    Rows expected;
    for (int i = 0; i < 20000; ++i) {
        utf8 += "铁芯" + std::to_string(i) + ",\"a\r\nb\"\r\n";
        gb += "\xCC\xFA\xD0\xBE" + std::to_string(i) + ",\"a\r\nb\"\r\n";
        expected.push_back({"铁芯" + std::to_string(i), "a\r\nb"});
    }
    EXPECT_EQ(read(utf8), expected);
    EXPECT_EQ(read(gb), expected);
}

// A 5000-character record with no line end against a limit of 1024 must throw CsvError pointing at
// row 1, column 1.
TEST(Csv, RecordsLongerThanTheLimitAreRefused) {
    std::istringstream in(std::string(5000, 'x'));
    TextInput input(in);
    CsvReader reader(input, 1024);
    try {
        reader.next();
        FAIL() << "no error";
    } catch (const CsvError& error) {
        EXPECT_EQ(error.row(), 1);
        EXPECT_EQ(error.column(), 1);
    }
}

// The writer lives in an inner block that ends before out.str() is read; the expected text quotes
// only cells holding a comma, a quote or a line break, leaves the empty cell bare, and ends rows
// with CRLF.
TEST(Csv, WriterQuotesOnlyWhatNeedsItAndStartsWithAByteOrderMark) {
    std::ostringstream out;
    {
        CsvWriter writer(out);
        writer.cell("plain");
        writer.cell("a,b");
        writer.cell("say \"hi\"");
        writer.cell("two\nlines");
        writer.cell("");
        writer.endRow();
        writer.cell("高 度");
        writer.endRow();
    }
    EXPECT_EQ(out.str(), "\xEF\xBB\xBFplain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\r\n高 度\r\n");
    EXPECT_EQ(read(out.str()), (Rows{{"plain", "a,b", "say \"hi\"", "two\nlines", ""}, {"高 度"}}));
}

TEST(Csv, ColumnLettersAreTheSpreadsheets) {
    // Letters count without a zero digit: 26 is Z, 27 is AA, and 703 = 26 + 26² + 1 is the first
    // three-letter name.
    EXPECT_EQ(columnLetters(1), "A");
    EXPECT_EQ(columnLetters(26), "Z");
    EXPECT_EQ(columnLetters(27), "AA");
    EXPECT_EQ(columnLetters(703), "AAA");
}

TEST(TextInput, RecognisesTheEncoding) {
    const struct {
        std::string bytes;
        TextEncoding encoding;
        std::string text;
    } cases[] = {
        {"\xEF\xBB\xBF\xE9\xAB\x98", TextEncoding::Utf8, "高"},
        {"\xE9\xAB\x98", TextEncoding::Utf8, "高"},
        {"\xB8\xDF", TextEncoding::Gb18030, "高"},
        {"\x84\x31\x95\x33\xB8\xDF", TextEncoding::Gb18030, "高"},
        {"abc," + std::string(70000, 'x') + "\xB8\xDF", TextEncoding::Gb18030,
         "abc," + std::string(70000, 'x') + "高"},  // decided by the first non-ASCII bytes
        {"\x81\x30\x81\x30\x95\x32\x82\x36", TextEncoding::Gb18030, "\u0080\U00020000"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.bytes);
        TextInput input(in);
        std::string text;
        // Pieces are joined until an empty piece marks the end of input.
        for (std::string_view piece; !(piece = input.next()).empty();) text += piece;
        EXPECT_EQ(input.failure(), "");
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(input.encoding(), c.encoding);
    }
}

// Each of these byte strings must leave a non-empty failure() once the input is drained.
TEST(TextInput, RefusesWhatIsNotText) {
    for (const std::string& bytes : {std::string("\xFF\xFE"
                                                 "a\0",
                                                 4),
                                     std::string("PK\x03\x04", 4), std::string("ab\0cd", 5),
                                     std::string("\xE9\xAB\x98\xFF"), std::string("\xE9\xAB")}) {
        std::istringstream in(bytes);
        TextInput input(in);
        while (!input.next().empty()) {
        }
        EXPECT_NE(input.failure(), "") << bytes;
    }
}

#ifdef HAVE_GLIBC_ICONV
// Every two-byte code, every four-byte code of the BMP and a stride through
// the supplementary planes decode as glibc's converter decodes them.
TEST(Gb18030, MatchesTheCLibrary) {
    // UTF-32LE makes one code point fill exactly the four output bytes given below.
    iconv_t converter = iconv_open("UTF-32LE", "GB18030");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
    const auto glibc = [&](const std::string& bytes) -> char32_t {
        char32_t out = 0;
        char* in = const_cast<char*>(bytes.data());
        char* outPtr = reinterpret_cast<char*>(&out);
        std::size_t inLeft = bytes.size(), outLeft = 4;
        // Resets the converter's state, so no call depends on the one before it.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        // An error, unused input or unfilled output all count as 0, matching ours, which gives 0
        // unless the decoder uses every byte.
        if (iconv(converter, &in, &inLeft, &outPtr, &outLeft) == std::size_t(-1) || inLeft || outLeft)
            return 0;
        return out;
    };
    const auto ours = [](const std::string& bytes) -> char32_t {
        const Gb18030Char c = decodeGb18030Char(bytes);
        return c.length == int(bytes.size()) ? c.code : 0;
    };
    int checked = 0;
    for (int b1 = 0x81; b1 <= 0xFE; ++b1) {
        for (int b2 = 0x40; b2 <= 0xFE; ++b2) {
            const std::string bytes{char(b1), char(b2)};
            ASSERT_EQ(ours(bytes), glibc(bytes)) << std::hex << b1 << " " << b2;
            ++checked;
        }
        for (int b2 = 0x30; b2 <= 0x39; ++b2)
            for (int b3 = 0x81; b3 <= 0xFE; ++b3)
                for (int b4 = 0x30; b4 <= 0x39; b4 += (b1 <= 0x84 ? 1 : 7)) {
                    const std::string bytes{char(b1), char(b2), char(b3), char(b4)};
                    ASSERT_EQ(ours(bytes), glibc(bytes))
                        << std::hex << b1 << " " << b2 << " " << b3 << " " << b4;
                    ++checked;
                }
    }
    iconv_close(converter);
    // Guards against the loops silently shrinking; the two-byte loop alone checks 126 × 191 =
    // 24066 codes.
    EXPECT_GT(checked, 60000);
}
#endif

}  // namespace
