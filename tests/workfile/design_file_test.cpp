// Design files: every calculator window's state survives a save and an open,
// through the file functions and through corecalc-batch; every kind of bad
// file is refused with its own notice and leaves the window as it was.
#include "workfile/design_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "batch/batch.h"
#include "shell/catalogue.h"
#include "support/register_checks.h"

namespace corecalc {
namespace {

using Json = nlohmann::json;

// A state no user would type but any window must keep: digits, signs, blanks,
// CJK characters, quotes and backslashes, up to each field's length.
SheetState randomState(const WindowDesc& window, std::mt19937& random) {
    // Each piece is one character, so a text of `length` pieces has `length` characters even
    // though the CJK pieces take several bytes in UTF-8. This keeps every text within a field's
    // limit when that limit counts characters.
    static const char* const kPieces[] = {"0", "1",  "7",  "9",  ".",  "-", "e",
                                          " ", "中", "铁", "\"", "\\", "/", "x"};
    SheetState state;
    for (const FieldSpec& field : window.fields) {
        // A field with no positive maxLength gets up to 40 pieces.
        const int limit = field.maxLength > 0 ? field.maxLength : 40;
        // Inclusive on both ends, so an empty text is as likely as any other length.
        const int length = std::uniform_int_distribution<int>(0, limit)(random);
        std::string text;
        for (int i = 0; i < length; ++i) text += kPieces[random() % std::size(kPieces)];
        state.texts.push_back(text);
        // Locks are pushed beside texts, so texts[i] and locks[i] belong to window.fields[i].
        // answerOf and the older-file test index them that way.
        state.locks.push_back(random() % 2 == 0);
    }
    for (const ListSpec& list : window.lists) {
        // An editable list gets either a fixed free text or nothing. A fixed list gets one of its
        // own items, or empty one time in four, and always empty when it has no items.
        if (list.editable)
            state.lists.push_back(random() % 2 == 0 ? "自定义 7" : "");
        else
            state.lists.push_back(
                list.items.empty() || random() % 4 == 0 ? "" : list.items[random() % list.items.size()]);
    }
    // A page index is always within 0 .. pages.size() - 1, so a valid file never trips the "page
    // out of range" check.
    for (const TabsSpec& tabs : window.tabs)
        state.pages.push_back(static_cast<int>(random() % tabs.pages.size()));
    // Focus is a field name, so every window given here must have at least one field.
    state.focus = window.fields[random() % window.fields.size()].name;
    return state;
}

// All tests share one folder under the system temp directory, so files with the same name
// overwrite those left by earlier cases or runs.
std::filesystem::path scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "corecalc_workfile_test";
    std::filesystem::create_directories(dir);
    return dir / name;
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode writes the bytes unchanged, including deliberately invalid UTF-8. The temporary
    // stream closes at the end of the statement, so the file is complete before anything reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(DesignFile, EveryCalculatorWindowComesBackFieldForFieldLockForLockListForList) {
    // A fixed seed makes every run produce the same states, so a failing round can be reproduced.
    std::mt19937 random(13);
    const std::vector<std::string> calculators = testing::calculatorNames(windowRegister());
    ASSERT_FALSE(calculators.empty());
    for (const std::string& name : calculators) {
        const WindowDesc* window = findCalculator(name);
        ASSERT_NE(window, nullptr) << name;
        for (int round = 0; round < 3; ++round) {
            const SheetState state = randomState(*window, random);
            // A fixed timestamp lets savedAt be compared exactly.
            const std::string text = writeDesignFile(*window, state, "2026-05-04T09:30:00");
            // findCalculator maps the file's window name to its register entry. design.window is
            // then compared by address with that entry.
            const Design design = readDesignFile(text, findCalculator);
            EXPECT_EQ(design.window, window) << name;
            EXPECT_EQ(design.savedAt, "2026-05-04T09:30:00");
            EXPECT_EQ(design.caption, window->caption);
            EXPECT_TRUE(design.state == state) << name << " round " << round;

            // Restoring into a newly opened window must give back the same state. Comparing the
            // file's state alone would not show that restore keeps it.
            testing::OpenWindow fresh(*window);
            fresh.sheet().restore(design.state);
            EXPECT_TRUE(fresh.sheet().state() == state) << name;
            EXPECT_TRUE(fresh.notices().empty()) << name;  // nothing was computed or checked
        }
    }
}

// The batch answer's view of a state.
Json answerOf(const WindowDesc& window, const SheetState& state) {
    // Builds what a batch answer should report for a state: texts and list choices keyed by name,
    // locked fields as names, and the focus.
    Json fields = Json::object(), lists = Json::object();
    std::vector<std::string> locked;
    for (std::size_t i = 0; i < window.fields.size(); ++i) {
        fields[window.fields[i].name] = state.texts[i];
        if (state.locks[i]) locked.push_back(window.fields[i].name);
    }
    // The batch answer's locked array is compared whole, so its names must come in this sorted
    // order, not in field order.
    std::sort(locked.begin(), locked.end());
    for (std::size_t i = 0; i < window.lists.size(); ++i) lists[window.lists[i].name] = state.lists[i];
    return Json{{"fields", fields}, {"lists", lists}, {"locked", locked}, {"focus", state.focus}};
}

TEST(DesignFile, ProjectInfoComesBackAndVersionOneFilesOpenWithoutIt) {
    const WindowDesc& form1 = *findCalculator("Form1");
    testing::OpenWindow probe(form1);
    ProjectInfo info;
    // Quotes and CJK in the product name check that info survives JSON escaping.
    info.product = "环形变压器 \"甲\"";
    info.drawingNumber = "TC-30-50";
    info.designer = "张工";
    // A leap day, valid only because 2024 is a leap year.
    info.designerDate = "2024-02-29";
    const std::string text = writeDesignFile(form1, probe.sheet().state(), "2026-05-04T09:30:00", info);
    // A file carrying project info is written as version 2.
    EXPECT_EQ(Json::parse(text)["version"], 2);
    EXPECT_TRUE(readDesignFile(text, findCalculator).info == info);

    // A version 1 file is imitated by lowering the version and removing "info". It must still
    // open, with empty info and the same state.
    Json old = Json::parse(text);
    old["version"] = 1;
    old.erase("info");
    const Design design = readDesignFile(old.dump(), findCalculator);
    EXPECT_TRUE(design.info.empty());
    EXPECT_TRUE(design.state == probe.sheet().state());
}

TEST(ProjectInfo, DatesAreRealCalendarDays) {
    for (const char* good : {"", "2024-02-29", "2000-02-29", "2026-12-31", "0001-01-01"})
        EXPECT_TRUE(isInfoDate(good)) << good;
    // 1900 is divisible by 100 but not 400, so it has no 29 February. Year 0000 is refused while
    // 0001 is accepted. Month and day need two digits, hyphens and no leading blank.
    for (const char* bad : {"1900-02-29", "2026-13-01", "2026-04-31", "2026-4-1", "2026/04/01", "20260401",
                            "2026-04-0x", "0000-01-01", " 2026-04-01"})
        EXPECT_FALSE(isInfoDate(bad)) << bad;
}

TEST(DesignFile, BatchSavesAndOpensThroughTheSameFormat) {
    std::mt19937 random(14);
    for (const std::string& name : testing::calculatorNames(windowRegister())) {
        const WindowDesc& window = *findCalculator(name);
        const SheetState state = randomState(window, random);
        // Two files per window, so the second open reads what the batch itself saved rather than
        // the original file.
        const auto first = scratch(std::string(name) + "-a.corecalc");
        const auto second = scratch(std::string(name) + "-b.corecalc");
        writeBytes(first, writeDesignFile(window, state, "2026-05-04T09:30:00"));

        // Open in a fresh window, save it again, open that in another.
        const Json line = {{"window", name},
                           {"steps", {{{"open", first.u8string()}}, {{"save", second.u8string()}}}}};
        // One batch line opens the first file and saves the second. A separate line then opens the
        // second file in another fresh window.
        const Json opened = Json::parse(runBatchLine(line.dump()).json);
        const Json reopen = {{"window", name}, {"steps", {{{"open", second.u8string()}}}}};
        const Json reopened = Json::parse(runBatchLine(reopen.dump()).json);
        const Json expected = answerOf(window, state);
        // Both answers must match the same expected view with no notices, so open and save lose
        // nothing between them.
        for (const Json* answer : {&opened, &reopened}) {
            EXPECT_EQ((*answer)["notices"], Json::array()) << name;
            for (const char* key : {"fields", "lists", "locked", "focus"})
                EXPECT_EQ((*answer)[key], expected[key]) << name << " " << key;
        }
    }
}

TEST(DesignFile, BadFilesAreRefusedWithTheirNoticeAndChangeNothing) {
    const WindowDesc& form1 = *findCalculator("Form1");
    testing::OpenWindow probe(form1);
    // Each case below changes only one thing in this good file, so the refusal can be blamed on
    // that change.
    const std::string good = writeDesignFile(form1, probe.sheet().state(), "2026-05-04T09:30:00");
    const auto edited = [&](const std::function<void(Json&)>& edit) {
        Json json = Json::parse(good);
        edit(json);
        return json.dump();
    };
    std::string invalidUtf8 = edited([](Json& j) { j["fields"]["Text1"] = "AB"; });
    // The bad bytes are spliced into already dumped text, so the JSON library never handles them.
    // 4 is the length of "AB" with its quotes.
    invalidUtf8.replace(invalidUtf8.find("\"AB\""), 4, "\"\xC3\x28\"");
    using Kind = DesignFileError::Kind;
    struct Case {
        const char* what;
        std::string bytes;
        Kind kind;
        const char* says;  // part of the notice
    };
    // `says` only has to appear somewhere in the message, so the notice's wording around it can
    // change.
    const Case cases[] = {
        {"not ours: a spreadsheet", "宽度,高度\n30,50\n", Kind::NotOurs, "不是本程序的方案文件"},
        {"not ours: other JSON", R"({"name": "x"})", Kind::NotOurs, "不是本程序的方案文件"},
        {"not ours: empty", "", Kind::NotOurs, "不是本程序的方案文件"},
        {"newer version", edited([](Json& j) { j["version"] = 3; }), Kind::NewerVersion, "版本 3"},
        {"damaged: info date not a date", edited([](Json& j) { j["info"]["designerDate"] = "2026-02-30"; }),
         Kind::Damaged, "2026-02-30"},
        {"damaged: unknown info entry", edited([](Json& j) { j["info"]["colour"] = "红"; }), Kind::Damaged,
         "colour"},
        {"damaged: info is text", edited([](Json& j) { j["info"] = "产品"; }), Kind::Damaged, "info"},
        {"damaged: cut short", good.substr(0, good.size() / 2), Kind::Damaged, "已损坏"},
        {"damaged: a field is a number", edited([](Json& j) { j["fields"]["Text1"] = 30; }), Kind::Damaged,
         "“高 度(mm)”"},
        {"damaged: no fields at all", edited([](Json& j) { j.erase("fields"); }), Kind::Damaged, "fields"},
        {"damaged: no version", edited([](Json& j) { j.erase("version"); }), Kind::Damaged, "version"},
        {"damaged: page out of range", edited([](Json& j) { j["pages"]["SSTab1"] = 3; }), Kind::Damaged,
         "SSTab1"},
        {"window we do not have", edited([](Json& j) { j["window"] = "Form99"; }), Kind::UnknownWindow,
         "Form99"},
        {"reference window", edited([](Json& j) { j["window"] = "Form15"; }), Kind::UnknownWindow, "Form15"},
        {"unknown field", edited([](Json& j) { j["fields"]["Text999"] = "1"; }), Kind::UnknownField,
         "Text999"},
        {"unknown locked field", edited([](Json& j) { j["locked"].push_back("Text999"); }),
         Kind::UnknownField, "Text999"},
        {"text longer than its field", edited([](Json& j) { j["fields"]["Text1"] = "1234567"; }),
         Kind::TextTooLong, "字段 “高 度(mm)” 的文本有 7 个字符"},
        {"CJK text longer than its field", edited([](Json& j) { j["fields"]["Text1"] = "七个汉字的文本"; }),
         Kind::TextTooLong, "“高 度(mm)”"},
        {"choice the list lacks", edited([](Json& j) { j["lists"]["Combo1(0)"] = "Z9"; }), Kind::BadChoice,
         "列表 “材料级别” 没有选项 “Z9”"},
        {"invalid UTF-8", invalidUtf8, Kind::NotUtf8, "UTF-8"},
        {"larger than 1 MiB", good + std::string(kDesignFileLimit, ' '), Kind::TooLarge, "1 MiB"},
    };
    // Any DesignFileError ends the read. Returning normally counts as acceptance, and any other
    // exception escapes and fails the test.
    for (const Case& c : cases) {
        try {
            readDesignFile(c.bytes, findCalculator);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const DesignFileError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.what << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << c.what << ": " << error.what();
        }

        // Through corecalc-batch: the notice names the file, the window keeps what it held.
        const auto path = scratch("bad.corecalc");
        // The same scratch file is rewritten for every case.
        writeBytes(path, c.bytes);
        // Text1 is set before the bad open, so the answer shows whether the refused file changed
        // the window.
        const Json steps = {{{"set", {{"Text1", "30"}}}}, {{"open", path.u8string()}}};
        const Json answer =
            Json::parse(runBatchLine(Json{{"window", "Form1"}, {"steps", steps}}.dump()).json);
        // Exactly one notice: the refusal, with nothing else reported alongside it.
        ASSERT_EQ(answer["notices"].size(), 1u) << c.what;
        EXPECT_EQ(answer["notices"][0]["title"], "打开方案") << c.what;
        // The notice must name the file the user picked.
        EXPECT_NE(answer["notices"][0]["text"].get<std::string>().find("bad.corecalc"), std::string::npos);
        EXPECT_EQ(answer["fields"]["Text1"], "30") << c.what;
    }
}

// A file saved before the window had some of its fields opens: those fields
// take their initial texts and locks, lists their first state, tab controls
// their opening page, and a notice names the fields and lists by label.
TEST(DesignFile, AnOlderFileOpensWithTheNewFieldsAsInAFreshWindow) {
    // Seed 7 gives these windows different random states from the first test.
    std::mt19937 random(7);
    for (const std::string& name : testing::calculatorNames(windowRegister())) {
        const WindowDesc& window = *findCalculator(name);
        const SheetState saved = randomState(window, random);
        Json json = Json::parse(writeDesignFile(window, saved, "2026-05-04T09:30:00"));
        // The middle field is dropped. For a one-field window that is index 0.
        const FieldSpec& dropped = window.fields[window.fields.size() / 2];
        json["fields"].erase(dropped.name);
        // The missing list holds labels, not names: the field first, then the last list. The
        // dropped tab page is not named in it.
        std::vector<std::string> expected = {fieldLabel(dropped)};
        if (!window.lists.empty()) {
            json["lists"].erase(window.lists.back().name);
            expected.push_back(listLabel(window.lists.back()));
        }
        if (!window.tabs.empty()) json["pages"].erase(window.tabs.front().name);

        const Design design = readDesignFile(json.dump(), findCalculator);
        EXPECT_EQ(design.missing, expected) << name;
        testing::OpenWindow fresh(window);
        SheetState wanted = saved;
        // dropped refers into window.fields, so the pointer difference is its index. For example,
        // 5 fields give index 2.
        const auto at = static_cast<std::size_t>(&dropped - window.fields.data());
        // A missing field takes the text a fresh window starts with.
        wanted.texts[at] = fresh.sheet().state().texts[at];
        wanted.locks[at] = dropped.locked;  // as declared (a fresh window's focus may have unlocked it)
        // A missing list comes back empty, and a missing tab control opens on its declared initial
        // page.
        if (!window.lists.empty()) wanted.lists.back() = "";
        if (!window.tabs.empty()) wanted.pages.front() = window.tabs.front().initialPage;
        EXPECT_EQ(design.state, wanted) << name;

        const auto notice = olderDesignNotice(design);
        ASSERT_TRUE(notice.has_value()) << name;
        // rfind at position 0 succeeds only when the notice starts with this text and the first
        // missing label.
        EXPECT_EQ(notice->text.rfind("方案由旧版本保存，以下栏目为空：“" + expected.front() + "”", 0), 0u)
            << notice->text;
    }
    // Through corecalc-batch: opened, with the notice.
    const WindowDesc& form1 = *findCalculator("Form1");
    testing::OpenWindow source(form1);
    // Only Text2 is dropped below. Text1 must keep its saved 30, and Text2 must come back empty.
    source.set({{"Text1", "30"}, {"Text2", "50"}});
    Json json = Json::parse(writeDesignFile(form1, source.sheet().state(), "2026-05-04T09:30:00"));
    json["fields"].erase("Text2");
    const auto path = scratch("older.corecalc");
    writeBytes(path, json.dump());
    const Json steps = {{{"open", path.u8string()}}};
    const Json answer = Json::parse(runBatchLine(Json{{"window", "Form1"}, {"steps", steps}}.dump()).json);
    ASSERT_EQ(answer["notices"].size(), 1u);
    // The whole notice is compared, including Text2's label and the closing full stop.
    EXPECT_EQ(answer["notices"][0]["text"], "方案由旧版本保存，以下栏目为空：“内 径(mm)”。");
    EXPECT_EQ(answer["fields"]["Text1"], "30");
    EXPECT_EQ(answer["fields"]["Text2"], "");
}

// Designs saved by an earlier version of the program (tests/workfile/designs,
// one per window that existed then, named after it): every later version
// opens each, with every text the file holds.
TEST(DesignFile, DesignsSavedByEarlierVersionsStillOpen) {
    std::vector<std::filesystem::path> paths;
    // DESIGNS_DIR names the folder of saved designs. Only .corecalc files in it are opened.
    for (const auto& entry : std::filesystem::directory_iterator(DESIGNS_DIR))
        if (entry.path().extension() == ".corecalc") paths.push_back(entry.path());
    ASSERT_FALSE(paths.empty()) << DESIGNS_DIR;
    for (const auto& path : paths) {
        // Each file's stem is the name of the window it was saved from.
        const std::string name = path.stem().u8string();
        const Design design = loadDesignFile(path.u8string(), findCalculator);
        EXPECT_EQ(design.window->name, name);
        std::ifstream in(path, std::ios::binary);
        const Json json = Json::parse(in);
        for (std::size_t i = 0; i < design.window->fields.size(); ++i) {
            const std::string& field = design.window->fields[i].name;
            // Only fields the file holds are compared. Fields added since it was saved take fresh
            // values that the file cannot predict.
            if (json["fields"].contains(field)) {
                EXPECT_EQ(design.state.texts[i], json["fields"][field]) << field;
            }
        }
    }
}

// What the system says when a file cannot be read reaches the user in Chinese.
TEST(DesignFile, AnUnreadableFileIsRefusedWithTheReasonInChinese) {
    // A folder carrying the design extension, so the refusal must come from its being a directory.
    const auto folder = scratch("a-folder.corecalc");
    std::filesystem::create_directories(folder);
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {scratch("no-such-file.corecalc").u8string(), "无法读取文件：文件不存在。"},
        {folder.u8string(), "无法读取文件：这是一个文件夹，不是文件。"},
    };
    for (const auto& c : cases) {
        try {
            loadDesignFile(c.path, findCalculator);
            ADD_FAILURE() << c.path << ": accepted";
        } catch (const DesignFileError& error) {
            EXPECT_EQ(error.kind(), DesignFileError::Kind::CannotRead);
            // The whole message is compared, so the system's reason must be replaced by the
            // Chinese text, not appended to it.
            EXPECT_EQ(std::string(error.what()), c.says);
        }
    }
}

