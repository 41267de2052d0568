// Thousands of random sessions per window, replayed on the window and on the
// independent reference model (reference_model.h), compared field by field
// after every step: texts, locks, focus, notices and opened help windows.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "crcores/crcores_windows.h"
#include "reference_model.h"
#include "sheet/notices.h"
#include "support/sheet_testing.h"

namespace {

using corecalc::WindowDesc;
using corecalc::testing::OpenWindow;
using crcores_reference::CoreType;
using crcores_reference::Model;

// How one random session fills its fields.
struct Mood {
    // Checked in this order in Generator::entry: an empty entry first, then garbage among what
    // remains. negativeRate only prefixes "-" to generated numbers, never to garbage or empty
    // text.
    double emptyRate;    // an entry typed as ""
    double garbageRate;  // a text that is no number, or a zero
    double negativeRate;
};

// All randomness comes from one mt19937. Re-running with the seed printed on failure replays the
// same sessions.
class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    // Both bounds are inclusive.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        // items must not be empty.
        return items[static_cast<std::size_t>(uniform(0, static_cast<int>(items.size()) - 1))];
    }

    // Builds n random digits. leadingNonZero keeps the first digit in 1–9, so whole numbers carry
    // no leading zero.
    std::string digits(int n, bool leadingNonZero) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += static_cast<char>('0' + uniform(i == 0 && leadingNonZero ? 1 : 0, 9));
        return text;
    }

    // A text as an engineer might type it; long ones get cut by a field of
    // maximum length 6, and the conversion entries take them whole.
    std::string entry(const Mood& mood, bool unlimited) {
        if (chance(mood.emptyRate)) return "";
        // "0" is listed twice, so it is drawn twice as often as the other garbage texts.
        if (chance(mood.garbageRate))
            return pick<std::string>({"abc", " ", "0", "0", "0.0", "1,5", "--1", "1e3", "2E-1", "+5", " 7 ",
                                      ".", "-0", "1e40", "9e27"});
        std::string text;
        switch (uniform(0, 5)) {
            case 0:
                text = digits(uniform(1, 3), true);
                break;  // whole
            case 1:
                text = digits(uniform(1, 3), true) + "." + digits(uniform(1, 3), false);
                break;  // typical
            case 2:
                text = (chance(0.5) ? "0." : ".") + digits(uniform(1, 4), false);
                break;  // below 1
            case 3:
                text = digits(uniform(5, 9), true);
                break;  // beyond the field's length
            case 4:
                // Conversion entries may get up to 18 fractional digits. Other entries get at most
                // 5, which together with the integer part goes past a six-character field.
                text = digits(uniform(1, 4), true) + "." + digits(uniform(2, unlimited ? 18 : 5), false);
                break;
            default:
                text = "0.9" + digits(uniform(0, 3), false);
                break;  // stacking-factor shaped
        }
        if (chance(mood.negativeRate)) text = "-" + text;
        return text;
    }

private:
    std::mt19937 rng_;
};

bool isConversionEntry(const std::string& field) {
    // substr(4) drops the "Text" prefix, so "Text24" gives 24. Only Text24 to Text28 take long
    // decimals.
    const int n = std::stoi(field.substr(4));
    return n >= 24 && n <= 28;
}

// Counts presses that raised no new notice on the model: Command1 under geometry, the other
// buttons under sheets.
struct Tally {
    int computedGeometry = 0;
    int computedSheets = 0;
};

// Compares everything a user could see; returns a description of the first
// difference, or "" when none.
std::string difference(OpenWindow& w, const Model& model) {
    // Only fields the model knows are compared: text first, then lock state. Focus, the list of
    // opened help windows, the notice count and each notice follow. A bad-input notice only has to
    // differ from standard notices 1 to 28, while every other notice must match the model's text
    // exactly.
    for (const auto& [field, text] : model.texts()) {
        if (w.text(field.c_str()) != text)
            return field + ": window \"" + w.text(field.c_str()) + "\", model \"" + text + "\"";
        if (w.sheet().isLocked(field) != (model.locked().count(field) != 0)) return field + ": lock differs";
    }
    if (w.sheet().focused() != model.focus())
        return "focus: window " + w.sheet().focused() + ", model " + model.focus();
    if (w.host().opened != model.opened()) return "opened windows differ";
    const auto& notices = w.notices();
    if (notices.size() != model.notices().size()) return "notice count differs";
    for (std::size_t i = 0; i < notices.size(); ++i) {
        const std::string& expected = model.notices()[i];
        if (notices[i].title.has_value()) return "notice " + std::to_string(i) + " has a title";
        if (expected == crcores_reference::kBadInput) {
            // The window's own bad-input wording; it must not pass for a
            // standard notice.
            for (int n = 1; n <= 28; ++n)
                if (notices[i] == corecalc::standardNotice(n)) return "bad input shown as a standard notice";
        } else if (notices[i].text != expected) {
            return "notice " + std::to_string(i) + ": window \"" + notices[i].text + "\", model \"" +
                   expected + "\"";
        }
    }
    return "";
}

