// Replays the case files in cases/: each line holds {"input": <batch line>,
// "expect": <part of the answer>}. Fields and lists are compared for the names
// given; "locked+" and "locked-" name fields that must be, or must not be,
// locked; locked, focus, notices, opened and error are compared whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "shell/catalogue.h"

namespace {

using Json = nlohmann::json;

struct Case {
    std::string where;  // file:line
    Json input;
    Json expect;
};

std::vector<Case> loadCases() {
    std::vector<Case> cases;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(CASES_DIR))
        if (entry.path().extension() == ".jsonl") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line[0] == '#') continue;
            const Json entry = Json::parse(line);
            cases.push_back({file.filename().string() + ":" + std::to_string(number), entry.at("input"),
                             entry.at("expect")});
        }
    }
    return cases;
}

void expectAnswer(const Case& c, const Json& got) {
    for (const auto& [key, want] : c.expect.items()) {
        if (key == "fields" || key == "lists") {
            for (const auto& [name, text] : want.items()) {
                ASSERT_TRUE(got.contains(key) && got[key].contains(name))
                    << c.where << ": no " << key << " " << name;
                EXPECT_EQ(got[key][name], text) << c.where << ": " << name;
            }
        } else if (key == "locked+" || key == "locked-") {
            const Json& locked = got.at("locked");
            for (const Json& name : want) {
                const bool isLocked = std::find(locked.begin(), locked.end(), name) != locked.end();
                EXPECT_EQ(isLocked, key == "locked+") << c.where << ": " << name;
            }
        } else {
            EXPECT_EQ(got.value(key, Json()), want) << c.where << ": " << key;
        }
    }
}

TEST(BatchCases, EveryCaseFileAnswersAsExpected) {
    const std::vector<Case> cases = loadCases();
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        const corecalc::BatchAnswer answer = corecalc::runBatchLine(c.input.dump());
        expectAnswer(c, Json::parse(answer.json));
        EXPECT_EQ(answer.refused, c.expect.contains("error")) << c.where;
    }
}

// A window's golden cases are part of adding it: every calculator the
// register holds is run by some case.
TEST(BatchCases, EveryRegisteredCalculatorHasCases) {
    std::set<std::string> run;
    for (const Case& c : loadCases()) run.insert(c.input.value("window", ""));
    for (const std::string& name : corecalc::windowNames())
        if (corecalc::findCalculator(name) != nullptr)
            EXPECT_EQ(run.count(name), 1u) << name << " has no case in " << CASES_DIR;
}

// The program itself: one answer line per input line, in order, and exit 1
// when a line was refused. Needs a POSIX shell and wait status; the Windows
// build's program is compared with the Linux one by ./dev windows-test.
#ifndef _WIN32
TEST(BatchProgram, AnswersLineByLineAndReportsRefusals) {
    const std::string input = std::filesystem::temp_directory_path() / "corecalc-batch-input.jsonl";
    {
        std::ofstream out(input);
        out << R"({"window": "Form1", "steps": [{"set": {"Text1": "30"}}]})" << '\n'
            << "not json\n"
            << R"({"window": "NoSuchWindow", "steps": []})" << '\n'
            << R"({"window": "Form1", "steps": [{"press": "Command2"}]})" << '\n';
    }
    const std::string command = std::string(BATCH_PROGRAM) + " < " + input;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<Json> lines;
    char buffer[1 << 16];
    std::string text;
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    const int status = pclose(pipe);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(Json::parse(text.substr(start, end - start)));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["fields"]["Text1"], "30");
    EXPECT_TRUE(lines[1].contains("error"));
    EXPECT_TRUE(lines[2].contains("error"));
    EXPECT_EQ(lines[3]["notices"][0]["text"], "数据不完整！");
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}
#endif

}  // namespace
