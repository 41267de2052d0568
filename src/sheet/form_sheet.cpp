/*
 * Keeps a window's live state (field texts, locks, list texts, tab pages, focus) by the positions
 * of a WindowDesc's fields and lists, and changes it through user events and through the actions
 * that buttons run. Every read during a press goes into a shared log. Every write records how far
 * that log had got, and stamps a write time against a clock that also stamps changes. updateStale
 * can then mark a result whose inputs changed after it was written, and spread that mark to
 * results computed from it. A press journals each field change so that a failed action is rolled
 * back whole, and a refusal becomes a notice with the focus on the field named. revision_ rises
 * with each visible change, and fieldRevisions_ does the same per field.
 */
#include "sheet/form_sheet.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "sheet/utf8.h"

namespace corecalc {
namespace {

// Bytes of the first n characters (code points) of a UTF-8 text; n = 0 keeps it whole.
std::size_t cutLength(std::string_view text, int maxLength) {
    // n ≤ 0 keeps the whole text. A text with no more bytes than n also has at most n characters,
    // so it is kept as it is. Example: n = 3 keeps "12" whole but cuts "12345" to "123".
    if (maxLength <= 0 || text.size() <= static_cast<std::size_t>(maxLength)) return text.size();
    return utf8::prefixBytes(text, static_cast<std::size_t>(maxLength));
}

std::string cutToLength(std::string_view text, int maxLength) {
    return std::string(text.substr(0, cutLength(text, maxLength)));
}

template <typename Named>
std::unordered_map<std::string_view, int> nameIndex(const std::vector<Named>& items) {
    std::unordered_map<std::string_view, int> index;
    index.reserve(items.size() * 2);
    for (std::size_t i = 0; i < items.size(); ++i) index.emplace(items[i].name, static_cast<int>(i));
    return index;
}

int lookup(const std::unordered_map<std::string_view, int>& index, std::string_view name) {
    const auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

// Trims spaces only, not tabs; an all-space caption becomes empty.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Examples: " -1.5e3 " is number-shaped; ".", "1e" and "abc" are not. A shaped text that
// DecimalValue::parse still refuses, such as a huge exponent, is reported as out of range rather
// than not a number.
bool isNumberShaped(std::string_view text) {
    // Same grammar as DecimalValue::parse: tells "not a number" from "too large".
    std::size_t i = 0;
    const auto blank = [&](std::size_t k) { return k < text.size() && (text[k] == ' ' || text[k] == '\t'); };
    const auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    while (blank(i)) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    while (digit(i)) ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (digit(i)) ++i, digits = true;
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digit(i)) return false;
        while (digit(i)) ++i;
    }
    while (blank(i)) ++i;
    return i == text.size();
}

}  // namespace

InputError::InputError(Kind kind, int field)
    : std::runtime_error("field holds no usable number"), kind_(kind), field_(field) {}

// A missing name is an error in the window's description, not bad input, hence logic_error. The
// lookup is a linear scan of the fields.
FieldId FieldId::of(const WindowDesc& desc, std::string_view name) {
    for (std::size_t i = 0; i < desc.fields.size(); ++i)
        if (desc.fields[i].name == name) return FieldId(static_cast<int>(i));
    throw std::logic_error(desc.name + " has no field " + std::string(name));
}

// changedAt_ and readMark_ cover the fields first, then the lists, so list i sits at fields.size()
// + i. names_ is shared, so copies of a sheet share one index. Initial texts are cut to each
// field's maxLength. The opening focus goes through focusGained only when it names a field, so
// unlockOnFocus applies to it as it would to a click.
FormSheet::FormSheet(const WindowDesc& desc, SheetHost& host)
    : desc_(&desc),
      host_(&host),
      names_(std::make_shared<const NameIndex>(NameIndex{nameIndex(desc.fields), nameIndex(desc.lists)})),
      listTexts_(desc.lists.size()),
      fieldRevisions_(desc.fields.size(), 0),
      writtenAt_(desc.fields.size(), 0),
      changedAt_(desc.fields.size() + desc.lists.size(), 0),
      inputs_(desc.fields.size()),
      stale_(desc.fields.size(), 0),
      readMark_(desc.fields.size() + desc.lists.size(), 0) {
    pages_.reserve(desc.tabs.size());
    for (const TabsSpec& tabs : desc.tabs) pages_.push_back(tabs.initialPage);
    texts_.reserve(desc.fields.size());
    locks_.reserve(desc.fields.size());
    for (const FieldSpec& field : desc.fields) {
        texts_.push_back(cutToLength(field.initialText, field.maxLength));
        locks_.push_back(field.locked ? 1 : 0);
    }
    const std::string opening = openingFocus(desc);
    if (fieldIndex(opening) >= 0) focusGained(opening);
}

