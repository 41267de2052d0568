// Fuzzes the design-file loader: whatever the bytes, reading either refuses
// them with a DesignFileError or gives a state that its window accepts whole,
// and that writes back to a file which reads to the same state.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "fuzz_check.h"
#include "sheet/recording_host.h"
#include "shell/catalogue.h"
#include "workfile/design_file.h"

using corecalc::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    corecalc::Design design;
    try {
        design = corecalc::readDesignFile(bytes, corecalc::findCalculator);
    } catch (const corecalc::DesignFileError& error) {
        check(*error.what() != '\0', "a refusal without a reason");
        return 0;
    }
    check(design.window != nullptr, "a design without its window");
    corecalc::RecordingHost host;
    corecalc::FormSheet sheet(*design.window, host);
    check(sheet.checkState(design.state).empty(), "an accepted file the window cannot take");
    sheet.restore(design.state);
    check(sheet.state() == design.state, "the window holds other than the file");
    const std::string again = corecalc::writeDesignFile(*design.window, design.state, design.savedAt);
    check(corecalc::readDesignFile(again, corecalc::findCalculator).state == design.state,
          "written back, the file reads differently");

    // The same design as an older version saved it: fields and lists chosen
    // by the input's bytes removed. It opens, names each removed one, and
    // its window takes it whole.
    nlohmann::ordered_json older = nlohmann::ordered_json::parse(again);
    std::size_t removed = 0;
    const auto drop = [&](const char* group, const std::string& name, std::size_t i) {
        if (size > 0 && (data[i % size] >> (i / size % 8) & 1) != 0) {
            older[group].erase(name);
            ++removed;
        }
    };
    const corecalc::WindowDesc& window = *design.window;
    for (std::size_t i = 0; i < window.fields.size(); ++i) drop("fields", window.fields[i].name, i);
    for (std::size_t i = 0; i < window.lists.size(); ++i)
        drop("lists", window.lists[i].name, window.fields.size() + i);
    const corecalc::Design opened = corecalc::readDesignFile(older.dump(), corecalc::findCalculator);
    check(opened.missing.size() == removed, "an older file's missing fields are not all named");
    check(sheet.checkState(opened.state).empty(), "an older file the window cannot take");
    return 0;
}
