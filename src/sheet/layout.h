#pragma once
// Small builders that keep window descriptions short: a window module lists its
// fields, labels and frames with these instead of spelling out every member.

#include <string>
#include <vector>

#include "sheet/control.h"
#include "sheet/window_desc.h"

namespace corecalc {

inline Place at(int x, int y, int w, int h, std::string container = {}) {
    return Place{std::move(container), Rect{x, y, w, h}};
}

// An entry field the user types into; navigation is set separately.
FieldSpec entryField(std::string name, std::string role, std::string caption, int maxLength, Place place);
inline FieldSpec entryField(Control control, std::string caption, int maxLength, Place place) {
    return entryField(control.name, control.role, std::move(caption), maxLength, std::move(place));
}
// A result field: locked and grey unless said otherwise.
FieldSpec resultField(std::string name, std::string role, std::string caption, int maxLength, Place place,
                      Rgb textColor = kDefaultColor, bool locked = true);
inline FieldSpec resultField(Control control, std::string caption, int maxLength, Place place,
                             Rgb textColor = kDefaultColor, bool locked = true) {
    return resultField(control.name, control.role, std::move(caption), maxLength, std::move(place), textColor,
                       locked);
}

DecorSpec label(std::string text, Place place, FontSpec font = {}, Rgb color = kDefaultColor,
                Align align = Align::Left);

// One labelled field of a window's table: the control, its label (which
// notices use as its caption), unit shown after it ("" for none), maximum length.
struct LabelledField {
    Control control;
    const char* label;
    const char* unit = "";
    int maxLength = 0;
};

// Where the parts of a labelled field go, relative to the row's origin.
struct LabelledRow {
    Rect label;
    Rect field;
    Rect unit;  // width 0: no unit shown
    Align labelAlign = Align::Left;
    Align unitAlign = Align::Left;
    FontSpec font = {};  // of the label, the field and the unit
};

// Adds the label, the field (an entry, or a locked grey result) and the unit
// of one labelled field at (x, y) inside a container; returns the field for
// what differs from the plain kind (colour, font, lock).
FieldSpec& addLabelledField(WindowDesc& window, const LabelledField& field, FieldKind kind,
                            const LabelledRow& row, int x, int y, const std::string& container);
DecorSpec frame(std::string name, std::string caption, Place place, FontSpec font = {},
                Rgb color = kDefaultColor);
// One of the embedded pictures ("title", "about") filling the place.
DecorSpec picture(std::string image, Place place);
// A month calendar, named for the binding.
DecorSpec calendar(std::string name, Place place, FontSpec font = {});
// A line from (x1, y1) to (x2, y2) inside a container.
DecorSpec line(int x1, int y1, int x2, int y2, std::string container = {}, Rgb color = kBlack, int width = 1);

ButtonSpec button(std::string name, std::string caption, Place place, Action action, FontSpec font = {});

// Enter runs through the fields in this order and wraps round; '+' runs back.
// Every field of the ring is unlocked on gaining focus unless it is listed in
// keepLocked (the stacking factors, which a '+' locks for good).
void navigationRing(WindowDesc& window, const std::vector<std::string>& order,
                    const std::vector<std::string>& keepLocked = {});
// One field's Enter and '+' targets, for tables whose entries break the ring.
void navigation(WindowDesc& window, const std::string& field, std::string enterTo, std::string plusTo,
                bool unlockOnFocus = true);

FieldSpec& fieldOf(WindowDesc& window, const std::string& name);  // throws std::logic_error when missing

}  // namespace corecalc