// Copies the prototype's state, then drops every trace of a press or an undo point so the new
// sheet starts clean on its own host.
FormSheet::FormSheet(const FormSheet& prototype, SheetHost& host) : FormSheet(prototype) {
    host_ = &host;
    journaling_ = false;
    journal_.clear();
    undo_.reset();
    pendingUndo_.reset();
    pressReads_.reset();
}

// clock_ takes the larger of the two clocks, so that later stamps stay above every stamp just
// copied in. Every field revision is set to the new revision_ so views redraw everything. The
// names index, readMark_ and pressSerial_ stay as they were.
void FormSheet::resetTo(const FormSheet& fresh) {
    if (fresh.desc_ != desc_)
        throw std::logic_error("a sheet of " + desc_->name + " reset to another window");
    // Element-wise assignment keeps each text's buffer.
    texts_ = fresh.texts_;
    locks_ = fresh.locks_;
    listTexts_ = fresh.listTexts_;
    pages_ = fresh.pages_;
    focused_ = fresh.focused_;
    writtenAt_ = fresh.writtenAt_;
    changedAt_ = fresh.changedAt_;
    inputs_ = fresh.inputs_;
    stale_ = fresh.stale_;
    clock_ = std::max(clock_, fresh.clock_);
    ++revision_;
    std::fill(fieldRevisions_.begin(), fieldRevisions_.end(), revision_);
    journaling_ = false;
    journal_.clear();
    undo_.reset();
    pendingUndo_.reset();
}

int FormSheet::fieldIndex(std::string_view field) const {
    return lookup(names_->fields, field);
}
int FormSheet::listIndex(std::string_view list) const {
    return lookup(names_->lists, list);
}

void FormSheet::badField(FieldId field) const {
    throw std::logic_error(desc_->name + " has no field number " + std::to_string(field.index()));
}

int FormSheet::requireField(std::string_view field) const {
    const int index = fieldIndex(field);
    if (index < 0) throw std::logic_error(desc_->name + " has no field " + std::string(field));
    return index;
}

int FormSheet::requireList(std::string_view list) const {
    const int index = listIndex(list);
    if (index < 0) throw std::logic_error(desc_->name + " has no list " + std::string(list));
    return index;
}

// Even an emptiness test goes through readAt, the same way as reading a text or a number.
bool FormSheet::empty(std::string_view field) const {
    return texts_[readAt(requireField(field))].empty();
}
bool FormSheet::anyEmpty(std::initializer_list<std::string_view> fields) const {
    for (const std::string_view field : fields)
        if (empty(field)) return true;
    return false;
}
bool FormSheet::anyEmpty(std::initializer_list<FieldId> fields) const {
    for (const FieldId field : fields)
        if (empty(field)) return true;
    return false;
}

bool FormSheet::listEmpty(std::string_view list) const {
    const int index = requireList(list);
    // A list's slot in the read arrays is offset by the field count.
    readAt(static_cast<int>(texts_.size()) + index);
    return listTexts_[index].empty();
}
const std::string& FormSheet::text(std::string_view field) const {
    return texts_[readAt(requireField(field))];
}
const std::string& FormSheet::listText(std::string_view list) const {
    const int index = requireList(list);
    readAt(static_cast<int>(texts_.size()) + index);
    return listTexts_[index];
}

// Dereferences pressReads_, so it needs a press's read log to exist. The Press helper creates that
// log and clears it when the press ends.
void FormSheet::recordRead(int index) const {
    readMark_[index] = pressSerial_;
    pressReads_->push_back(index);
}

DecimalValue FormSheet::dec(std::string_view field) const {
    return decAt(requireField(field));
}
double FormSheet::dbl(std::string_view field) const {
    return dblAt(requireField(field));
}

// The parsed value carries index + 1 as its origin, so 0 can mean "from no field". fieldNamedBy
// maps a divide-by-zero back to a field through this origin. Failures are sorted as: empty →
// Empty, number-shaped → OutOfRange, anything else → NotANumber.
DecimalValue FormSheet::decAt(int index) const {
    const std::string& text = texts_[readAt(index)];
    if (const auto value = DecimalValue::parse(text))
        return value->withOrigin(static_cast<std::uint16_t>(index + 1));
    if (text.empty()) throw InputError(InputError::Kind::Empty, index);
    throw InputError(isNumberShaped(text) ? InputError::Kind::OutOfRange : InputError::Kind::NotANumber,
                     index);
}

double FormSheet::dblAt(int index) const {
    const std::string& text = texts_[readAt(index)];
    if (const auto value = parseDouble(text)) return *value;
    if (text.empty()) throw InputError(InputError::Kind::Empty, index);
    throw InputError(isNumberShaped(text) ? InputError::Kind::OutOfRange : InputError::Kind::NotANumber,
                     index);
}

