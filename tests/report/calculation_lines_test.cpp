// Every formula line of every report re-evaluated from the numbers printed in
// it must give the result printed on that line, and cut to its field, the
// field's text: for the golden batch cases and for random designs of every
// calculator window. A report can then never show a formula the program does
// not use.
#include "report/calculation_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "report/formula_markup.h"
#include "report/report_document.h"
#include "sheet/recording_host.h"
#include "shell/catalogue.h"

namespace corecalc::report {
namespace {

using Json = nlohmann::json;

std::vector<const WindowDesc*> calculators() {
    std::vector<const WindowDesc*> out;
    for (const std::string& name : windowNames())
        if (const WindowDesc* desc = findCalculator(name)) out.push_back(desc);
    return out;
}

std::string cut(const std::string& text, int maxLength) {
    return maxLength > 0 && static_cast<int>(text.size()) > maxLength ? text.substr(0, maxLength) : text;
}

// A symbol stands for one field throughout a report: two sheets of one window
// that both call their turns N₁ would leave the checker guessing which is meant.
void checkOneFieldPerSymbol(const CalculationReport& report, const std::string& where) {
    std::map<std::string, std::string> fieldOf;
    const auto bind = [&](const std::string& symbol, const std::string& field) {
        if (symbol.empty() || field.empty()) return;
        const auto [bound, fresh] = fieldOf.emplace(symbol, field);
        EXPECT_TRUE(fresh || bound->second == field)
            << where << ": " << symbol << " stands for both " << bound->second << " and " << field;
    };
    for (const InputRow& input : report.inputs) bind(input.symbol, input.field);
    for (const CalculationSection& section : report.sections)
        for (const FormulaLine& line : section.lines) bind(line.symbol, line.field);
}

// Checks every line of the report; returns how many lines it checked.
int checkReport(const WindowDesc& desc, const SheetState& state, const std::string& where) {
    const CalculationReport report = buildCalculationReport(desc, state);
    int checked = 0;
    for (const CalculationSection& section : report.sections) {
        if (!section.notice.empty()) {
            EXPECT_TRUE(section.lines.empty()) << where << " " << section.title;
            continue;
        }
        for (const FormulaLine& line : section.lines) {
            const std::string context = where + " " + section.title + ": " + line.symbol + " = " +
                                        line.formula + " = " + line.substituted;
            if (line.substituted.empty()) {
                ADD_FAILURE() << context << ": nothing substituted";
                continue;
            }
            EXPECT_TRUE(symbolsOf(line.substituted).empty()) << context;
            FormulaValue value;
            try {
                value = evaluate(line.substituted);
            } catch (const std::exception& error) {
                ADD_FAILURE() << context << ": " << error.what();
                continue;
            }
            ++checked;
            if (line.field.empty()) {
                EXPECT_EQ(line.shownValue, value.resultText()) << context;
                continue;
            }
            const int index =
                static_cast<int>(std::find_if(desc.fields.begin(), desc.fields.end(),
                                              [&](const FieldSpec& f) { return f.name == line.field; }) -
                                 desc.fields.begin());
            if (index == static_cast<int>(desc.fields.size())) {
                ADD_FAILURE() << context << ": no field " << line.field;
                continue;
            }
            const std::string& shown = state.texts[index];
            EXPECT_EQ(line.shownValue, shown) << context;
            const std::string full = line.fullValue.empty() ? line.shownValue : line.fullValue;
            EXPECT_TRUE(full == value.resultText() || full == value.plainText())
                << context << ": evaluates to " << value.resultText() << ", the line says " << full;
            EXPECT_EQ(cut(full, desc.fields[index].maxLength), shown) << context;
        }
    }
    return checked;
}

// Every field a press changed is a line of its written form, a copy of
// another field's text, or a "0" the press set with nothing to compute.
void checkEveryChangeWritten(const WindowDesc& desc, const SheetState& before, const FormSheet& sheet,
                             const WrittenCalculation& written, const std::string& where) {
    std::set<std::string> explained;
    for (const WrittenLine& line : written.lines)
        for (const FormulaSymbol& symbol : written.symbols)
            if (symbol.markup == line.symbol) explained.insert(symbol.field);
    // A copied text is the source's text cut to the field, or "0" (or
    // nothing) for an empty source.
    for (const auto& [field, source] : written.copies) {
        explained.insert(field);
        const std::string& text = sheet.text(field);
        const int maxLength = desc.field(field)->maxLength;
        if (source.empty() || sheet.text(source).empty())
            EXPECT_TRUE(text == "0" || text.empty()) << where << " copies into " << field;
        else
            EXPECT_EQ(text, cut(sheet.text(source), maxLength)) << where << " copies into " << field;
    }
    for (const std::string& field : written.zeros) {
        explained.insert(field);
        EXPECT_EQ(sheet.text(field), "0") << where << " zeroes " << field;
    }
    const SheetState after = sheet.state();
    for (std::size_t i = 0; i < desc.fields.size(); ++i) {
        if (before.texts[i] == after.texts[i]) continue;
        EXPECT_TRUE(explained.count(desc.fields[i].name)) << where << " writes " << desc.fields[i].name;
    }
}

TEST(CalculationLines, GoldenCasesReevaluate) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(CASES_DIR))
        if (entry.path().extension() == ".jsonl") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    int lines = 0;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            if (text.empty() || text[0] == '#') continue;
            const Json input = Json::parse(text).at("input");
            const WindowDesc* desc = findCalculator(input.value("window", ""));
            if (desc == nullptr) continue;
            const Json answer = Json::parse(runBatchLine(input.dump()).json);
            if (answer.contains("error")) continue;
            RecordingHost host;
            FormSheet sheet(*desc, host);
            SheetState state = sheet.state();
            for (std::size_t i = 0; i < desc->fields.size(); ++i) {
                state.texts[i] = answer.at("fields").at(desc->fields[i].name).get<std::string>();
                const Json& locked = answer.at("locked");
                state.locks[i] =
                    std::find(locked.begin(), locked.end(), desc->fields[i].name) != locked.end();
            }
            for (std::size_t i = 0; i < desc->lists.size(); ++i)
                state.lists[i] = answer.at("lists").at(desc->lists[i].name).get<std::string>();
            lines += checkReport(*desc, state, file.filename().string() + ":" + std::to_string(number));
        }
    }
    EXPECT_GT(lines, 0);
}

