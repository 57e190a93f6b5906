/*
 * Gives the program's folders, read from /proc/self/exe and environment variables, and thin
 * wrappers over stat, open, mkstemp, umask and flock. The stat-based queries accept only regular
 * files.
 */
#include "platform/folders.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrinel {
namespace {

// An unset variable and one set to an empty string both give the fallback.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

} // namespace

std::string WithTrailingSlash(std::string path) {
    // Trailing slashes are trimmed down to one character, so "/a//" gives "/a/" and "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

std::string ExecutablePath() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

std::string ExecutableDir() {
    auto exe = ExecutablePath();
    if (exe.empty())
        return WithTrailingSlash(std::filesystem::current_path().string());
    return WithTrailingSlash(std::filesystem::path(exe).parent_path().string());
}

Folders Folders::FromEnvironment() {
    Folders f;
    f.AppDir = ExecutableDir();
    std::string home = EnvOr("HOME", "/tmp");
    // With HOME=/home/u and no XDG_CONFIG_HOME this gives "/home/u/.config/tavrinel/"; without
    // HOME it falls under "/tmp".
    f.WindowsDir = WithTrailingSlash(EnvOr("XDG_CONFIG_HOME", home + "/.config") + "/tavrinel");
    f.TempDir = WithTrailingSlash(EnvOr("TMPDIR", "/tmp"));
    return f;
}

std::string TempFileName(const std::string& folder, const std::string& prefix) {
    std::string pattern = WithTrailingSlash(folder) + prefix + "XXXXXX";
    // mkstemp replaces the six X's and creates the file; only the name is returned, and the file
    // stays on disk.
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        return {};
    close(fd);
    return pattern;
}

void SetNewFilePermissions(const std::string& path) {
    // umask can be read only by setting it, so it is put back at once; a mask of 022 gives 0644.
    mode_t mask = umask(0);
    umask(mask);
    chmod(path.c_str(), 0666 & ~mask);
}

bool CanOpenForWrite(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

bool IsMarkedReadOnly(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

std::optional<std::int64_t> RegularFileSize(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return info.st_size;
}

std::optional<FileStamp> RegularFileStamp(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    constexpr std::int64_t kNsPerSecond = 1000000000;
    return FileStamp{info.st_size,
                     std::int64_t{info.st_mtim.tv_sec} * kNsPerSecond + info.st_mtim.tv_nsec};
}

std::ifstream OpenRegularFile(const std::string& path, std::int64_t maxSize) {
    std::ifstream in;
    if (std::optional<std::int64_t> size = RegularFileSize(path); size && *size <= maxSize)
        in.open(path, std::ios::binary);
    else
        in.setstate(std::ios::failbit);
    return in;
}

FolderLock::FolderLock(const std::string& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // flock is retried when a signal interrupts it; any other failure leaves the folder unlocked,
    // and closing the descriptor in the destructor releases the lock.
    while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<std::uint32_t> PackedFileTime(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return std::nullopt;
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    // Years before 1980 are clamped to 1980, since the date counts years from it in seven bits;
    // month and day follow in four and five bits.
    int year = std::max(local.tm_year + 1900, 1980);
    std::uint32_t date = static_cast<std::uint32_t>(((year - 1980) << 9) |
                                                    ((local.tm_mon + 1) << 5) | local.tm_mday);
    // Seconds are stored halved in five bits: 14:30:46 packs to (14<<11)|(30<<5)|23 = 29655.
    std::uint32_t time = static_cast<std::uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                                    (local.tm_sec / 2));
    return date << 16 | time;
}

} // namespace tavrinel
