#pragma once
// The one way the programs write a file. The bytes go to a temporary file in
// the target's folder; every write is checked (a short write is a failure),
// the file is synced to the disk and only then renamed over the target. On
// any failure the target is byte for byte what it was, the temporary file is
// gone, and the reason is a Chinese text for the notice. No Qt: the batch
// driver and the table runner use it too.

#include <string>
#include <string_view>

namespace corecalc {

// Writes the whole file (path in UTF-8). "" on success, else why not, in
// Chinese: 磁盘空间不足, 没有写入权限, 文件夹不存在, 文件只读 …
std::string writeFileSafely(const std::string& path, std::string_view bytes);

// Removes a file if it is there (recovery files, a stale partial table);
// false only when it is there and stays.
bool removeFileQuietly(const std::string& path);

}  // namespace corecalc
