#include "table/text_input.h"

#include <algorithm>

#include "sheet/utf8.h"

namespace corecalc {
namespace {

#include "table/gb18030_table.inc"

constexpr std::size_t kChunk = 64 * 1024;

constexpr char kNotText[] = "不是文本（既不是 UTF-8 也不是 GB18030 编码，或含有控制字符）";

// Control characters other than tab and line breaks do not occur in text a
// spreadsheet saves; a NUL is the usual sign of a binary file.
bool isControl(unsigned char byte) {
    return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
}

// Length of the well-formed UTF-8 sequence at byte i of text; 0 when it is
// ill-formed or a control character, utf8::kCut when cut short by the end.
int utf8Length(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return isControl(lead) ? 0 : 1;
    return utf8::sequenceLength(text, i);
}

// True when the bytes read as UTF-8 (a sequence cut by the end counts).
bool looksUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const int length = utf8Length(bytes, i);
        if (length < 0) return true;
        if (length == 0) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

bool looksGb18030(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const Gb18030Char c = decodeGb18030Char(bytes.substr(i));
        if (c.length < 0) return true;
        if (c.length == 0 || (c.code < 0x80 && isControl(static_cast<unsigned char>(c.code)))) return false;
        i += static_cast<std::size_t>(c.length);
    }
    return true;
}

bool startsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

char32_t fourByteBmp(std::uint32_t index) {
    // The last run that starts at or before index.
    std::size_t low = 0, high = sizeof kFourByteRuns / sizeof kFourByteRuns[0] - 1;
    if (index >= kFourByteRuns[high][0]) return 0;
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        (kFourByteRuns[middle][0] <= index ? low : high) = middle;
    }
    const std::uint32_t first = kFourByteRuns[low][1];
    return first == 0 ? 0 : static_cast<char32_t>(first + (index - kFourByteRuns[low][0]));
}

}  // namespace

Gb18030Char decodeGb18030Char(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.empty()) return {0, -1};
    const unsigned char b1 = at(0);
    if (b1 < 0x80) return {b1, 1};
    if (b1 == 0x80 || b1 == 0xFF) return {0, 0};
    if (bytes.size() < 2) return {0, -1};
    const unsigned char b2 = at(1);
    if (b2 >= 0x40 && b2 <= 0xFE && b2 != 0x7F) {
        const int index = (b1 - 0x81) * 190 + (b2 - 0x40) - (b2 > 0x7F ? 1 : 0);
        if (const char32_t code = kTwoByte[index]) return {code, 2};
        for (const auto& [at, code] : kTwoByteBeyondBmp)
            if (int(at) == index) return {char32_t(code), 2};
        return {0, 0};
    }
    if (b2 < 0x30 || b2 > 0x39) return {0, 0};
    if (bytes.size() < 3) return {0, -1};
    const unsigned char b3 = at(2);
    if (b3 < 0x81 || b3 > 0xFE) return {0, 0};
    if (bytes.size() < 4) return {0, -1};
    const unsigned char b4 = at(3);
    if (b4 < 0x30 || b4 > 0x39) return {0, 0};
    const std::uint32_t index = ((b1 - 0x81u) * 10 + (b2 - 0x30u)) * 1260 + (b3 - 0x81u) * 10 + (b4 - 0x30u);
    char32_t code = 0;
    if (b1 <= 0x84) {
        code = fourByteBmp(index);
    } else if (b1 >= 0x90) {
        // Supplementary planes: one linear run from 0x90308130 = U+10000.
        const std::uint32_t offset = index - (0x90 - 0x81) * 12600;
        if (offset <= 0x10FFFF - 0x10000) code = 0x10000 + offset;
    }
    return code == 0 ? Gb18030Char{0, 0} : Gb18030Char{code, 4};
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

TextInput::TextInput(std::istream& in) : in_(in) {}

bool TextInput::fill() {
    if (ended_) return false;
    raw_.erase(0, rawStart_);
    rawStart_ = 0;
    const std::size_t before = raw_.size();
    raw_.resize(before + kChunk);
    in_.read(raw_.data() + before, static_cast<std::streamsize>(kChunk));
    const auto got = static_cast<std::size_t>(in_.gcount());
    raw_.resize(before + got);
    bytesRead_ += got;
    if (got == 0) ended_ = true;
    return got != 0;
}

