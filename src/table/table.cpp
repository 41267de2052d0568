/*
 * Runs a CSV design table through one calculator window. planWindow finds the window, the tab page
 * and the buttons before any input is read. The header row then maps each column to a field or
 * list (resolveHeaders), and the result fields to report are picked from the pressed buttons'
 * containers (resolveResults). RowRunner resets one FormSheet to a fresh copy of the window for
 * each row, types or chooses the row's values, presses the buttons in order, and writes the
 * inputs, the results and the collected notices. A CSV or row fault ends the run as a TableError
 * that carries the counts so far, after the output has been flushed.
 */
#include "table/table.h"

#include <algorithm>
#include <optional>

#include "sheet/form_sheet.h"
#include "sheet/recording_host.h"
#include "sheet/utf8.h"
#include "shell/catalogue.h"
#include "table/csv.h"
#include "table/text_input.h"

namespace corecalc {
namespace {

// The progress callback runs once per this many rows, and once more at the end.
constexpr long kProgressEvery = 64;

// An error in one cell, located as a spreadsheet shows it.
TableError cellError(long row, int column, const std::string& reason) {
    // The message is built through CsvError, so table faults read like CSV faults, with row and
    // column letters.
    return TableError(CsvError(row, column, reason).what(), row, column);
}

// The start of a cell's text, for messages.
std::string excerpt(std::string_view text) {
    // Characters are counted by their first UTF-8 byte and the text is cut before the 41st, so a
    // multibyte character is never split.
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (utf8::startsCharacter(text[i]) && ++chars > 40) return out + "…";
        out.push_back(text[i]);
    }
    return out;
}

// Labels compare without spaces (the window pads them to line up) and with
// full-width brackets read as ASCII ones.
std::string normalizedLabel(std::string_view text) {
    // A full-width space or bracket is three UTF-8 bytes, hence the three-byte comparisons and
    // steps; e.g. "高 度（mm）" becomes "高度(mm)".
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        if (rest[0] == ' ' || rest[0] == '\t') {
            ++i;
        } else if (rest.substr(0, 3) == "\u3000") {
            i += 3;
        } else if (rest.substr(0, 3) == "\uFF08") {
            out.push_back('(');
            i += 3;
        } else if (rest.substr(0, 3) == "\uFF09") {
            out.push_back(')');
            i += 3;
        } else {
            out.push_back(rest[0]);
            ++i;
        }
    }
    return out;
}

// Only ASCII spaces and tabs are trimmed; text that is all blanks gives "".
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// The container that holds a container: a page's tab control's, a frame's.
std::string parentContainer(const WindowDesc& window, const std::string& container) {
    // A page container is named after its tab control plus "/", so it lies in that control's
    // container; a frame lies where its place says; anything else gives "", the window itself.
    for (const TabsSpec& tabs : window.tabs)
        if (container.rfind(tabs.name + "/", 0) == 0) return tabs.place.container;
    for (const DecorSpec& decor : window.decor)
        if (decor.kind == DecorKind::Frame && decor.name == container) return decor.place.container;
    return {};
}

bool isFrame(const WindowDesc& window, const std::string& container) {
    return std::any_of(window.decor.begin(), window.decor.end(), [&](const DecorSpec& decor) {
        return decor.kind == DecorKind::Frame && decor.name == container;
    });
}

// An empty page stands for every page, and a control whose pageOf is empty counts as on every
// page.
bool onPage(const WindowDesc& window, const Place& place, const std::string& page) {
    if (page.empty()) return true;
    const std::string placePage = pageOf(window, place);
    return placePage.empty() || placePage == page;
}

// Index into window.fields or window.lists; resolveHeader sets at most one of them.
struct InputColumn {
    int field = -1;
    int list = -1;  // both -1: a column with an empty header, carried along
};

// Filled in order: window and page by planWindow, presses by resolvePresses (which may narrow the
// page), one input per header cell by resolveHeaders, then results.
struct Plan {
    const WindowDesc* window = nullptr;
    std::string page;
    std::vector<std::string> presses;
    std::vector<InputColumn> inputs;
    std::vector<int> results;
};

