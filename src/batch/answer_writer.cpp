/*
 * Builds each batch answer line directly as text rather than as a JSON tree. AnswerWriter quotes
 * the window name, the field and list keys and the name order of the fields once, when it is
 * built. append then places each sheet's current texts between those pieces. Every string goes
 * through appendJsonString, which copies plain runs of bytes and hands any text it cannot escape
 * itself to nlohmann-json.
 */
#include "batch/answer_writer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "sheet/utf8.h"

namespace corecalc {
namespace {

// The rare texts that hold control characters or bytes that are not UTF-8
// are written by nlohmann-json itself.
void appendByLibrary(std::string& out, std::string_view text) {
    // The text is dumped without ASCII escaping and with bad UTF-8 replaced, so non-ASCII text
    // comes out as raw UTF-8, as on the fast path.
    out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void appendNullable(std::string& out, const std::string* text) {
    if (text == nullptr)
        out += "null";
    else
        appendJsonString(out, *text);
}

template <typename Items, typename Write>
void appendArray(std::string& out, const Items& items, Write write) {
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ',';
        first = false;
        write(item);
    }
    out += ']';
}

std::string jsonString(std::string_view text) {
    std::string out;
    appendJsonString(out, text);
    return out;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out += '"';
    std::size_t plain = 0;  // start of the bytes not yet copied
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            // The sequences nlohmann-json's decoder accepts; others go to the library.
            const int length = utf8::sequenceLength(text, i);
            // An invalid sequence drops everything this call appended, back to the opening quote,
            // and the library writes the whole text again, so no string is ever escaped partly by
            // each path.
            if (length <= 0) {
                out.resize(start);
                appendByLibrary(out, text);
                return;
            }
            i += static_cast<std::size_t>(length);
        } else if (byte == '"' || byte == '\\') {
            // This copies the run that comes before the quote or backslash. For the text a"b it
            // copies a, adds a backslash and leaves plain on the quote, so the last copy writes "b
            // and the result is "a\"b".
            out.append(text.data() + plain, i - plain);
            out += '\\';
            plain = i++;  // the character itself follows its backslash
        } else if (byte < 0x20) {
            out.resize(start);
            appendByLibrary(out, text);
            return;
        } else {
            ++i;
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

void appendError(std::string& out, std::string_view message) {
    out += "{\"error\":";
    appendJsonString(out, message);
    out += '}';
}

AnswerWriter::AnswerWriter(const WindowDesc& desc) : head_("{\"window\":") {
    appendJsonString(head_, desc.name);
    head_ += ",\"fields\":{";
    for (const FieldSpec& field : desc.fields) {
        fieldNames_.push_back(jsonString(field.name));
        fieldKeys_.push_back(fieldNames_.back() + ':');
    }
    for (const ListSpec& list : desc.lists) listKeys_.push_back(jsonString(list.name) + ':');
    // byName_ holds the field indices sorted by field name; stable_sort keeps fields with equal
    // names in declaration order.
    byName_.resize(desc.fields.size());
    for (std::size_t i = 0; i < byName_.size(); ++i) byName_[i] = static_cast<int>(i);
    std::stable_sort(byName_.begin(), byName_.end(),
                     [&](int a, int b) { return desc.fields[a].name < desc.fields[b].name; });
}

void AnswerWriter::append(std::string& out, const FormSheet& sheet, const std::vector<Notice>& notices,
                          const std::vector<std::string>& opened, const std::string* copied) const {
    out += head_;
    // Field i of the sheet is written under the key of the descriptor's field i, so the sheet must
    // belong to the window this writer was built for.
    for (std::size_t i = 0; i < fieldKeys_.size(); ++i) {
        if (i > 0) out += ',';
        out += fieldKeys_[i];
        appendJsonString(out, sheet.fieldText(static_cast<int>(i)));
    }
    out += "},\"lists\":{";
    for (std::size_t i = 0; i < listKeys_.size(); ++i) {
        if (i > 0) out += ',';
        out += listKeys_[i];
        appendJsonString(out, sheet.listTextAt(static_cast<int>(i)));
    }
    out += "},\"locked\":[";
    bool first = true;
    // Locked fields are listed in name order, through byName_, not in declaration order.
    for (const int index : byName_) {
        if (!sheet.fieldLocked(index)) continue;
        if (!first) out += ',';
        first = false;
        out += fieldNames_[index];
    }
    out += "],\"focus\":";
    appendNullable(out, sheet.focused().empty() ? nullptr : &sheet.focused());
    out += ",\"notices\":";
    appendArray(out, notices, [&](const Notice& notice) {
        out += "{\"title\":";
        appendNullable(out, notice.title ? &*notice.title : nullptr);
        out += ",\"text\":";
        appendJsonString(out, notice.text);
        out += '}';
    });
    out += ",\"opened\":";
    appendArray(out, opened, [&](const std::string& name) { appendJsonString(out, name); });
    // The copied key appears only when a copy step ran; otherwise the object closes right after
    // opened.
    if (copied != nullptr) {
        out += ",\"copied\":";
        appendJsonString(out, *copied);
    }
    out += '}';
}

}  // namespace corecalc
