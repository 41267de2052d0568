/*
 * Builds a window's report by replaying each button that declares a written calculation on a
 * scratch sheet restored from the window's state, and checking whether the press reproduces the
 * texts the window shows. A reproduced press becomes a section whose formula lines SectionWriter
 * writes, substituting field texts and earlier intermediates into each formula. Any other press
 * becomes a section holding only a notice that says why. One set of explained symbols is shared by
 * all sections of a report, so each symbol is listed under the first line that uses it. Entry
 * fields and chosen list items then form the input rows.
 */
#include "report/calculation_lines.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "report/formula_markup.h"
#include "sheet/recording_host.h"

namespace corecalc::report {
namespace {

// A label names its unit in a trailing bracket: "高 度(mm)".
std::string unitOfLabel(const std::string& label) {
    // Returns "" unless the label ends with ')' and holds a '('; the unit is the text after the
    // last '(' without the closing ')', so "高 度(mm)" gives "mm".
    const auto open = label.rfind('(');
    if (open == std::string::npos || label.empty() || label.back() != ')') return {};
    return label.substr(open + 1, label.size() - open - 2);
}

// The text must be strictly longer than the ending, so a label that is only its unit never matches
// and labelWithoutItsUnit cannot empty it this way.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string joinNotices(const std::vector<Notice>& notices) {
    std::string text;
    for (const Notice& notice : notices) {
        if (!text.empty()) text += "\n";
        std::string line = notice.text;
        // A CRLF inside one notice becomes a space, so each notice stays on its own line; the
        // search resumes at the replaced space.
        for (std::size_t at = line.find("\r\n"); at != std::string::npos; at = line.find("\r\n", at))
            line.replace(at, 2, " ");
        text += line;
    }
    return text;
}

// One press replayed on a scratch copy of the window: did it give what the
// window shows, and what does it say it computed?
struct Replay {
    std::vector<Notice> notices;
    // True when the press left every field text exactly as the window shows it.
    bool sameTexts = false;
    WrittenCalculation written;
};

// Presses on a fresh sheet with a recording host, so the real window is untouched and every notice
// the press raises is captured; nullopt when the sheet rejects the state before any press.
std::optional<Replay> replay(const WindowDesc& desc, const SheetState& state, const ButtonSpec& button) {
    RecordingHost host;
    FormSheet sheet(desc, host);
    if (!sheet.checkState(state).empty()) return std::nullopt;
    sheet.restore(state);
    sheet.press(button.name);
    Replay r;
    r.notices = host.notices;
    r.sameTexts = sheet.state().texts == state.texts;
    try {
        r.written = button.written(sheet);
    } catch (const std::exception&) {
        // A written form that cannot read the sheet (a press refused on bad
        // input leaves texts that are no numbers): shown as not computed.
        r.sameTexts = false;
        r.written.title = button.caption;
    }
    return r;
}

bool computed(const Replay& r) {
    return r.notices.empty() && r.sameTexts;
}

// The fields a calculation's lines fill.
std::vector<std::string> resultFields(const WrittenCalculation& calc) {
    // Result fields in line order; a line whose symbol has no field (an intermediate) adds none.
    std::vector<std::string> fields;
    for (const WrittenLine& line : calc.lines)
        for (const FormulaSymbol& symbol : calc.symbols)
            if (symbol.markup == line.symbol && !symbol.field.empty()) fields.push_back(symbol.field);
    return fields;
}

std::string textOf(const WindowDesc& desc, const SheetState& state, const std::string& control) {
    // Fields are searched before lists, and unknown names give "". at() needs the state to hold as
    // many texts and list entries as the description has, which buildCalculationReport checks
    // before writing sections.
    for (std::size_t i = 0; i < desc.fields.size(); ++i)
        if (desc.fields[i].name == control) return state.texts.at(i);
    for (std::size_t i = 0; i < desc.lists.size(); ++i)
        if (desc.lists[i].name == control) return state.lists.at(i);
    return {};
}

// Chooses the notice for a press that did not reproduce the window: if no result field holds
// anything beyond its initial text, the button was never pressed; otherwise notices the press
// raised are shown; the remaining case is inputs edited after the results were computed.
std::string whyNotShown(const WindowDesc& desc, const SheetState& state, const Replay& r) {
    bool anyResult = false;
    for (const std::string& field : resultFields(r.written)) {
        const FieldSpec* fieldDesc = desc.field(field);
        const std::string text = textOf(desc, state, field);
        anyResult = anyResult || (!text.empty() && (fieldDesc == nullptr || text != fieldDesc->initialText));
    }
    if (!anyResult) return "未计算（未按此项的计算按钮）。";
    if (!r.notices.empty()) return "计算未完成，提示：" + joinNotices(r.notices);
    return "显示的结果不是按当前输入数据算出的（输入在计算后改过），请重新计算。";
}

// The line's value as its field shows it: the uncut text that, cut to the
// field's length, gives the field's text.
std::string fullText(const FormulaValue& value, const std::string& shown, int maxLength) {
    const std::string result = value.resultText();
    const std::string plain = value.plainText();
    const auto cut = [&](const std::string& text) {
        return maxLength > 0 && static_cast<int>(text.size()) > maxLength ? text.substr(0, maxLength) : text;
    };
    // A field may show a value without its leading zero, so the plain form wins only when it alone
    // matches after cutting: 0.25 in a field showing ".25" gives ".25". With maxLength 6 and 2/3,
    // the cut result "0.6666" matches, so the full result is returned and the caller keeps it as
    // the uncut value.
    if (cut(result) != shown && cut(plain) == shown) return plain;
    return result;
}

class SectionWriter {
public:
    SectionWriter(const WindowDesc& desc, const SheetState& state, std::set<std::string>& explained)
        : desc_(desc), state_(state), explained_(explained) {}

