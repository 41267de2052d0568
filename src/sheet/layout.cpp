/*
 * Builds the plain description records that window modules fill in: fields, decorations (labels,
 * frames, pictures, calendars, lines) and buttons. Each builder returns its record by value with
 * only the named members set. addLabelledField puts together a label, a field and a unit from a
 * row template moved to (x, y). The navigation helpers find fields by name through fieldOf, so
 * every field must be added before its Enter and '+' targets are set.
 */
#include "sheet/layout.h"

#include <algorithm>
#include <stdexcept>

namespace corecalc {

FieldSpec entryField(std::string name, std::string role, std::string caption, int maxLength, Place place) {
    FieldSpec field;
    field.name = std::move(name);
    field.role = std::move(role);
    field.caption = std::move(caption);
    field.kind = FieldKind::Entry;
    field.maxLength = maxLength;
    field.place = std::move(place);
    return field;
}

// Starts from an entry field and then changes the kind. Both locked and unlocked results are grey,
// but only an unlocked one keeps its tab stop.
FieldSpec resultField(std::string name, std::string role, std::string caption, int maxLength, Place place,
                      Rgb textColor, bool locked) {
    FieldSpec field =
        entryField(std::move(name), std::move(role), std::move(caption), maxLength, std::move(place));
    field.kind = FieldKind::Result;
    field.locked = locked;
    field.grey = true;
    field.textColor = textColor;
    field.tabStop = !locked;
    return field;
}

DecorSpec label(std::string text, Place place, FontSpec font, Rgb color, Align align) {
    DecorSpec decor;
    decor.kind = DecorKind::Label;
    decor.text = std::move(text);
    decor.place = std::move(place);
    decor.font = std::move(font);
    decor.color = color;
    decor.align = align;
    return decor;
}

FieldSpec& addLabelledField(WindowDesc& window, const LabelledField& field, FieldKind kind,
                            const LabelledRow& row, int x, int y, const std::string& container) {
    // Each Rect of the row is moved by (x, y) into the container; for example, row.field at (100,
    // 0) with x = 20 and y = 40 lands at (120, 40).
    const auto place = [&](const Rect& r) { return at(x + r.x, y + r.y, r.w, r.h, container); };
    window.decor.push_back(label(field.label, place(row.label), row.font, kDefaultColor, row.labelAlign));
    window.fields.push_back(kind == FieldKind::Entry
                                ? entryField(field.control, field.label, field.maxLength, place(row.field))
                                : resultField(field.control, field.label, field.maxLength, place(row.field)));
    // This reference points into window.fields, and a later push_back to that vector can
    // invalidate it, so callers must finish their changes before adding more fields.
    FieldSpec& added = window.fields.back();
    added.font = row.font;
    // The unit label is added only when the row's unit Rect has a width, and always after the
    // field's label.
    if (row.unit.w > 0)
        window.decor.push_back(label(field.unit, place(row.unit), row.font, kDefaultColor, row.unitAlign));
    return added;
}

DecorSpec frame(std::string name, std::string caption, Place place, FontSpec font, Rgb color) {
    DecorSpec decor;
    decor.kind = DecorKind::Frame;
    decor.name = std::move(name);
    decor.text = std::move(caption);
    decor.place = std::move(place);
    decor.font = std::move(font);
    decor.color = color;
    return decor;
}

DecorSpec picture(std::string image, Place place) {
    DecorSpec decor;
    decor.kind = DecorKind::Picture;
    decor.text = std::move(image);
    decor.place = std::move(place);
    return decor;
}

DecorSpec calendar(std::string name, Place place, FontSpec font) {
    DecorSpec decor;
    decor.kind = DecorKind::Calendar;
    decor.name = std::move(name);
    decor.place = std::move(place);
    decor.font = std::move(font);
    return decor;
}

DecorSpec line(int x1, int y1, int x2, int y2, std::string container, Rgb color, int width) {
    DecorSpec decor;
    decor.kind = DecorKind::Line;
    // The end point is stored as offsets from the start, so w and h can be negative; for example,
    // (10, 50) to (60, 20) gives Rect{10, 50, 50, -30}.
    decor.place = Place{std::move(container), Rect{x1, y1, x2 - x1, y2 - y1}};
    decor.color = color;
    decor.lineWidth = width;
    return decor;
}

ButtonSpec button(std::string name, std::string caption, Place place, Action action, FontSpec font) {
    ButtonSpec desc;
    desc.name = std::move(name);
    desc.caption = std::move(caption);
    desc.place = std::move(place);
    desc.action = std::move(action);
    desc.font = std::move(font);
    return desc;
}

FieldSpec& fieldOf(WindowDesc& window, const std::string& name) {
    // When two fields share a name, the first one added is returned.
    const auto it = std::find_if(window.fields.begin(), window.fields.end(),
                                 [&](const FieldSpec& field) { return field.name == name; });
    if (it == window.fields.end()) throw std::logic_error(window.name + " has no field " + name);
    return *it;
}

void navigation(WindowDesc& window, const std::string& field, std::string enterTo, std::string plusTo,
                bool unlockOnFocus) {
    FieldSpec& desc = fieldOf(window, field);
    desc.enterTo = std::move(enterTo);
    desc.plusTo = std::move(plusTo);
    desc.unlockOnFocus = unlockOnFocus;
}

void navigationRing(WindowDesc& window, const std::vector<std::string>& order,
                    const std::vector<std::string>& keepLocked) {
    // With order {a, b, c}, Enter on a goes to b and '+' goes to c, and c's Enter wraps back to a.
    // A one-field ring points to itself, and an empty order changes nothing.
    const std::size_t n = order.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool unlock = std::find(keepLocked.begin(), keepLocked.end(), order[i]) == keepLocked.end();
        // (i + n - 1) % n steps back without going below zero when i is 0.
        navigation(window, order[i], order[(i + 1) % n], order[(i + n - 1) % n], unlock);
    }
}

}  // namespace corecalc
