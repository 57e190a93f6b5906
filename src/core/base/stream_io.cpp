/*
 * Reads and writes the stored binary format through two stream families, one over memory and one
 * over standard streams. InStream::ReadBytes checks the bytes left before it calls a subclass's
 * DoRead, so DoRead only copies. FileInStream serves small reads from a read-ahead block and sends
 * large reads straight to the file. The free functions build every field from 4-byte little-endian
 * integers. Strings and element counts are checked against the bytes left before anything is
 * allocated.
 */
#include "base/stream_io.h"

#include "platform/error.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>

namespace tavrinel {
namespace {

[[noreturn]] void ThrowRead() {
    throw Error(kStreamReadError);
}
[[noreturn]] void ThrowWrite() {
    throw Error(kStreamWriteError);
}

} // namespace

// Shifts the unsigned bits out low byte first, so -2 (0xFFFFFFFE) becomes FE FF FF FF, the order
// DecodeInt reassembles.
void EncodeInt(std::int32_t value, unsigned char* bytes) {
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(v >> (8 * i));
}

void InStream::ReadBytes(void* dst, std::size_t n) {
    if (n == 0)
        return;
    // The check comes before DoRead, so a short stream raises without copying or moving the
    // position. Widening to 64 bits keeps a huge n from wrapping.
    if (static_cast<std::uint64_t>(Remaining()) < n)
        ThrowRead();
    DoRead(dst, n);
}

void MemoryInStream::Seek(std::int64_t pos) {
    // Size itself is allowed: a stream may stand at its end.
    if (pos < 0 || pos > Size())
        ThrowRead();
    pos_ = pos;
}

void MemoryInStream::DoRead(void* dst, std::size_t n) {
    // Stays inside bytes_ only because ReadBytes has already checked n against Remaining.
    std::memcpy(dst, bytes_.data() + pos_, n);
    pos_ += static_cast<std::int64_t>(n);
}

FileInStream::FileInStream(std::istream& in) : in_(in) {
    // The size is measured by seeking to the end and back. The stream's current offset, not 0,
    // becomes the starting position, and a failed tellg (-1) is caught below.
    pos_ = in_.tellg();
    in_.seekg(0, std::ios::end);
    size_ = in_.tellg();
    in_.seekg(pos_);
    if (!in_ || pos_ < 0 || size_ < 0)
        ThrowRead();
}

// Only pos_ moves. The standard stream is repositioned inside ReadAt, and the block is kept, so
// seeking back into cached bytes costs no read.
void FileInStream::Seek(std::int64_t pos) {
    if (pos < 0 || pos > size_)
        ThrowRead();
    pos_ = pos;
}

void FileInStream::DoRead(void* dst, std::size_t n) {
    auto* out = static_cast<char*>(dst);
    const auto blockEnd = blockAt_ + static_cast<std::int64_t>(block_.size());
    // A hit needs all of [pos_, pos_+n) inside the block. The block starts empty with blockEnd 0,
    // so the first read always misses.
    if (pos_ < blockAt_ || pos_ + static_cast<std::int64_t>(n) > blockEnd) {
        if (n >= kBlockBytes) {
            ReadAt(pos_, out, n);
            pos_ += static_cast<std::int64_t>(n);
            return;
        }
        // Known to be there: n bytes at pos_, and so the block up to the size.
        const std::size_t ahead = pos_ == blockEnd ? kBlockBytes : kBlockAfterSeekBytes;
        block_.resize(static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(std::max(ahead, n)), size_ - pos_)));
        blockAt_ = pos_;
        try {
            ReadAt(blockAt_, block_.data(), block_.size());
        } catch (const Error&) {
            // Emptying the block means a half-filled buffer is never served later; pos_ stays
            // unchanged when this rethrows.
            block_.clear();
            throw;
        }
    }
    std::memcpy(out, block_.data() + (pos_ - blockAt_), n);
    pos_ += static_cast<std::int64_t>(n);
}

void FileInStream::ReadAt(std::int64_t at, char* dst, std::size_t n) {
    // Clears any earlier eof or fail flag, which would otherwise make seekg fail.
    in_.clear();
    in_.seekg(at);
    in_.read(dst, static_cast<std::streamsize>(n));
    // The gcount test catches a file that has shrunk since its size was measured.
    if (!in_ || static_cast<std::size_t>(in_.gcount()) != n) {
        in_.clear();
        ThrowRead();
    }
}

