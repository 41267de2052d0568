// Thousands of random step tables and electrical entries, pressed in random
// order, compared field by field with the independent model in stepped_core_model.h.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "stepped/stepped_window.h"
#include "stepped_core_model.h"
#include "stepped_core_names.h"
#include "support/sheet_testing.h"

namespace corecalc::testing {
namespace {

using namespace form4names;

// The exact text a StackingFactorMissing notice must carry. compare also checks that no other
// notice carries it.
const std::string kStackingFactorText =
    "     叠片系数  没输入！ \r\n A料一般取 0.95--0.97 之间 \r\n   如果是0.1mm厚料则取0.92 ";

class Random {
public:
    // A fixed seed replays the same cases on every run, so a logged failure can be reproduced.
    explicit Random(unsigned seed) : engine_(seed) {}
    // Both bounds are inclusive.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(engine_); }
    // The first digit is never 0, so there are no leading zeros. A count of 0 gives an empty
    // string.
    std::string digits(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + between(i == 0 ? 1 : 0, 9));
        return text;
    }
    // A positive number of at most `length` characters: whole, with a fraction
    // (often filling the whole length), or a fraction below 1 with or without
    // its leading zero.
    std::string number(int length) {
        // Case 1 fills the length exactly: for length 5, whole 2 gives 2 + 1 + 2 = 5 characters,
        // such as "12.34". The cases need a length of at least 3 to stay within it.
        switch (between(0, 5)) {
            case 0:
                return digits(between(1, std::min(3, length)));
            case 1: {
                const int whole = between(1, std::min(3, length - 2));
                return digits(whole) + "." + digits(length - 1 - whole);  // fills the field
            }
            case 2: {
                const int whole = between(1, 2);
                return digits(whole) + "." + digits(between(1, std::max(1, length - 2 - whole)));
            }
            case 3:
                return "0." + digits(between(1, length - 2));
            case 4:
                return "." + digits(between(1, length - 1));
            default:
                return digits(between(1, 2));
        }
    }
    // items must not be empty, or between gets a high bound below the low one.
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[between(0, static_cast<int>(items.size()) - 1)];
    }

private:
    std::mt19937 engine_;
};

// The window and the model side by side, with a log of what was done.
class Pair {
public:
    Pair() : window_(makeSteppedCoreWindow()) {}

    void type(const std::string& field, const std::string& text) {
        window_.sheet().type(field, text);
        model_.type(field, text);
        log_ << field << "=\"" << text << "\" ";
    }
    void press(const std::string& button) {
        window_.press(button.c_str());
        model_.press(button);
        log_ << "[" << button << "] ";
    }
    // Number of mismatches found (each reported).
    int compare() {
        int mismatches = 0;
        for (const auto& [name, want] : model_.texts) {
            const std::string& got = window_.text(name.c_str());
            // Every mismatch is counted, but only the first three are reported, each with the
            // whole action log.
            if (got != want && ++mismatches <= 3)
                ADD_FAILURE() << name << ": window \"" << got << "\", model \"" << want << "\"\n  "
                              << log_.str();
        }
        const auto& notices = window_.notices();
        // A different notice count returns at once and skips the per-notice checks, which assume
        // matching positions.
        if (notices.size() != model_.shown.size()) {
            ADD_FAILURE() << "notices: window " << notices.size() << ", model " << model_.shown.size()
                          << "\n  " << log_.str();
            return mismatches + 1;
        }
        for (std::size_t i = 0; i < notices.size(); ++i) {
            const bool factor = model_.shown[i] == SteppedCoreModel::Shown::StackingFactorMissing;
            // A notice must carry the stacking-factor text exactly when the model raised
            // StackingFactorMissing at that position, and no notice has a title.
            EXPECT_EQ(notices[i].text == kStackingFactorText, factor)
                << notices[i].text << "\n  " << log_.str();
            EXPECT_FALSE(notices[i].title.has_value());
        }
        return mismatches;
    }
    int badInputs() const {
        int count = 0;
        for (const auto shown : model_.shown) count += shown == SteppedCoreModel::Shown::BadInput;
        return count;
    }
    const SteppedCoreModel& model() const { return model_; }

private:
    OpenWindow window_;
    SteppedCoreModel model_;
    std::ostringstream log_;
};

