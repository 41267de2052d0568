// The batch answer is written without a JSON tree: its text must be exactly
// what nlohmann-json's dump() makes of the same values, for every string a
// user or a window can produce, valid UTF-8 or not.
#include "batch/answer_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "shell/catalogue.h"

namespace {

using OrderedJson = nlohmann::ordered_json;

std::string libraryText(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string writerText(const std::string& text) {
    std::string out = "prefix";
    corecalc::appendJsonString(out, text);
    return out.substr(6);
}

TEST(AnswerWriterStrings, EscapeAsTheLibraryDoes) {
    const std::vector<std::string> cases = {
        "",
        "12.5",
        "铁芯计算系统",
        "say \"hi\" \\ back\\",
        std::string("nul\0byte", 8),
        "\b\f\n\r\t\x01\x1f\x7f",
        "数据不完整！\r\n请检查",
        "\xF0\x9F\x98\x80 four bytes",
        "\xC3\x28",          // a lead byte without its continuation
        "\xE0\x80\xAF",      // overlong
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xE4\xB8",          // cut short at the end
        "ok\xFF\xFE"
        "after",                 // bytes never used in UTF-8
        "\xC0\x80",              // overlong NUL
        "\xE4\xB8\xAD\xE4\xB8",  // whole character, then a cut one
    };
    for (const std::string& text : cases) EXPECT_EQ(writerText(text), libraryText(text)) << text;
}

TEST(AnswerWriterStrings, RandomBytesEscapeAsTheLibraryDoes) {
    std::mt19937 random(16);
    // Bytes drawn mostly from the places where UTF-8 decoding decides.
    const std::vector<unsigned char> interesting = {
        0x00, 0x1F, 0x20, '"',  '\\', 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
        0xC2, 0xDF, 0xE0, 0xE4, 0xED, 0xEF, 0xF0, 0xF3, 0xF4, 0xF5, 0xFF, '1',  '.',  'a'};
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 12, '\0');
        for (char& c : text)
            c = static_cast<char>(random() % 3 == 0 ? random() % 256
                                                    : interesting[random() % interesting.size()]);
        ASSERT_EQ(writerText(text), libraryText(text)) << round;
    }
}

// Every golden case, and lines that type odd texts, answer with the text
// nlohmann-json gives their values, in the contract's order and the fields in
// the window's order: the answers did not change by a byte when the tree went.
TEST(AnswerWriterLines, AnswerIsTheLibrarysTextOfItsValues) {
    std::vector<std::string> lines = {
        R"({"window": "Form1", "steps": [{"set": {"Text1": "a\"b\\c\u0001\u007f 铁"}}]})",
        "{\"window\": \"Form1\", \"steps\": [{\"set\": {\"Text2\": \"bad \xFF byte\"}}]}",
        R"({"window": "Form1", "steps": [{"set": {"No\u0002Field": "1"}}]})",
        R"({"window": "日期", "steps": []})",
        "not json \xC3\x28",
    };
    for (const auto& entry : std::filesystem::directory_iterator(CASES_DIR)) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') lines.push_back(OrderedJson::parse(line).at("input").dump());
    }
    for (const std::string& line : lines) {
        const std::string answer = corecalc::runBatchLine(line).json;
        EXPECT_EQ(answer,
                  OrderedJson::parse(answer).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            << line;
    }
}

}  // namespace
