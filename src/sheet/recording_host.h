#pragma once
// A sheet host without a display: every notice is answered OK and kept, and
// the windows the sheet asks to open or close are recorded. The batch driver,
// the table runner, the tests and the fuzz targets run windows with it.

#include <algorithm>
#include <string>
#include <vector>

#include "sheet/form_sheet.h"

namespace corecalc {

class RecordingHost : public SheetHost {
public:
    enum class Opens {
        Every,     // every request, in order (tests count them)
        OnceEach,  // each window once, in the order first asked for (the batch answer)
    };
    explicit RecordingHost(Opens opens = Opens::Every) : opens_(opens) {}

    void showNotice(const Notice& notice) override { notices.push_back(notice); }
    void openWindow(const std::string& name) override {
        if (opens_ == Opens::OnceEach && std::find(opened.begin(), opened.end(), name) != opened.end())
            return;
        opened.push_back(name);
    }
    void closeWindow() override { ++closeRequests; }

    // Forgets what was recorded, for the next run of a window.
    void clear() {
        notices.clear();
        opened.clear();
        closeRequests = 0;
    }

    std::vector<Notice> notices;
    std::vector<std::string> opened;
    int closeRequests = 0;

private:
    Opens opens_;
};

}  // namespace corecalc
