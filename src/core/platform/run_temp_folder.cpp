#include "platform/run_temp_folder.h"

#include "platform/folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace tavrinel {
namespace {

namespace fs = std::filesystem;

/// Attempts at a folder of our own when a cleaning start removes it between making and locking.
constexpr int kMakeAttempts = 5;

int OpenFolder(const std::string& path) {
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

/// Removes the run folders of `systemTemp` whose lock is free: their run has ended.
void RemoveAbandonedFolders(const std::string& systemTemp) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(systemTemp, ec)) {
        if (!entry.path().filename().string().starts_with(RunTempFolder::kPrefix) ||
            !entry.is_directory(ec) || entry.is_symlink(ec))
            continue;
        const int fd = OpenFolder(entry.path().string());
        if (fd < 0)
            continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            fs::remove_all(entry.path(), ec);
        close(fd);
    }
}

} // namespace

RunTempFolder::RunTempFolder(const std::string& systemTemp) : path_(WithTrailingSlash(systemTemp)) {
    RemoveAbandonedFolders(path_);
    for (int attempt = 0; attempt < kMakeAttempts; ++attempt)
        if (Make(systemTemp))
            return;
}

RunTempFolder::~RunTempFolder() {
    if (fd_ < 0)
        return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
    close(fd_);
}

bool RunTempFolder::Make(const std::string& systemTemp) {
    std::string pattern = WithTrailingSlash(systemTemp) + kPrefix + "XXXXXX";
    if (!mkdtemp(pattern.data()))
        return false;
    const int fd = OpenFolder(pattern);
    struct stat st {};
    while (fd >= 0 && flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    // Another start may have taken the new folder for an abandoned one before it was locked.
    if (fd < 0 || fstat(fd, &st) != 0 || st.st_nlink == 0) {
        if (fd >= 0)
            close(fd);
        return false;
    }
    fd_ = fd;
    path_ = WithTrailingSlash(pattern);
    return true;
}

} // namespace tavrinel
