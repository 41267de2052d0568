// Fuzzes one corecalc-batch input line: whatever the line holds, the driver
// answers with one line of valid JSON, either a full answer or {"error": ...},
// and never crashes or lets an exception escape.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "batch/batch.h"
#include "fuzz_check.h"
#include "sheet/utf8.h"
#include "shell/catalogue.h"

using corecalc::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const corecalc::BatchAnswer answer = corecalc::runBatchLine(line, /*files=*/false);

    check(answer.json.find('\n') == std::string::npos, "an answer spans more than one line");
    const auto json = nlohmann::json::parse(answer.json, nullptr, /*allow_exceptions=*/false);
    check(!json.is_discarded() && json.is_object(), "the answer is not a JSON object");
    check(answer.refused == json.contains("error"), "refused and {\"error\"} disagree");
    if (answer.refused) {
        check(json.size() == 1 && json["error"].is_string(), "a refusal holds more than its message");
        return 0;
    }
    const corecalc::WindowDesc* window = corecalc::findWindow(json.at("window").get<std::string>());
    check(window != nullptr, "answered for a window that does not exist");
    check(json.at("fields").size() == window->fields.size(), "the answer does not list every field");
    check(json.at("lists").size() == window->lists.size(), "the answer does not list every list");
    for (const corecalc::FieldSpec& field : window->fields) {
        const auto& text = json.at("fields").at(field.name);
        check(text.is_string(), "a field text is not a string");
        if (field.maxLength <= 0) continue;
        // The answer replaces bytes that are not UTF-8, one U+FFFD each, so
        // count characters of the answer's text.
        check(corecalc::utf8::characterCount(text.get_ref<const std::string&>()) <=
                  static_cast<std::size_t>(field.maxLength),
              "a field holds more than its maximum length");
    }
    return 0;
}
