#pragma once
// The state of one open window apart from its widgets: the texts and locks of its
// fields, its lists' texts and the focus. Actions read and write only through
// this class; the Qt binding and the batch driver feed it the user's typing,
// keys, clicks and presses and mirror what changed.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "decimal/decimal_value.h"
#include "sheet/notices.h"
#include "sheet/window_desc.h"

namespace corecalc {

// What a sheet needs from whoever shows it.
class SheetHost {
public:
    virtual ~SheetHost() = default;
    // Shows the notice and returns when the user has dismissed it.
    virtual void showNotice(const Notice& notice) = 0;
    // Opens a window modeless, or brings it to the front when it is open.
    virtual void openWindow(const std::string& name) = 0;
    // Closes the sheet's own window (after the running action has finished).
    virtual void closeWindow() = 0;
    // The focus has gone to a field the user is to retype (the one a bad-input
    // notice named): a window shows its text selected.
    virtual void selectFieldText(const std::string& field) { (void)field; }
};

// A field read as a number held no number. Caught by press(), which undoes the
// press and tells the user which field it was.
class InputError : public std::runtime_error {
public:
    enum class Kind { Empty, NotANumber, OutOfRange };
    InputError(Kind kind, int field);
    Kind kind() const noexcept { return kind_; }
    int field() const noexcept { return field_; }

private:
    Kind kind_;
    int field_;
};

// Everything a window shows apart from its widgets, by index into the window
// description: what a design file keeps and what tests compare. Restoring it
// gives the window exactly as it was, results included, without computing.
struct SheetState {
    std::vector<std::string> texts;  // by field
    std::vector<bool> locks;         // by field
    std::vector<std::string> lists;  // by list
    std::vector<int> pages;          // shown page, by tab control
    std::string focus;               // a field or button name; "" for none

    bool operator==(const SheetState& other) const {
        return texts == other.texts && locks == other.locks && lists == other.lists && pages == other.pages &&
               focus == other.focus;
    }
    bool operator!=(const SheetState& other) const { return !(*this == other); }
};

// A field named once, when a window description is built, and from then on
// known by its place in the description: hot actions read and write through
// it without looking the name up. Valid for sheets of that description.
class FieldId {
public:
    constexpr FieldId() = default;
    constexpr explicit FieldId(int index) : index_(index) {}
    constexpr int index() const noexcept { return index_; }

    // The field of that name; throws std::logic_error when the window has none.
    static FieldId of(const WindowDesc& desc, std::string_view name);

private:
    int index_ = -1;
};

class FormSheet {
public:
    FormSheet(const WindowDesc& desc, SheetHost& host);
    // A fresh sheet as the prototype stands, shown by another host: cheaper
    // than building one from its description when many are made.
    FormSheet(const FormSheet& prototype, SheetHost& host);
    FormSheet& operator=(const FormSheet&) = delete;
    // Makes this sheet again what a fresh sheet of the same description is
    // (the prototype, untouched since it was built), keeping its host and its
    // storage: one sheet serves row after row of a table. Revisions only grow,
    // so a binding still sees every field as changed. std::logic_error for a
    // prototype of another description.
    void resetTo(const FormSheet& fresh);

    const WindowDesc& desc() const noexcept { return *desc_; }

    // ---- Operations of actions. Fields and lists are named by control name;
    // an unknown name is a programming error (std::logic_error).

    // True when the text is exactly "" (a blank is not empty).
    bool empty(std::string_view field) const;
    bool listEmpty(std::string_view list) const;
    // True when any of the fields is empty: the usual guard of an action.
    bool anyEmpty(std::initializer_list<std::string_view> fields) const;
    const std::string& text(std::string_view field) const;
    const std::string& listText(std::string_view list) const;

    // The text as a number; throws InputError when it holds none. The value is
    // tagged with the field so that a zero divisor can be traced back to it.
    DecimalValue dec(std::string_view field) const;
    double dbl(std::string_view field) const;

    // ResultText / plain decimal text / the text itself, cut to the field's
    // maximum length. A double is written with at most 15 significant digits; a
    // double that is not finite throws DecimalError.
    void writeResult(std::string_view field, const DecimalValue& value);
    void writeResult(std::string_view field, double value);
    void writePlain(std::string_view field, const DecimalValue& value);
    void writePlain(std::string_view field, double value);
    void writeText(std::string_view field, std::string_view text);

    void lock(std::string_view field);
    void unlock(std::string_view field);
    bool isLocked(std::string_view field) const;

    void notice(NoticeId id);  // one of the system's standard notices
    void notice(const Notice& notice);
    // The notice that says an entry holds nothing: the focus goes to that
    // entry first, for the user to type it (its help window stays shut).
    void noticeMissing(NoticeId id, std::string_view field);
    void noticeMissing(NoticeId id, FieldId field);
    void focus(std::string_view field);
    void openWindow(const std::string& name);
    void closeWindow();