// A control name wins outright; otherwise the normalized caption must match exactly one candidate,
// a second match being an error that names the first one's control name. Null when nothing
// matches.
const ButtonSpec* findPress(const WindowDesc& window, const std::vector<const ButtonSpec*>& candidates,
                            const std::string& wanted) {
    if (const ButtonSpec* byName = window.button(wanted)) return byName;
    const ButtonSpec* found = nullptr;
    for (const ButtonSpec* button : candidates) {
        if (normalizedLabel(button->caption) != normalizedLabel(wanted)) continue;
        if (found != nullptr)
            throw TableError("按钮“" + wanted + "”不止一个，请用控件名（如 " + found->name + "）");
        found = button;
    }
    return found;
}

std::string buttonList(const std::vector<const ButtonSpec*>& buttons) {
    std::string list;
    for (const ButtonSpec* button : buttons)
        list += (list.empty() ? "" : "、") + button->name + "（" + normalizedLabel(button->caption) + "）";
    return list;
}

// Candidates come from plan.page, which stays fixed during the loop; a button found by control
// name skips that filter, hence the separate onPage check.
void resolvePresses(const TableOptions& options, Plan& plan) {
    const WindowDesc& window = *plan.window;
    if (options.presses.empty()) throw TableError("没有指定要按的按钮");
    std::vector<std::string> pages;
    for (const std::string& wanted : options.presses) {
        const std::vector<const ButtonSpec*> candidates = tableButtons(window, plan.page);
        const ButtonSpec* button = findPress(window, candidates, wanted);
        if (button == nullptr)
            throw TableError("窗口“" + window.caption + "”没有按钮“" + wanted + "”；可用：" +
                             buttonList(candidates));
        if (!onPage(window, button->place, plan.page))
            throw TableError("按钮“" + normalizedLabel(button->caption) + "”（" + button->name +
                             "）不在所选的第 " + std::to_string(options.tab) + " 页“" +
                             pageTitle(window, plan.page) + "”");
        plan.presses.push_back(button->name);
        pages.push_back(pageOf(window, button->place));
    }
    // Without --tab, the table works on the page of its buttons.
    if (options.tab == 0 && std::equal(pages.begin() + 1, pages.end(), pages.begin()))
        plan.page = pages.front();
}

// Fields (by index) whose role or label matches, among those on the page.
template <typename Match>
std::vector<int> matchingFields(const Plan& plan, Match match) {
    // Locked fields are dropped only when that leaves one or more, so a match made of locked
    // fields alone is still returned, and resolveHeaders then refuses it as an input.
    std::vector<int> found;
    const WindowDesc& window = *plan.window;
    for (std::size_t i = 0; i < window.fields.size(); ++i)
        if (onPage(window, window.fields[i].place, plan.page) && match(window.fields[i]))
            found.push_back(int(i));
    // A table types into fields: prefer those a user can type into.
    if (found.size() > 1) {
        std::vector<int> typeable;
        for (const int i : found)
            if (!window.fields[i].locked) typeable.push_back(i);
        if (!typeable.empty()) found = typeable;
    }
    return found;
}

// "（截面积，“功率容量”页）": what a control name in a message stands for.
std::string fieldPlace(const WindowDesc& window, int i) {
    const std::string page = pageTitle(window, pageOf(window, window.fields[i].place));
    return "（" + fieldLabel(window.fields[i]) + (page.empty() ? "" : "，“" + page + "”页") + "）";
}

