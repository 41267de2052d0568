// Writes the fuzz targets' seed inputs and dictionaries from what exists now:
// the worked examples in the batch case files and every window of the
// catalogue, so that a newly registered window is fuzzed with no new code.
//
//   fuzz_seeds CASES_DIR OUT_DIR
//
// OUT_DIR/decimal, OUT_DIR/batch, OUT_DIR/window receive seed files;
// OUT_DIR/batch.dict and OUT_DIR/window.dict the names of every window,
// field, list item and button.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "shell/catalogue.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using corecalc::FieldKind;
using corecalc::WindowDesc;

void writeFile(const fs::path& path, const std::string& content) {
    // Binary mode writes the bytes exactly, with no newline translation on Windows, so seeds match
    // what the targets read.
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// One line of a libFuzzer dictionary: the text in quotes, bytes outside
// printable ASCII as \xNN.
std::string dictionaryEntry(const std::string& text) {
    // A quote or backslash gets a backslash before it, so `a"b` becomes `"a\"b"`. Control bytes
    // and every byte of 0x7F or above, such as each UTF-8 byte of a CJK name, become \xNN. The
    // buffer holds those four characters plus the terminator.
    std::string entry = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            entry += '\\';
            entry += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            entry += escaped;
        } else {
            entry += c;
        }
    }
    return entry + "\"";
}

void writeDictionary(const fs::path& path, const std::set<std::string>& words) {
    std::ofstream out(path, std::ios::binary);
    // The set keeps the words sorted and without duplicates; empty words are skipped.
    for (const std::string& word : words)
        if (!word.empty()) out << dictionaryEntry(word) << '\n';
}

// A batch case's steps as a window script (see window_script.h).
std::string scriptOf(const Json& input) {
    // The first line is the window name, empty when the input has none. Each step must be an
    // object with exactly one key, so {"set": {"Text1": "30"}} becomes "set Text1=30". Non-string
    // values inside set or choose are skipped.
    std::string script = input.value("window", std::string()) + "\n";
    for (const Json& step : input.value("steps", Json::array())) {
        if (!step.is_object() || step.size() != 1) continue;
        const std::string& verb = step.begin().key();
        const Json& argument = step.begin().value();
        if ((verb == "set" || verb == "choose") && argument.is_object()) {
            for (const auto& [name, text] : argument.items())
                if (text.is_string()) script += verb + " " + name + "=" + text.get<std::string>() + "\n";
        } else if ((verb == "press" || verb == "focus" || verb == "click") && argument.is_string()) {
            script += verb + " " + argument.get<std::string>() + "\n";
        } else if (verb == "key" && argument.is_string()) {
            const std::string key = argument.get<std::string>();
            // "Enter" maps to enter and "+" maps to plus; any other key string becomes esc.
            script += key == "Enter" ? "enter\n" : key == "+" ? "plus\n" : "esc\n";
        }
    }
    return script;
}