// A number as a user might type it: one to four digits, sometimes a fraction.
std::string randomNumber(std::mt19937& random) {
    std::uniform_int_distribution<int> digits(1, 4), fraction(0, 3), pick(0, 9);
    std::string text;
    const int whole = digits(random);
    for (int i = 0; i < whole; ++i)
        text += static_cast<char>('0' + (i == 0 ? 1 + pick(random) % 9 : pick(random)));
    const int places = fraction(random);
    if (places > 0) {
        text += '.';
        for (int i = 0; i < places; ++i) text += static_cast<char>('0' + pick(random));
    }
    return text;
}

// Random designs of every calculator window: every entry typed, every list
// chosen, the computing buttons pressed in order, and the report checked after
// each press. Every computing button must have written lines at least once.
TEST(CalculationLines, RandomDesignsReevaluate) {
    std::mt19937 random(20261213);
    for (const WindowDesc* desc : calculators()) {
        std::set<std::string> unexplained;
        for (const ButtonSpec& button : desc->buttons)
            if (button.written) unexplained.insert(button.name);
        for (int trial = 0; trial < 60; ++trial) {
            RecordingHost host;
            FormSheet sheet(*desc, host);
            for (const FieldSpec& field : desc->fields)
                if (field.kind == FieldKind::Entry && !field.locked && random() % 12 != 0)
                    sheet.type(field.name, randomNumber(random));
            for (const ListSpec& list : desc->lists)
                if (!list.items.empty()) sheet.choose(list.name, list.items[random() % list.items.size()]);
            for (const ButtonSpec& button : desc->buttons) {
                if (!button.written) continue;
                const SheetState before = sheet.state();
                const std::size_t notices = host.notices.size();
                sheet.press(button.name);
                const SheetState after = sheet.state();
                const std::string where = desc->name + " trial " + std::to_string(trial) + " " + button.name;
                checkReport(*desc, after, where);
                if (host.notices.size() != notices) continue;
                const WrittenCalculation written = button.written(sheet);
                checkEveryChangeWritten(*desc, before, sheet, written, where);
                if (!written.lines.empty()) unexplained.erase(button.name);
            }
        }
        EXPECT_TRUE(unexplained.empty()) << desc->name << ": no computed press of " << *unexplained.begin();
    }
}

