#pragma once
// Text read from a stream as UTF-8, whatever the spreadsheet saved it as: UTF-8
// with or without a byte-order mark, or GB18030 (what spreadsheets on Chinese
// Windows write by default). Read in chunks, so memory does not grow with the
// file.

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace corecalc {

enum class TextEncoding { Utf8, Gb18030 };

class TextInput {
public:
    explicit TextInput(std::istream& in);
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    // The next piece of UTF-8 text; empty at the end of the input, and also
    // where bytes that are no text were met (see failure()).
    std::string_view next();

    TextEncoding encoding() const noexcept { return encoding_; }
    // Why reading stopped early, in Chinese for the user; empty when the
    // input is text to its end.
    const std::string& failure() const noexcept { return failure_; }
    // Bytes of the stream consumed so far (for progress).
    std::uint64_t bytesRead() const noexcept { return bytesRead_; }

private:
    void sniff();
    bool fill();  // appends raw bytes to raw_; false at the end of the stream
    std::string_view decodeUtf8();
    std::string_view decodeGb18030();
    void fail(std::string reason);

    std::istream& in_;
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::string raw_;  // undecoded bytes; a split sequence waits at its front
    std::size_t rawStart_ = 0;
    std::string decoded_;  // GB18030 input converted to UTF-8
    std::string failure_;
    std::uint64_t bytesRead_ = 0;
    bool sniffed_ = false;
    bool startChecked_ = false;
    bool ended_ = false;
};

// Decodes one GB18030 sequence at the front of bytes: the code point and the
// length used; length 0 when the bytes are no GB18030, -1 when they are the
// beginning of a sequence cut short.
struct Gb18030Char {
    char32_t code = 0;
    int length = 0;
};
Gb18030Char decodeGb18030Char(std::string_view bytes);

// Appends a code point as UTF-8.
void appendUtf8(std::string& out, char32_t code);

}  // namespace corecalc