// Lookup order: a field's control name, then a list's, on any page; then a field's role on the
// page, then a field's label; then a list's label on the page. An empty header gives a column
// carried to the output but never typed.
InputColumn resolveHeader(const Plan& plan, const std::string& header, int column) {
    const WindowDesc& window = *plan.window;
    if (header.empty()) return {};
    for (std::size_t i = 0; i < window.fields.size(); ++i)
        if (window.fields[i].name == header) return {int(i), -1};
    for (std::size_t i = 0; i < window.lists.size(); ++i)
        if (window.lists[i].name == header) return {-1, int(i)};
    std::vector<int> found = matchingFields(plan, [&](const FieldSpec& f) { return f.role == header; });
    const std::string label = normalizedLabel(header);
    if (found.empty())
        found = matchingFields(plan, [&](const FieldSpec& f) { return normalizedLabel(f.caption) == label; });
    // Several matches are refused rather than guessed; the message names each with its label and
    // page, so the user can pick a control name.
    if (found.size() > 1) {
        std::string names;
        for (const int i : found)
            names += (names.empty() ? "" : "、") + window.fields[i].name + fieldPlace(window, i);
        throw cellError(1, column,
                        "表头“" + header + "”指的字段不止一个（" + names + "），请改用控件名" +
                            (window.tabs.empty() ? "" : "或选定分页"));
    }
    if (found.size() == 1) return {found.front(), -1};
    for (std::size_t i = 0; i < window.lists.size(); ++i)
        if (onPage(window, window.lists[i].place, plan.page) &&
            normalizedLabel(window.lists[i].caption) == label)
            return {-1, int(i)};
    // Named right, but on another page than the buttons work on: say where it is.
    Plan everywhere = plan;
    // Searching again with no page can only find fields off the page, since matches on it would
    // have returned above; lists are not searched this way.
    everywhere.page.clear();
    std::vector<int> elsewhere =
        matchingFields(everywhere, [&](const FieldSpec& f) { return f.role == header; });
    if (elsewhere.empty())
        elsewhere = matchingFields(everywhere,
                                   [&](const FieldSpec& f) { return normalizedLabel(f.caption) == label; });
    if (!elsewhere.empty()) {
        std::vector<std::string> pages;
        for (const int i : elsewhere) {
            const std::string page = "“" + pageTitle(window, pageOf(window, window.fields[i].place)) + "”";
            if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
        }
        std::string where;
        for (const std::string& page : pages) where += (where.empty() ? "" : "、") + page;
        throw cellError(1, column,
                        "表头“" + excerpt(header) + "”是" + where + "页的字段，而所按的按钮在“" +
                            pageTitle(window, plan.page) + "”页；一张表只算一页");
    }
    throw cellError(1, column,
                    "窗口“" + window.caption + "”没有字段“" + excerpt(header) +
                        "”；表头可写控件名（Text1）、角色名（coreHeight）或标签（高 度(mm)）");
}

void resolveHeaders(const CsvReader& header, Plan& plan) {
    const WindowDesc& window = *plan.window;
    // Each field or list remembers the 1-based column that claimed it, 0 for none, so the same
    // field named twice (Text1 in A, its label in C) is reported at C as repeating column A.
    std::vector<int> columnOfField(window.fields.size(), 0), columnOfList(window.lists.size(), 0);
    for (std::size_t c = 0; c < header.size(); ++c) {
        const int column = int(c) + 1;
        const std::string name = trimmed(header[c]);
        const InputColumn input = resolveHeader(plan, name, column);
        int* seen = input.field >= 0  ? &columnOfField[input.field]
                    : input.list >= 0 ? &columnOfList[input.list]
                                      : nullptr;
        if (seen != nullptr && *seen != 0)
            throw cellError(1, column, "“" + name + "”与 " + columnLetters(*seen) + " 列是同一个字段");
        if (seen != nullptr) *seen = column;
        if (input.field >= 0 && window.fields[input.field].locked)
            throw cellError(1, column, "“" + name + "”是计算结果（锁定的字段），不能输入");
        // One entry for every header cell, empty ones included, so plan.inputs lines up with each
        // row's cells in fill.
        plan.inputs.push_back(input);
    }
}

// Result columns: the result fields in the pressed buttons' frames and in the
// containers around them, and the entries of a pressed button's frame that the
// table does not fill (some buttons compute a dimension into an entry: give
// any two of height, inner and outer diameter, get the third).
void resolveResults(Plan& plan) {
    // enclosing gets each pressed button's container and its parents up to the window (""),
    // bounded to 16 levels; own gets only the frames the buttons sit in directly. A field the
    // table types into is never a result.
    const WindowDesc& window = *plan.window;
    std::vector<char> isInput(window.fields.size(), 0);
    for (const InputColumn& input : plan.inputs)
        if (input.field >= 0) isInput[input.field] = 1;
    std::vector<std::string> enclosing, own;
    for (const std::string& name : plan.presses) {
        std::string container = window.button(name)->place.container;
        if (isFrame(window, container)) own.push_back(container);
        for (int depth = 0; depth < 16; ++depth) {
            enclosing.push_back(container);
            if (container.empty()) break;
            container = parentContainer(window, container);
        }
    }
    const auto holds = [](const std::vector<std::string>& list, const std::string& c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    };
    for (std::size_t i = 0; i < window.fields.size(); ++i) {
        const FieldSpec& field = window.fields[i];
        if (isInput[i]) continue;
        const bool result = field.kind == FieldKind::Result && holds(enclosing, field.place.container);
        const bool filledEntry = field.kind == FieldKind::Entry && holds(own, field.place.container);
        if (result || filledEntry) plan.results.push_back(int(i));
    }
}

