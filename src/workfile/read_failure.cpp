/*
 * Turns a path that cannot be opened into a reason the user reads. unreadableReason first asks the
 * file system for the path's status, reports a missing path or a folder directly, then tries to
 * open the file and maps errno through reasonFor. An empty string means the file opened.
 */
#include "workfile/read_failure.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace corecalc {
namespace {

std::string reasonFor(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "文件不存在。";
        case EACCES:
        case EPERM:
            return "没有读取权限。";
        case EISDIR:
            return "这是一个文件夹，不是文件。";
        case ENAMETOOLONG:
            return "文件名太长。";
        case EBUSY:
            return "文件正被其他程序使用。";
        case EIO:
            return "磁盘读写出错。";
        default:
            // Unlisted codes still show their number.
            return "无法读取（错误代码 " + std::to_string(error) + "）。";
    }
}

}  // namespace

std::string unreadableReason(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file = fs::u8path(path);
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // A status error reports its own code; a path that merely does not exist reports ENOENT.
    if (error || !fs::exists(status)) return reasonFor(error ? error.value() : ENOENT);
    if (fs::is_directory(status)) return reasonFor(EISDIR);
    // errno is cleared so that an open failing without setting errno falls back to EACCES.
    errno = 0;
    const std::ifstream in(file, std::ios::binary);
    if (in.is_open()) return {};
    return reasonFor(errno != 0 ? errno : EACCES);
}

}  // namespace corecalc
