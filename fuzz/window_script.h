#pragma once
// A small text script that drives one window's sheet the way a user would, so
// that the window fuzz target's inputs (and its reproducers) can be read and
// written by hand:
//
//   Form1                  first line: the window
//   set Text1=30           type a text into a field
//   long Text3=400*12.5    type the text repeated (a very long paste)
//   fill=0.97              type the text into every entry field
//   choose Combo1(0)=B1    choose a list item or type into an editable list
//   press Command2         click a button
//   all                    click every button, in order
//   click Text8 / focus Text2 / enter / plus / esc
//
// A name that is no control of the window picks one anyway (a number by
// index, other texts by hash), so mutated scripts keep reaching controls.

#include <string>
#include <string_view>
#include <vector>

#include "sheet/form_sheet.h"

namespace corecalc::fuzz {

// Answers every notice and remembers notices and opened windows.
class ScriptHost : public SheetHost {
public:
    void showNotice(const Notice& notice) override { notices.push_back(notice); }
    void openWindow(const std::string& name) override { opened.push_back(name); }
    void closeWindow() override { ++closeRequests; }

    std::vector<Notice> notices;
    std::vector<std::string> opened;
    int closeRequests = 0;
};

// The window a script names; nullptr when the catalogue holds none.
const WindowDesc* scriptWindow(std::string_view script);

// Called after every step of a script with the sheet and the step's verb.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    virtual void before(const FormSheet& sheet, std::string_view verb) = 0;
    virtual void after(const FormSheet& sheet, std::string_view verb) = 0;
};

// Runs the script's steps (every line after the first) on the sheet.
void runScript(std::string_view script, FormSheet& sheet, StepObserver* observer);

}  // namespace corecalc::fuzz
