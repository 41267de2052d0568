/*
 * Keeps the field texts, locks, focus, notices and opened help forms of one core window, and
 * recomputes result fields when a numbered button runs. Entries change through type, press, enter,
 * plus, click and focusOn. run sends each press to one of four formula routines, which read fields
 * through num and write cut results. Any BadInput, domain_error or overflow_error during a press
 * restores every text snapshotted before it and records kBadInput. Results 7 to 9 feed the other
 * routines, so the button order in a test matters.
 */
#pragma once
// An independent model of the C, R, OA and OB core windows for differential
// tests: field texts, locks, focus and notices, with every formula written out
// plainly over RefDecimal (big-integer decimal). Shares no code with the
// window modules; its tables are typed in from the window descriptions.

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/reference_decimal.h"

namespace crcores_reference {

using corecalc::testing::cut;
using corecalc::testing::RefDecimal;

enum class CoreType { C, R, OA, OB };

// Notices as the model records them: the standard texts, or kBadInput for the
// window's own "this field holds no usable number" notices (their wording
// names a field, which depends on evaluation order).
inline const std::string kBadInput = "<bad input>";
inline const std::string kIncompleteData = " 数据不完整！";
inline const std::string kFrequencyMissing = " 电源频率 没输入！";
inline const std::string kInputCurrentMissing = "  电流  没输入！";
inline const std::string kInducedVoltageMissing = " 感应电压  没输入！";
inline const std::string kFactorMissingC =
    "            叠片系数  没有输入！\r\n< 新料0.23厚以上取0.97，0.2厚以下取0.92 >";
inline const std::string kFactorMissingR =
    "            叠片系数  没有输入！\r\n< ----取 0.95，片厚0.23mm以下取 0.92 >";
inline const std::string kFactorMissingO =
    "            叠片系数  没有输入！\r\n< ----取 0.95 , 0.1mm厚料取0.90 >";

// Thrown by num when a field's text does not parse, and caught only in run.
struct BadInput {};

// T(12) gives "Text12"; every map key is built this way, so lookups compare exact strings.
inline std::string T(int n) {
    return "Text" + std::to_string(n);
}

class Model {
public:
    // Every field starts empty and every result field starts locked. The focus starts on the first
    // entry field: Text1 for C, Text2 otherwise.
    explicit Model(CoreType type) : type_(type) {
        for (int n : fieldNumbers()) text_[T(n)] = "";
        for (int n : {7, 8, 9, 15, 16, 17, 22, 23, 29, 30, 31}) locked_.insert(T(n));
        focus_ = T(type == CoreType::C ? 1 : 2);
        buildNavigation();
    }

    // C has 31 fields, R drops Text1 (30), and OA and OB also drop Text5 (29).
    std::vector<int> fieldNumbers() const {
        std::vector<int> numbers;
        for (int n = 1; n <= 31; ++n) {
            if (n == 1 && type_ != CoreType::C) continue;
            if (n == 5 && (type_ == CoreType::OA || type_ == CoreType::OB)) continue;
            numbers.push_back(n);
        }
        return numbers;
    }
    std::vector<std::string> entryFields() const {
        std::vector<std::string> names;
        for (int n : fieldNumbers())
            if (!isResult(n)) names.push_back(T(n));
        return names;
    }
    // Results are 7-9, 15-17, 22-23 and 29-31; every other number is an entry.
    static bool isResult(int n) {
        return (n >= 7 && n <= 9) || (n >= 15 && n <= 17) || n == 22 || n == 23 || n >= 29;
    }

    // substr(4) skips "Text". The n >= 24 test comes first, so results 29-31 also get 0, as do
    // entries 24-28. Below 24, Text8 gets 7 and Text10 gets 6.
    static int maxLength(const std::string& field) {
        const int n = std::stoi(field.substr(4));
        if (n >= 24) return 0;
        return isResult(n) ? 7 : 6;
    }

    const std::map<std::string, std::string>& texts() const { return text_; }
    const std::set<std::string>& locked() const { return locked_; }
    const std::string& focus() const { return focus_; }
    const std::vector<std::string>& notices() const { return notices_; }
    const std::vector<std::string>& opened() const { return opened_; }

    // Typing into a locked field is ignored, and the stored text is cut to the field's limit.
    void type(const std::string& field, const std::string& value) {
        if (!locked_.count(field)) text_[field] = cut(value, maxLength(field));
    }

    // The focus moves to the button before it runs, so a later enter() runs it again.
    void press(int button) {
        focus_ = "Command" + std::to_string(button);
        run(button);
    }

    void enter() {
        // On a field, Enter follows the enter_ ring. A field with no ring entry keeps the focus.
        if (focus_.rfind("Command", 0) == 0) return run(std::stoi(focus_.substr(7)));
        const auto it = enter_.find(focus_);
        if (it != enter_.end()) gainFocus(it->second);
    }