// E.g. caption "  Height " with role "coreHeight" gives "Height [coreHeight]"; a field without a
// caption is headed by its control name.
std::string resultHeader(const FieldSpec& field) {
    std::string label = trimmed(field.caption);
    if (label.empty()) label = field.name;
    return field.role.empty() ? label : label + " [" + field.role + "]";
}

// The window, its page and the buttons: checked before any input is read.
Plan planWindow(const TableOptions& options) {
    // A window that has no buttons is reported the same as one not found. Option tab N picks page
    // N - 1 of the first tab control, named after that control plus "/" and N - 1.
    Plan plan;
    plan.window = findWindow(options.window);
    if (plan.window == nullptr || plan.window->buttons.empty())
        throw TableError("没有计算窗口“" + options.window + "”");
    const WindowDesc& window = *plan.window;
    if (options.tab != 0) {
        if (window.tabs.empty()) throw TableError("窗口“" + window.caption + "”没有分页，不能用 --tab");
        const TabsSpec& tabs = window.tabs.front();
        if (options.tab < 1 || options.tab > int(tabs.pages.size()))
            throw TableError("窗口“" + window.caption + "”只有 " + std::to_string(tabs.pages.size()) + " 页");
        plan.page = tabs.name + "/" + std::to_string(options.tab - 1);
    }
    resolvePresses(options, plan);
    return plan;
}

// Input headers are copied as read, untrimmed, then results in plan order, then the notice column;
// RowRunner writes its cells in the same order.
void writeHeader(CsvWriter& out, const CsvReader& header, const Plan& plan) {
    for (std::size_t c = 0; c < header.size(); ++c) out.cell(header[c]);
    for (const int i : plan.results) out.cell(resultHeader(plan.window->fields[i]));
    out.cell(kNoticeColumn);
    out.endRow();
}

// A row of only empty cells, e.g. ",,", is written back with empty results, and no button is
// pressed for it.
bool allEmpty(const CsvReader& row) {
    for (std::size_t c = 0; c < row.size(); ++c)
        if (!row[c].empty()) return false;
    return true;
}

class RowRunner {
public:
    // host_ is declared before fresh_ and sheet_, so it exists when they are built with it. fresh_
    // is built once; sheet_ is reset to it for every row, so no row sees another's values.
    RowRunner(const Plan& plan, CsvWriter& out)
        : plan_(plan), out_(out), fresh_(*plan.window, host_), sheet_(fresh_, host_) {}

    // Runs one row and writes it; true when the row showed a notice.
    bool run(const CsvReader& row) {
        const bool blank = allEmpty(row);
        // Cleared for each row, so the notice column holds only this row's notices.
        host_.clear();
        sheet_.resetTo(fresh_);
        if (!blank) {
            fill(sheet_, row);
            for (const std::string& button : plan_.presses) sheet_.press(button);
        }
        for (std::size_t c = 0; c < row.size(); ++c) out_.cell(row[c]);
        // Results are read after every press has run; a blank row gets empty result cells.
        for (const int i : plan_.results) out_.cell(blank ? std::string_view() : sheet_.fieldText(i));
        notices_.clear();
        // Notices are joined with "\n" into one cell, which CsvWriter then quotes because of the
        // line breaks.
        for (const Notice& notice : host_.notices) {
            if (!notices_.empty()) notices_.push_back('\n');
            for (std::size_t start = 0;;) {  // "\r\n" inside a notice: one line break in the cell
                const std::size_t cr = notice.text.find("\r\n", start);
                notices_.append(notice.text, start, cr == std::string::npos ? std::string::npos : cr - start);
                if (cr == std::string::npos) break;
                notices_.push_back('\n');
                start = cr + 2;
            }
        }
        out_.cell(notices_);
        out_.endRow();
        return !host_.notices.empty();
    }

private:
    // Length is counted in characters, not bytes, and checked only when maxLength is positive;
    // columns with an empty header are skipped. A value that choose refuses gives an error listing
    // every item of the list.
    void fill(FormSheet& sheet, const CsvReader& row) {
        const WindowDesc& window = *plan_.window;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const InputColumn& input = plan_.inputs[c];
            const std::string_view text = row[c];
            if (input.field >= 0) {
                const FieldSpec& field = window.fields[input.field];
                const std::size_t length = utf8::characterCount(text);
                if (field.maxLength > 0 && length > std::size_t(field.maxLength))
                    throw cellError(row.row(), int(c) + 1,
                                    "“" + excerpt(text) + "”有 " + std::to_string(length) + " 个字符，字段“" +
                                        fieldLabel(field) + "”最多 " + std::to_string(field.maxLength) +
                                        " 个");
                sheet.type(field.name, text);
            } else if (input.list >= 0) {
                const ListSpec& list = window.lists[input.list];
                if (!sheet.choose(list.name, text)) {
                    std::string items;
                    for (const std::string& item : list.items) items += (items.empty() ? "" : "、") + item;
                    throw cellError(
                        row.row(), int(c) + 1,
                        "“" + excerpt(text) + "”不是“" + listLabel(list) + "”的选项（可选：" + items + "）");
                }
            }
        }
    }

    const Plan& plan_;
    CsvWriter& out_;
    RecordingHost host_;
    const FormSheet fresh_;  // the window as it opens, copied into sheet_ for every row
    FormSheet sheet_;
    std::string notices_;
};

}  // namespace

