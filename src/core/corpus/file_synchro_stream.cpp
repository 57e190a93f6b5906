/*
 * Opens corpus files for shared, position-independent reading and enforces the 32-bit size limit.
 * OpenCorpusFile accepts only a regular file no larger than kMaxCorpusFileSize and returns its
 * descriptor. FileSynchroStream keeps that descriptor and a read-only mapping, and
 * MemorySynchroStream serves bytes from a string; both serialise reads through the base class
 * lock. SynchroInStream wraps either source with its own 64-bit position and turns any short read
 * into a stream error.
 */
#include "corpus/file_synchro_stream.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/mapped_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tavrinel {
namespace {

[[noreturn]] void ThrowUnableToOpen(const std::string& path) {
    throw Error("Unable to open file: " + path + ".");
}

[[noreturn]] void ThrowTooLarge(const std::string& path) {
    throw Error("The file " + path + " is too large: corpus files must be smaller than 2 GB.");
}

/// Opens a regular file for reading and measures it; raises the user's error otherwise. The
/// file is opened without waiting, so a pipe named as a corpus file is refused at once.
int OpenCorpusFile(const std::string& path, std::int64_t& size) {
    // O_NONBLOCK keeps the open from waiting on a pipe; the fcntl below clears the flag again so
    // that later reads block normally.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        ThrowUnableToOpen(path);
    struct stat info {};
    // A failed stat, a file that is not regular and a failed flag reset all give the same open
    // error, and the descriptor is closed first.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, O_RDONLY) != 0) {
        ::close(fd);
        ThrowUnableToOpen(path);
    }
    size = info.st_size;
    // A file of exactly kMaxCorpusFileSize bytes still passes, because every offset up to its size
    // fits a signed 32-bit position.
    if (size > kMaxCorpusFileSize) {
        ::close(fd);
        ThrowTooLarge(path);
    }
    return fd;
}

} // namespace

void RequireCorpusFile(const std::string& path) {
    std::optional<std::int64_t> size = RegularFileSize(path);
    if (!size)
        ThrowUnableToOpen(path);
    if (*size > kMaxCorpusFileSize)
        ThrowTooLarge(path);
}

std::int32_t SynchroStream::LockedSeek(std::int32_t offset, SeekOrigin origin) {
    std::lock_guard guard(lock_);
    // Example: with size 100 and position 40, Current with offset 80 gives 120, which is clamped
    // to 100; End with offset -10 gives 90.
    std::int64_t base = origin == SeekOrigin::Begin     ? 0
                        : origin == SeekOrigin::Current ? position_
                                                        : size_;
    position_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(base + offset, 0, size_));
    return position_;
}

FileSynchroStream::FileSynchroStream(const std::string& path) : path_(path) {
    std::int64_t size = 0;
    fd_ = OpenCorpusFile(path, size);
    size_ = static_cast<std::int32_t>(size);
    mapped_ = std::make_unique<MappedFile>(fd_, size);
}

FileSynchroStream::~FileSynchroStream() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::int32_t FileSynchroStream::LockedRead(std::int32_t& pos, char* buffer, std::int32_t count) {
    std::lock_guard guard(lock_);
    std::int32_t done = 0;
    // pread may return fewer bytes than asked, so this loops. EINTR retries, while 0 at end of
    // file or any other error stops with the bytes read so far.
    while (pos >= 0 && done < count) {
        ssize_t n = ::pread(fd_, buffer + done, static_cast<std::size_t>(count - done),
                            static_cast<off_t>(pos) + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::int32_t>(n);
    }
    // Both the caller's position and the stream's own position move past the bytes actually read.
    pos += done;
    position_ = pos;
    return done;
}

std::string_view FileSynchroStream::MappedBytes() {
    std::lock_guard guard(lock_);
    return mapped_->Bytes();
}

void FileSynchroStream::SwitchFile(const std::string& path) {
    std::int64_t size = 0;
    int fd = OpenCorpusFile(path, size);
    // The new file is opened and mapped before the lock is taken, so readers wait only for the
    // swap. The mapping is limited to the size measured at the first open.
    auto mapped = std::make_unique<MappedFile>(fd, std::min<std::int64_t>(size, size_));
    std::lock_guard guard(lock_);
    ::close(fd_);
    fd_ = fd;
    path_ = path;
    position_ = size_;
    // The old mapping is kept, not freed, because views returned by MappedBytes may still point
    // into it.
    retired_.push_back(std::move(mapped_));
    mapped_ = std::move(mapped);
}

MemorySynchroStream::MemorySynchroStream(std::string bytes) : bytes_(std::move(bytes)) {
    if (static_cast<std::int64_t>(bytes_.size()) > kMaxCorpusFileSize)
        throw Error("The text is too large: corpus files must be smaller than 2 GB.");
    size_ = static_cast<std::int32_t>(bytes_.size());
}

std::int32_t MemorySynchroStream::LockedRead(std::int32_t& pos, char* buffer, std::int32_t count) {
    std::lock_guard guard(lock_);
    // A negative, past-the-end or empty request reads nothing and leaves pos unchanged.
    if (pos < 0 || pos >= size_ || count <= 0)
        return 0;
    std::int32_t n = std::min(count, size_ - pos);
    std::memcpy(buffer, bytes_.data() + pos, static_cast<std::size_t>(n));
    pos += n;
    position_ = pos;
    return n;
}

SynchroInStream::SynchroInStream(SynchroStream& source, std::int64_t position)
    : source_(source), pos_(0) {
    // Seek checks the starting position, so a position outside 0..Size raises here at
    // construction.
    Seek(position);
}

void SynchroInStream::Seek(std::int64_t pos) {
    if (pos < 0 || pos > Size())
        throw Error(kStreamReadError);
    pos_ = pos;
}

void SynchroInStream::DoRead(void* dst, std::size_t n) {
    auto at = static_cast<std::int32_t>(pos_);
    const auto count = static_cast<std::int32_t>(n);
    // Partial data is never returned: a short read raises, and pos_ moves only after a full read.
    if (source_.LockedRead(at, static_cast<char*>(dst), count) != count)
        throw Error(kStreamReadError);
    pos_ = at;
}

} // namespace tavrinel