    // Every entry field is in a ring, so the fallback branch that appends '+' is not reached from
    // an entry.
    void plus() {
        if (!text_.count(focus_)) return;  // a button has the focus
        const auto it = plus_.find(focus_);
        if (it == plus_.end()) {  // no navigation (never so for entries here)
            type(focus_, text_[focus_] + "+");
            return;
        }
        // The field being left is locked before the move back one place, so it stays locked until
        // it gains the focus again.
        locked_.insert(focus_);
        gainFocus(it->second);
    }

    void focusOn(const std::string& field) {
        if (focus_ != field) gainFocus(field);
    }

    // A bad-input notice moves the focus to the field it names, and the
    // refused press leaves its lock as it was. Which field that is depends on
    // evaluation order (like the notice's wording), so the test hands it over
    // from the window once it has checked the notice.
    void focusAfterBadInput(const std::string& field) { focus_ = field; }

    // Text5 opens help only on C and R. Text6 opens a different form on C than on the other types.
    void click(const std::string& field) {
        focusOn(field);
        std::string help;
        if (field == "Text5" && (type_ == CoreType::C || type_ == CoreType::R)) help = "Form20";
        if (field == "Text6") help = type_ == CoreType::C ? "Form19" : "Form18";
        if (!help.empty()) opened_.push_back(help);
    }

private:
    void gainFocus(const std::string& field) {
        focus_ = field;
        // Entries unlock on gaining the focus, except the stacking factor,
        // which keeps a lock set by '+'.
        if (field != "Text6" && !isResult(std::stoi(field.substr(4)))) locked_.erase(field);
    }

    // The first entry of the main ring is overridden after linkRing, so '+' from it jumps to Text6
    // instead of wrapping to Text21.
    void buildNavigation() {
        std::vector<int> ring;
        if (type_ == CoreType::C) ring = {1, 2, 3, 4, 5, 6};
        if (type_ == CoreType::R) ring = {2, 3, 4, 5, 6};
        if (type_ == CoreType::OA || type_ == CoreType::OB) ring = {2, 3, 4, 6};
        for (int n : {10, 11, 12, 13, 14, 18, 19, 20, 21}) ring.push_back(n);
        linkRing(ring);
        plus_[T(ring.front())] = "Text6";
        linkRing({24, 25, 26, 27, 28});
    }
    // With ring {24..28}, Enter on Text28 gives (4+1)%5 = 0, which is Text24. '+' on Text24 gives
    // (0+5-1)%5 = 4, which is Text28.
    void linkRing(const std::vector<int>& ring) {
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i < n; ++i) {
            enter_[T(ring[i])] = T(ring[(i + 1) % n]);
            plus_[T(ring[i])] = T(ring[(i + n - 1) % n]);
        }
    }

    // ---- Actions.

    void run(int button) {
        // The snapshot undoes partial writes. For example, geometry may write Text7 and then fail
        // parsing Text6, and Text7 is restored.
        const auto before = text_;
        try {
            switch (button) {
                case 1:
                    geometry();
                    break;
                case 2:
                    noLoad();
                    break;
                case 3:
                    currentTest();
                    break;
                case 4:
                    conversion();
                    break;
            }
        } catch (const BadInput&) {
            undo(before);
        } catch (const std::domain_error&) {  // zero divisor
            undo(before);
        } catch (const std::overflow_error&) {
            undo(before);
        }
    }
    void undo(const std::map<std::string, std::string>& before) {
        // Notices shown before the failure stay shown.
        text_ = before;
        notices_.push_back(kBadInput);
    }

    bool empty(int n) const { return text_.at(T(n)).empty(); }
    RefDecimal num(int n) const {
        const auto value = RefDecimal::parse(text_.at(T(n)));
        if (!value) throw BadInput{};
        return *value;
    }
    // Results are stored as cut text, and later formulas reread that text. The field limit
    // therefore carries into every dependent result.
    void write(int n, const RefDecimal& value) { text_[T(n)] = cut(value.resultText(), maxLength(T(n))); }
    void zero(int n) { text_[T(n)] = "0"; }
    void notice(const std::string& text) { notices_.push_back(text); }
    // A notice that names one empty entry puts the focus there first.
    void noticeMissing(const std::string& text, int field) {
        focusOn(T(field));
        notice(text);
    }

    // Used only with the literal constants below, so the parse result is dereferenced unchecked.
    static RefDecimal D(const char* text) { return *RefDecimal::parse(text); }
    static RefDecimal I(long long n) { return RefDecimal(n); }

