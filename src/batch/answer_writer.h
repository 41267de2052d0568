#pragma once
// The batch answer written straight into its text in the contract's order
// (window, fields, lists, locked, focus, notices, opened), with no JSON tree
// built per line. Strings are escaped exactly as nlohmann-json's dump()
// escapes them, bytes that are not UTF-8 replaced by U+FFFD, so the answers
// are the same byte for byte as a dump of the same values.

#include <string>
#include <string_view>
#include <vector>

#include "sheet/form_sheet.h"
#include "sheet/notices.h"

namespace corecalc {

// Appends the text as a JSON string, quotes included.
void appendJsonString(std::string& out, std::string_view text);

// Appends {"error":MESSAGE}.
void appendError(std::string& out, std::string_view message);

// Writes the answers of one window: the quoted names and their order are
// prepared once, so a line only copies texts.
class AnswerWriter {
public:
    explicit AnswerWriter(const WindowDesc& desc);

    // Appends the answer for a sheet of this window after its steps: the
    // notices it showed and the windows it opened, in order, and the text of
    // its last copy step when it had one.
    void append(std::string& out, const FormSheet& sheet, const std::vector<Notice>& notices,
                const std::vector<std::string>& opened, const std::string* copied = nullptr) const;

private:
    std::string head_;                     // {"window":NAME,"fields":{
    std::vector<std::string> fieldKeys_;   // "NAME": by field
    std::vector<std::string> listKeys_;    // "NAME": by list
    std::vector<std::string> fieldNames_;  // "NAME" by field
    std::vector<int> byName_;              // field indices in the order of their names
};

}  // namespace corecalc