void MemoryOutStream::Write(const void* src, std::size_t n) {
    // Nothing to copy: an empty list hands no buffer at all.
    if (n == 0)
        return;
    // Example: with size 10, pos 8 and n 4, the string grows to 12 and bytes 8..11 are written.
    auto end = static_cast<std::size_t>(pos_) + n;
    if (end > bytes_.size())
        bytes_.resize(end);
    std::memcpy(bytes_.data() + pos_, src, n);
    pos_ = static_cast<std::int64_t>(end);
}

void MemoryOutStream::Seek(std::int64_t pos) {
    // Moving past the end is refused, so only Write can lengthen the buffer.
    if (pos < 0 || pos > Size())
        ThrowWrite();
    pos_ = pos;
}

FileOutStream::FileOutStream(std::ostream& out) : out_(out) {
    pos_ = out_.tellp();
    out_.seekp(0, std::ios::end);
    size_ = out_.tellp();
    out_.seekp(pos_);
    if (!out_ || pos_ < 0)
        ThrowWrite();
}

void FileOutStream::Write(const void* src, std::size_t n) {
    // Writes at the stream's put position, which Seek keeps equal to pos_.
    out_.write(static_cast<const char*>(src), static_cast<std::streamsize>(n));
    if (!out_)
        ThrowWrite();
    pos_ += static_cast<std::int64_t>(n);
    size_ = std::max(size_, pos_);
}

void FileOutStream::Seek(std::int64_t pos) {
    if (pos < 0 || pos > size_)
        ThrowWrite();
    // The stream is repositioned at once because Write does not seek.
    out_.seekp(pos);
    if (!out_)
        ThrowWrite();
    pos_ = pos;
}

void WriteInt(OutStream& out, std::int32_t value) {
    unsigned char bytes[4];
    EncodeInt(value, bytes);
    out.Write(bytes, 4);
}

void WriteBool(OutStream& out, bool value) {
    WriteInt(out, value ? 1 : 0);
}

void WriteString(OutStream& out, std::string_view text) {
    // The length prefix is a signed 4-byte integer.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        ThrowWrite();
    WriteInt(out, static_cast<std::int32_t>(text.size()));
    out.Write(text.data(), text.size());
}

void WritePosition(OutStream& out, std::int64_t pos) {
    if (pos < 0 || pos > std::numeric_limits<std::int32_t>::max())
        ThrowWrite();
    WriteInt(out, static_cast<std::int32_t>(pos));
}

void WriteInt64(OutStream& out, std::int64_t value) {
    // For example, 2^32+5 is written as 5 and then 1.
    const auto bits = static_cast<std::uint64_t>(value);
    WriteInt(out, static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    WriteInt(out, static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

std::int64_t ReadInt64(InStream& in) {
    // Going through uint32 stops the low half from being sign-extended into the high bits.
    const auto low = static_cast<std::uint32_t>(ReadInt(in));
    const auto high = static_cast<std::uint32_t>(ReadInt(in));
    return static_cast<std::int64_t>(std::uint64_t{high} << 32 | low);
}

std::int32_t ReadInt(InStream& in) {
    unsigned char bytes[4];
    in.ReadBytes(bytes, 4);
    return DecodeInt(bytes);
}

bool ReadBool(InStream& in) {
    return ReadInt(in) != 0;
}

std::string ReadString(InStream& in) {
    // The length is checked against the bytes left before the string is allocated, so a damaged
    // length raises instead of allocating.
    std::int32_t length = ReadCount(in, 1);
    std::string text(static_cast<std::size_t>(length), '\0');
    in.ReadBytes(text.data(), text.size());
    return text;
}

std::int32_t ReadCount(InStream& in, std::int64_t minBytes) {
    std::int32_t count = ReadInt(in);
    // count is promoted to 64 bits, so the product cannot overflow. With count 1000, minBytes 8
    // and 7000 bytes left, 8000 > 7000 raises; 0 passes.
    if (count < 0 || count * minBytes > in.Remaining())
        ThrowRead();
    return count;
}

} // namespace tavrinel
