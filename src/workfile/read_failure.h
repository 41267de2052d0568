#pragma once
// Why a file cannot be read, in the user's words: the system's own texts
// ("No such file or directory") are English and never reach a notice.

#include <string>

namespace corecalc {

// "" when the file (path in UTF-8) opens for reading; else 文件不存在。,
// 没有读取权限。, 这是一个文件夹，不是文件。 …
std::string unreadableReason(const std::string& path);

}  // namespace corecalc