    void write(const WrittenCalculation& calc, CalculationSection& section) {
        // Cleared so that values from the previous calculation are never substituted into this
        // one.
        values_.clear();
        for (const FormulaSymbol& symbol : calc.symbols) {
            if (!symbol.field.empty())
                values_[symbol.markup] = textOf(desc_, state_, symbol.field);
            else if (!symbol.value.empty())
                values_[symbol.markup] = symbol.value;
        }
        for (const WrittenLine& line : calc.lines) section.lines.push_back(writeLine(calc, line));
        for (const WrittenTable& table : calc.tables)
            section.tables.push_back({table.title, table.header, table.rows});
        // Window tables are matched by caption; each description table with that caption is added,
        // with its cells read from the state.
        for (const std::string& caption : calc.windowTables)
            for (const TableSpec& table : desc_.tables)
                if (table.caption == caption) section.tables.push_back(windowTable(table));
    }

private:
    ReportTable windowTable(const TableSpec& table) const {
        ReportTable out{table.caption, table.headings, {}};
        for (const std::vector<TableCell>& cells : table.rows) {
            std::vector<std::string> row;
            for (const TableCell& cell : cells)
                row.push_back(cell.field.empty() ? cell.text : textOf(desc_, state_, cell.field));
            out.rows.push_back(std::move(row));
        }
        return out;
    }

    const FormulaSymbol* symbolOf(const WrittenCalculation& calc, const std::string& markup) const {
        for (const FormulaSymbol& symbol : calc.symbols)
            if (symbol.markup == markup) return &symbol;
        return nullptr;
    }

    FormulaLine writeLine(const WrittenCalculation& calc, const WrittenLine& written) {
        FormulaLine line;
        line.symbol = written.symbol;
        line.formula = written.formula;
        // The line takes field, meaning and unit from the symbol with its own markup; without one
        // they stay empty.
        const FormulaSymbol* self = symbolOf(calc, written.symbol);
        if (self != nullptr) {
            line.field = self->field;
            line.meaning = self->meaning;
            line.unit = self->unit;
        }
        // Reads values_, so it also sees intermediates stored by earlier lines of this
        // calculation; line order therefore matters.
        const SymbolLookup lookup = [this](std::string_view name) -> std::optional<std::string> {
            const auto found = values_.find(std::string(name));
            if (found == values_.end()) return std::nullopt;
            return found->second;
        };
        for (const std::string& name : symbolsOf(written.formula)) {
            const FormulaSymbol* symbol = symbolOf(calc, name);
            // The key joins markup and meaning, so the same markup with another meaning is listed
            // again; names with no declared symbol are skipped.
            if (symbol == nullptr || !explained_.insert(symbol->markup + "\n" + symbol->meaning).second)
                continue;
            std::string meaning = symbol->meaning;
            // A constant shows "，取 " and its value after its meaning.
            if (symbol->field.empty() && !symbol->value.empty()) meaning += "，取 " + symbol->value;
            line.newSymbols.push_back({symbol->markup, meaning, symbol->unit});
        }
        // The result's own symbol counts as explained, so a later line that reads it does not list
        // it again.
        explained_.insert(written.symbol + "\n" + line.meaning);
        try {
            line.substituted = substitute(written.formula, lookup);
            const FormulaValue value = evaluate(line.substituted);
            // A result line shows exactly its field's text and gets a full value only when the
            // field cut it; an intermediate shows its own result and stores its plain text so
            // later lines substitute it.
            if (!line.field.empty()) {
                line.shownValue = textOf(desc_, state_, line.field);
                const FieldSpec* fieldDesc = desc_.field(line.field);
                const std::string full =
                    fullText(value, line.shownValue, fieldDesc != nullptr ? fieldDesc->maxLength : 0);
                if (full != line.shownValue) line.fullValue = full;
            } else {
                line.shownValue = value.resultText();
                values_[written.symbol] = value.plainText();
            }
        } catch (const std::exception&) {
            // A line the values do not evaluate (never for a press that went
            // through): shown with the field's text and no full value.
            if (!line.field.empty()) line.shownValue = textOf(desc_, state_, line.field);
        }
        return line;
    }