// Fills a random step table: a run of filled rows from row 1, sometimes a
// row without width, rarely a gap or a text that is no number.
void fillStepTable(Random& random, Pair& pair) {
    // Rows 1..rows are filled, and 0 leaves the table empty. A gap row, drawn in about 4% of
    // cases, keeps its width but gets no thickness.
    const int rows = random.between(0, 11);
    const int gap = random.chance(0.04) ? random.between(1, 10) : 0;
    for (int k = 1; k <= rows; ++k) {
        if (!random.chance(0.1)) pair.type(width(k), random.number(5));
        if (k != gap)
            pair.type(thickness(k), random.chance(0.03) ? "0" : random.number(random.chance(0.5) ? 6 : 5));
    }
    if (random.chance(0.85)) pair.type(kInnerWidth, random.number(6));
    if (random.chance(0.85)) pair.type(kInnerLength, random.number(6));
    if (random.chance(0.8)) pair.type(kCornerRadius, random.number(5));
    if (random.chance(0.75))
        pair.type(kStackingFactor, random.pick<std::string>({"0.97", "0.95", ".92", "0.955", "1"}));
    if (random.chance(0.02))
        pair.type(random.pick<std::string>({thickness(1), width(1), kCornerRadius}), "1,5");
}

void fillElectrical(Random& random, Pair& pair) {
    // Each electrical entry is typed with probability 0.85, so the empty-field branches are
    // reached too.
    const auto maybe = [&](const std::string& field, std::string text) {
        if (random.chance(0.85)) pair.type(field, std::move(text));
    };
    maybe(kVoltage, random.number(7));
    // Zero turns, zero frequency or zero control turns lead to a zero divisor and a refusal.
    maybe(kTurns, random.chance(0.02) ? "0" : random.digits(random.between(1, 4)));
    maybe(kCurrent, random.number(7));
    maybe(kLoss, random.number(7));
    maybe(kFrequency, random.chance(0.02) ? "0" : random.pick<std::string>({"50", "60", "400", "47.5"}));
    maybe(kExcitationTurns, random.digits(random.between(1, 3)));
    maybe(kControlTurns, random.chance(0.02) ? "0" : random.digits(random.between(1, 4)));
    maybe(kInputCurrent, random.number(7));
    maybe(kInducedVoltage, random.number(7));
}

// Between presses the user changes a few things, row 1's result cells included.
void editSomething(Random& random, Pair& pair) {
    // The width and thickness rows are drawn anew on each call. path(1), section(1) and weight(1)
    // are row 1's open result cells.
    const std::vector<std::string> fields = {width(random.between(1, 11)),
                                             thickness(random.between(1, 11)),
                                             kStackingFactor,
                                             kCornerRadius,
                                             path(1),
                                             section(1),
                                             weight(1),
                                             kVoltage,
                                             kTurns,
                                             kInducedVoltage};
    const std::string& field = random.pick(fields);
    // 30% of edits empty the field.
    pair.type(field, random.chance(0.3) ? "" : random.number(5));
}

TEST(SteppedReference, RandomStepTablesAgreeFieldByFieldWithTheModel) {
    Random random(20240613);
    // Command1 appears three times, so geometry gets half of the random picks.
    const std::vector<std::string> buttons = {"Command1", "Command1", "Command1",
                                              "Command2", "Command3", "Command4"};
    int failedCases = 0, geometryPresses = 0, refused = 0;
    // Runs up to 2500 cases and stops early after five failed ones.
    for (int n = 0; n < 2500 && failedCases < 5; ++n) {
        Pair pair;
        fillStepTable(random, pair);
        fillElectrical(random, pair);
        const int presses = random.between(1, 4);
        bool failed = false;
        for (int p = 0; p < presses && !failed; ++p) {
            // The first press is always geometry, so every case starts from computed core results.
            const std::string& button = p == 0 ? buttons[0] : random.pick(buttons);
            geometryPresses += button == "Command1";
            pair.press(button);
            // A case ends at its first mismatch, since the two sides' texts have diverged by then.
            failed = pair.compare() > 0;
            if (random.chance(0.3)) editSomething(random, pair);
        }
        refused += pair.badInputs();
        failedCases += failed;
    }
    EXPECT_EQ(failedCases, 0);
    // The cases reach the refusal path too, but mostly compute.
    EXPECT_GT(refused, 20);
    // Every case presses Command1 first, which makes 2500 presses. The remaining presses average
    // 1.5 per case with half of them Command1, adding about 1875, well above 3000.
    EXPECT_GT(geometryPresses, 3000);
}

}  // namespace
}  // namespace corecalc::testing
