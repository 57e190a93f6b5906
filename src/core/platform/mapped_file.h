#pragma once
/// \file
/// A file mapped read-only into memory, so that readers take its bytes in place instead of
/// copying them out with a system call per window. A file that shrinks while it is mapped does
/// not bring the program down: a page it no longer backs reads as zero bytes, and from then on
/// the readable size ends before that page.

#include <cstdint>
#include <string_view>

namespace tavrinel {

class MappedFile {
public:
    /// Maps the first `size` bytes of the open file `fd`. Nothing is mapped (`Bytes()` is empty)
    /// for an empty file, when the system refuses the mapping, or when too many files are
    /// mapped already; readers then read the file as before.
    MappedFile(int fd, std::int64_t size);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    /// The mapped bytes that can be read: all of them, or those before the first page found
    /// missing since the file shrank. Empty when nothing is mapped.
    std::string_view Bytes() const;

private:
    const char* data_ = nullptr;
    std::size_t length_ = 0;
    /// Index of the guard's record of this mapping; -1 when nothing is mapped.
    int slot_ = -1;
};

} // namespace tavrinel