namespace {

// The text of a double as written to a field; throws for NaN and infinity.
std::string finiteText(std::string text) {
    // An empty text stands for NaN or infinity here. It is thrown as DecimalError::NotANumber,
    // which runAction turns into a notice.
    if (text.empty()) throw DecimalError(DecimalError::Kind::NotANumber);
    return text;
}

}  // namespace

void FormSheet::writeResult(std::string_view field, const DecimalValue& value) {
    writeAt(requireField(field), value.resultText());
}
void FormSheet::writeResult(std::string_view field, double value) {
    writeAt(requireField(field), finiteText(resultText(value)));
}
void FormSheet::writeResult(FieldId field, double value) {
    writeAt(checked(field), finiteText(resultText(value)));
}

void FormSheet::writePlain(std::string_view field, const DecimalValue& value) {
    writeAt(requireField(field), value.plainText());
}
void FormSheet::writePlain(std::string_view field, double value) {
    writeAt(requireField(field), finiteText(plainText(value)));
}
void FormSheet::writePlain(FieldId field, double value) {
    writeAt(checked(field), finiteText(plainText(value)));
}

void FormSheet::writeText(std::string_view field, std::string_view text) {
    writeAt(requireField(field), std::string(text));
}

void FormSheet::writeAt(int index, std::string text) {
    // When the cut text equals the current one, setText records nothing. remember logs the field
    // first, so that a rollback still restores its old write stamp and inputs.
    text.resize(cutLength(text, desc_->fields[index].maxLength));
    if (texts_[index] == text) remember(index);  // the write stamps change all the same
    setText(index, std::move(text));
    writtenAt_[index] = ++clock_;
    // The field depends only on the reads made before this write: the shared log plus its current
    // length. Example: a press reads A and B, then writes C, so C gets {log, 2}; it then reads D
    // and writes E, so E gets {log, 3}. Outside a press the field has no inputs.
    inputs_[index] = pressReads_ != nullptr ? Inputs{pressReads_, pressReads_->size()} : Inputs{};
    if (!journaling_) updateStale();  // a press updates the marks once, at its end
}

void FormSheet::remember(int index) {
    if (journaling_)
        journal_.push_back(
            {index, texts_[index], locks_[index] != 0, writtenAt_[index], changedAt_[index], inputs_[index]});
}

void FormSheet::setText(int index, std::string text) {
    // An unchanged text gets no journal entry, no revision and no change stamp.
    if (texts_[index] == text) return;
    if (journaling_) {
        // The old text is replaced anyway: the log takes it over.
        if (journal_.capacity() == 0) journal_.reserve(texts_.size());
        journal_.push_back({index, std::move(texts_[index]), locks_[index] != 0, writtenAt_[index],
                            changedAt_[index], inputs_[index]});
    }
    texts_[index] = std::move(text);
    fieldRevisions_[index] = ++revision_;
    changedAt_[index] = ++clock_;
}

void FormSheet::setLock(int index, bool locked) {
    // A lock change bumps the field's revision but not changedAt_, so locking never makes a result
    // stale.
    if ((locks_[index] != 0) == locked) return;
    remember(index);
    locks_[index] = locked ? 1 : 0;
    fieldRevisions_[index] = ++revision_;
}

namespace {

// Something worked out once per log of reads (the fields one press wrote share
// its log), not once per field: a window's big pass writes hundreds of fields.
template <typename Value>
class PerLog {
public:
    template <typename Make>
    const Value& get(const std::vector<int>& log, Make make) {
        // Logs are told apart by their address, not their contents; the fields written by one
        // press share one log and so share one entry.
        for (const auto& [key, value] : items_)
            if (key == &log) return value;
        items_.emplace_back(&log, make(log));
        return items_.back().second;
    }
    void clear() { items_.clear(); }

private:
    std::vector<std::pair<const std::vector<int>*, Value>> items_;
};

}  // namespace