// A step table with four of its eleven steps in use (step 3 without a width,
// step 4 without a thickness): the steps with nothing to compute give no line,
// in either half, and what is written still re-evaluates.
TEST(CalculationLines, EmptyStepsOfAStepTableGiveNoLines) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"Text13", "80"}, {"Text25", "20"}, {"Text14", "60"},  {"Text26", "15"}, {"Text27", "10"},
        {"Text16", "30"}, {"Text37", "50"}, {"Text38", "100"}, {"Text39", "3"},  {"Text46", "0.97"}};
    for (const auto& [window, button] : {std::pair{"Form4", "Command1"}, {"Form5", "Command3"}}) {
        const WindowDesc& desc = *findCalculator(window);
        RecordingHost host;
        FormSheet sheet(desc, host);
        for (const auto& [field, text] : entries) sheet.type(field, text);
        const SheetState before = sheet.state();
        sheet.press(button);
        ASSERT_TRUE(host.notices.empty()) << window;
        const WrittenCalculation written = desc.button(button)->written(sheet);
        checkEveryChangeWritten(desc, before, sheet, written, window);
        EXPECT_GT(checkReport(desc, sheet.state(), window), 0) << window;

        // Inner rows 5 to 11 and the outer rows mirroring them (7 to 1) have
        // no lines. Step 3 has a radius and a path in both halves but no
        // section; step 4 has only its outer section, which reads its width
        // with the mirrored "0" thickness, and so a material line.
        for (const WrittenLine& line : written.lines) {
            const auto open = line.symbol.find("_{");
            if (open == std::string::npos || !std::isdigit(static_cast<unsigned char>(line.symbol[open + 2])))
                continue;
            const int row = std::stoi(line.symbol.substr(open + 2));
            const bool outer = line.symbol.find("′") != std::string::npos;
            const int innerRow = outer ? 12 - row : row;
            const std::string letter = line.symbol.substr(0, 1);
            bool expected = innerRow <= 2;
            if (innerRow == 3) expected = letter == "r" || letter == "l" || letter == "S";
            if (innerRow == 4) expected = letter == "M" || (outer && (letter == "A" || letter == "G"));
            EXPECT_TRUE(expected) << window << ": " << line.symbol << " = " << line.formula;
        }
        // 输入数据 lists an empty entry only where a formula read it: not the
        // seven unused rows of the table.
        const CalculationReport calculation = buildCalculationReport(desc, sheet.state());
        std::set<std::string> read;
        for (const CalculationSection& section : calculation.sections)
            for (const FormulaLine& line : section.lines)
                for (const SymbolNote& note : line.newSymbols) read.insert(note.symbol);
        std::size_t blanks = 0;
        for (const InputRow& input : calculation.inputs)
            if (input.value.empty()) {
                ++blanks;
                EXPECT_EQ(read.count(input.symbol), 1u) << window << ": " << input.label;
            }
        EXPECT_LT(blanks, 7u) << window;
        // Nor a row in the summary of results: a 0 there is one a line computed
        // (step 4's outer section), not an empty step's.
        const report::ReportDocument document =
            report::buildReportDocument(desc, sheet.state(), ProjectInfo{}, "");
        EXPECT_FALSE(document.results.empty()) << window;
        for (const report::ResultRow& row : document.results)
            if (row.value == "0") EXPECT_FALSE(row.symbol.empty()) << window << ": " << row.label;
    }
}