// Number texts a case types or expects, for the decimal seeds.
void collectTexts(const Json& value, std::set<std::string>& texts) {
    // Only strings of 1 to 63 bytes with no newline are kept, because each decimal seed joins its
    // texts with newlines. Objects and arrays are walked recursively.
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (!text.empty() && text.size() < 64 && text.find('\n') == std::string::npos) texts.insert(text);
    } else if (value.is_object() || value.is_array()) {
        for (const auto& item : value) collectTexts(item, texts);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count prints the usage and exits 2.
    if (argc != 3) {
        std::cerr << "usage: fuzz_seeds CASES_DIR OUT_DIR\n";
        return 2;
    }
    const fs::path cases = argv[1];
    const fs::path out = argv[2];
    for (const char* target : {"decimal", "batch", "window"}) fs::create_directories(out / target);

    // Hand-picked starting texts covering blanks, tabs, signs, exponents and long digit runs;
    // texts from the case files are added to these below.
    std::set<std::string> numberTexts = {"0",       "-0",
                                         ".5",      "0.97",
                                         "1e3",     "2.5E-2",
                                         " 12 ",    "\t-3.25",
                                         "+7",      "79228162514264337593543950335",
                                         "1e-28",   "0.0000000000000000000000000001",
                                         "3.14159", "4.44",
                                         "7.65"};
    std::set<std::string> names;

    std::vector<fs::path> files;
    // Only .jsonl files are read. They are sorted because directory_iterator gives no fixed order,
    // and sorting keeps the seed names and their order the same on every run.
    for (const auto& entry : fs::directory_iterator(cases))
        if (entry.path().extension() == ".jsonl") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line[0] == '#') continue;
            // Parsing without exceptions: lines that are not JSON, or that lack "input", are
            // skipped instead of stopping the tool.
            const Json entry = Json::parse(line, nullptr, false);
            if (entry.is_discarded() || !entry.contains("input")) continue;
            const std::string stem = file.stem().string() + "-" + std::to_string(number);
            writeFile(out / "batch" / stem, entry["input"].dump());
            writeFile(out / "window" / stem, scriptOf(entry["input"]));
            // Texts come from the steps and, when present, the expected field values.
            collectTexts(entry["input"].value("steps", Json::array()), numberTexts);
            if (entry.contains("expect"))
                collectTexts(entry["expect"].value("fields", Json::object()), numberTexts);
        }
    }

    // Every window of the catalogue: every button pressed on a sheet filled
    // with a plain value, so that each action is reached from the start.
    for (const std::string& name : corecalc::windowNames()) {
        const WindowDesc& window = *corecalc::findWindow(name);
        names.insert(window.name);
        Json fill = Json::object();
        for (const auto& field : window.fields) {
            names.insert(field.name);
            // Only entry fields get the plain value "30", which the press seeds set before each
            // button.
            if (field.kind == FieldKind::Entry) fill[field.name] = "30";
        }
        for (const auto& list : window.lists) {
            names.insert(list.name);
            names.insert(list.items.begin(), list.items.end());
        }
        std::string script = window.name + "\n";
        // Each value fills every entry field and then presses every button. The last value, an
        // empty text, tries each button on blank fields.
        for (const char* value : {"30", "0.97", "1e3", "-2.5", "0", ""})
            script += std::string("fill=") + value + "\nall\n";
        writeFile(out / "window" / ("all-" + window.name), script);
        // Texts no engineer means to type: blanks, signs, exponents, letters,
        // CJK and full-width digits, and a paste far longer than any field.
        std::string odd = window.name + "\n";
        for (const char* value :
             {" 12 ", "\t+.5e-3", "-", "1e999", "1e-999", "abc", "高度", "１２", "3,5", "0x10"})
            odd += std::string("fill=") + value + "\nall\n";
        for (const auto& field : window.fields)
            if (field.kind == FieldKind::Entry) odd += "long " + field.name + "=5000*9\n";
        odd += "all\n";
        writeFile(out / "window" / ("odd-" + window.name), odd);
        for (const auto& button : window.buttons) {
            names.insert(button.name);
            // One batch seed per button: fill the entry fields, then press that button.
            Json steps = Json::array({Json{{"set", fill}}, Json{{"press", button.name}}});
            writeFile(out / "batch" / ("press-" + window.name + "-" + button.name),
                      Json{{"window", window.name}, {"steps", steps}}.dump());
        }
    }

    int number = 0;
    std::vector<std::string> texts(numberTexts.begin(), numberTexts.end());
    // Each decimal seed holds three texts: entries i, (7i+3) mod n and (13i+5) mod n. With n = 20
    // and i = 2 that is entries 2, 17 and 11, so texts meet in varied pairings.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& next = texts[(i * 7 + 3) % texts.size()];
        const std::string& third = texts[(i * 13 + 5) % texts.size()];
        writeFile(out / "decimal" / ("text-" + std::to_string(number++)),
                  texts[i] + "\n" + next + "\n" + third);
    }

    // The window dictionary adds the script verbs, separators and full-width or CJK characters to
    // the control names.
    std::set<std::string> windowWords = names;
    for (const char* word :
         {"set ", "long ", "fill=", "choose ", "press ", "all",  "click ", "focus ", "enter", "plus",
          "esc",  "\n",    "=",     "*",       "e",      "E",    "-",      "+",      ".",     " ",
          "\t",   "。",    "１",    "高度",    "铁芯",   "１２", "ｅ",     "−"})
        windowWords.insert(word);
    writeDictionary(out / "window.dict", windowWords);
    std::set<std::string> batchWords;
    // Batch inputs carry names as JSON strings, so each name enters the dictionary in quotes.
    for (const std::string& name : names) batchWords.insert("\"" + name + "\"");
    for (const char* word : {"{\"window\": ", "\"steps\": [", "{\"set\": {", "{\"choose\": {", "{\"press\": ",
                             "{\"focus\": ", "{\"click\": ", "{\"key\": \"Enter\"}", "{\"key\": \"+\"}",
                             "{\"key\": \"Esc\"}", "\\u4e00", "\\ud800", "null", "true", "[]", "{}", "1e999"})
        batchWords.insert(word);
    writeDictionary(out / "batch.dict", batchWords);
    std::cout << "seeds and dictionaries written to " << out.string() << "\n";
    return 0;
}
