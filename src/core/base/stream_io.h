#pragma once
/// \file
/// Binary streams and the primitives every stored structure is written with: 4-byte signed
/// little-endian integers, booleans as the integers 1 and 0, strings as their byte length
/// followed by the bytes. Readers work over a file stream or an in-memory buffer and never
/// read past the bytes that are there: a short or damaged stream raises `Error` with
/// `kStreamReadError` instead of yielding garbage.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

/// Text of the error raised when stored data end early or are inconsistent.
inline constexpr const char* kStreamReadError = "Stream read error.";
/// Text of the error raised when data cannot be written.
inline constexpr const char* kStreamWriteError = "Stream write error.";

/// A readable, seekable byte stream of known size.
class InStream {
public:
    virtual ~InStream() = default;
    virtual std::int64_t Position() const = 0;
    virtual std::int64_t Size() const = 0;
    /// Moves to `pos`; a position outside 0..Size raises `kStreamReadError`.
    virtual void Seek(std::int64_t pos) = 0;
    /// Reads exactly `n` bytes, or raises `kStreamReadError` without reading any.
    void ReadBytes(void* dst, std::size_t n);
    /// Bytes between the position and the end.
    std::int64_t Remaining() const { return Size() - Position(); }

protected:
    /// Reads `n` bytes that are known to be there.
    virtual void DoRead(void* dst, std::size_t n) = 0;
};

/// Reads from bytes held in memory (not owned).
class MemoryInStream final : public InStream {
public:
    explicit MemoryInStream(std::string_view bytes) : bytes_(bytes) {}
    std::int64_t Position() const override { return pos_; }
    std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    void Seek(std::int64_t pos) override;

private:
    void DoRead(void* dst, std::size_t n) override;
    std::string_view bytes_;
    std::int64_t pos_ = 0;
};

/// Reads from a standard stream (an open file) whose size is measured once at creation. Small
/// reads are served from a block read ahead, so that reading a structure of many small fields
/// costs one call of the standard stream per block, not per field.
class FileInStream final : public InStream {
public:
    explicit FileInStream(std::istream& in);
    std::int64_t Position() const override { return pos_; }
    std::int64_t Size() const override { return size_; }
    void Seek(std::int64_t pos) override;

private:
    /// Read ahead where reading goes on where the last block ended; after a seek, a small
    /// block, as a seek usually passes over data and reads a few fields there.
    static constexpr std::size_t kBlockBytes = 1 << 16;
    static constexpr std::size_t kBlockAfterSeekBytes = 1 << 9;
    void DoRead(void* dst, std::size_t n) override;
    /// Reads `n` bytes at `at` from the standard stream; raises when fewer are there.
    void ReadAt(std::int64_t at, char* dst, std::size_t n);
    std::istream& in_;
    std::int64_t pos_ = 0;
    std::int64_t size_ = 0;
    /// The bytes read ahead, from `blockAt_` on.
    std::vector<char> block_;
    std::int64_t blockAt_ = 0;
};

/// A writable, seekable byte stream; writing past the end extends it.
class OutStream {
public:
    virtual ~OutStream() = default;
    virtual void Write(const void* src, std::size_t n) = 0;
    virtual std::int64_t Position() const = 0;
    virtual std::int64_t Size() const = 0;
    /// Moves to `pos` within 0..Size.
    virtual void Seek(std::int64_t pos) = 0;
};

/// Writes into a string (not owned), overwriting or extending it.
class MemoryOutStream final : public OutStream {
public:
    explicit MemoryOutStream(std::string& bytes) : bytes_(bytes) {}
    void Write(const void* src, std::size_t n) override;
    std::int64_t Position() const override { return pos_; }
    std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    void Seek(std::int64_t pos) override;

private:
    std::string& bytes_;
    std::int64_t pos_ = 0;
};

/// Writes to a standard stream (an open file); a failed write raises `kStreamWriteError`.
class FileOutStream final : public OutStream {
public:
    explicit FileOutStream(std::ostream& out);
    void Write(const void* src, std::size_t n) override;
    std::int64_t Position() const override { return pos_; }
    std::int64_t Size() const override { return size_; }
    void Seek(std::int64_t pos) override;

private:
    std::ostream& out_;
    std::int64_t pos_ = 0;
    std::int64_t size_ = 0;
};

void WriteInt(OutStream& out, std::int32_t value);
void WriteBool(OutStream& out, bool value);
void WriteString(OutStream& out, std::string_view text);
/// Writes a stream position as an integer; positions beyond 2 GiB cannot be stored.
void WritePosition(OutStream& out, std::int64_t pos);

/// A 64-bit integer as two integers, the low half first.
void WriteInt64(OutStream& out, std::int64_t value);

std::int32_t ReadInt(InStream& in);
std::int64_t ReadInt64(InStream& in);
/// Any integer other than 0 reads as true.
bool ReadBool(InStream& in);
/// A negative length or one longer than the bytes left raises `kStreamReadError`.
std::string ReadString(InStream& in);
/// Reads an element count and checks that `count` elements of `minBytes` each can follow.
std::int32_t ReadCount(InStream& in, std::int64_t minBytes);

/// Decodes and encodes one little-endian integer in a byte buffer.
inline std::int32_t DecodeInt(const unsigned char* bytes) {
    std::uint32_t v = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                      std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return static_cast<std::int32_t>(v);
}
void EncodeInt(std::int32_t value, unsigned char* bytes);

/// Reads `count` records of `recordBytes` bytes each (checked beforehand by `ReadCount`) through
/// a small buffer and hands each to `decode`, so that a list of millions of records loads
/// without a second, full-size copy of its bytes.
template <typename Decode>
void ReadRecords(InStream& in, std::int32_t count, std::size_t recordBytes, Decode decode) {
    constexpr std::size_t kChunkBytes = 1 << 16;
    const std::size_t perChunk = std::max<std::size_t>(1, kChunkBytes / recordBytes);
    std::vector<unsigned char> chunk(perChunk * recordBytes);
    for (auto left = static_cast<std::size_t>(count); left > 0;) {
        const std::size_t n = std::min(left, perChunk);
        in.ReadBytes(chunk.data(), n * recordBytes);
        for (std::size_t i = 0; i < n; ++i)
            decode(&chunk[i * recordBytes]);
        left -= n;
    }
}

} // namespace tavrinel
