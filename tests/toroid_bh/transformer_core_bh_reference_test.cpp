// The toroid's B/H sheet against an independent model of its formulas, written
// with the big-integer decimal model, over thousands of random sheets: every
// field and every notice must agree after each press.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <stdexcept>

#include "support/reference_decimal.h"
#include "support/sheet_testing.h"
#include "toroid/toroid_windows.h"

namespace corecalc {
namespace {

using testing::cut;
using testing::OpenWindow;
using testing::RefDecimal;

// Thrown when a field's text does not parse as a decimal, and caught by `press`.
struct BadInput : std::runtime_error {
    BadInput() : std::runtime_error("bad input") {}
};

// The sheet as the model sees it: texts by control name, and the notices.
struct Model {
    // `operator[]` creates missing entries as "", so a field never typed into reads as empty.
    std::map<std::string, std::string> f;
    std::vector<Notice> notices;

    bool empty(const char* name) { return f[name].empty(); }
    RefDecimal num(const char* name) {
        const auto value = RefDecimal::parse(f[name]);
        if (!value) throw BadInput();
        return *value;
    }
    // A field read as a double joins the decimals rounded to 15 digits.
    RefDecimal asDouble(const char* name) {
        // strtod reads the leading number and ignores the rest of the text. This is the only read
        // that does not refuse unparsable text.
        return RefDecimal::fromDouble(std::strtod(f[name].c_str(), nullptr));
    }
    void result(const char* name, const RefDecimal& value, int maxLength) {
        f[name] = cut(value.resultText(), maxLength);
    }

    // Runs a press; bad input restores every text and adds one notice of ours.
    template <typename Press>
    void press(Press&& body) {
        // The whole map is copied so that any refusal restores every field, results included. The
        // notice text is a placeholder, because only titled notices have their text compared.
        const auto before = f;
        try {
            body();
        } catch (const BadInput&) {
            f = before;
            notices.push_back({"<bad input>", std::nullopt});
        } catch (const std::domain_error&) {
            f = before;
            notices.push_back({"<bad input>", std::nullopt});
        } catch (const std::overflow_error&) {
            f = before;
            notices.push_back({"<bad input>", std::nullopt});
        }
    }

    // Example: Text1=30, Text2=50, Text3=100, Text8=0.97. Text10 = 30·25·0.97/100 = 7.275 and
    // Text11 = 3.14159·7.5 = 23.561925, each before cutting to seven characters. Text12 then reads
    // both back from their cut texts.
    void computeCore() {
        if (empty("Text1") || empty("Text2") || empty("Text3")) return notices.push_back(standardNotice(1));
        if (empty("Text8")) return notices.push_back(standardNotice(3));
        const RefDecimal pi = *RefDecimal::parse("3.14159"), density = *RefDecimal::parse("7.65"),
                         formFactor = *RefDecimal::parse("4.44");
        result("Text10", ((num("Text1") * ((num("Text3") - num("Text2")) / 2)) * num("Text8")) / 100, 7);
        result("Text11", pi * (((num("Text2") / 10) + (num("Text3") / 10)) / 2), 7);
        result("Text12", (density * (num("Text11") * num("Text10"))) / 1000, 7);
        // Missing winding data writes zeros and shows no notice. Text10–12 stay as computed.
        if (empty("Text4") || empty("Text5") || empty("Text6")) {
            f["Text13"] = f["Text14(0)"] = f["Text15(0)"] = "0";
            return;
        }
        // Notice 2 comes after Text10–12 are written, and a notice undoes nothing, so those
        // results stay.
        if (empty("Text9")) return notices.push_back(standardNotice(2));
        // A zero divisor throws and undoes the whole press, Text10–12 included.
        result("Text13",
               ((((num("Text4") * 10000) / formFactor) / num("Text9")) / num("Text5")) / asDouble("Text10"),
               7);
        result("Text14(0)", ((num("Text6") * num("Text5")) / 1000) / num("Text11"), 7);
        if (!empty("Text12") && !empty("Text7"))
            result("Text15(0)", num("Text7") / num("Text12"), 7);
        else
            f["Text15(0)"] = "0";
    }

