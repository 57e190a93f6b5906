#pragma once
/// \file
/// The folders the program uses and small file services of the platform. Every folder path
/// ends with a slash.

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace tavrinel {

struct Folders {
    std::string AppDir; ///< folder of the running program
    std::string
        WindowsDir; ///< the user's config folder, where settings go when AppDir is not writable
    std::string TempDir; ///< the system temporary folder

    /// The folders of this process: the executable's folder, $XDG_CONFIG_HOME/tavrinel/ (or
    /// ~/.config/tavrinel/) and $TMPDIR (or /tmp/).
    static Folders FromEnvironment();
};

/// The path with exactly one trailing slash (empty stays empty).
std::string WithTrailingSlash(std::string path);

/// The folder of the running executable, with a trailing slash.
std::string ExecutableDir();
/// The full path of the running executable.
std::string ExecutablePath();

/// Creates a new, empty, uniquely named file in `folder` whose name starts with `prefix`
/// and returns its path; empty when it cannot be created.
std::string TempFileName(const std::string& folder, const std::string& prefix);

/// Gives a file the permissions a newly created file gets (0666 less the umask), as a file
/// made by `TempFileName` that replaces a user's file should have.
void SetNewFilePermissions(const std::string& path);
/// The file can be opened for reading and writing; it is created when missing.
bool CanOpenForWrite(const std::string& path);

/// The file exists and carries no write permission for anyone: marked read-only, which even
/// a user who could override it (root) respects.
bool IsMarkedReadOnly(const std::string& path);

/// The size of `path` when it names a regular file (after links); nothing when it is missing or
/// is a folder, a device or a pipe, which are never read: reading one could block or never end.
std::optional<std::int64_t> RegularFileSize(const std::string& path);
/// A regular file's size and modification time to the nanosecond: what tells that a file was
/// changed since something was derived from it.
struct FileStamp {
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
/// The stamp of `path` when it names a regular file (after links); nothing otherwise.
std::optional<FileStamp> RegularFileStamp(const std::string& path);
/// `path` opened for binary reading when it names a regular file of at most `maxSize` bytes; a
/// stream that failed to open otherwise.
std::ifstream OpenRegularFile(const std::string& path, std::int64_t maxSize);

/// Holds an exclusive lock on a folder while it lives, so that processes replacing files in the
/// same folder take turns. Without the lock (a folder that cannot be opened) work goes on
/// unlocked.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

/// The file's modification time in local time as a DOS date and time (date << 16 | time);
/// nothing when the file cannot be read.
std::optional<std::uint32_t> PackedFileTime(const std::string& path);

} // namespace tavrinel
