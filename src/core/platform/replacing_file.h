#pragma once
/// \file
/// A file written under a temporary name beside its target and renamed over the target only
/// when it is complete, so that a failed, cancelled or abandoned write leaves the old file as
/// it was.

#include <string>
#include <string_view>

namespace tavrinel {

/// "Unable to create file \"%s\"." with the file name.
std::string CannotCreateFileMessage(const std::string& path);

class ReplacingFile {
public:
    /// Creates the temporary file in the target's folder. Raises "Unable to create file
    /// \"%s\"." when the folder is missing, the target is a folder, or nothing can be created.
    explicit ReplacingFile(std::string path);
    /// Removes the temporary file unless `Commit` put it in place.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    /// Appends bytes; raises "Unable to write file \"%s\"." when the disk refuses them.
    void Write(std::string_view bytes);
    /// Writes out what is buffered, flushes it to disk and renames the file over the target.
    void Commit();
    const std::string& Path() const { return path_; }

private:
    void Flush();
    [[noreturn]] void FailWrite() const;

    std::string path_;
    std::string temp_;
    int fd_ = -1;
    std::string buffer_;
};

} // namespace tavrinel
