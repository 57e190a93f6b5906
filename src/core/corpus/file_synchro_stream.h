#pragma once
/// \file
/// The shared stream of one corpus file. Every reader of the file (the file's own reader,
/// scanners, searches, text windows, worker threads) reads through one `SynchroStream`; each
/// read is a seek plus a read under one lock, so no reader relies on a shared file position.

#include "base/stream_io.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

class MappedFile;

/// Corpus positions are signed 32-bit; files must stay below this size.
inline constexpr std::int64_t kMaxCorpusFileSize = 0x7FFFFFFF;

/// Raises "Unable to open file: %s." unless `path` names a regular file, and the too-large error
/// when it is too large for 32-bit positions; checked before anything reads the file.
void RequireCorpusFile(const std::string& path);

enum class SeekOrigin : std::uint8_t { Begin, Current, End };

/// A byte source shared by several readers; reads are positioned and serialised.
class SynchroStream {
public:
    virtual ~SynchroStream() = default;
    /// Size measured when the source was opened.
    std::int32_t Size() const { return size_; }
    /// Reads up to `count` bytes at `pos` under the lock, advances `pos` by the bytes read and
    /// returns their number (0 at or past the end, or on a read error).
    virtual std::int32_t LockedRead(std::int32_t& pos, char* buffer, std::int32_t count) = 0;
    /// Moves the source's own position under the lock and returns it (clamped to 0..Size).
    std::int32_t LockedSeek(std::int32_t offset, SeekOrigin origin);
    /// The source's bytes in memory, readable in place, from offset 0: at most `Size()` of them,
    /// fewer once the file shrank. Empty when the source must be read with `LockedRead`. The
    /// bytes stay valid as long as the source lives.
    virtual std::string_view MappedBytes() { return {}; }

protected:
    std::mutex lock_;
    std::int32_t size_ = 0;
    std::int32_t position_ = 0;
};

/// A corpus file opened for reading.
class FileSynchroStream final : public SynchroStream {
public:
    /// Opens the file; raises "Unable to open file: %s." when it cannot be opened or is not a
    /// regular file, and a clear error when it is too large for 32-bit positions.
    explicit FileSynchroStream(const std::string& path);
    ~FileSynchroStream() override;
    FileSynchroStream(const FileSynchroStream&) = delete;
    FileSynchroStream& operator=(const FileSynchroStream&) = delete;

    const std::string& Path() const { return path_; }
    std::int32_t LockedRead(std::int32_t& pos, char* buffer, std::int32_t count) override;
    /// The file mapped read-only when it was opened (empty when it could not be mapped).
    std::string_view MappedBytes() override;
    /// Takes over another file with identical contents (a converted copy that moved): opens it
    /// (same errors), closes the old one and keeps the position and the measured size.
    void SwitchFile(const std::string& path);

private:
    std::string path_;
    int fd_ = -1;
    std::unique_ptr<MappedFile> mapped_;
    /// Mappings of files taken over by `SwitchFile`: a reader may still hold bytes of them.
    std::vector<std::unique_ptr<MappedFile>> retired_;
};

/// Bytes held in memory, read like a file: for text that is not on disk and for tests.
class MemorySynchroStream final : public SynchroStream {
public:
    explicit MemorySynchroStream(std::string bytes);
    std::int32_t LockedRead(std::int32_t& pos, char* buffer, std::int32_t count) override;
    /// The bytes, read in place.
    std::string_view MappedBytes() override { return bytes_; }

private:
    std::string bytes_;
};

/// Reads a shared stream as a stored structure is read, from its own position: for images
/// that are read long after the stream was opened, such as a workspace's waiting indexes.
class SynchroInStream final : public InStream {
public:
    SynchroInStream(SynchroStream& source, std::int64_t position);
    std::int64_t Position() const override { return pos_; }
    std::int64_t Size() const override { return source_.Size(); }
    void Seek(std::int64_t pos) override;

private:
    /// Raises "Stream read error." when the source holds fewer bytes than it measured.
    void DoRead(void* dst, std::size_t n) override;
    SynchroStream& source_;
    std::int64_t pos_;
};

} // namespace tavrinel
