#pragma once
/// \file
/// Files for tests: a fresh folder per test, and small helpers to put and read files in it.

#include "platform/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace tavrinel {

/// A fresh folder under the system temporary folder, named after the running test and
/// removed when the test ends.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix)
        : path_(std::filesystem::temp_directory_path() /
                (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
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
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace tavrinel