// A field is stale when some input it read before its write changed after that write. Marks for
// fields whose stale flag flips get a new revision.
void FormSheet::updateStale() {
    const int fields = static_cast<int>(texts_.size());
    std::vector<char> next(texts_.size(), 0);
    bool anyStale = false;
    // An input changed since the field was written (its own write is not a
    // change of it): the latest change among the inputs read before the write.
    PerLog<std::vector<std::uint64_t>> latestChange;  // by number of inputs read
    const auto latestChanges = [this](const std::vector<int>& log) {
        std::vector<std::uint64_t> latest(log.size() + 1, 0);
        // latest[p] is the newest change among the first p reads. Example: log [A, B, C] with
        // change stamps 5, 9, 2 gives [0, 5, 9, 9]. A field written at 7 that had read one input
        // sees 5, which is not stale. One that had read two inputs sees 9, which is stale.
        for (std::size_t p = 0; p < log.size(); ++p) latest[p + 1] = std::max(latest[p], changedAt_[log[p]]);
        return latest;
    };
    for (int f = 0; f < fields; ++f) {
        const Inputs& in = inputs_[f];
        // Typed fields, never-written fields and fields written outside a press have no write
        // stamp or no log, so they are never stale.
        if (writtenAt_[f] == 0 || in.log == nullptr) continue;
        next[f] = latestChange.get(*in.log, latestChanges)[in.count] > writtenAt_[f];
        anyStale = anyStale || next[f] != 0;
    }
    // A result computed from a stale result is stale too, however far down:
    // spread until nothing changes.
    PerLog<std::size_t> firstStale;  // where a stale field is first read
    const auto firstStaleRead = [&](const std::vector<int>& log) {
        // Only reads of fields count here; list reads (i ≥ fields) can make a field stale only
        // through the first pass.
        const auto at =
            std::find_if(log.begin(), log.end(), [&](int i) { return i < fields && next[i] != 0; });
        return static_cast<std::size_t>(at - log.begin());
    };
    // Each round either marks at least one more field or stops, so the loop ends within the field
    // count. The per-log cache is cleared every round because next has changed.
    for (bool spread = anyStale; spread;) {
        spread = false;
        firstStale.clear();
        for (int f = 0; f < fields; ++f) {
            const Inputs& in = inputs_[f];
            if (next[f] != 0 || writtenAt_[f] == 0 || in.log == nullptr) continue;
            if (firstStale.get(*in.log, firstStaleRead) < in.count) {
                next[f] = 1;
                spread = true;
            }
        }
    }
    for (int f = 0; f < fields; ++f)
        if (next[f] != stale_[f]) fieldRevisions_[f] = ++revision_;
    stale_ = std::move(next);
}

void FormSheet::forgetDependencies() {
    // With no write stamps and no inputs, the updateStale call clears every stale mark.
    std::fill(writtenAt_.begin(), writtenAt_.end(), 0);
    std::fill(inputs_.begin(), inputs_.end(), Inputs{});
    updateStale();
}

void FormSheet::lock(std::string_view field) {
    setLock(requireField(field), true);
}
void FormSheet::unlock(std::string_view field) {
    setLock(requireField(field), false);
}
bool FormSheet::isLocked(std::string_view field) const {
    return locks_[requireField(field)] != 0;
}

void FormSheet::notice(NoticeId id) {
    host_->showNotice(standardNotice(id));
}
void FormSheet::notice(const Notice& notice) {
    host_->showNotice(notice);
}

void FormSheet::noticeMissing(NoticeId id, std::string_view field) {
    focus(field);
    notice(id);
}
void FormSheet::noticeMissing(NoticeId id, FieldId field) {
    focus(desc_->fields[checked(field)].name);
    notice(id);
}

void FormSheet::focus(std::string_view field) {
    const int index = requireField(field);
    if (focused_ != desc_->fields[index].name) focusGained(field);
}

void FormSheet::openWindow(const std::string& name) {
    host_->openWindow(name);
}
void FormSheet::closeWindow() {
    host_->closeWindow();
}

void FormSheet::type(std::string_view field, std::string_view text) {
    const int index = requireField(field);
    // A locked field ignores typing. Text equal to the field's current text, after the cut, also
    // changes nothing.
    if (locks_[index] != 0) return;
    std::string cut = cutToLength(text, desc_->fields[index].maxLength);
    if (cut == texts_[index]) return;
    setText(index, std::move(cut));
    writtenAt_[index] = 0;  // the user's text now, never stale
    inputs_[index] = {};
    updateStale();
}

bool FormSheet::choose(std::string_view list, std::string_view text) {
    const int index = requireList(list);
    const ListSpec& desc = desc_->lists[index];
    // A non-editable list takes only one of its items; the return is true for any accepted text,
    // changed or not.
    if (!desc.editable && std::find(desc.items.begin(), desc.items.end(), text) == desc.items.end())
        return false;
    if (listTexts_[index] != text) {
        listTexts_[index] = std::string(text);
        // A list has no field revision, so only the sheet's revision_ marks the change. The change
        // stamp in the list's slot can make results that read the list stale.
        ++revision_;
        changedAt_[texts_.size() + index] = ++clock_;
        updateStale();
    }
    return true;
}

