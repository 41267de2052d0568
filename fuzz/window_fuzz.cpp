// Fuzzes every action of every window: a script (see window_script.h) types
// arbitrary texts into a window's fields and presses its buttons and keys.
// Whatever the texts, no step may crash or let an exception escape, every
// field keeps to its maximum length, a press refused for bad input leaves
// every field as it was, help links name windows that exist, and the same
// script gives the same sheet every time.

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "sheet/utf8.h"
#include "shell/catalogue.h"
#include "window_script.h"

namespace corecalc::fuzz {
namespace {

int characters(const std::string& text) {
    return static_cast<int>(utf8::characterCount(text));
}

// The notices a press shows when it is refused and undone, for this window.
const std::set<std::string>& refusalNotices(const FormSheet& sheet) {
    static std::map<const WindowDesc*, std::set<std::string>> cache;
    std::set<std::string>& texts = cache[&sheet.desc()];
    if (texts.empty()) texts = sheet.refusalNotices();
    return texts;
}

class Invariants : public StepObserver {
public:
    explicit Invariants(const RecordingHost& host) : host_(host) {}

    void before(const FormSheet& sheet, std::string_view) override {
        before_ = sheet.state();
        noticesBefore_ = host_.notices.size();
    }

    void after(const FormSheet& sheet, std::string_view verb) override {
        const WindowDesc& desc = sheet.desc();
        for (std::size_t i = 0; i < desc.fields.size(); ++i) {
            const int maxLength = desc.fields[i].maxLength;
            if (maxLength > 0 && characters(sheet.fieldText(static_cast<int>(i))) > maxLength)
                fail(desc.name + "." + desc.fields[i].name + " holds more than its maximum length after " +
                     std::string(verb));
        }
        if (host_.notices.size() > noticesBefore_ &&
            refusalNotices(sheet).count(host_.notices.back().text) != 0) {
            SheetState now = sheet.state();
            now.focus = before_.focus;  // a press gives its button the focus, refused or not
            if (!(now == before_))
                fail(desc.name + ": a press refused with \"" + host_.notices.back().text +
                     "\" changed the sheet");
        }
        for (const std::string& name : host_.opened)
            if (findWindow(name) == nullptr) fail(desc.name + " opened " + name + ", which is no window");
    }

private:
    const RecordingHost& host_;
    SheetState before_;
    std::size_t noticesBefore_ = 0;
};

}  // namespace
}  // namespace corecalc::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corecalc;
    using namespace corecalc::fuzz;
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const WindowDesc* window = scriptWindow(script);
    if (window == nullptr) return 0;

    RecordingHost host;
    FormSheet sheet(*window, host);
    Invariants invariants(host);
    runScript(script, sheet, &invariants);

    // Once more on a fresh sheet: an action keeps no state of its own.
    RecordingHost replayHost;
    FormSheet replay(*window, replayHost);
    runScript(script, replay, nullptr);
    check(sheet.state() == replay.state(), "the same script gave a different sheet");
    check(host.notices == replayHost.notices && host.opened == replayHost.opened,
          "the same script showed different notices or opened different windows");
    return 0;
}
