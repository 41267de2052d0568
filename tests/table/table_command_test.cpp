// corecalc-batch --table as a program: files or standard streams, the exit
// status, the one-line summary, and what an error leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string errors;
};

// Runs the program through the shell; standard error goes to a file.
Result runProgram(const std::string& arguments) {
    const fs::path errors = fs::temp_directory_path() / "corecalc-table-stderr.txt";
    const std::string command = std::string(BATCH_PROGRAM) + " " + arguments + " 2>" + errors.string();
    const int status = std::system(command.c_str());
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(TableCommand, ExitStatusSummaryAndFiles) {
    const fs::path dir = fs::temp_directory_path() / "corecalc-table-command";
    fs::create_directories(dir);
    const fs::path in = dir / "in.csv", out = dir / "out.csv";
    write(in, "Text1,Text2,Text3,Text8\n30,50,100,0.97\n30,50,100,\n");

    Result result = runProgram("--table Form1 --press Command2 " + in.string() + " " + out.string());
    EXPECT_EQ(result.status, 1);  // the second row ended in a notice
    EXPECT_NE(result.errors.find("2 行，其中 1 行有提示"), std::string::npos) << result.errors;
    EXPECT_NE(slurp(out).find("30,50,100,0.97,7.275,"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out.csv.part"));

    // Standard input and output; no notice: exit 0.
    result = runProgram("--table Form1 --press Command2 < " + in.string() + " | head -2 > " + out.string());
    EXPECT_EQ(slurp(out).substr(0, 3), "\xEF\xBB\xBF");

    // A bad header leaves the old result as it was; a ragged row keeps the rows before.
    write(out, "old");
    write(in, "Text1,高度\n30,50\n");
    result = runProgram("--table Form1 --press Command2 " + in.string() + " " + out.string());
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.errors.find("第 1 行 B 列"), std::string::npos) << result.errors;
    EXPECT_EQ(slurp(out), "old");
    // A ragged row stops the run: the complete old result stays as it was,
    // the rows before go to out.csv.part, which the message names.
    write(in, "Text1,Text2,Text3,Text8\n30,50,100,0.97\n30,50\n");
    result = runProgram("--table Form1 --press Command2 " + in.string() + " " + out.string());
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.errors.find("第 3 行 C 列"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("out.csv.part"), std::string::npos) << result.errors;
    EXPECT_EQ(slurp(out), "old");
    EXPECT_NE(slurp(dir / "out.csv.part").find("7.275"), std::string::npos);
    // Without an old result nothing takes its name either.
    fs::remove(out);
    EXPECT_EQ(runProgram("--table Form1 --press Command2 " + in.string() + " " + out.string()).status, 2);
    EXPECT_FALSE(fs::exists(out));
    // A complete run replaces the result and drops the stale part.
    write(in, "Text1,Text2,Text3,Text8\n30,50,100,0.97\n");
    EXPECT_EQ(runProgram("--table Form1 --press Command2 " + in.string() + " " + out.string()).status, 0);
    EXPECT_NE(slurp(out).find("7.275"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out.csv.part"));
    for (const auto& entry : fs::directory_iterator(dir))  // no temporary left behind
        EXPECT_EQ(entry.path().extension(), ".csv") << entry.path();

    EXPECT_EQ(runProgram("--table Form1 --press Command2 " + in.string() + " " + in.string()).status, 2);
    EXPECT_EQ(runProgram("--table Form1 --tab 9 --press Command2 " + in.string()).status, 2);
    EXPECT_EQ(runProgram("--press Command2 " + in.string()).status, 2);
    fs::remove_all(dir);
}

}  // namespace