const ButtonSpec* FormSheet::findButton(std::string_view button) const {
    const auto it = std::find_if(desc_->buttons.begin(), desc_->buttons.end(),
                                 [&](const ButtonSpec& desc) { return desc.name == button; });
    return it == desc_->buttons.end() ? nullptr : &*it;
}

void FormSheet::press(std::string_view button) {
    const ButtonSpec* desc = findButton(button);
    if (desc == nullptr) throw std::logic_error(desc_->name + " has no button " + std::string(button));
    // The button takes the focus even when it has no action.
    focused_ = desc->name;  // a clicked button takes the focus
    runAction(*desc);
}

void FormSheet::runAction(const ButtonSpec& button) {
    if (!button.action) return;
    // One press, undone as a whole unless the action runs to its end, whatever
    // stops it: bad input, or a fault that escapes to the caller. Journaling
    // ends with the press in every case.
    class Press {
    public:
        // The whole list texts are copied because list changes are not journaled. A fresh read log
        // is started, and pressSerial_ tells this press's reads apart from earlier ones.
        explicit Press(FormSheet& sheet) : sheet_(sheet), focus_(sheet.focused_), lists_(sheet.listTexts_) {
            sheet_.journal_.clear();
            sheet_.journaling_ = true;
            sheet_.pendingUndo_.reset();
            sheet_.pressReads_ = std::make_shared<std::vector<int>>();
            ++sheet_.pressSerial_;
        }
        Press(const Press&) = delete;
        Press& operator=(const Press&) = delete;
        ~Press() {
            // Journaling stops before the rollback, so undo's own setText and setLock calls are
            // not journaled again.
            sheet_.journaling_ = false;
            if (!finished_) undo();
            sheet_.journal_.clear();
            // An undo point taken during the press becomes the sheet's undo only when the press
            // finished. A failed press keeps the previous undo point.
            if (finished_ && sheet_.pendingUndo_) sheet_.undo_ = std::move(sheet_.pendingUndo_);
            sheet_.pendingUndo_.reset();
            // Dropping the sheet's pointer leaves the log alive for the fields that share it as
            // their inputs.
            sheet_.pressReads_.reset();
            sheet_.updateStale();
        }
        void finish() { finished_ = true; }

    private:
        // Newest change first, so each field gets its text from before the press.
        void undo() {
            // Newest entry first: a field changed twice in one press ends with its oldest text,
            // the one from before the press.
            for (auto change = sheet_.journal_.rbegin(); change != sheet_.journal_.rend(); ++change) {
                sheet_.setText(change->field, std::move(change->text));
                sheet_.setLock(change->field, change->locked);
                sheet_.writtenAt_[change->field] = change->writtenAt;
                sheet_.changedAt_[change->field] = change->changedAt;
                sheet_.inputs_[change->field] = std::move(change->inputs);
            }
            if (sheet_.listTexts_ != lists_) {
                sheet_.listTexts_ = std::move(lists_);
                ++sheet_.revision_;
            }
            sheet_.focused_ = std::move(focus_);
        }

        FormSheet& sheet_;
        std::string focus_;
        std::vector<std::string> lists_;
        bool finished_ = false;
    };

    // Only input and decimal errors become a notice. Any other exception still rolls the press
    // back in Press's destructor, then leaves this function.
    std::optional<Notice> failure;
    int failedField = -1;
    {
        Press press(*this);
        try {
            button.action(*this);
            press.finish();
        } catch (const InputError& error) {
            failure = badInputNotice(error);
            failedField = error.field();
        } catch (const DecimalError& error) {
            failure = badInputNotice(error);
            failedField = fieldNamedBy(error);
        }
    }
    if (!failure) return;
    // The user retypes the field the notice names: the focus goes there. A
    // refused press changes nothing, so the field keeps its lock even where
    // gaining the focus would unlock it.
    if (failedField >= 0) focused_ = desc_->fields[failedField].name;
    notice(*failure);
    if (failedField >= 0) host_->selectFieldText(desc_->fields[failedField].name);
}

void FormSheet::focusGained(std::string_view field) {
    // Buttons are tried first, then lists, then fields. A name that is none of these throws
    // through requireField.
    if (const ButtonSpec* focusedButton = findButton(field)) {
        focused_ = focusedButton->name;
        return;
    }
    if (const int list = listIndex(field); list >= 0) {
        focused_ = desc_->lists[list].name;
        return;
    }
    const int index = requireField(field);
    focused_ = desc_->fields[index].name;
    if (desc_->fields[index].unlockOnFocus) setLock(index, false);
}

