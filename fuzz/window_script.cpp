/*
 * Turns a script's text into calls on a FormSheet. scriptWindow resolves the first line to a
 * catalogue window, and runScript hands each later line to a Runner. The Runner splits the line
 * into verb, name and text, then performs one sheet action. pick maps names that match no control
 * onto one by index or hash, so a mutated line still reaches a control whenever the window has
 * one. Each action runs between the observer's before and after calls, so a StepObserver sees the
 * sheet around every single step.
 */
#include "window_script.h"

#include <algorithm>
#include <cstdint>

#include "shell/catalogue.h"

namespace corecalc::fuzz {
namespace {

// Upper bound in bytes for a repeated text. Both the digit count and the built text stay under it,
// so a "long" step cannot grow without limit.
constexpr std::size_t kLongestText = 100000;

// The hash only has to spread names and texts over indices the same way on every call, so a replay
// picks the same controls and items.
std::uint32_t hashOf(std::string_view text) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// A control of `items` for a script name: the one of that name, else by index
// (a number) or by hash. Empty when the window has none.
template <typename Named>
std::string pick(const std::vector<Named>& items, std::string_view name) {
    // An exact name match wins. An all-digit name such as "13" picks items[13 % size], reading
    // only its first nine digits so the number fits stoul. Any other name, including an empty one,
    // goes by its hash.
    if (items.empty()) return {};
    for (const Named& item : items)
        if (item.name == name) return item.name;
    std::size_t index = hashOf(name);
    if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        index = std::stoul(std::string(name.substr(0, 9)));
    return items[index % items.size()].name;
}

// "NAME=TEXT" taken apart; without "=" the text is empty.
std::pair<std::string_view, std::string_view> nameAndText(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) return {argument, {}};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// "COUNT*TEXT": the text repeated, up to a length no paste would exceed.
std::string repeated(std::string_view desc) {
    // "400*12.5" gives count 400 and unit "12.5", so 1600 characters, and "5000*9" gives 5000
    // nines. Counting stops at the first non-digit, so "x*9" gives an empty text. Without a star
    // the text is returned unchanged, and the loop stops before a unit that would pass
    // kLongestText.
    const std::size_t star = desc.find('*');
    if (star == std::string_view::npos) return std::string(desc);
    std::size_t count = 0;
    for (const char c : desc.substr(0, star)) {
        if (c < '0' || c > '9') break;
        count = std::min<std::size_t>(count * 10 + static_cast<std::size_t>(c - '0'), kLongestText);
    }
    const std::string_view unit = desc.substr(star + 1);
    std::string text;
    if (unit.empty()) return text;
    for (std::size_t i = 0; i < count && text.size() + unit.size() <= kLongestText; ++i) text.append(unit);
    return text;
}

class Runner {
public:
    Runner(FormSheet& sheet, StepObserver* observer)
        : sheet_(sheet), window_(sheet.desc()), observer_(observer) {}

    // The verb ends at the first space or "=", whichever comes first. "set Text1=30" gives verb
    // "set" and argument "Text1=30". "fill=0.97" has no space, so it gives verb "fill" and
    // argument "0.97". "all" gives an empty argument. Empty lines and unknown verbs do nothing.
    void step(std::string_view line) {
        const std::size_t space = line.find(' ');
        const std::string_view verb = line.substr(0, std::min(space, line.find('=')));
        const std::string_view argument = space == std::string_view::npos
                                              ? line.substr(std::min(line.size(), verb.size() + 1))
                                              : line.substr(space + 1);
        const auto parts = nameAndText(argument);
        const std::string_view name = parts.first;
        const std::string_view text = parts.second;
        if (verb == "set") {
            observed(verb, [&] { typeInto(name, text); });
        } else if (verb == "long") {
            observed(verb, [&] { typeInto(name, repeated(text)); });
        } else if (verb == "fill") {
            // Fill types the whole argument rather than the split text, because "fill=0.97"
            // carries no name before its value.
            observed(verb, [&] {
                for (const FieldSpec& field : window_.fields)
                    if (field.kind == FieldKind::Entry) sheet_.type(field.name, argument);
            });
        } else if (verb == "choose") {
            observed(verb, [&] { chooseIn(name, text); });
        } else if (verb == "press") {
            press(pick(window_.buttons, argument));
        } else if (verb == "all") {
            // Each button goes through press on its own, so the observer checks the sheet after
            // every single press.
            for (const ButtonSpec& button : window_.buttons) press(button.name);
        } else if (verb == "click") {
            const std::string field = pick(window_.fields, argument);
            if (!field.empty()) observed(verb, [&] { sheet_.click(field); });
        } else if (verb == "focus") {
            const std::string field = pick(window_.fields, argument);
            if (!field.empty()) observed(verb, [&] { sheet_.focusGained(field); });
        } else if (verb == "enter") {
            observed(verb, [&] { sheet_.keyEnter(); });
        } else if (verb == "plus") {
            observed(verb, [&] { sheet_.keyPlus(); });
        } else if (verb == "esc") {
            observed(verb, [&] { sheet_.keyEscape(); });
        }
    }

private:
    template <typename Step>
    void observed(std::string_view verb, Step&& run) {
        if (observer_ != nullptr) observer_->before(sheet_, verb);
        run();
        if (observer_ != nullptr) observer_->after(sheet_, verb);
    }

    void press(const std::string& button) {
        if (!button.empty()) observed("press", [&] { sheet_.press(button); });
    }

    void typeInto(std::string_view name, std::string_view text) {
        const std::string field = pick(window_.fields, name);
        if (!field.empty()) sheet_.type(field, text);
    }

    void chooseIn(std::string_view name, std::string_view text) {
        const std::string list = pick(window_.lists, name);
        // When the list refuses the text (choose returns false), an item picked by the text's hash
        // is chosen instead, so a mutated text still changes the choice.
        if (list.empty() || sheet_.choose(list, text)) return;
        const ListSpec& desc = *window_.list(list);
        if (!desc.items.empty()) sheet_.choose(list, desc.items[hashOf(text) % desc.items.size()]);
    }

    FormSheet& sheet_;
    const WindowDesc& window_;
    StepObserver* observer_;
};

std::string_view firstLine(std::string_view script) {
    return script.substr(0, script.find('\n'));
}

}  // namespace

const WindowDesc* scriptWindow(std::string_view script) {
    const std::vector<std::string>& names = windowNames();
    // An exact first line opens that window. Any other first line, even an empty one, picks one by
    // hash, so a mutated header still reaches a window.
    if (names.empty()) return nullptr;
    const std::string_view name = firstLine(script);
    if (const WindowDesc* window = findWindow(name)) return window;
    return findWindow(names[hashOf(name) % names.size()]);
}

void runScript(std::string_view script, FormSheet& sheet, StepObserver* observer) {
    Runner runner(sheet, observer);
    // Stepping starts after the first newline, because scriptWindow reads the first line; a script
    // with no newline therefore runs no steps.
    std::size_t start = script.find('\n');
    while (start != std::string_view::npos) {
        ++start;
        const std::size_t end = script.find('\n', start);
        std::string_view line =
            script.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Dropping a trailing "\r" lets scripts saved with CRLF line ends run the same as LF ones.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        runner.step(line);
        start = end;
    }
}

}  // namespace corecalc::fuzz
