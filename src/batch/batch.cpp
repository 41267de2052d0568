#include "batch/batch.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "sheet/form_sheet.h"
#include "shell/catalogue.h"

namespace corecalc {
namespace {

using Json = nlohmann::ordered_json;

// A line that cannot be run; its message goes into {"error": ...}.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Answers every notice with OK and remembers what the case showed and opened.
class RecordingHost : public SheetHost {
public:
    void showNotice(const Notice& notice) override { notices.push_back(notice); }
    void openWindow(const std::string& name) override {
        if (std::find(opened.begin(), opened.end(), name) == opened.end()) opened.push_back(name);
    }
    void closeWindow() override { closed = true; }

    std::vector<Notice> notices;
    std::vector<std::string> opened;
    bool closed = false;
};

const std::string& textOf(const Json& value, const std::string& what) {
    if (!value.is_string()) throw Refusal(what + " must be a string");
    return value.get_ref<const std::string&>();
}

void requireField(const FormSheet& sheet, const std::string& name) {
    if (sheet.fieldIndex(name) < 0) throw Refusal("unknown field " + name);
}

void applyStep(FormSheet& sheet, const Json& step) {
    if (!step.is_object() || step.size() != 1) throw Refusal("a step is an object with one key");
    const std::string& verb = step.begin().key();
    const Json& argument = step.begin().value();
    if (verb == "set") {
        if (!argument.is_object()) throw Refusal("set takes an object");
        for (const auto& [name, text] : argument.items()) {
            requireField(sheet, name);
            sheet.type(name, textOf(text, "the text of " + name));
        }
    } else if (verb == "choose") {
        if (!argument.is_object()) throw Refusal("choose takes an object");
        for (const auto& [name, text] : argument.items()) {
            if (sheet.listIndex(name) < 0) throw Refusal("unknown list " + name);
            if (!sheet.choose(name, textOf(text, "the choice of " + name)))
                throw Refusal(name + " has no item " + text.get<std::string>());
        }
    } else if (verb == "press") {
        const std::string& name = textOf(argument, "press");
        if (sheet.desc().button(name) == nullptr) throw Refusal("unknown button " + name);
        sheet.press(name);
    } else if (verb == "focus") {
        const std::string& name = textOf(argument, "focus");
        if (sheet.listIndex(name) >= 0) {
            sheet.focusGained(name);
        } else {
            requireField(sheet, name);
            sheet.focus(name);
        }
    } else if (verb == "click") {
        const std::string& name = textOf(argument, "click");
        requireField(sheet, name);
        sheet.click(name);
    } else if (verb == "key") {
        const std::string& key = textOf(argument, "key");
        if (key == "Enter")
            sheet.keyEnter();
        else if (key == "+")
            sheet.keyPlus();
        else if (key == "Esc")
            sheet.keyEscape();
        else if (key == "Tab" || key == "Shift+Tab")
            sheet.keyTab(key == "Shift+Tab");
        else
            throw Refusal("unknown key " + key);
    } else {
        throw Refusal("unknown step " + verb);
    }
}

Json answer(const FormSheet& sheet, const RecordingHost& host) {
    const WindowSpec& desc = sheet.desc();
    Json fields = Json::object();
    std::vector<std::string> locked;
    for (std::size_t i = 0; i < desc.fields.size(); ++i) {
        const int index = static_cast<int>(i);
        fields[desc.fields[i].name] = sheet.fieldText(index);
        if (sheet.fieldLocked(index)) locked.push_back(desc.fields[i].name);
    }
    std::sort(locked.begin(), locked.end());
    Json lists = Json::object();
    for (std::size_t i = 0; i < desc.lists.size(); ++i)
        lists[desc.lists[i].name] = sheet.listTextAt(static_cast<int>(i));
    Json notices = Json::array();
    for (const Notice& notice : host.notices) {
        Json entry = Json::object();
        entry["title"] = notice.title ? Json(*notice.title) : Json(nullptr);
        entry["text"] = notice.text;
        notices.push_back(std::move(entry));
    }
    Json out = Json::object();
    out["window"] = desc.name;
    out["fields"] = std::move(fields);
    out["lists"] = std::move(lists);
    out["locked"] = locked;
    out["focus"] = sheet.focused().empty() ? Json(nullptr) : Json(sheet.focused());
    out["notices"] = std::move(notices);
    out["opened"] = host.opened;
    return out;
}

std::string dump(const Json& json) {
    // Texts the user typed may hold bytes that are not UTF-8: replace them
    // rather than refuse to answer.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

BatchAnswer runBatchLine(std::string_view line) {
    try {
        const Json input = Json::parse(line.begin(), line.end());
        if (!input.is_object()) throw Refusal("a line is a JSON object");
        const auto window = input.find("window");
        if (window == input.end()) throw Refusal("no window named");
        const std::string& name = textOf(*window, "window");
        const WindowSpec* desc = findWindow(name);
        if (desc == nullptr) throw Refusal("unknown window " + name);
        const auto steps = input.find("steps");
        if (steps != input.end() && !steps->is_array()) throw Refusal("steps must be an array");

        RecordingHost host;
        FormSheet sheet(*desc, host);
        if (steps != input.end())
            for (const Json& step : *steps) applyStep(sheet, step);
        return {dump(answer(sheet, host)), false};
    } catch (const Refusal& refusal) {
        return {dump(Json{{"error", refusal.what()}}), true};
    } catch (const nlohmann::json::exception& error) {
        return {dump(Json{{"error", std::string("bad JSON: ") + error.what()}}), true};
    }
}

}  // namespace corecalc
