/*
 * Runs one JSON Lines request against a window's form sheet and returns the answer line.
 * runBatchLine parses the line and finds the window in the catalogue. It copies a fresh sheet from
 * a PreparedWindow cached per thread, then applies each step in order through applyStep, which
 * dispatches on the step's single key. A LineContext carries the project info and the last copied
 * text between the steps of one line. A Refusal or a nlohmann-json exception replaces the answer
 * with an error object and marks the line refused.
 */
#include "batch/batch.h"

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "batch/answer_writer.h"
#include "report/report_html.h"
#include "sheet/form_sheet.h"
#include "sheet/recording_host.h"
#include "shell/catalogue.h"
#include "workfile/design_file.h"
#include "workfile/result_table.h"
#include "workfile/safe_write.h"
#include "wound/step_arrangement.h"

namespace corecalc {
namespace {

using Json = nlohmann::ordered_json;

// A line that cannot be run; its message goes into {"error": ...}.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool hasHtmlSuffix(const std::string& path) {
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string suffix = path.substr(dot + 1);
    // Only the text after the last dot counts, with ASCII letters lowered, so report.HTM passes
    // while report.pdf or a name without a dot does not.
    for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return suffix == "html" || suffix == "htm";
}

// Returns a reference into the parsed JSON, valid while the line's input lives; a non-string
// value, such as null or a number, refuses the line with the given wording.
const std::string& textOf(const Json& value, const std::string& what) {
    if (!value.is_string()) throw Refusal(what + " must be a string");
    return value.get_ref<const std::string&>();
}

void requireField(const FormSheet& sheet, const std::string& name) {
    if (sheet.fieldIndex(name) < 0) throw Refusal("unknown field " + name);
}

// 排阶 into the step table, as the windows' dialog does: the parameters are
// the dialog's boxes as texts; a missing one is an empty box.
void arrangeStep(FormSheet& sheet, const Json& argument) {
    if (!argument.is_object()) throw Refusal("arrange takes an object");
    if (!wound::hasStepTable(sheet.desc()))
        throw Refusal(sheet.desc().name + " has no step table to arrange");
    wound::ArrangeRequest request;
    // Each accepted key names the request member that its text goes into; a key that is not given
    // leaves that member as the request was constructed.
    const std::pair<const char*, std::string*> keys[] = {{"diameter", &request.diameter},
                                                         {"count", &request.count},
                                                         {"widths", &request.widths},
                                                         {"thicknessStep", &request.thicknessStep},
                                                         {"stackingFactor", &request.stackingFactor}};
    for (const auto& [name, value] : argument.items()) {
        const auto key = std::find_if(std::begin(keys), std::end(keys),
                                      [&name = name](const auto& known) { return name == known.first; });
        // An unknown parameter refuses the whole line; it is not ignored.
        if (key == std::end(keys)) throw Refusal("arrange has no parameter " + name);
        *key->second = textOf(value, "arrange's " + name);
    }
    wound::arrangeStepTable(sheet, request);
}

// What a line carries besides the sheet: the 方案信息 that save, open and
// report use, and the last copy step's text.
struct LineContext {
    ProjectInfo info;
    std::optional<std::string> copied;
};

// The design-file steps, through the same functions as the window's 文件 menu.
void saveStep(FormSheet& sheet, const std::string& path, const ProjectInfo& info) {
    const std::string error =
        writeFileSafely(path, writeDesignFile(sheet.desc(), sheet.state(), localTimeStamp(), info));
    // A failed write becomes a notice in the answer, as in the window, not a refusal.
    if (!error.empty()) sheet.notice(saveFailedNotice(fileNameOf(path), error));
}

void openStep(FormSheet& sheet, const std::string& path, ProjectInfo& info) {
    try {
        const Design design = loadDesignFile(path, findCalculator);
        // A design of another window only adds a notice; the sheet and the line's info stay as
        // they were.
        if (design.window->name != sheet.desc().name)
            return sheet.notice(otherWindowNotice(fileNameOf(path), *design.window, sheet.desc()));
        sheet.restore(design.state);
        if (const auto older = olderDesignNotice(design)) sheet.notice(*older);
        // The info is taken over only after the state is restored, so later save and report steps
        // use the loaded design's info.
        info = design.info;
    } catch (const DesignFileError& error) {
        // Only a DesignFileError becomes a notice; any other exception from loading propagates.
        sheet.notice(openFailedNotice(fileNameOf(path), error.what()));
    }
}

// The 计算书 of the sheet as it stands. corecalc-batch has no Qt to lay out
// pages, so it writes HTML; PDF and ODF come from corecalc --report.
void reportStep(FormSheet& sheet, const std::string& path, const ProjectInfo& info) {
    // A suffix other than .html or .htm refuses the line, while a failed write later only adds a
    // notice.
    if (!hasHtmlSuffix(path))
        throw Refusal("report writes HTML (.html or .htm); PDF and ODF come from corecalc --report");
    const report::ReportDocument document =
        report::buildReportDocument(sheet.desc(), sheet.state(), info, std::string());
    const std::string error =
        writeFileSafely(path, report::reportHtml(document, report::HtmlFlavour::Browser));
    if (!error.empty())
        sheet.notice({"无法写入计算书 “" + fileNameOf(path) + "”：\r\n" + error, std::string("计算书")});
}

// Entries given replace the line's; the others stay.
void infoStep(const Json& argument, ProjectInfo& info) {
    if (!argument.is_object()) throw Refusal("info takes an object");
    // Entries are applied to a copy, which is kept only if every entry is accepted, so one
    // rejected entry leaves the info unchanged.
    ProjectInfo changed = info;
    for (const auto& [key, value] : argument.items()) {
        const std::string problem = setInfoEntry(changed, key, textOf(value, "the info " + key));
        if (!problem.empty()) throw Refusal("info: " + problem);
    }
    info = std::move(changed);
}

void applyStep(FormSheet& sheet, const Json& step, bool files, LineContext& line) {
    // A step must be an object with exactly one key, its verb; an object such as
    // {"press":"OK","undo":true} is refused.
    if (!step.is_object() || step.size() != 1) throw Refusal("a step is an object with one key");
    const std::string& verb = step.begin().key();
    const Json& argument = step.begin().value();
    if (verb == "set") {
        if (!argument.is_object()) throw Refusal("set takes an object");
        // Fields are typed in the order that ordered_json keeps, which is the order the line gives
        // them.
        for (const auto& [name, text] : argument.items()) {
            requireField(sheet, name);
            sheet.type(name, textOf(text, "the text of " + name));
        }
    } else if (verb == "choose") {
        if (!argument.is_object()) throw Refusal("choose takes an object");
        for (const auto& [name, text] : argument.items()) {
            if (sheet.listIndex(name) < 0) throw Refusal("unknown list " + name);
            // A false result means the list has no such item; textOf has already checked that the
            // text is a string, so the message reads the same string.
            if (!sheet.choose(name, textOf(text, "the choice of " + name)))
                throw Refusal(name + " has no item " + text.get<std::string>());
        }
    } else if (verb == "press") {
        const std::string& name = textOf(argument, "press");
        if (sheet.desc().button(name) == nullptr) throw Refusal("unknown button " + name);
        sheet.press(name);
    } else if (verb == "focus") {
        const std::string& name = textOf(argument, "focus");
        if (sheet.listIndex(name) >= 0) {
            sheet.focusGained(name);
        } else {
            requireField(sheet, name);
            sheet.focus(name);
        }
    } else if (verb == "click") {
        const std::string& name = textOf(argument, "click");
        requireField(sheet, name);
        sheet.click(name);
    } else if (verb == "key") {
        const std::string& key = textOf(argument, "key");
        if (key == "Enter")
            sheet.keyEnter();
        else if (key == "+")
            sheet.keyPlus();
        else if (key == "Esc")
            sheet.keyEscape();
        else if (key == "Tab" || key == "Shift+Tab")
            sheet.keyTab(key == "Shift+Tab");
        else
            throw Refusal("unknown key " + key);
    } else if ((verb == "save" || verb == "open" || verb == "report") && !files) {
        throw Refusal(verb + " is turned off");
    } else if (verb == "save") {
        saveStep(sheet, textOf(argument, "save"), line.info);
    } else if (verb == "open") {
        openStep(sheet, textOf(argument, "open"), line.info);
    } else if (verb == "undo") {
        // Anything but JSON true, such as false, refuses the line.
        if (argument != true) throw Refusal("undo takes true");
        sheet.undo();
    } else if (verb == "arrange") {
        arrangeStep(sheet, argument);
    } else if (verb == "report") {
        reportStep(sheet, textOf(argument, "report"), line.info);
    } else if (verb == "info") {
        infoStep(argument, line.info);
    } else if (verb == "copy") {
        if (argument != true) throw Refusal("copy takes true");
        // Only the last copy step's text is kept, because each copy step overwrites line.copied.
        line.copied = copyResults(sheet.desc(), sheet.state()).tsv;
    } else {
        throw Refusal("unknown step " + verb);
    }
}

// A window as every line starts it: the fresh sheet is copied from a
// prototype and the answer's names are quoted once, so a line pays for its
// steps and texts, not for setting the window up. Windows of the catalogue
// live as long as the program.
struct PreparedWindow {
    // Members are built in declaration order, so host exists before prototype binds to it,
    // whatever order the initializer list shows.
    explicit PreparedWindow(const WindowDesc& desc) : prototype(desc, host), writer(desc) {}
    RecordingHost host;  // never called: a fresh sheet shows nothing
    FormSheet prototype;
    AnswerWriter writer;
};

const PreparedWindow& prepared(const WindowDesc& desc) {
    // The map is keyed by descriptor address, which stays valid because catalogue windows live for
    // the whole program; each thread builds its own entries, so threads never share one.
    thread_local std::map<const WindowDesc*, std::unique_ptr<const PreparedWindow>> windows;
    auto& window = windows[&desc];
    if (!window) window = std::make_unique<const PreparedWindow>(desc);
    return *window;
}

}  // namespace