    const WindowDesc& desc_;
    const SheetState& state_;
    // Owned by buildCalculationReport and shared by every section of one report.
    std::set<std::string>& explained_;
    std::map<std::string, std::string> values_;
};

// Symbols and units the calculations give their entry fields.
struct EntryNote {
    std::string symbol, unit;
};

}  // namespace

// Converts recursively: \frac{a+b}{2} gives "(a+b)/2", \sqrt{x} gives "√x", S_{c} gives "Sc",
// x^{2} gives "x²", x^{n+1} gives "x^(n+1)". Other bytes are copied one by one; brace matching
// holds for UTF-8, whose multibyte characters never contain a '{' or '}' byte.
std::string plainMath(std::string_view markup) {
    static const char* const kSuperDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string out;
    // The braced group starting at pos (just after its '{'), to its matching '}'.
    const auto group = [&](std::size_t& pos) {
        int depth = 1;
        const std::size_t begin = pos;
        while (pos < markup.size() && depth > 0) {
            if (markup[pos] == '{') ++depth;
            if (markup[pos] == '}') --depth;
            ++pos;
        }
        // pos ends just past the closing brace, which is left out; an unclosed group takes the
        // rest of the markup.
        return std::string(markup.substr(begin, pos - begin - (depth == 0 ? 1 : 0)));
    };
    // Parenthesises a part holding a space, sign, bracket, −, × or ÷; "/" and "·" do not trigger
    // brackets.
    const auto bracketed = [](const std::string& text) {
        const bool simple = text.find_first_of(" +-()") == std::string::npos &&
                            text.find("−") == std::string::npos && text.find("×") == std::string::npos &&
                            text.find("÷") == std::string::npos;
        return simple ? text : "(" + text + ")";
    };
    for (std::size_t pos = 0; pos < markup.size();) {
        if (markup.compare(pos, 6, "\\frac{") == 0) {
            pos += 6;
            const std::string top = plainMath(group(pos));
            std::string bottom;
            // A \frac without a second group gets an empty bottom and reads "top/".
            if (pos < markup.size() && markup[pos] == '{') bottom = plainMath(group(++pos));
            out += bracketed(top) + "/" + bracketed(bottom);
        } else if (markup.compare(pos, 6, "\\sqrt{") == 0) {
            pos += 6;
            out += "√" + bracketed(plainMath(group(pos)));
        } else if (markup.compare(pos, 2, "_{") == 0) {
            pos += 2;
            out += plainMath(group(pos));
        } else if (markup.compare(pos, 2, "^{") == 0) {
            pos += 2;
            const std::string power = plainMath(group(pos));
            // Only an all-digit power becomes superscript; the check also keeps c - '0' a valid
            // index into kSuperDigits.
            const bool digits = !power.empty() && std::all_of(power.begin(), power.end(),
                                                              [](char c) { return c >= '0' && c <= '9'; });
            if (digits)
                for (const char c : power) out += kSuperDigits[c - '0'];
            else
                out += "^" + bracketed(power);
        } else {
            out += markup[pos++];
        }
    }
    return out;
}

std::string labelWithoutItsUnit(const std::string& label, const std::string& unit) {
    if (unit.empty()) return label;
    std::string bare = label;
    // The bracketed form is tried first; spaces left before the unit are trimmed, and a label that
    // would end up empty is kept whole.
    if (endsWith(bare, "(" + unit + ")"))
        bare.resize(bare.size() - unit.size() - 2);
    else if (endsWith(bare, unit))
        bare.resize(bare.size() - unit.size());
    else
        return label;
    while (!bare.empty() && bare.back() == ' ') bare.pop_back();
    return bare.empty() ? label : bare;
}