bool FormSheet::keyEnter() {
    // Enter does nothing on a list. A focused button runs its action. A field with enterTo passes
    // the focus on. Otherwise the first default button runs, and if there is none the key is not
    // handled.
    if (listIndex(focused_) >= 0) return false;
    if (const ButtonSpec* focusedButton = findButton(focused_)) {
        // The press was refused, so nothing changed. The focus is set directly rather than through
        // focusGained, so the field named keeps its lock.
        runAction(*focusedButton);
        return true;
    }
    const int index = fieldIndex(focused_);
    if (index >= 0 && !desc_->fields[index].enterTo.empty()) {
        focus(desc_->fields[index].enterTo);
        return true;
    }
    for (const ButtonSpec& button : desc_->buttons) {
        if (button.isDefault) {
            runAction(button);
            return true;
        }
    }
    return false;
}

bool FormSheet::keyEscape() {
    for (const ButtonSpec& button : desc_->buttons) {
        if (button.isCancel) {
            runAction(button);
            return true;
        }
    }
    return false;
}

bool FormSheet::keyPlus() {
    const int index = fieldIndex(focused_);
    if (index < 0) return false;
    const FieldSpec& desc = desc_->fields[index];
    // A field with neither enterTo nor plusTo takes "+" as typed text, unless it is locked. Either
    // way the key counts as handled.
    if (desc.enterTo.empty() && desc.plusTo.empty()) {
        if (locks_[index] == 0) type(desc.name, texts_[index] + "+");
        return true;
    }
    // Otherwise the field is locked, and the focus moves to plusTo when one is given.
    setLock(index, true);
    if (!desc.plusTo.empty()) focus(desc.plusTo);
    return true;
}

const Place* FormSheet::placeOf(std::string_view control) const {
    if (const int index = fieldIndex(control); index >= 0) return &desc_->fields[index].place;
    if (const int index = listIndex(control); index >= 0) return &desc_->lists[index].place;
    if (const ButtonSpec* button = findButton(control)) return &button->place;
    return nullptr;
}

bool FormSheet::keyTab(bool backwards) {
    // A field without a Tab stop (a result clicked to copy it) is walked from
    // where it stands, then left behind.
    const int focusedField = fieldIndex(focused_);
    const bool offTheWalk = focusedField >= 0 && !desc_->fields[focusedField].tabStop;
    const std::vector<std::string> order = tabOrder(*desc_, offTheWalk ? focused_ : std::string());
    if (order.empty()) return false;
    // The page shown on each tab control: the focused control's, else the opening page.
    const Place* focusedPlace = placeOf(focused_);
    const std::string focusedPage = focusedPlace != nullptr ? pageOf(*desc_, *focusedPlace) : std::string();
    // Page names have the form "tabs/page". A control on another page of the focused control's own
    // tab set is hidden. One on a different tab set counts as shown only on that set's current
    // page. placeOf is dereferenced, so every name in the tab order must be a control of the
    // window.
    const auto shown = [&](const std::string& control) {
        const std::string page = pageOf(*desc_, *placeOf(control));
        if (page.empty() || page == focusedPage) return true;
        const std::string tabs = page.substr(0, page.rfind('/') + 1);      // "SSTab1/"
        if (focusedPage.compare(0, tabs.size(), tabs) == 0) return false;  // another page of the same control
        for (std::size_t i = 0; i < desc_->tabs.size(); ++i)
            if (desc_->tabs[i].name + "/" == tabs) return page == tabs + std::to_string(pages_[i]);
        return true;
    };
    const int count = static_cast<int>(order.size());
    const auto at = std::find(order.begin(), order.end(), focused_);
    // A focus outside the order starts at -1 going forwards or at count going backwards, so the
    // first step lands on the first or the last control. Stepping backwards adds count − 1: with 5
    // controls, index 0 goes to 4.
    int index = at == order.end() ? (backwards ? count : -1) : static_cast<int>(at - order.begin());
    for (int step = 0; step < count; ++step) {
        index = (index + (backwards ? count - 1 : 1)) % count;
        if ((!offTheWalk || order[index] != focused_) && shown(order[index])) {
            focusGained(order[index]);
            return true;
        }
    }
    return false;
}

void FormSheet::click(std::string_view field) {
    const int index = requireField(field);
    if (focused_ != desc_->fields[index].name) focusGained(field);
    // A field with a help window opens it on each click, after taking the focus.
    if (!desc_->fields[index].helpWindow.empty()) openWindow(desc_->fields[index].helpWindow);
}

void FormSheet::showPage(int tabs, int page) {
    // at() throws out_of_range for a tab set that does not exist; the page number is checked
    // explicitly.
    if (page < 0 || page >= static_cast<int>(desc_->tabs.at(tabs).pages.size()))
        throw std::out_of_range(desc_->tabs[tabs].name + " has no page " + std::to_string(page));
    if (pages_[tabs] == page) return;
    pages_[tabs] = page;
    ++revision_;
}