BatchAnswer runBatchLine(std::string_view line, bool files) {
    BatchAnswer answer;
    // Texts the user typed may hold bytes that are not UTF-8: the writer
    // replaces them rather than refuse to answer.
    try {
        // A parse error throws a nlohmann exception, which the second handler turns into a bad
        // JSON error.
        const Json input = Json::parse(line.begin(), line.end());
        if (!input.is_object()) throw Refusal("a line is a JSON object");
        const auto window = input.find("window");
        if (window == input.end()) throw Refusal("no window named");
        const std::string& name = textOf(*window, "window");
        const WindowDesc* desc = findWindow(name);
        if (desc == nullptr) throw Refusal("unknown window " + name);
        const auto steps = input.find("steps");
        // A missing steps key is allowed and answers with the fresh sheet; steps that are not an
        // array are refused.
        if (steps != input.end() && !steps->is_array()) throw Refusal("steps must be an array");

        const PreparedWindow& fresh = prepared(*desc);
        RecordingHost host(RecordingHost::Opens::OnceEach);
        // Each line copies the prototype but records into its own host, so notices and opened
        // windows never carry over from one line to the next.
        FormSheet sheet(fresh.prototype, host);
        LineContext context;
        if (steps != input.end())
            for (const Json& step : *steps) applyStep(sheet, step, files, context);
        fresh.writer.append(answer.json, sheet, host.notices, host.opened,
                            context.copied ? &*context.copied : nullptr);
    } catch (const Refusal& refusal) {
        // The reset drops any text appended before the throw, so a refused line holds only the
        // error object.
        answer = {};
        appendError(answer.json, refusal.what());
        answer.refused = true;
    } catch (const nlohmann::json::exception& error) {
        answer = {};
        appendError(answer.json, std::string("bad JSON: ") + error.what());
        answer.refused = true;
    }
    return answer;
}

}  // namespace corecalc
