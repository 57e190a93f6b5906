#pragma once
/// \file
/// Files for tests: a fresh folder per test, and small helpers to put and read files in it.

#include "platform/folders.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace tavrinel {

/// A fresh folder under the system temporary folder, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "tavrinel-test-")
        : path_(std::filesystem::temp_directory_path() /
                (prefix + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// The folder's path with a trailing slash.
    std::string Path() const { return path_.string() + "/"; }
    /// Writes `bytes` to `name` in the folder and returns the file's path.
    std::string Put(const std::string& name, std::string_view bytes) const {
        std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    /// Program, config and temporary folders below this folder; only the program folder exists.
    Folders SessionFolders() const {
        std::filesystem::create_directories(path_ / "app");
        return {(path_ / "app/").string(), (path_ / "config/").string(), (path_ / "tmp/").string()};
    }

private:
    std::filesystem::path path_;
    static inline int counter_ = 0;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace tavrinel
