// Fuzzes the design-file loader: whatever the bytes, reading either refuses
// them with a DesignFileError or gives a state that its window accepts whole,
// and that writes back to a file which reads to the same state.

#include <cstdint>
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
    return 0;
}