void TextInput::fail(std::string reason) {
    failure_ = std::move(reason);
    raw_.clear();
    rawStart_ = 0;
    ended_ = true;
}

// Decides the encoding from the first chunk. Plain ASCII reads the same in
// both, so the first bytes beyond ASCII decide.
void TextInput::sniff() {
    sniffed_ = true;
    while (raw_.size() - rawStart_ < 4 && fill()) {
    }
    const std::string_view bytes = std::string_view(raw_).substr(rawStart_);
    const bool atStart = !startChecked_;
    startChecked_ = true;
    if (!atStart) {
        // Marks and file signatures count only at the very beginning.
    } else if (startsWith(bytes, "\xEF\xBB\xBF")) {
        rawStart_ += 3;
        return;
    } else if (startsWith(bytes, "\x84\x31\x95\x33")) {
        encoding_ = TextEncoding::Gb18030;
        rawStart_ += 4;
        return;
    } else if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF")) {
        return fail("是 UTF-16 文本：请在表格程序中另存为“CSV UTF-8”");
    } else if (startsWith(bytes, std::string_view("PK\x03\x04", 4))) {
        return fail("是工作簿文件（.xlsx/.ods），不是 CSV：请在表格程序中另存为 CSV");
    }
    const std::size_t firstHigh = std::find_if(bytes.begin(), bytes.end(),
                                               [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
                                  bytes.begin();
    if (firstHigh == bytes.size()) {
        sniffed_ = false;  // all ASCII so far: decide on a later chunk
        return;
    }
    const std::string_view rest = bytes.substr(firstHigh);
    if (!looksUtf8(rest) && looksGb18030(rest)) encoding_ = TextEncoding::Gb18030;
}

std::string_view TextInput::next() {
    if (!failure_.empty()) return {};
    for (;;) {
        if (rawStart_ == raw_.size() && !fill()) {
            return {};
        }
        if (!sniffed_) {
            sniff();
            if (!failure_.empty()) return {};
            if (!sniffed_) {
                // ASCII: pass it through as it is.
                const std::string_view ascii = std::string_view(raw_).substr(rawStart_);
                for (const char c : ascii)
                    if (isControl(static_cast<unsigned char>(c))) {
                        sniffed_ = true;  // let the decoder find and report it
                        break;
                    }
                if (!sniffed_) {
                    rawStart_ = raw_.size();
                    return ascii;
                }
            }
        }
        const std::string_view text = encoding_ == TextEncoding::Utf8 ? decodeUtf8() : decodeGb18030();
        if (!text.empty() || !failure_.empty()) return text;
        // Only part of a sequence was left: read on, unless the stream ended.
        if (!fill()) {
            if (rawStart_ < raw_.size()) fail(kNotText);
            return {};
        }
    }
}

std::string_view TextInput::decodeUtf8() {
    const auto* data = reinterpret_cast<const unsigned char*>(raw_.data());
    const std::size_t size = raw_.size();
    std::size_t i = rawStart_;
    while (i < size) {
        if (data[i] >= 0x20 && data[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = utf8Length(raw_, i);
        if (length < 0) break;  // the rest comes with the next chunk
        if (length == 0) {
            // Hand out the good text before the bad byte; the next call fails.
            const std::string_view good(raw_.data() + rawStart_, i - rawStart_);
            failure_ = kNotText;
            ended_ = true;
            rawStart_ = size;
            return good;
        }
        i += static_cast<std::size_t>(length);
    }
    const std::string_view good(raw_.data() + rawStart_, i - rawStart_);
    rawStart_ = i;
    return good;
}

std::string_view TextInput::decodeGb18030() {
    decoded_.clear();
    const std::string_view bytes(raw_);
    std::size_t i = rawStart_;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x20 && byte < 0x80) {
            decoded_.push_back(static_cast<char>(byte));
            ++i;
            continue;
        }
        const Gb18030Char c = decodeGb18030Char(bytes.substr(i));
        if (c.length < 0) break;
        if (c.length == 0 || (c.code < 0x80 && isControl(static_cast<unsigned char>(c.code)))) {
            failure_ = kNotText;
            ended_ = true;
            rawStart_ = bytes.size();
            return decoded_;
        }
        appendUtf8(decoded_, c.code);
        i += static_cast<std::size_t>(c.length);
    }
    rawStart_ = i;
    return decoded_;
}

}  // namespace corecalc