// Windows show several sheets side by side (the C/R/O cores' no-load,
// current-test and conversion sheets, each with its own turns, B, H, voltage
// and current; the toroids' entries beside their results; the coating
// windows' dimensions and areas). Every press made, the report of every
// calculator window must still give each field a symbol of its own.
TEST(CalculationLines, EveryWindowGivesEachFieldItsOwnSymbol) {
    std::mt19937 random(1213);
    for (const WindowDesc* desc : calculators()) {
        const std::string& name = desc->name;
        for (int trial = 0; trial < 10; ++trial) {
            RecordingHost host;
            FormSheet sheet(*desc, host);
            for (const FieldSpec& field : desc->fields)
                if (field.kind == FieldKind::Entry && !field.locked)
                    sheet.type(field.name, randomNumber(random));
            for (const ListSpec& list : desc->lists)
                if (!list.items.empty()) sheet.choose(list.name, list.items[random() % list.items.size()]);
            for (const ButtonSpec& button : desc->buttons)
                if (button.written) sheet.press(button.name);
            const CalculationReport report = buildCalculationReport(*desc, sheet.state());
            std::size_t lines = 0;
            for (const CalculationSection& section : report.sections) lines += section.lines.size();
            EXPECT_GT(lines, 0u) << name;
            checkOneFieldPerSymbol(report, std::string(name) + " trial " + std::to_string(trial));
        }
    }
}

// The C-core's no-load sheet pressed before the core's geometry is worked out
// writes nothing; its section says so instead of standing empty.
TEST(CalculationLines, APressThatWritesNothingIsSaidToHaveNoResult) {
    const WindowDesc& desc = *findCalculator("Form2");
    RecordingHost host;
    FormSheet sheet(desc, host);
    for (const auto& [field, text] : {std::pair{"Text10", "220"}, {"Text11", "500"}, {"Text14", "50"}})
        sheet.type(field, text);
    sheet.press("Command2");
    ASSERT_TRUE(host.notices.empty());
    const CalculationReport report = buildCalculationReport(desc, sheet.state());
    const auto noLoad = std::find_if(report.sections.begin(), report.sections.end(),
                                     [](const CalculationSection& s) { return s.title == "空载试验计算"; });
    ASSERT_NE(noLoad, report.sections.end());
    EXPECT_TRUE(noLoad->lines.empty());
    EXPECT_EQ(noLoad->notice, "无计算结果：此项计算所需的数据不全。");
}

TEST(CalculationLines, NoNumbersForAPressNotMadeStaleOrStopped) {
    const WindowDesc& desc = *findCalculator("Form1");
    RecordingHost host;
    FormSheet sheet(desc, host);
    const auto section = [&](const SheetState& state) {
        return buildCalculationReport(desc, state).sections.at(0);
    };
    EXPECT_EQ(section(sheet.state()).notice, "未计算（未按此项的计算按钮）。");

    for (const auto& [field, text] :
         {std::pair{"Text1", "30"}, {"Text2", "50"}, {"Text3", "100"}, {"Text8", "0.97"}})
        sheet.type(field, text);
    sheet.press("Command2");
    const CalculationSection computed = section(sheet.state());
    EXPECT_TRUE(computed.notice.empty());
    ASSERT_GE(computed.lines.size(), 3u);
    EXPECT_EQ(computed.lines[0].substituted, "30 × \\frac{100 − 50}{2} × 0.97 ÷ 100");
    EXPECT_EQ(computed.lines[1].shownValue, "23.5619");
    EXPECT_EQ(computed.lines[1].fullValue, "23.561925");

    sheet.type("Text1", "20");
    EXPECT_NE(section(sheet.state()).notice.find("不是按当前输入数据算出的"), std::string::npos);
    sheet.type("Text8", "");
    EXPECT_NE(section(sheet.state()).notice.find("叠片系数"), std::string::npos);
}

}  // namespace
}  // namespace corecalc::report
