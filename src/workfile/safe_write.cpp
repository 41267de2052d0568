/*
 * Writes a file by creating a fresh temporary file beside the target, writing every byte, syncing
 * and closing it, then renaming it over the target. On failure the temporary file is removed and
 * the target is left as it was. Each platform supplies the same small set of calls: exclusive
 * open, write, sync, close, rename and remove. Windows error codes are mapped to errno values by
 * errnoOf, and reasonFor turns the final errno into the text returned. removeFileQuietly deletes a
 * file and counts an absent one as success.
 */
#include "workfile/safe_write.h"

#include <cerrno>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace corecalc {
namespace {

// The user's words for what the system said; never the system's own English text.
std::string reasonFor(int error) {
    switch (error) {
        case ENOSPC:
#ifdef EDQUOT
        // EDQUOT and ETXTBSY are not defined everywhere, hence the guards.
        case EDQUOT:
#endif
            return "磁盘空间不足。";
        case EFBIG:
            return "磁盘空间不足或文件超出了系统允许的大小。";
        case EACCES:
        case EPERM:
            return "没有写入权限。";
        case EROFS:
            return "磁盘是只读的，不能写入。";
        case ENOENT:
        case ENOTDIR:
            return "文件夹不存在。";
        case EISDIR:
            return "已有同名的文件夹。";
        case ENAMETOOLONG:
            return "文件名太长。";
        case EBUSY:
#ifdef ETXTBSY
        case ETXTBSY:
#endif
            return "文件正被其他程序使用。";
        case EIO:
            return "磁盘读写出错。";
        default:
            return "写入时出错（错误代码 " + std::to_string(error) + "）。";
    }
}

// Returned before any temporary file is made.
constexpr const char* kReadOnly = "文件只读，不能覆盖。";

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return ".";
    // A slash at index 0 is the root, so "/a" gives "/"; a bare name gives "." so syncFolder opens
    // the current folder.
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

#ifdef _WIN32

std::wstring wide(const std::string& utf8) {
    // The first call measures the UTF-16 length; the second fills a buffer of that size.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), n);
    return text;
}

int errnoOf(DWORD error) {
    switch (error) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_ACCESS_DENIED:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EBUSY;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
            return ENOENT;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        default:
            // Windows errors not listed become EIO, the generic disk error.
            return EIO;
    }
}

using Name = std::wstring;
Name nativeName(const std::string& path) {
    return wide(path);
}
int openExclusive(const Name& name) {
    // _O_EXCL fails with EEXIST on an existing name, which makes makeTemporary try another name.
    return _wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int writeSome(int fd, const char* data, std::size_t size) {
    // _write takes an unsigned count, so at most 2^30 bytes go per call; writeAll loops for the
    // rest.
    const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
    return _write(fd, data, chunk);
}
int syncFile(int fd) {
    return _commit(fd);
}
int closeFile(int fd) {
    return _close(fd);
}
void removeName(const Name& name) {
    _wunlink(name.c_str());
}
bool existsReadOnly(const Name& name) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}
// Windows has no POSIX mode to copy.
void copyMode(const Name&, int) {}
int replace(const Name& from, const Name& to) {
    // MOVEFILE_REPLACE_EXISTING lets the move overwrite the target; a failure's GetLastError is
    // mapped to an errno.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    return errnoOf(GetLastError());
}
void syncFolder(const std::string&) {}  // MOVEFILE_WRITE_THROUGH has flushed the rename
unsigned long processId() {
    return GetCurrentProcessId();
}

#else

using Name = std::string;
Name nativeName(const std::string& path) {
    return path;
}
int openExclusive(const Name& name) {
    // O_EXCL refuses an existing name; 0666 is reduced by the umask, and copyMode then gives the
    // target's own mode where there is one.
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
ssize_t writeSome(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}
int syncFile(int fd) {
    return ::fsync(fd);
}
int closeFile(int fd) {
    return ::close(fd);
}
void removeName(const Name& name) {
    ::unlink(name.c_str());
}
// A file nobody may write (as a read-only attribute) or that we may not.
bool existsReadOnly(const Name& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // A file with no write bit for anyone counts as read-only.
    if ((info.st_mode & 0222) == 0) return true;
    // Otherwise it counts only when access refuses writing with a permission error; other access
    // failures do not block the write.
    return ::access(name.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM);
}
// A replaced file keeps its permissions.
void copyMode(const Name& target, int fd) {
    struct stat info {};
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits.
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::fchmod(fd, info.st_mode & 07777);
}
int replace(const Name& from, const Name& to) {
    // POSIX rename replaces an existing target in one step, so readers see either the old file or
    // the new one.
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}
// The rename itself reaches the disk only with its folder.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that will not open is skipped, since the file is already in place.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
unsigned long processId() {
    return static_cast<unsigned long>(::getpid());
}

#endif

// A temporary file beside the target, made for this write alone.
struct Temporary {
    Name name;
    int fd = -1;
    int error = 0;
};

Temporary makeTemporary(const std::string& path) {
    // The counter is shared across calls, so with the process id each attempt names a new file:
    // "a.txt" in process 42 gives "a.txt.42-1.saving", then "a.txt.42-2.saving".
    static unsigned counter = 0;
    Temporary temporary;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate =
            path + "." + std::to_string(processId()) + "-" + std::to_string(++counter) + ".saving";
        temporary.name = nativeName(candidate);
        temporary.fd = openExclusive(temporary.name);
        // Only a name clash retries; any other failure stops at once, and after 100 clashes the
        // last errno is kept.
        if (temporary.fd >= 0 || errno != EEXIST) break;
    }
    if (temporary.fd < 0) temporary.error = errno;
    return temporary;
}

// Every byte, or the errno of the write that stopped short.
int writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto n = writeSome(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried from the same offset.
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes makes no progress and is reported as EIO rather than looping.
        if (n <= 0) return n < 0 ? errno : EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

std::string writeFileSafely(const std::string& path, std::string_view bytes) {
    const Name target = nativeName(path);
    if (existsReadOnly(target)) return kReadOnly;
    Temporary temporary = makeTemporary(path);
    if (temporary.fd < 0) return reasonFor(temporary.error);
    // Copied before writing, so the replaced file keeps its permissions.
    copyMode(target, temporary.fd);
    int error = writeAll(temporary.fd, bytes);
    // Sync runs only after a full write; the first error is kept.
    if (error == 0 && syncFile(temporary.fd) != 0) error = errno;
    // The file is closed whether or not earlier steps failed.
    if (closeFile(temporary.fd) != 0 && error == 0) error = errno;
    // The target is replaced only after the bytes are written, synced and closed.
    if (error == 0) error = replace(temporary.name, target);
    if (error != 0) {
        removeName(temporary.name);
        return reasonFor(error);
    }
    // A failed folder sync is not reported; the rename has already happened.
    syncFolder(folderOf(path));
    return {};
}

bool removeFileQuietly(const std::string& path) {
    const Name name = nativeName(path);
#ifdef _WIN32
    // An absent file counts as removed.
    return _wunlink(name.c_str()) == 0 || errno == ENOENT;
#else
    return ::unlink(name.c_str()) == 0 || errno == ENOENT;
#endif
}

}  // namespace corecalc
