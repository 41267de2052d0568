// The one file writer: a write that cannot finish (full disk, read-only file
// or folder, folder gone, a folder in the way) says why in Chinese, leaves the
// old file byte for byte and no temporary file beside it.
#include "workfile/safe_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "batch/batch.h"
#include "support/file_size_limit.h"

namespace corecalc {
namespace {

namespace fs = std::filesystem;

// Gives each case an empty folder of its own. Owner permissions are added back first, because an
// earlier run may have left the folder read-only and remove_all could not empty it then. Errors
// are ignored, so a folder that does not exist yet is fine.
fs::path freshFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / "corecalc_safe_write" / name;
    std::error_code ignored;
    if (fs::exists(folder)) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    return folder;
}

// Reads the whole file in binary mode, so the comparisons below are byte for byte.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sorted names make the comparisons independent of directory order, and any temporary file left
// beside the target shows up as an extra name.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The two contents have different lengths, so a truncated or partial write cannot pass as either
// one. kNew's 8000 bytes are more than the 4096-byte limit used for the full-disk case.
const std::string kOld(6036, 'o');
const std::string kNew(8000, 'n');

TEST(SafeWrite, ReplacesTheWholeFileKeepingItsPermissions) {
    const fs::path folder = freshFolder("ok");
    const fs::path file = folder / "方案.corecalc";
    std::ofstream(file, std::ios::binary) << kOld;
    // An unusual mode on the old file lets the check below prove that the replacement keeps it.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(writeFileSafely(file.u8string(), kNew), "");
    EXPECT_EQ(slurp(file), kNew);
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"方案.corecalc"});
    // An empty payload to a path that does not exist yet still succeeds and creates an empty file.
    EXPECT_EQ(writeFileSafely((folder / "new.csv").u8string(), ""), "");
    EXPECT_EQ(slurp(folder / "new.csv"), "");
}

TEST(SafeWrite, AFailureSaysWhyAndLeavesTheOldFileAndNoTemporary) {
    struct Case {
        const char* what;
        const char* reason;
        // An empty arrange marks the full-disk case, which is set up by a size limit instead of by
        // changing the files.
        std::function<void(const fs::path& folder, const fs::path& file)> arrange;
        bool needsNonRoot = false;
    };
    const Case cases[] = {
        {"full disk", "磁盘空间不足", {}},
        {"read-only file", "文件只读",
         [](const fs::path&, const fs::path& file) { fs::permissions(file, fs::perms::owner_read); }},
        {"read-only folder", "没有写入权限",
         [](const fs::path& folder, const fs::path&) {
             // Read and exec without write: the old file stays readable, but no new entry, such as
             // a temporary file, can be created in the folder.
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         },
         true},
        {"folder gone", "文件夹不存在",
         [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); }},
        {"a folder in the way", "同名的文件夹",
         [](const fs::path&, const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         }},
    };
    for (const Case& c : cases) {
        // Root ignores permission bits, so under root this case could not fail.
        if (c.needsNonRoot && geteuid() == 0) continue;  // root writes anywhere
        const fs::path folder = freshFolder(c.what);
        const fs::path file = folder / "方案.corecalc";
        std::ofstream(file, std::ios::binary) << kOld;
        const bool fullDisk = !c.arrange;
        if (!fullDisk) c.arrange(folder, file);
        // Taken after arranging, so in the folder-in-the-way case the expected listing is the
        // directory itself.
        const auto before = fs::exists(folder) ? namesIn(folder) : std::vector<std::string>{};
        std::string reason;
        if (fullDisk) {
            // The limit lasts only for this call, so the write of kNew (8000 bytes) runs into it.
            const testing::FileSizeLimit limit(4096);
            reason = writeFileSafely(file.u8string(), kNew);
        } else {
            reason = writeFileSafely(file.u8string(), kNew);
        }
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        // In the folder-gone and folder-in-the-way cases no regular file remains to compare.
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(slurp(file), kOld) << c.what;
        }
        if (fs::exists(folder)) {
            EXPECT_EQ(namesIn(folder), before) << c.what;
            // Gives write permission back so the folder can be removed later.
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        }
    }
}

// corecalc-batch's save step on a full disk: the notice names the file and
// the cause, and the design saved before is untouched.
TEST(SafeWrite, BatchSaveOntoAFullDiskKeepsTheSavedDesign) {
    using Json = nlohmann::json;
    const fs::path folder = freshFolder("batch");
    const fs::path file = folder / "环型.corecalc";
    // Each save runs one batch line on Form1: it sets the inputs, presses Command2 and saves to
    // the same file.
    const auto save = [&](const char* height) {
        const Json steps = {
            {{"set", {{"Text1", height}, {"Text2", "50"}, {"Text3", "100"}, {"Text8", "0.97"}}}},
            {{"press", "Command2"}},
            {{"save", file.u8string()}}};
        return Json::parse(runBatchLine(Json{{"window", "Form1"}, {"steps", steps}}.dump()).json);
    };
    ASSERT_TRUE(save("30")["notices"].empty());
    const std::string saved = slurp(file);
    Json answer;
    {
        // Half the saved size leaves too little room for the second save. The limit ends with the
        // block, before the file is read back.
        const testing::FileSizeLimit limit(saved.size() / 2);
        answer = save("31");
    }
    ASSERT_EQ(answer["notices"].size(), 1u);
    const std::string notice = answer["notices"][0]["text"];
    EXPECT_NE(notice.find("环型.corecalc"), std::string::npos) << notice;
    EXPECT_NE(notice.find("磁盘空间不足"), std::string::npos) << notice;
    // The failed save leaves the first design's bytes and no temporary file.
    EXPECT_EQ(slurp(file), saved);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"环型.corecalc"});
}

}  // namespace
}  // namespace corecalc