SheetState FormSheet::state() const {
    SheetState state;
    state.texts = texts_;
    state.locks.assign(locks_.begin(), locks_.end());
    state.lists = listTexts_;
    state.pages = pages_;
    state.focus = focused_;
    return state;
}

// Returns the first reason the state cannot be applied, or "" when it can. A text counts as too
// long when cutting it to maxLength would shorten it. An empty text is accepted for any list. The
// focus must name a field or a button, not a list.
std::string FormSheet::checkState(const SheetState& state) const {
    const WindowDesc& desc = *desc_;
    if (state.texts.size() != desc.fields.size() || state.locks.size() != desc.fields.size())
        return "the state does not hold every field of " + desc.name;
    if (state.lists.size() != desc.lists.size()) return "the state does not hold every list of " + desc.name;
    if (state.pages.size() != desc.tabs.size())
        return "the state does not hold every tab control of " + desc.name;
    for (std::size_t i = 0; i < desc.fields.size(); ++i)
        if (cutToLength(state.texts[i], desc.fields[i].maxLength).size() != state.texts[i].size())
            return "the text of " + desc.fields[i].name + " is longer than the field";
    for (std::size_t i = 0; i < desc.lists.size(); ++i) {
        const ListSpec& list = desc.lists[i];
        if (!list.editable && !state.lists[i].empty() &&
            std::find(list.items.begin(), list.items.end(), state.lists[i]) == list.items.end())
            return list.name + " has no item " + state.lists[i];
    }
    for (std::size_t i = 0; i < desc.tabs.size(); ++i)
        if (state.pages[i] < 0 || state.pages[i] >= static_cast<int>(desc.tabs[i].pages.size()))
            return desc.tabs[i].name + " has no page " + std::to_string(state.pages[i]);
    if (!state.focus.empty() && fieldIndex(state.focus) < 0 && findButton(state.focus) == nullptr)
        return desc.name + " has no control " + state.focus;
    return {};
}

void FormSheet::restore(const SheetState& state) {
    // Restoring during a press is refused, because the press's journal would mix the restored
    // texts with its own changes.
    if (journaling_) throw std::logic_error("a state cannot be restored while an action runs");
    if (const std::string reason = checkState(state); !reason.empty()) throw std::invalid_argument(reason);
    undo_.reset();  // another document now
    applyState(state);
    // A restored window shows its results as they were kept: none is stale.
    forgetDependencies();
}

void FormSheet::applyState(const SheetState& state) {
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        // Texts and locks go through setText and setLock, so only the fields that differ get new
        // revisions.
        setText(static_cast<int>(i), state.texts[i]);
        setLock(static_cast<int>(i), state.locks[i]);
    }
    if (listTexts_ != state.lists || pages_ != state.pages) {
        listTexts_ = state.lists;
        pages_ = state.pages;
        ++revision_;
    }
    // The focus comes back as it was; gaining it again would unlock fields.
    focused_ = state.focus;
}

// During a press, the journal is walked from newest to oldest. For a field changed several times,
// the last value assigned comes from the oldest entry, which is its state before the press. The
// point waits in pendingUndo_ until the press finishes.
void FormSheet::rememberForUndo(std::string label) {
    UndoPoint point{std::move(label), state(), writtenAt_, changedAt_, inputs_};
    if (journaling_) {
        // The press's own earlier writes are part of what it undoes, not of
        // the state before it: take the texts and locks from its journal.
        for (auto change = journal_.rbegin(); change != journal_.rend(); ++change) {
            point.state.texts[change->field] = change->text;
            point.state.locks[change->field] = change->locked;
            point.writtenAt[change->field] = change->writtenAt;
            point.changedAt[change->field] = change->changedAt;
            point.inputs[change->field] = change->inputs;
        }
        pendingUndo_ = std::move(point);
    } else {
        undo_ = std::move(point);
    }
}

const std::string& FormSheet::undoLabel() const {
    static const std::string none;
    return undo_ ? undo_->label : none;
}

// There is a single undo level: the point is used up, and undo is refused while a press runs.
bool FormSheet::undo() {
    if (!undo_ || journaling_) return false;
    UndoPoint point = std::move(*undo_);
    undo_.reset();
    applyState(point.state);
    // The marks as they were: the texts are, so are their times and inputs.
    writtenAt_ = std::move(point.writtenAt);
    changedAt_ = std::move(point.changedAt);
    inputs_ = std::move(point.inputs);
    updateStale();
    return true;
}

std::string FormSheet::fieldCaption(int index) const {
    const FieldSpec& desc = desc_->fields[index];
    const std::string caption = trimmed(desc.caption);
    return caption.empty() ? desc.name : caption;
}