TEST(DesignFile, OpeningAnotherWindowsFileInTheBatchChangesNothing) {
    const auto path = scratch("form3.corecalc");
    const WindowDesc& form3 = *findCalculator("Form3");
    testing::OpenWindow source(form3);
    writeBytes(path, writeDesignFile(form3, source.sheet().state(), "2026-05-04T09:30:00"));
    // A Form3 file is opened into a Form1 window after setting Text1. The refusal must leave Text1
    // at 30.
    const Json steps = {{{"set", {{"Text1", "30"}}}}, {{"open", path.u8string()}}};
    const Json answer = Json::parse(runBatchLine(Json{{"window", "Form1"}, {"steps", steps}}.dump()).json);
    ASSERT_EQ(answer["notices"].size(), 1u);
    const std::string text = answer["notices"][0]["text"].get<std::string>();
    // The notice names the file's window by its caption, never by its internal name.
    EXPECT_NE(text.find("“环型互感器铁芯计算” 的方案"), std::string::npos) << text;
    EXPECT_EQ(text.find("Form3"), std::string::npos) << text;  // people know windows by caption
    EXPECT_EQ(answer["fields"]["Text1"], "30");
}

TEST(DesignFile, AFailedSaveIsANoticeAndLeavesNoFileBehind) {
    const auto folder = scratch("gone");
    // Removing the folder guarantees the save's target directory is missing, so the save must
    // fail.
    std::filesystem::remove_all(folder);
    const auto path = folder / "x.corecalc";
    const Json steps = {{{"save", path.u8string()}}};
    const Json answer = Json::parse(runBatchLine(Json{{"window", "Form1"}, {"steps", steps}}.dump()).json);
    ASSERT_EQ(answer["notices"].size(), 1u);
    EXPECT_EQ(answer["notices"][0]["title"], "保存方案");
    EXPECT_NE(answer["notices"][0]["text"].get<std::string>().find("x.corecalc"), std::string::npos);
    // Neither a partial file nor anything else is left at the path after the failed save.
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace corecalc