    // Worked example for C with Text1=100, Text3=20, Text4=30 and Text5 empty: w = 2*(3+2) = 10,
    // and Text7 = 10*3.14159 + 10 = 41.4159. A filled Text5 subtracts its tenth times 1.72.
    void geometry() {
        const RefDecimal pi = D("3.14159");
        switch (type_) {
            case CoreType::C: {
                if (empty(1) || empty(2) || empty(3) || empty(4)) return notice(kIncompleteData);
                if (empty(6)) return noticeMissing(kFactorMissingC, 6);
                const RefDecimal w = I(2) * ((num(4) / I(10)) + (num(3) / I(10)));
                RefDecimal l = ((num(1) / I(10)) * pi) + w;
                if (!empty(5)) l = l - ((num(5) / I(10)) * D("1.72"));
                write(7, l);
                write(8, (num(6) * (num(2) * num(1))) / I(100));
                break;
            }
            case CoreType::R: {
                if (empty(2) || empty(3) || empty(4)) return notice(kIncompleteData);
                if (empty(6)) return noticeMissing(kFactorMissingR, 6);
                const RefDecimal w = I(2) * ((num(4) / I(10)) + (num(3) / I(10)));
                RefDecimal l = ((num(2) / I(10)) * pi) + w;
                if (!empty(5)) l = l - ((num(5) / I(10)) * D("1.72"));
                write(7, l);
                const RefDecimal r = (num(2) / I(10)) / I(2);
                write(8, num(6) * (pi * (r * r)));
                break;
            }
            case CoreType::OA: {
                if (empty(2) || empty(3) || empty(4)) return notice(kIncompleteData);
                if (empty(6)) return noticeMissing(kFactorMissingO, 6);
                write(7, pi * (((num(4) / I(10)) + (num(3) / I(10))) / I(2)));
                const RefDecimal r = (num(2) / I(10)) / I(2);
                write(8, num(6) * (pi * (r * r)));
                break;
            }
            case CoreType::OB: {
                if (empty(2) || empty(3) || empty(4)) return notice(kIncompleteData);
                if (empty(6)) return noticeMissing(kFactorMissingO, 6);
                write(7, pi * (((num(4) / I(10)) + (num(3) / I(10))) / I(2)));
                const RefDecimal w = ((num(4) / I(10)) - (num(3) / I(10))) / I(2);
                const RefDecimal h = num(2) / I(10);
                const RefDecimal straight = num(6) * ((h - w) * w);
                const RefDecimal ends = num(6) * (pi * ((w / I(2)) * (w / I(2))));
                write(8, ends + straight);
                break;
            }
        }
        // This runs for every type after the switch, reading back the cut Text7 and Text8. The
        // early notice returns above skip it, and they also leave old results untouched.
        write(9, (D("7.65") * (num(8) * num(7))) / I(1000));
    }

    void noLoad() {
        // Missing Text10 or Text11 zeroes all three results with no notice. Missing Text8 stops
        // silently and leaves the earlier results as they were.
        if (empty(10) || empty(11)) {
            zero(15), zero(16), zero(17);
            return;
        }
        if (empty(14)) return noticeMissing(kFrequencyMissing, 14);
        if (empty(8)) return;
        // Each later result needs its own inputs; a return leaves the results after it unchanged.
        write(15, ((((I(10000) * num(10)) / D("4.44")) / num(14)) / num(11)) / num(8));
        if (empty(7) || empty(12)) return;
        write(16, ((num(12) / I(1000)) * num(11)) / num(7));
        if (empty(9) || empty(13)) return;
        write(17, num(13) / num(9));
    }

    void currentTest() {
        if (empty(18) || empty(19)) {
            zero(22), zero(23);
            return;
        }
        // Text23 is written before Text21 is checked, so a missing Text21 leaves the new Text23
        // with a notice. Text7 and Text8 are read without an empty check.
        if (empty(20)) return noticeMissing(kInputCurrentMissing, 20);
        write(23, (num(20) * num(18)) / num(7));
        if (empty(21)) return noticeMissing(kInducedVoltageMissing, 21);
        write(22, (I(45) * (num(21) / I(1000))) / (num(8) * num(19)));
    }

    void conversion() {
        // Missing geometry results zero all three outputs. Missing Text24-27 zero only 29 and 30
        // and keep 31. Text28 is optional and zeroes 31 when empty.
        if (empty(7) || empty(8) || empty(9)) {
            zero(29), zero(30), zero(31);
            return;
        }
        if (empty(24) || empty(25) || empty(26) || empty(27)) {
            zero(29), zero(30);
            return;
        }
        write(29, (num(8) * (num(26) * (num(24) * (num(27) * D("4.44"))))) / I(10000));
        write(30, I(1000) * ((num(25) * num(7)) / num(26)));
        if (!empty(28))
            write(31, num(28) * num(9));
        else
            zero(31);
    }

    CoreType type_;
    std::map<std::string, std::string> text_;
    std::set<std::string> locked_;
    std::string focus_;
    std::vector<std::string> notices_;
    std::vector<std::string> opened_;
    std::map<std::string, std::string> enter_;
    std::map<std::string, std::string> plus_;
};

}  // namespace crcores_reference
