#pragma once
// Design files (.corecalc): one window's whole state as UTF-8 JSON, written
// and read back exactly. Reading checks everything before anything is used,
// so a bad file can be refused with a notice that says what is wrong.

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/form_sheet.h"
#include "sheet/notices.h"
#include "sheet/window_desc.h"
#include "workfile/project_info.h"

namespace corecalc {

inline constexpr const char* kDesignFormat = "corecalc-design";
// Version 2 added the cover's 方案信息 ("info"); version 1 files open with it empty.
inline constexpr int kDesignVersion = 2;
inline constexpr const char* kDesignSuffix = ".corecalc";
// Far above any real design (the largest window's file is a few KiB): a
// larger file is refused before it is parsed.
inline constexpr std::size_t kDesignFileLimit = 1024 * 1024;

// Why a file cannot be opened; what() is the notice text, in Chinese.
class DesignFileError : public std::runtime_error {
public:
    enum class Kind {
        TooLarge,
        NotUtf8,
        NotOurs,
        Damaged,
        NewerVersion,
        UnknownWindow,
        UnknownField,
        TextTooLong,
        BadChoice,
        CannotRead,
    };
    DesignFileError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

struct Design {
    const WindowDesc* window = nullptr;
    std::string caption;  // as saved; the window's own caption is shown
    std::string savedAt;
    SheetState state;
    // Fields and lists the window has and the file lacks (saved by an older
    // version), by label; they hold their initial texts.
    std::vector<std::string> missing;
    ProjectInfo info;
};

// The file's text: pretty-printed, fields in the window's order. savedAt is
// the local time the caller stamps it with (ISO 8601).
std::string writeDesignFile(const WindowDesc& window, const SheetState& state, const std::string& savedAt,
                            const ProjectInfo& info = {});

// Finds the window a file names (the catalogue in the programs).
using WindowLookup = std::function<const WindowDesc*(std::string_view name)>;

// Reads and checks a whole file; throws DesignFileError. The state it gives
// passes FormSheet::checkState for its window.
Design readDesignFile(std::string_view bytes, const WindowLookup& lookup);

// Reads a file (path in UTF-8) and checks it as readDesignFile does; a file
// over the limit is refused before it is read.
Design loadDesignFile(const std::string& path, const WindowLookup& lookup);

// The notices of the file commands, shared by the window and corecalc-batch.
Notice openFailedNotice(const std::string& fileName, const std::string& reason);
Notice saveFailedNotice(const std::string& fileName, const std::string& reason);
// Opened, but saved before the window had some of its fields: names them.
std::optional<Notice> olderDesignNotice(const Design& design);
// A file of another window, opened where only this window's state may go.
Notice otherWindowNotice(const std::string& fileName, const WindowDesc& fileWindow, const WindowDesc& window);

// The local time as ISO 8601 ("2026-05-04T09:30:00"), for savedAt.
std::string localTimeStamp();

// The last part of a path, for notices.
std::string fileNameOf(const std::string& path);

}  // namespace corecalc
