#pragma once
// An independent model of a sheet for the toroid windows' random tests: texts
// in a plain map, numbers read with the big-integer decimal model or with
// strtod, doubles written from printf's digits, and a press that is undone as a
// whole when it meets text it cannot use. Random presses run on the model and
// on the real window side by side and are compared field by field.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sheet/notices.h"
#include "support/reference_decimal.h"
#include "support/sheet_testing.h"

namespace corecalc::toroidtest {

using testing::RefDecimal;

// Thrown by the model where the window must refuse the press.
struct Refused {};

inline RefDecimal ref(const char* literal) {
    return *RefDecimal::parse(literal);
}

// A double as it joins decimal arithmetic: 15 significant digits.
inline RefDecimal refFromDouble(double value) {
    if (!std::isfinite(value)) throw Refused{};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const auto parsed = RefDecimal::parse(buffer);
    if (!parsed) throw Refused{};  // beyond the decimal range
    return *parsed;
}

// Plain text of a double with 15 significant digits, laid out by hand from
// printf's scientific digits, with "0" before values strictly between 0 and 1.
inline std::string doubleResultText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    std::string text = buffer;
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    std::string digits = text.substr(0, 1) + text.substr(2, 14);
    const int exponent = std::atoi(text.c_str() + text.find('e') + 1);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) return "0";
    const int integerDigits = exponent + 1;
    std::string plain;
    if (integerDigits <= 0)
        plain = "." + std::string(static_cast<std::size_t>(-integerDigits), '0') + digits;
    else if (integerDigits >= static_cast<int>(digits.size()))
        plain = digits + std::string(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
    else
        plain = digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    if (negative) return "-" + plain;
    return plain[0] == '.' ? "0" + plain : plain;
}

// What a press should show: one of the numbered notices, or a bad-input notice
// of the window's own (number 0).
using ExpectedNotices = std::vector<int>;

class Model {
public:
    // Every field of the window with its maximum length (0: none).
    explicit Model(std::map<std::string, int> maxLengths) : maxLengths_(std::move(maxLengths)) {
        for (const auto& [name, length] : maxLengths_) texts[name] = "";
    }

    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> lists;
    ExpectedNotices notices;

    void type(const std::string& field, const std::string& text) { texts.at(field) = cut(field, text); }

    bool empty(const std::string& field) const { return texts.at(field).empty(); }
    RefDecimal dec(const std::string& field) const {
        const auto value = RefDecimal::parse(texts.at(field));
        if (!value) throw Refused{};
        return *value;
    }
    double dbl(const std::string& field) const {
        static const std::regex number(R"(^[ \t]*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?[ \t]*$)");
        const std::string& text = texts.at(field);
        if (!std::regex_match(text, number)) throw Refused{};
        const double value = std::strtod(text.c_str(), nullptr);
        if (std::isinf(value)) throw Refused{};
        return value;
    }
    void result(const std::string& field, const RefDecimal& value) {
        texts.at(field) = cut(field, value.resultText());
    }
    void plain(const std::string& field, const RefDecimal& value) {
        texts.at(field) = cut(field, value.plainText());
    }
    void result(const std::string& field, double value) {
        if (!std::isfinite(value)) throw Refused{};
        texts.at(field) = cut(field, doubleResultText(value));
    }
    void put(const std::string& field, const std::string& text) { texts.at(field) = cut(field, text); }
    void notice(int number) { notices.push_back(number); }

    // Runs an action; text it cannot use, a zero divisor or a result out of
    // range undo all its writes and show the window's own notice.
    void press(const std::function<void(Model&)>& action) {
        const auto before = texts;
        try {
            action(*this);
        } catch (const Refused&) {
            refuse(before);
        } catch (const std::domain_error&) {
            refuse(before);
        } catch (const std::overflow_error&) {
            refuse(before);
        }
    }

private:
    std::string cut(const std::string& field, const std::string& text) const {
        return testing::cut(text, maxLengths_.at(field));
    }
    void refuse(const std::map<std::string, std::string>& before) {
        texts = before;
        notices.push_back(0);
    }

    std::map<std::string, int> maxLengths_;
};

inline std::map<std::string, int> maxLengthsOf(const WindowDesc& desc) {
    std::map<std::string, int> lengths;
    for (const FieldSpec& field : desc.fields) lengths[field.name] = field.maxLength;
    return lengths;
}

// Texts a user might type into a numeric field: mostly ordinary numbers, with
// fractions below 1, zeros, negatives, long texts, blanks, words and exponents.
class TextSource {
public:
    explicit TextSource(unsigned seed) : rng_(seed) {}