// One Generator serves every session. Each session opens a fresh window and model and draws its
// mood. In 70% of sessions every entry is typed first; then 24 random steps follow. Each step is
// applied to both the window and the model and logged, and the two are compared after every step.
void runSessions(WindowDesc (*make)(), CoreType type, unsigned seed, int sessions, Tally& tally) {
    Generator gen(seed);
    const std::vector<Mood> moods = {{0, 0, 0}, {0.03, 0, 0}, {0.15, 0.05, 0.1}, {0.3, 0.15, 0.2}};
    const std::vector<std::string> helpFields = {"Text5", "Text6", "Text7", "Text24"};
    for (int session = 0; session < sessions; ++session) {
        OpenWindow w(make());
        Model model(type);
        const Mood& mood = gen.pick(moods);
        const std::vector<std::string> entries = model.entryFields();
        std::vector<std::string> log;
        // Most sessions begin by filling the form, as an engineer does.
        if (gen.chance(0.7)) {
            for (const std::string& field : entries) {
                const std::string text = gen.entry(mood, isConversionEntry(field));
                w.sheet().type(field, text);
                model.type(field, text);
                log.push_back("type " + field + " \"" + text + "\"");
            }
        }
        for (int step = 0; step < 24; ++step) {
            // Roll split: 40% typing, 42% presses, 6% Enter, 4% '+', 4% focus and 4% help clicks.
            const int roll = gen.uniform(0, 99);
            if (roll < 40) {
                const std::string& field = gen.pick(entries);
                const std::string text = gen.entry(mood, isConversionEntry(field));
                w.sheet().type(field, text);
                model.type(field, text);
                log.push_back("type " + field + " \"" + text + "\"");
            } else if (roll < 82) {
                // Every order of the four actions, the geometry somewhat more often.
                const int button = gen.chance(0.3) ? 1 : gen.uniform(1, 4);
                const std::size_t noticesBefore = model.notices().size();
                const std::string name = "Command" + std::to_string(button);
                w.sheet().press(name);
                model.press(button);
                log.push_back("press " + name);
                // A press counts as computed only if the model added no notice.
                if (model.notices().size() == noticesBefore)
                    ++(button == 1 ? tally.computedGeometry : tally.computedSheets);
            } else if (roll < 88) {
                w.sheet().keyEnter();
                model.enter();
                log.push_back("Enter");
            } else if (roll < 92) {
                w.sheet().keyPlus();
                model.plus();
                log.push_back("+");
            } else if (roll < 96) {
                const std::string& field = gen.pick(entries);
                w.sheet().focusGained(field);
                model.focusOn(field);
                log.push_back("focus " + field);
            } else {
                std::string field = gen.pick(helpFields);
                // A help field the model does not have falls back to Text6.
                if (!model.texts().count(field)) field = "Text6";
                w.sheet().click(field);
                model.click(field);
                log.push_back("click " + field);
            }
            const std::string diff = difference(w, model);
            if (!diff.empty()) {
                std::ostringstream steps;
                for (const std::string& line : log) steps << "  " << line << "\n";
                // FAIL returns from runSessions, so the first difference ends the remaining
                // sessions for this window. The message carries the session number, the seed and
                // every step taken so far.
                FAIL() << "session " << session << " (seed " << seed << "): " << diff << "\nsteps:\n"
                       << steps.str();
            }
        }
    }
}

struct WindowCase {
    const char* name;
    WindowDesc (*make)();
    CoreType type;
};

// Lets gtest print a parameter by its window name instead of as raw bytes.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class Differential : public ::testing::TestWithParam<WindowCase> {};

TEST_P(Differential, RandomSessionsAgreeWithTheReferenceModel) {
    Tally tally;
    // The CoreType value is added to the seed, so each window gets its own reproducible stream.
    runSessions(GetParam().make, GetParam().type, 20240601u + static_cast<unsigned>(GetParam().type), 3000,
                tally);
    // Guards the generator: most sessions must get past the guards to real figures.
    EXPECT_GT(tally.computedGeometry, 3000);
    EXPECT_GT(tally.computedSheets, 6000);
}

// The lambda names each instantiation after its form, such as
// CoreWindows/Differential.RandomSessionsAgreeWithTheReferenceModel/Form2.
INSTANTIATE_TEST_SUITE_P(CoreWindows, Differential,
                         ::testing::Values(WindowCase{"Form2", corecalc::makeCCoreWindow, CoreType::C},
                                           WindowCase{"Form6", corecalc::makeRCoreWindow, CoreType::R},
                                           WindowCase{"Form7", corecalc::makeOaCoreWindow, CoreType::OA},
                                           WindowCase{"Form12", corecalc::makeObCoreWindow, CoreType::OB}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

}  // namespace