    // Notice 4, not 1, covers the dimensions here. Notice 1 instead marks missing flux data, and
    // the zeros written beside it are kept.
    void computeFromGivenFlux() {
        if (empty("Text1") || empty("Text2") || empty("Text3")) return notices.push_back(standardNotice(4));
        if (empty("Text16") || empty("Text17") || empty("Text18")) {
            notices.push_back(standardNotice(1));
            f["Text20"] = f["Text21"] = f["Text22"] = "0";
            return;
        }
        const RefDecimal formFactor = *RefDecimal::parse("4.44");
        result("Text20",
               (num("Text10") * (num("Text18") * (num("Text16") * (num("Text9") * formFactor)))) / 10000, 0);
        result("Text21", ((num("Text17") * num("Text11")) / num("Text18")) * 1000, 0);
        if (!empty("Text19") && !empty("Text12"))
            result("Text22", num("Text19") * num("Text12"), 0);
        else
            f["Text22"] = "0";
    }
};

// A random entry: mostly numbers of up to maxLength characters, sometimes
// empty, zero, a bare fraction, or not a number at all.
std::string randomEntry(std::mt19937_64& rng, int maxLength) {
    // Out of 100: 8 give "", 2 give "0", 1 gives "x", 1 gives " ", and the rest a digit string.
    std::uniform_int_distribution<int> pick(0, 99);
    const int kind = pick(rng);
    if (kind < 8) return "";
    if (kind < 10) return "0";
    if (kind < 11) return "x";
    if (kind < 12) return " ";
    const int length = std::uniform_int_distribution<int>(1, maxLength > 0 ? maxLength : 9)(rng);
    std::string text;
    // A position of −2, −1 or `length` is never reached by the loop, so the text has no point.
    // With length 3 and point 0 the text is ".xy". A lone "." becomes "5".
    const int point = std::uniform_int_distribution<int>(-2, length)(rng);  // < 0: no point
    for (int i = 0; i < length; ++i) text += i == point ? '.' : static_cast<char>('0' + pick(rng) % 10);
    if (text == ".") text = "5";
    // The last character is dropped so the length stays put, except for one-character texts, which
    // become "-" plus that character.
    if (pick(rng) < 2) text = "-" + text.substr(0, text.size() - 1 + (text.size() == 1));
    return text;
}

TEST(Form1BhReference, RandomSheetsAgreeFieldByFieldWithTheModel) {
    std::mt19937_64 rng(20261213);
    // Each entry's typing length, with 0 letting `randomEntry` pick up to nine characters.
    const std::pair<const char*, int> entries[] = {
        {"Text1", 6}, {"Text2", 6}, {"Text3", 6},  {"Text4", 6},  {"Text5", 6},  {"Text6", 7},  {"Text7", 6},
        {"Text8", 4}, {"Text9", 5}, {"Text16", 0}, {"Text17", 0}, {"Text18", 0}, {"Text19", 0},
    };
    // Only results are compared, since entries are typed identically into both.
    const char* const compared[] = {"Text10",    "Text11", "Text12", "Text13", "Text14(0)",
                                    "Text15(0)", "Text20", "Text21", "Text22"};
    for (int round = 0; round < 3000; ++round) {
        OpenWindow window(makeToroidTransformerCoreWindow());
        Model model;
        for (const auto& [name, maxLength] : entries) {
            const std::string text = randomEntry(rng, maxLength);
            window.sheet().type(name, text);
            model.f[name] = text;
        }
        // Presses in a random order, sometimes twice, sometimes with a change between.
        for (int press = 0; press < 3; ++press) {
            // Three presses, each Command2 or Command1 at random. A third of the time one random
            // entry is retyped after a press.
            if (rng() % 2 == 0) {
                window.press("Command2");
                model.press([&] { model.computeCore(); });
            } else {
                window.press("Command1");
                model.press([&] { model.computeFromGivenFlux(); });
            }
            if (rng() % 3 == 0) {
                const auto& [name, maxLength] = entries[rng() % std::size(entries)];
                const std::string text = randomEntry(rng, maxLength);
                window.sheet().type(name, text);
                model.f[name] = text;
            }
        }
        // Texts are compared only after all three presses, and notices by count and title.
        for (const char* name : compared)
            ASSERT_EQ(window.text(name), model.f[name]) << "round " << round << " field " << name;
        ASSERT_EQ(window.notices().size(), model.notices.size()) << "round " << round;
        for (std::size_t i = 0; i < model.notices.size(); ++i) {
            EXPECT_EQ(window.notices()[i].title, model.notices[i].title) << "round " << round;
            if (model.notices[i].title) {
                EXPECT_EQ(window.notices()[i].text, model.notices[i].text);
            }
        }
    }
}

}  // namespace
}  // namespace corecalc