CalculationReport buildCalculationReport(const WindowDesc& desc, const SheetState& state) {
    CalculationReport report;
    std::set<std::string> explained;
    std::map<std::string, EntryNote> entryNotes;
    std::set<std::string> groupsShown;
    // A state whose text or list count differs from the description gets no sections, since textOf
    // indexes the state by description positions; input rows are still built over the common
    // length.
    const bool usable = state.texts.size() == desc.fields.size() && state.lists.size() == desc.lists.size();

    for (std::size_t b = 0; usable && b < desc.buttons.size(); ++b) {
        const ButtonSpec& button = desc.buttons[b];
        if (!button.written) continue;
        std::optional<Replay> r = replay(desc, state, button);
        // Stops at the first button whose sheet rejects the state; sections already written are
        // kept.
        if (!r) break;
        const std::string& group = r->written.group;
        if (!group.empty()) {
            // A group yields one section: if this button did not reproduce the window, later
            // buttons of the group are replayed and the first that did replaces it; if none did,
            // this replay stands and its notice explains why.
            if (groupsShown.count(group) != 0) continue;
            // Of the buttons of a group, the one whose press gave the window's texts.
            for (std::size_t other = b + 1; !computed(*r) && other < desc.buttons.size(); ++other) {
                const ButtonSpec& candidate = desc.buttons[other];
                if (!candidate.written) continue;
                std::optional<Replay> alternative = replay(desc, state, candidate);
                if (alternative && alternative->written.group == group && computed(*alternative))
                    r = std::move(alternative);
            }
            groupsShown.insert(group);
        }
        CalculationSection section;
        section.title = r->written.title;
        section.basis = r->written.basis;
        // The first calculation that names a field decides its symbol and unit among the inputs.
        for (const FormulaSymbol& symbol : r->written.symbols)
            if (!symbol.field.empty() && !entryNotes.count(symbol.field))
                entryNotes[symbol.field] = {symbol.markup, symbol.unit};
        const bool producesNothing = r->written.lines.empty() && r->written.tables.empty();
        if (computed(*r) && producesNothing)
            // The press leaves every field as it is (say, the no-load sheet
            // before the core's section is known): an empty section would
            // read as if the results had been left out.
            section.notice = "无计算结果：此项计算所需的数据不全。";
        else if (computed(*r)) {
            SectionWriter(desc, state, explained).write(r->written, section);
            // Copies whose source is unnamed or blank show "0" without any computation, so those
            // fields join the zeros.
            section.zeros = r->written.zeros;
            // The mirror of an empty step reads "0" from a field with nothing in it.
            for (const auto& [field, source] : r->written.copies)
                if (source.empty() || textOf(desc, state, source).find_first_not_of(' ') == std::string::npos)
                    section.zeros.push_back(field);
        } else
            section.notice = whyNotShown(desc, state, *r);
        report.sections.push_back(std::move(section));
    }

    // An entry left empty belongs in 输入数据 only where a formula read it
    // (the rows of a step table not in use would fill a page with blanks).
    std::set<std::string> symbolsRead;
    // Symbols read by formulas are those listed as new on some line; with explained symbols
    // shared, each appears only at its first use.
    for (const CalculationSection& section : report.sections)
        for (const FormulaLine& line : section.lines)
            for (const SymbolNote& note : line.newSymbols) symbolsRead.insert(note.symbol);
    for (std::size_t i = 0; i < desc.fields.size() && i < state.texts.size(); ++i) {
        const FieldSpec& field = desc.fields[i];
        if (field.kind != FieldKind::Entry) continue;
        const auto note = entryNotes.find(field.name);
        // Once any calculation names entry fields, only those are listed; with no notes at all,
        // every non-blank entry field is listed.
        if (!entryNotes.empty() && note == entryNotes.end()) continue;
        const bool blank = state.texts[i].find_first_not_of(' ') == std::string::npos;
        // A blank entry stays only when a formula line read its symbol.
        if (blank && (note == entryNotes.end() || symbolsRead.count(note->second.symbol) == 0)) continue;
        // The unit starts as the label's bracketed unit, a non-empty unit from the symbol replaces
        // it, and the label is then stripped of whichever unit was kept.
        InputRow row{field.name, field.caption, "", state.texts[i], unitOfLabel(field.caption)};
        if (note != entryNotes.end()) {
            row.symbol = note->second.symbol;
            if (!note->second.unit.empty()) row.unit = note->second.unit;
        }
        row.label = labelWithoutItsUnit(row.label, row.unit);
        report.inputs.push_back(std::move(row));
    }
    // Chosen list items follow the entries, with no symbol or unit; an empty selection is left
    // out.
    for (std::size_t i = 0; i < desc.lists.size() && i < state.lists.size(); ++i)
        if (!state.lists[i].empty())
            report.inputs.push_back({desc.lists[i].name, desc.lists[i].caption, "", state.lists[i], ""});
    return report;
}

}  // namespace corecalc::report
