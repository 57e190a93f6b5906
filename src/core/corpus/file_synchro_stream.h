#pragma once
/// \file
/// The shared stream of one corpus file. Stand-in that only keeps the path until the reader
/// subsystem lands.

#include <string>
#include <utility>

namespace tavrinel {

class FileSynchroStream {
public:
    explicit FileSynchroStream(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace tavrinel