    // The same operations on fields resolved once (FieldId); a FieldId of
    // another window is a programming error (std::logic_error).
    bool empty(FieldId field) const { return texts_[readAt(checked(field))].empty(); }
    bool anyEmpty(std::initializer_list<FieldId> fields) const;
    const std::string& text(FieldId field) const { return texts_[readAt(checked(field))]; }
    DecimalValue dec(FieldId field) const { return decAt(checked(field)); }
    double dbl(FieldId field) const { return dblAt(checked(field)); }
    void writeResult(FieldId field, const DecimalValue& value) {
        writeAt(checked(field), value.resultText());
    }
    void writeResult(FieldId field, double value);
    void writePlain(FieldId field, const DecimalValue& value) { writeAt(checked(field), value.plainText()); }
    void writePlain(FieldId field, double value);
    void writeText(FieldId field, std::string_view text) { writeAt(checked(field), std::string(text)); }

    // ---- Events from the user (the binding, the batch driver, tests).

    // Replaces the text as typing would: nothing happens in a locked field; the
    // text is cut to the maximum length.
    void type(std::string_view field, std::string_view text);
    // Chooses an item, or types into an editable list. False (and no change)
    // when a choice-only list is given a text that is not among its items.
    bool choose(std::string_view list, std::string_view text);
    // Runs the button's action. Bad input (a text that is no number, a zero
    // divisor, a result out of range) undoes every change of the press and
    // shows a notice that names the cause.
    void press(std::string_view button);
    // The field gains the keyboard focus (unlock-on-focus applies); a button
    // or list name is accepted too (Tab onto a button or a list).
    void focusGained(std::string_view field);
    // Enter: in a field with navigation the focus moves on; on a focused button
    // it presses the button; in a list nothing happens (no list navigates);
    // otherwise the window's default button, if any, is pressed. False when
    // nothing took the key.
    bool keyEnter();
    // Tab / Shift+Tab: the focus moves to the next / previous control of the
    // window's Tab order, wrapping round, skipping the pages of a tab control
    // that are not shown (the page of the focused control, else the shown page).
    bool keyTab(bool backwards = false);
    // Esc presses the window's cancel button, if any.
    bool keyEscape();
    // '+' in the focused field: with navigation it locks the field and moves
    // on; without, a '+' is typed. False when no field has the focus.
    bool keyPlus();
    // Mouse click: the field gains the focus, then its help window opens.
    void click(std::string_view field);

    // The control with the keyboard focus: a field, a list, or a button after
    // it was pressed; "" when none.
    const std::string& focused() const noexcept { return focused_; }

    // The shown page of a tab control (by index into the description's tabs).
    // The binding reports the user's choice; a restored state sets it.
    int shownPage(int tabs) const { return pages_.at(tabs); }
    void showPage(int tabs, int page);

    // ---- The whole state at once.
    SheetState state() const;
    // Why the state cannot be restored into this window (sizes, a text longer
    // than its field, a choice a choice-only list does not hold, a page or
    // focus that does not exist); "" when it can.
    std::string checkState(const SheetState& state) const;
    // Checks everything first, then applies it all: never half-restored.
    // Throws std::invalid_argument with checkState's reason. Fields and
    // lists that change get new revisions, so widgets refresh as usual.
    void restore(const SheetState& state);

    // ---- Undo of a step that empties or overwrites entries (清零, a table
    // filled in for the user). The step calls rememberForUndo first; undo()
    // brings back the whole state as it was then: texts, locks, lists, pages,
    // focus and which results looked out of date. One step deep; a press that
    // is refused keeps the earlier point, and restoring a state drops it.
    void rememberForUndo(std::string label);
    bool canUndo() const noexcept { return undo_.has_value(); }
    // The label given to rememberForUndo (e.g. "撤销清零"); "" when none.
    const std::string& undoLabel() const;
    // False (and no change) when there is nothing to undo or an action runs.
    bool undo();

    // ---- For the binding: a counter that grows with every change of a field's
    // text or lock, so that only changed widgets are refreshed.
    std::uint64_t revision() const noexcept { return revision_; }
    std::uint64_t fieldRevision(int index) const { return fieldRevisions_.at(index); }
    int fieldIndex(std::string_view field) const;  // -1 when unknown
    int listIndex(std::string_view list) const;    // -1 when unknown
    const std::string& fieldText(int index) const { return texts_.at(index); }
    bool fieldLocked(int index) const { return locks_.at(index) != 0; }
    const std::string& listTextAt(int index) const { return listTexts_.at(index); }
    // True for a field an action wrote when a field or list its action had read
    // before writing it has changed since (typed, chosen, written by another
    // press), or is stale itself: its text may no longer match the entries.
    // Writing it again makes it current. A change of this state counts as a
    // change of the field.
    bool fieldStale(int index) const { return stale_.at(index) != 0; }

