/*
 * Buffers output into a temporary file created in the target's folder. `Commit` then flushes,
 * syncs and renames that file over the target. The destructor unlinks the temporary file only
 * while `fd_` is still open, which means `Commit` never reached its close.
 */
#include "platform/replacing_file.h"

#include "platform/error.h"
#include "platform/folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace tavrinel {
namespace {

/// Bytes gathered before they go to the disk.
constexpr std::size_t kBufferSize = 1 << 16;

} // namespace

std::string CannotCreateFileMessage(const std::string& path) {
    return "Unable to create file \"" + path + "\".";
}

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path_);
    // A bare file name has no parent path, so the current folder is used.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (target.filename().empty() || fs::is_directory(target, ec) || !fs::is_directory(folder, ec))
        throw Error(CannotCreateFileMessage(path_));
    temp_ = TempFileName(WithTrailingSlash(folder.string()), ".tavrinel-output-");
    // There is no O_CREAT, so this open succeeds only if `TempFileName` created the file.
    if (!temp_.empty())
        fd_ = open(temp_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) {
        if (!temp_.empty())
            unlink(temp_.c_str());
        throw Error(CannotCreateFileMessage(path_));
    }
    SetNewFilePermissions(temp_);
    buffer_.reserve(kBufferSize);
}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) {
        close(fd_);
        unlink(temp_.c_str());
    }
}

void ReplacingFile::Write(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize)
        Flush();
}

void ReplacingFile::Flush() {
    std::string_view rest = buffer_;
    while (!rest.empty()) {
        ssize_t n = write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte write counts as failure, since the loop would otherwise never shrink `rest`.
        if (n <= 0)
            FailWrite();
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    buffer_.clear();
}

void ReplacingFile::FailWrite() const {
    throw Error("Unable to write file \"" + path_ + "\".");
}

void ReplacingFile::Commit() {
    Flush();
    // Syncing before the rename keeps a half-written file from replacing the target.
    if (fsync(fd_) != 0)
        FailWrite();
    const int fd = fd_;
    // Cleared before close, so the destructor neither closes nor unlinks again. The failure path
    // below unlinks the temporary file itself.
    fd_ = -1;
    if (close(fd) != 0 || rename(temp_.c_str(), path_.c_str()) != 0) {
        unlink(temp_.c_str());
        FailWrite();
    }
}

} // namespace tavrinel
