#pragma once
// Drives a window's sheet without a display: notices are answered OK and
// recorded, opened windows are recorded.

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sheet/form_sheet.h"

namespace corecalc::testing {

class RecordingHost : public SheetHost {
public:
    void showNotice(const Notice& notice) override { notices.push_back(notice); }
    void openWindow(const std::string& name) override { opened.push_back(name); }
    void closeWindow() override { closed = true; }

    std::vector<Notice> notices;
    std::vector<std::string> opened;
    bool closed = false;
};

// One open window: its description, a recording host and the sheet.
class OpenWindow {
public:
    explicit OpenWindow(WindowDesc desc)
        : desc_(std::make_unique<WindowDesc>(std::move(desc))), sheet_(*desc_, host_) {}

    FormSheet& sheet() { return sheet_; }
    RecordingHost& host() { return host_; }
    const std::vector<Notice>& notices() const { return host_.notices; }

    // Types each text into its field (as a user would, so cut to the field's
    // maximum length).
    OpenWindow& set(std::initializer_list<std::pair<const char*, const char*>> texts) {
        for (const auto& [field, text] : texts) sheet_.type(field, text);
        return *this;
    }
    OpenWindow& press(const char* button) {
        sheet_.press(button);
        return *this;
    }
    const std::string& text(const char* field) const { return sheet_.text(field); }

private:
    std::unique_ptr<WindowDesc> desc_;
    RecordingHost host_;
    FormSheet sheet_;
};

}  // namespace corecalc::testing