    // Notice text for bad input, as press() shows it (exposed for tests).
    Notice badInputNotice(const InputError& error) const;
    Notice badInputNotice(const DecimalError& error) const;
    // Every notice text with which a press of this window is refused and
    // undone: the bad-input notices of each field and the arithmetic ones.
    std::set<std::string> refusalNotices() const;
    // The notice for a paste or drop that the field's maximum length would cut.
    Notice tooLongNotice(std::string_view field) const;
    // A paste or drop into a field: a spreadsheet cell comes with a line break
    // and perhaps blanks round it, which go. Several cells (tabs or line breaks
    // left inside) are no value for one field: nullopt, and severalCellsNotice
    // names what was pasted.
    static std::optional<std::string> pastedValue(std::string_view pasted);
    Notice severalCellsNotice(std::string_view field, std::string_view pasted) const;

private:
    // Copies every member; the public prototype constructor then sets the host.
    FormSheet(const FormSheet&) = default;

    int checked(FieldId field) const {
        if (static_cast<unsigned>(field.index()) >= texts_.size()) badField(field);
        return field.index();
    }
    [[noreturn]] void badField(FieldId field) const;
    DecimalValue decAt(int index) const;
    double dblAt(int index) const;
    // Cuts the text to the field's length and writes it.
    void writeAt(int index, std::string text);
    int requireField(std::string_view field) const;
    int requireList(std::string_view list) const;
    const ButtonSpec* findButton(std::string_view button) const;
    void runAction(const ButtonSpec& button);
    void setText(int index, std::string text);
    void setLock(int index, bool locked);
    void remember(int index);
    // Reads by the running press are recorded: they are what its writes were
    // computed from. Returns the index.
    int readAt(int index) const {
        if (journaling_ && readMark_[index] != pressSerial_) recordRead(index);
        return index;
    }
    void recordRead(int index) const;
    // Recomputes every field's stale mark; a field whose mark changes gets a new revision.
    void updateStale();
    void forgetDependencies();
    const Place* placeOf(std::string_view control) const;
    int fieldNamedBy(const DecimalError& error) const;
    std::string fieldCaption(int index) const;

    // Names view the window description's strings, which outlive the sheet;
    // sheets copied from a prototype share them.
    struct NameIndex {
        std::unordered_map<std::string_view, int> fields;
        std::unordered_map<std::string_view, int> lists;
    };

    const WindowDesc* desc_;
    SheetHost* host_;
    std::shared_ptr<const NameIndex> names_;
    std::vector<std::string> texts_;
    std::vector<char> locks_;
    std::vector<std::string> listTexts_;
    std::vector<int> pages_;
    std::vector<std::uint64_t> fieldRevisions_;
    std::uint64_t revision_ = 0;
    std::string focused_;
    // Stale results, on one clock: when each field was last written by an
    // action (0: never, or typed since), when each field and list (lists after
    // the fields) last changed its text, and what each written field was
    // computed from: the first `count` inputs its press had read when it was
    // written. A press shares one log of its reads between all its writes.
    struct Inputs {
        std::shared_ptr<const std::vector<int>> log;
        std::size_t count = 0;
    };
    std::vector<std::uint64_t> writtenAt_;
    std::vector<std::uint64_t> changedAt_;
    std::vector<Inputs> inputs_;
    std::vector<char> stale_;
    std::uint64_t clock_ = 0;
    mutable std::shared_ptr<std::vector<int>> pressReads_;
    mutable std::vector<std::uint64_t> readMark_;  // by input: the serial of the press that read it last
    std::uint64_t pressSerial_ = 0;

    // Undo log of the running press: (field, old text, old lock). The press
    // keeps the focus and the list texts whole beside it (runAction).
    struct Change {
        int field;
        std::string text;
        bool locked;
        std::uint64_t writtenAt;
        std::uint64_t changedAt;
        Inputs inputs;
    };
    bool journaling_ = false;
    std::vector<Change> journal_;

    struct UndoPoint {
        std::string label;
        SheetState state;
        // The stale marks with it.
        std::vector<std::uint64_t> writtenAt;
        std::vector<std::uint64_t> changedAt;
        std::vector<Inputs> inputs;
    };
    void applyState(const SheetState& state);
    std::optional<UndoPoint> undo_;
    // Remembered by the running press; kept only when the press finishes.
    std::optional<UndoPoint> pendingUndo_;
};

}  // namespace corecalc
