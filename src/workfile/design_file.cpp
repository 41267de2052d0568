/*
 * Writes one window's state as ordered JSON and reads it back through a fixed chain of checks.
 * parseOurs settles size, encoding, syntax, format and version; then readFields, readLocks,
 * readLists, readPages, readFocus and readInfo each check one member against the WindowDesc and
 * fill the Design. Every problem throws DesignFileError with a Kind and a Chinese message, so the
 * first problem found ends the read and no partial Design is returned. loadDesignFile puts
 * file-system checks in front, and the last functions build the notices and time stamp the file
 * commands use.
 */
#include "workfile/design_file.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "sheet/utf8.h"
#include "workfile/read_failure.h"

namespace corecalc {
namespace {

using Json = nlohmann::ordered_json;
using Kind = DesignFileError::Kind;

// The single throw point; [[noreturn]] lets callers use it in an if with nothing after it.
[[noreturn]] void refuse(Kind kind, const std::string& message) {
    throw DesignFileError(kind, message);
}

[[noreturn]] void damaged(const std::string& what) {
    refuse(Kind::Damaged, "文件已损坏：" + what + "。");
}

std::string quoted(const std::string& text) {
    return "“" + text + "”";
}

// Returns the member only when it has exactly the JSON type asked for; absent and mistyped both
// count as damage, with `what` naming the member in the message.
const Json& member(const Json& object, const char* key, Json::value_t type, const char* what) {
    const auto it = object.find(key);
    if (it == object.end()) damaged(std::string("缺少") + what + "（" + key + "）");
    if (it->type() != type) damaged(std::string(what) + "（" + key + "）的类型不对");
    return *it;
}

Json parseOurs(std::string_view bytes) {
    // Checked before the UTF-8 scan and the parse, so an oversized input costs neither.
    if (bytes.size() > kDesignFileLimit)
        refuse(Kind::TooLarge, "文件大于 1 MiB，远大于任何方案，不是本程序的方案文件。");
    if (!utf8::isValid(bytes))
        refuse(Kind::NotUtf8, "文件不是有效的 UTF-8 文本，不是本程序的方案文件或已损坏。");
    // Parsing without exceptions yields a discarded value on bad syntax, so the failure is classed
    // here rather than escaping as a library exception.
    Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    // A broken file that still names our format was ours once: damaged, not foreign.
    const bool namesUs = bytes.find(std::string("\"") + kDesignFormat + "\"") != std::string_view::npos;
    if (json.is_discarded()) {
        if (namesUs) damaged("内容不是完整的 JSON");
        refuse(Kind::NotOurs, "文件不是本程序的方案文件。");
    }
    // The object test comes first; an array or a number at the top level is foreign.
    const auto format = json.is_object() ? json.find("format") : json.end();
    if (!json.is_object() || format == json.end() || *format != kDesignFormat)
        refuse(Kind::NotOurs, "文件不是本程序的方案文件。");
    const Json& version = member(json, "version", Json::value_t::number_unsigned, "格式版本");
    const auto number = version.get<std::uint64_t>();
    // Newer is checked before zero: version 5 is refused as newer, 0 as damaged, and 1 and 2 pass.
    if (number > static_cast<std::uint64_t>(kDesignVersion))
        refuse(Kind::NewerVersion, "文件由较新的程序保存（格式版本 " + std::to_string(number) +
                                       "），本程序只能打开版本 " + std::to_string(kDesignVersion) +
                                       " 的方案。");
    if (number < 1) damaged("格式版本为 0");
    return json;
}

// Every field of the window, each a string no longer than its field. A field
// the file lacks (saved before the window had it) takes its initial text and
// is named in `missing`.
void readFields(const Json& json, const WindowDesc& window, SheetState& state,
                std::vector<std::string>& missing) {
    const Json& fields = member(json, "fields", Json::value_t::object, "字段");
    // This first pass checks every key and value before anything is stored, so one unknown field
    // refuses the whole file.
    for (const auto& [name, value] : fields.items()) {
        if (window.field(name) == nullptr)
            refuse(Kind::UnknownField,
                   "窗口 " + quoted(window.caption) + " 没有文件中的字段 " + quoted(name) + "。");
        if (!value.is_string())
            damaged("字段 " + quoted(fieldLabel(*window.field(name))) + " 的内容不是文本");
    }
    state.texts.reserve(window.fields.size());
    // The second pass walks the window's fields, not the file's, so state.texts gets exactly one
    // entry per field in window order, whatever order or subset the file holds.
    for (const FieldSpec& field : window.fields) {
        const auto it = fields.find(field.name);
        if (it == fields.end()) {
            state.texts.push_back(field.initialText);
            missing.push_back(fieldLabel(field));
            continue;
        }
        const std::string& text = it->get_ref<const std::string&>();
        // maxLength 0 means no limit; the count is of characters, so a 10-character field takes
        // ten Chinese characters though they are 30 bytes.
        if (field.maxLength > 0 && utf8::characterCount(text) > static_cast<std::size_t>(field.maxLength))
            refuse(Kind::TextTooLong, "字段 " + quoted(fieldLabel(field)) + " 的文本有 " +
                                          std::to_string(utf8::characterCount(text)) +
                                          " 个字符，超过该字段最多的 " + std::to_string(field.maxLength) +
                                          " 个。");
        state.texts.push_back(text);
    }
}

void readLocks(const Json& json, const WindowDesc& window, SheetState& state) {
    const Json& locked = member(json, "locked", Json::value_t::array, "锁定字段");
    // at() cannot fail here because readFields, which runs first, has already required "fields" to
    // be an object.
    const Json& fields = json.at("fields");
    // A field the file lacks keeps its initial lock; the others are locked as listed.
    state.locks.assign(window.fields.size(), false);
    for (std::size_t i = 0; i < window.fields.size(); ++i)
        if (!fields.contains(window.fields[i].name)) state.locks[i] = window.fields[i].locked;
    for (const Json& name : locked) {
        if (!name.is_string()) damaged("锁定字段的名称不是文本");
        const auto it = std::find_if(window.fields.begin(), window.fields.end(),
                                     [&](const FieldSpec& field) { return field.name == name; });
        if (it == window.fields.end())
            refuse(Kind::UnknownField, "窗口 " + quoted(window.caption) + " 没有文件中锁定的字段 " +
                                           quoted(name.get<std::string>()) + "。");
        // A locked name whose field the file lacks is checked to exist and then ignored, so that
        // field keeps its initial lock; a repeated name sets the same flag again.
        if (fields.contains(it->name))
            state.locks[static_cast<std::size_t>(it - window.fields.begin())] = true;
    }
}

void readLists(const Json& json, const WindowDesc& window, SheetState& state,
               std::vector<std::string>& missing) {
    const Json& lists = member(json, "lists", Json::value_t::object, "列表");
    for (const auto& [name, value] : lists.items()) {
        if (window.list(name) == nullptr)
            refuse(Kind::UnknownField,
                   "窗口 " + quoted(window.caption) + " 没有文件中的列表 " + quoted(name) + "。");
        if (!value.is_string()) damaged("列表 " + quoted(listLabel(*window.list(name))) + " 的内容不是文本");
    }
    for (const ListSpec& list : window.lists) {
        const auto it = lists.find(list.name);
        if (it == lists.end()) {
            state.lists.emplace_back();  // nothing chosen, as a fresh window
            missing.push_back(listLabel(list));
            continue;
        }
        const std::string& text = it->get_ref<const std::string&>();
        // Only a fixed list is checked against its items; an editable list takes any text, and an
        // empty text means nothing chosen for either.
        if (!list.editable && !text.empty() &&
            std::find(list.items.begin(), list.items.end(), text) == list.items.end())
            refuse(Kind::BadChoice, "列表 " + quoted(listLabel(list)) + " 没有选项 " + quoted(text) + "。");
        state.lists.push_back(text);
    }
}

void readPages(const Json& json, const WindowDesc& window, SheetState& state) {
    const Json& pages = member(json, "pages", Json::value_t::object, "选项卡");
    for (const auto& entry : pages.items()) {
        const std::string& name = entry.key();
        const bool known = std::any_of(window.tabs.begin(), window.tabs.end(),
                                       [&](const TabsSpec& tabs) { return tabs.name == name; });
        if (!known)
            refuse(Kind::UnknownField,
                   "窗口 " + quoted(window.caption) + " 没有文件中的选项卡 " + quoted(name) + "。");
    }
    for (const TabsSpec& tabs : window.tabs) {
        const auto it = pages.find(tabs.name);
        if (it == pages.end()) {  // a tab control newer than the file: its opening page
            state.pages.push_back(tabs.initialPage);
            continue;
        }
        // A negative, fractional or textual page, or one past the last, is damage; with three
        // pages only 0, 1 and 2 pass.
        if (!it->is_number_unsigned() || it->get<std::uint64_t>() >= tabs.pages.size())
            damaged("选项卡 " + quoted(tabs.name) + " 没有文件中的页");
        state.pages.push_back(static_cast<int>(it->get<std::uint64_t>()));
    }
}

void readFocus(const Json& json, const WindowDesc& window, SheetState& state) {
    const auto it = json.find("focus");
    // An absent or null focus leaves state.focus as it was; an empty string is stored and names no
    // control.
    if (it == json.end() || it->is_null()) return;
    if (!it->is_string()) damaged("焦点（focus）的类型不对");
    const std::string& name = it->get_ref<const std::string&>();
    if (!name.empty() && window.field(name) == nullptr && window.button(name) == nullptr)
        refuse(Kind::UnknownField,
               "窗口 " + quoted(window.caption) + " 没有文件中的控件 " + quoted(name) + "。");
    state.focus = name;
}

// 方案信息, absent in version 1 files; a file that has it keeps it whole.
void readInfo(const Json& json, ProjectInfo& info) {
    const auto it = json.find("info");
    if (it == json.end()) return;
    if (!it->is_object()) damaged("方案信息（info）的类型不对");
    for (const auto& [key, value] : it->items()) {
        if (!value.is_string()) damaged("方案信息 " + quoted(key) + " 的内容不是文本");
        // setInfoEntry returns an empty string when it accepts the entry, else the message to
        // show.
        const std::string problem = setInfoEntry(info, key, value.get<std::string>());
        if (!problem.empty()) damaged(problem);
    }
}

std::string optionalText(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return {};
    if (!it->is_string()) damaged(std::string(key) + " 的类型不对");
    return it->get<std::string>();
}

}  // namespace

std::string writeDesignFile(const WindowDesc& window, const SheetState& state, const std::string& savedAt,
                            const ProjectInfo& info) {
    // ordered_json keeps insertion order, so members appear as written here and fields in the
    // window's order.
    Json fields = Json::object();
    std::vector<std::string> locked;
    for (std::size_t i = 0; i < window.fields.size(); ++i) {
        // at() throws std::out_of_range when the state has fewer entries than the window has
        // fields.
        fields[window.fields[i].name] = state.texts.at(i);
        if (state.locks.at(i)) locked.push_back(window.fields[i].name);
    }
    Json lists = Json::object();
    for (std::size_t i = 0; i < window.lists.size(); ++i) lists[window.lists[i].name] = state.lists.at(i);
    Json pages = Json::object();
    for (std::size_t i = 0; i < window.tabs.size(); ++i) pages[window.tabs[i].name] = state.pages.at(i);

    Json json = Json::object();
    json["format"] = kDesignFormat;
    json["version"] = kDesignVersion;
    json["window"] = window.name;
    json["caption"] = window.caption;
    json["savedAt"] = savedAt;
    json["fields"] = std::move(fields);
    json["locked"] = std::move(locked);
    json["lists"] = std::move(lists);
    json["pages"] = std::move(pages);
    json["focus"] = state.focus;
    Json infoJson = Json::object();
    // Each key of projectInfoKeys is written through its member pointer, empty or not, so version
    // 2 files always carry "info".
    for (const ProjectInfoKey& key : projectInfoKeys()) infoJson[key.key] = info.*(key.member);
    json["info"] = std::move(infoJson);
    // Texts come from typing and from the file format itself, so they are
    // UTF-8; a stray byte is replaced rather than the save refused.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

Design readDesignFile(std::string_view bytes, const WindowLookup& lookup) {
    const Json json = parseOurs(bytes);
    const std::string& name =
        member(json, "window", Json::value_t::string, "窗口名称").get_ref<const std::string&>();
    const WindowDesc* window = lookup(name);
    if (window == nullptr) refuse(Kind::UnknownWindow, "文件属于本程序没有的窗口 " + quoted(name) + "。");
    Design design;
    design.window = window;
    design.caption = optionalText(json, "caption");
    design.savedAt = optionalText(json, "savedAt");
    // readLocks relies on the "fields" member readFields checked, so this order must stay.
    readFields(json, *window, design.state, design.missing);
    readLocks(json, *window, design.state);
    readLists(json, *window, design.state, design.missing);
    readPages(json, *window, design.state);
    readFocus(json, *window, design.state);
    readInfo(json, design.info);
    return design;
}

Design loadDesignFile(const std::string& path, const WindowLookup& lookup) {
    // A non-empty reason from unreadableReason goes into the notice as it is.
    if (const std::string reason = unreadableReason(path); !reason.empty())
        refuse(Kind::CannotRead, "无法读取文件：" + reason);
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::error_code error;
    // The size comes from the file system, so an oversized file is refused unread; readDesignFile
    // repeats the check for bytes given directly.
    const auto size = std::filesystem::file_size(file, error);
    if (error) refuse(Kind::CannotRead, "无法读取文件。");
    if (size > kDesignFileLimit)
        refuse(Kind::TooLarge, "文件大于 1 MiB，远大于任何方案，不是本程序的方案文件。");
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that never opened leaves bytes empty, which would otherwise be refused as not ours
    // rather than unreadable.
    if (in.bad() || !in.is_open()) refuse(Kind::CannotRead, "无法读取文件。");
    return readDesignFile(bytes, lookup);
}

std::string localTimeStamp() {
    const std::time_t now = std::time(nullptr);
    // localtime returns a shared static tm, so it is copied at once; the 19-character stamp fits
    // the 32-byte buffer.
    const std::tm local = *std::localtime(&now);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

std::string fileNameOf(const std::string& path) {
    // Both separators count: "dir/a.corecalc" and "dir\\a.corecalc" both give "a.corecalc"; a path
    // ending in a separator gives an empty name.
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Notice openFailedNotice(const std::string& fileName, const std::string& reason) {
    return {"无法打开方案 " + quoted(fileName) + "：\r\n" + reason, std::string("打开方案")};
}

std::optional<Notice> olderDesignNotice(const Design& design) {
    if (design.missing.empty()) return std::nullopt;
    std::string names;
    // Names are quoted and joined with the Chinese enumeration comma, so missing A and B read
    // “A”、“B”.
    for (const std::string& name : design.missing) names += (names.empty() ? "" : "、") + quoted(name);
    return Notice{"方案由旧版本保存，以下栏目为空：" + names + "。", std::string("打开方案")};
}

Notice saveFailedNotice(const std::string& fileName, const std::string& reason) {
    return {"无法保存方案 " + quoted(fileName) + "：\r\n" + reason + "\r\n窗口中的数据没有改变。",
            std::string("保存方案")};
}

Notice otherWindowNotice(const std::string& fileName, const WindowDesc& fileWindow,
                         const WindowDesc& window) {
    return openFailedNotice(fileName, "文件是窗口 " + quoted(fileWindow.caption) + " 的方案，不能在 " +
                                          quoted(window.caption) + " 中打开。");
}

}  // namespace corecalc
