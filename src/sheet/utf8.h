#pragma once
// UTF-8 as every layer reads it: field lengths count characters (code
// points), and text from files is checked to be well-formed (no overlong
// forms, no surrogates, nothing beyond U+10FFFF; the sequences nlohmann-json
// accepts).

#include <cstddef>
#include <string_view>

namespace corecalc::utf8 {

// A byte that is not a continuation byte starts a character.
constexpr bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

inline std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += startsCharacter(c) ? 1 : 0;
    return count;
}

// Bytes of the first `characters` characters of text (all of it when shorter).
inline std::size_t prefixBytes(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (startsCharacter(text[i]) && seen++ == characters) return i;
    return text.size();
}

// Length (1 to 4) of the well-formed sequence that starts text at byte i; 0
// when it is ill-formed, kCut when it is cut short by the end of text.
constexpr int kCut = -1;
inline int sequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        if (i + k >= text.size()) return kCut;
        const unsigned char next = byte(i + k);
        if (k == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF)) return 0;
    }
    return length;
}

// Whether all of text is well-formed (a sequence cut by the end is not).
inline bool isValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const int length = sequenceLength(text, i);
        if (length <= 0) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

}  // namespace corecalc::utf8