TableError::TableError(const std::string& message, long row, int column)
    : std::runtime_error(message), row_(row), column_(column) {}

std::vector<const ButtonSpec*> tableButtons(const WindowDesc& window, const std::string& page) {
    std::vector<const ButtonSpec*> buttons;
    for (const ButtonSpec& button : window.buttons)
        if (button.visible && button.action && !button.isCancel && onPage(window, button.place, page))
            buttons.push_back(&button);
    return buttons;
}

// The press runs on a throwaway sheet of the window as it opens, with its own host, so its notices
// are never shown.
bool clearsEntries(const WindowDesc& window, const ButtonSpec& button) {
    RecordingHost host;
    FormSheet sheet(window, host);
    sheet.press(button.name);
    return !sheet.undoLabel().empty();
}

TableSummary runTable(const TableOptions& options, std::istream& in, std::ostream& out,
                      const TableProgressFn& progress) {
    Plan plan = planWindow(options);
    TextInput text(in);
    CsvReader reader(text);
    std::optional<CsvWriter> writer;  // created once the header is good: a bad one writes nothing
    TableSummary summary;
    try {
        // Input with no record at all fails here, with row 0.
        if (!reader.next()) throw TableError("表格是空的：第 1 行应是表头");
        resolveHeaders(reader, plan);
        resolveResults(plan);
        writer.emplace(out);
        writeHeader(*writer, reader, plan);
        // The header's width fixes the width every row must have.
        const std::size_t columns = reader.size();
        RowRunner runner(plan, *writer);
        while (reader.next()) {
            // Empty lines are skipped only when the header has several columns; under a single
            // column, an empty line is a row whose one value is empty and runs as a blank row.
            if (reader.emptyLine() && columns > 1) continue;
            // The column named is the first one past the shorter record; e.g. a 3-column row under
            // a 5-column header points at column 4, D.
            if (reader.size() != columns)
                throw cellError(reader.row(), int(std::min(reader.size(), columns)) + 1,
                                "这一行有 " + std::to_string(reader.size()) + " 列，表头有 " +
                                    std::to_string(columns) + " 列");
            if (runner.run(reader)) ++summary.rowsWithNotices;
            ++summary.rows;
            // When the callback returns false the loop stops with cancelled set; rows written so
            // far stay, and the final report below still runs.
            if (progress && summary.rows % kProgressEvery == 0 &&
                !progress({summary.rows, summary.rowsWithNotices, text.bytesRead()})) {
                summary.cancelled = true;
                break;
            }
        }
    } catch (const CsvError& error) {
        if (writer) writer->flush();
        TableError tableError(error.what(), error.row(), error.column());
        tableError.done = summary;
        throw tableError;
    } catch (TableError& error) {
        if (writer) writer->flush();
        error.done = summary;
        throw;
    }
    // writer is always set here, since every path that skips emplace throws.
    writer->flush();
    if (progress) progress({summary.rows, summary.rowsWithNotices, text.bytesRead()});
    return summary;
}

}  // namespace corecalc