Notice FormSheet::badInputNotice(const InputError& error) const {
    // The caption comes from fieldCaption, which falls back to the field's name when the trimmed
    // caption is empty.
    const std::string name = "“" + fieldCaption(error.field()) + "”";
    switch (error.kind()) {
        case InputError::Kind::Empty:
            return {name + " 没有数据，无法计算！", std::nullopt};
        case InputError::Kind::OutOfRange:
            return {name + " 的数值超出范围，无法计算！", std::nullopt};
        case InputError::Kind::NotANumber:
            break;
    }
    return {name + " 不是有效的数字！", std::nullopt};
}

int FormSheet::fieldNamedBy(const DecimalError& error) const {
    // Only divide-by-zero carries a divisor origin. An origin of 0, or one past the field count,
    // names no field.
    if (error.kind() != DecimalError::Kind::DivideByZero) return -1;
    const int field = static_cast<int>(error.divisorOrigin()) - 1;
    return field >= 0 && field < static_cast<int>(desc_->fields.size()) ? field : -1;
}

Notice FormSheet::tooLongNotice(std::string_view field) const {
    const int index = requireField(field);
    return {"“" + fieldCaption(index) + "” 最多只能容纳 " + std::to_string(desc_->fields[index].maxLength) +
                " 个字符，粘贴的内容过长，没有粘贴！",
            std::nullopt};
}

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr std::string_view kCellBreaks = "\t\r\n";

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::optional<std::string> FormSheet::pastedValue(std::string_view pasted) {
    // Surrounding blanks are dropped. A tab or line break left inside means more than one cell was
    // pasted. Example: "12.5\n" gives "12.5", while "1\t2" gives nullopt. Inner spaces are kept.
    const std::string_view value = trimBlanks(pasted);
    if (value.find_first_of(kCellBreaks) != std::string_view::npos) return std::nullopt;
    return std::string(value);
}

Notice FormSheet::severalCellsNotice(std::string_view field, std::string_view pasted) const {
    constexpr int kShownCells = 6;
    std::vector<std::string_view> cells;
    // Cells are split at tabs and line breaks, and empty cells are dropped. Example: "1\t\t2\r\n3"
    // gives 1, 2 and 3, because both the doubled tab and the \r\n leave only empty cells between
    // them.
    for (std::string_view rest = trimBlanks(pasted); !rest.empty();) {
        const auto end = rest.find_first_of(kCellBreaks);
        const std::string_view cell = trimBlanks(rest.substr(0, end));
        if (!cell.empty()) cells.push_back(cell);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::string shown;
    for (std::size_t i = 0; i < cells.size() && i < kShownCells; ++i)
        shown += (i == 0 ? "" : "、") + std::string(cells[i]);
    // At most six cells are listed; when there are more, "……" marks the rest, and the count still
    // gives all of them.
    if (cells.size() > kShownCells) shown += "……";
    return {"“" + fieldCaption(requireField(field)) + "” 只能粘贴一个数值，粘贴的内容是 " +
                std::to_string(cells.size()) + " 个单元格（" + shown + "），没有粘贴！",
            std::nullopt};
}

Notice FormSheet::badInputNotice(const DecimalError& error) const {
    switch (error.kind()) {
        case DecimalError::Kind::DivideByZero: {
            const int field = fieldNamedBy(error);
            if (field >= 0)
                return {"“" + fieldCaption(field) + "” 为零，不能作除数，无法计算！", std::nullopt};
            return {"计算中出现除数为零，无法计算！", std::nullopt};
        }
        case DecimalError::Kind::Overflow:
            return {"计算结果超出数值范围，无法计算！", std::nullopt};
        case DecimalError::Kind::NotANumber:
            break;
    }
    return {"计算中出现无效的数值，无法计算！", std::nullopt};
}

// Collects every text a refusal can show in this window: the three input errors and a
// divide-by-zero naming each field, plus the three notices that name no field.
std::set<std::string> FormSheet::refusalNotices() const {
    std::set<std::string> texts;
    const int fields = static_cast<int>(desc_->fields.size());
    for (int i = 0; i < fields; ++i) {
        for (const auto kind :
             {InputError::Kind::Empty, InputError::Kind::NotANumber, InputError::Kind::OutOfRange})
            texts.insert(badInputNotice(InputError(kind, i)).text);
        texts.insert(
            badInputNotice(DecimalError(DecimalError::Kind::DivideByZero, static_cast<std::uint16_t>(i + 1)))
                .text);
    }
    for (const auto kind :
         {DecimalError::Kind::DivideByZero, DecimalError::Kind::Overflow, DecimalError::Kind::NotANumber})
        texts.insert(badInputNotice(DecimalError(kind)).text);
    return texts;
}

}  // namespace corecalc