    std::string number() {
        switch (pick(20)) {
            case 0:
                return "";
            case 1:
                return "0";
            case 2:
                return "0." + digits(1 + pick(3));
            case 3:
                return "-" + digits(1 + pick(2));
            case 4:
                return digits(8 + pick(12)) + "." + digits(1 + pick(10));  // longer than most fields
            case 5:
                return pick(2) == 0 ? " " : "abc";
            case 6:
                return "." + digits(1 + pick(2));
            case 7:
                return std::to_string(1 + pick(9)) + "e" + std::to_string(pick(4));
            case 8:
            case 9:
                return positive(1, 4) + "." + digits(1 + pick(4));
            default:
                return positive(1, 4);
        }
    }

    // A number that is filled far more often: for fields that guard the rest.
    std::string mostlyNumber() {
        const std::string text = number();
        return (text.empty() || text == " " || text == "abc") && pick(4) != 0 ? positive(1, 3) : text;
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    template <typename T>
    const T& among(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(pick(static_cast<int>(items.size())))];
    }

private:
    std::string digits(int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += static_cast<char>('0' + pick(10));
        return text;
    }
    std::string positive(int minDigits, int maxDigits) {
        const int n = minDigits + pick(maxDigits - minDigits + 1);
        return std::to_string(1 + pick(9)) + digits(n - 1);
    }

    std::mt19937 rng_;
};

// The window's notices since `from` against the model's expectation.
inline void expectNotices(const std::vector<Notice>& shown, std::size_t from, const ExpectedNotices& expected,
                          const std::string& where) {
    ASSERT_EQ(shown.size() - from, expected.size()) << where;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Notice& notice = shown[from + i];
        if (expected[i] > 0) {
            EXPECT_EQ(notice, standardNotice(expected[i])) << where << ": " << notice.text;
        } else {
            // The window's own bad-input notice: application title, names the cause.
            EXPECT_FALSE(notice.title.has_value()) << where;
            const bool own = notice.text.find("无法计算") != std::string::npos ||
                             notice.text.find("不是有效的数字") != std::string::npos;
            EXPECT_TRUE(own) << where << ": " << notice.text;
        }
    }
}

inline void expectSameTexts(const FormSheet& sheet, const Model& model, const std::string& where) {
    for (const auto& [field, text] : model.texts)
        EXPECT_EQ(sheet.text(field), text) << where << " field " << field;
}

}  // namespace corecalc::toroidtest

namespace corecalc::toroidtest {

// What the random driver may do to a window.
struct RandomPlan {
    std::vector<std::string> entries;                            // fields the user types into
    std::map<std::string, std::vector<std::string>> choices;     // list: texts to choose or type
    std::map<std::string, std::function<void(Model&)>> actions;  // button: its model
    // Buttons whose results the others work from: pressed first in every case.
    std::vector<std::string> firstPresses;
};

// Many fresh windows, each given partly-filled random entries and pressed in
// random order; after every press the texts and notices must match the model.
inline void runRandomPresses(const std::function<WindowDesc()>& make, const RandomPlan& plan, int cases,
                             unsigned seed) {
    TextSource source(seed);
    std::vector<std::string> buttons;
    for (const auto& [button, action] : plan.actions) buttons.push_back(button);
    std::vector<std::string> lists;
    for (const auto& [list, texts] : plan.choices) lists.push_back(list);

    for (int c = 0; c < cases; ++c) {
        testing::OpenWindow window(make());
        FormSheet& sheet = window.sheet();
        Model model(maxLengthsOf(sheet.desc()));
        const auto type = [&](const std::string& field, const std::string& text) {
            sheet.type(field, text);
            model.type(field, text);
        };
        const auto choose = [&](const std::string& list) {
            const std::string& text = source.among(plan.choices.at(list));
            ASSERT_TRUE(sheet.choose(list, text)) << list << " " << text;
            model.lists[list] = text;
        };
        for (const std::string& field : plan.entries)
            if (source.pick(5) != 0) type(field, source.mostlyNumber());
        for (const std::string& list : lists)
            if (source.pick(6) != 0) choose(list);

        std::string trail = "case " + std::to_string(c) + ":";
        const auto press = [&](const std::string& button) {
            trail += " " + button;
            const std::size_t shownBefore = window.notices().size();
            model.notices.clear();
            sheet.press(button);
            model.press(plan.actions.at(button));
            expectNotices(window.notices(), shownBefore, model.notices, trail);
            expectSameTexts(sheet, model, trail);
        };
        for (const std::string& button : plan.firstPresses) press(button);
        for (int step = 0; step < 10 && !::testing::Test::HasFailure(); ++step) {
            const int what = source.pick(10);
            if (what < 3) {
                const std::string& field = source.among(plan.entries);
                const std::string text = source.number();
                type(field, text);
                trail += " " + field + "=\"" + text + "\"";
            } else if (what < 4 && !lists.empty()) {
                choose(source.among(lists));
                trail += " choose";
            } else {
                press(source.among(buttons));
            }
        }
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace corecalc::toroidtest
