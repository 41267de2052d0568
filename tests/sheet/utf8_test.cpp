// UTF-8 as field lengths and file checks read it.
#include "sheet/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace corecalc {
namespace {

TEST(Utf8, CountsAndCutsByCharacter) {
    const std::string text = "铁芯 a\xF0\x9F\x98\x80";  // 3-byte, 3-byte, ASCII, ASCII, 4-byte
    EXPECT_EQ(utf8::characterCount(text), 5u);
    EXPECT_EQ(utf8::characterCount(""), 0u);
    EXPECT_EQ(utf8::prefixBytes(text, 0), 0u);
    EXPECT_EQ(utf8::prefixBytes(text, 1), 3u);
    EXPECT_EQ(utf8::prefixBytes(text, 4), 8u);
    EXPECT_EQ(utf8::prefixBytes(text, 5), text.size());
    EXPECT_EQ(utf8::prefixBytes(text, 9), text.size());
}

TEST(Utf8, RejectsOverlongsSurrogatesBeyondTheRangeAndCutSequences) {
    EXPECT_TRUE(utf8::isValid("铁芯 abc \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"));
    for (const char* bad :
         {"\xC0\xAF", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80",
          "\xF5\x80\x80\x80", "\xE4\xB8", "\xE4\x41\x80", "\x80", "\xFF"})
        EXPECT_FALSE(utf8::isValid(bad)) << bad;
    // A sequence cut by the end of the text is told apart from a bad one, for
    // readers that take text in chunks.
    EXPECT_EQ(utf8::sequenceLength("\xE4\xB8", 0), utf8::kCut);
    EXPECT_EQ(utf8::sequenceLength("\xE4\x41", 0), 0);
    EXPECT_EQ(utf8::sequenceLength("a\xE4\xB8\xAD", 1), 3);
}

}  // namespace
}  // namespace corecalc
