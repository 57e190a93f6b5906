/*
 * Turns a corpus file into a read-only line list. A background thread scans the file in 64 KiB
 * blocks for CR, LF and CRLF breaks and records each line start, and Get reads a line's bytes back
 * from the file only when it is asked for. Starts gather in a pending batch under a lock and are
 * flushed in batches of 4096 to an unlinked temporary index file. Count, Starts and Get may run on
 * other threads while counting goes on.
 */
#include "results/file_strings.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/thread_priority.h"
#include "session/session.h"
#include "settings/languages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tavrinel {
namespace {

// Each line start is stored as a raw int32, so line i's start sits at byte i * 4 of the index
// file.
constexpr std::size_t kOffsetBytes = sizeof(std::int32_t);

// Returns the flag by reference so that SetSuppressed can change it. Words, and any value outside
// the enum, map to TagsOnly.
template <class Options> auto& Flag(Options& options, Suppress which) {
    switch (which) {
    case Suppress::Tags:
        return options.HideTags;
    case Suppress::WordTags:
        return options.HideWordTags;
    case Suppress::Words:
        break;
    }
    return options.TagsOnly;
}

/// The bytes of a block as it is searched for line breaks.
struct Block {
    const char* Data;
    const char* End;
    std::int32_t FilePos; ///< file offset of Data[0]
    std::int32_t Offset(const char* p) const {
        return FilePos + static_cast<std::int32_t>(p - Data);
    }
};

/// The next LF and the next CR of a block, each found again only once passed.
class BreakFinder {
public:
    // Next searches again only for the break kind already passed, so a block with many LFs and no
    // CR is scanned for CR once.
    BreakFinder(const Block& b, const char* from)
        : b_(b), lf_(Find(from, '\n')), cr_(Find(from, '\r')) {}
    /// The first CR or LF at or after `p`, or the block's end.
    const char* Next(const char* p) {
        if (lf_ < p)
            lf_ = Find(p, '\n');
        if (cr_ < p)
            cr_ = Find(p, '\r');
        return std::min(lf_, cr_);
    }

private:
    const char* Find(const char* p, char c) const {
        const void* found = std::memchr(p, c, static_cast<std::size_t>(b_.End - p));
        return found ? static_cast<const char*>(found) : b_.End;
    }
    const Block& b_;
    const char* lf_;
    const char* cr_;
};

/// Writes all of `bytes` at `offset`; false on a write error.
bool WriteAll(int fd, const void* bytes, std::size_t size, off_t offset) {
    const char* p = static_cast<const char*>(bytes);
    while (size > 0) {
        ssize_t n = ::pwrite(fd, p, size, offset);
        // A partial write resumes at the advanced offset, and an interrupted call is retried. Any
        // other error, or a zero-byte write, fails.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        offset += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool IsSuppressed(const ExtractOptions& options, Suppress which) {
    return Flag(options, which);
}

bool SetSuppressed(ExtractOptions& options, Suppress which, bool on) {
    bool& flag = Flag(options, which);
    // Example: with HideTags and HideWordTags on, switching Words on returns false and TagsOnly
    // stays off. Switching a flag off is never refused.
    if (on && !flag && options.HideTags + options.HideWordTags + options.TagsOnly == 2)
        return false;
    flag = on;
    return true;
}

FileStrings::FileStrings(std::unique_ptr<SynchroStream> source, const CodePage& page,
                         const std::string& tempDir, std::function<void()> countChanged)
    : source_(std::move(source)), page_(page), reader_(*source_),
      countChanged_(std::move(countChanged)) {
    const std::string indexPath = TempFileName(tempDir, kFileStringsPrefix);
    if (!indexPath.empty()) {
        // Without O_CREAT the path must name an existing file. A failed open or an empty path
        // leaves indexFd_ at -1, and the constructor throws.
        indexFd_ = ::open(indexPath.c_str(), O_RDWR | O_CLOEXEC);
        // The open file outlives its name: nothing is left behind, even by a program that is
        // killed.
        ::unlink(indexPath.c_str());
    }
    if (indexFd_ < 0)
        throw Error("Unable to create a temporary file in " + tempDir + ".");
    pending_.reserve(kBatchSize);
    // The thread starts last because CountLines uses the index file and the batch at once.
    thread_ = std::thread([this] { CountLines(); });
}

FileStrings::~FileStrings() {
    // The counting thread must be joined before its index file is closed.
    StopCounting();
    ::close(indexFd_);
}

void FileStrings::StopCounting() {
    stop_ = true;
    WaitCounted();
}

void FileStrings::WaitCounted() {
    if (thread_.joinable())
        thread_.join();
}

void FileStrings::ConfigureReader(const CommonConcordConfig& common,
                                  std::string_view nonWordChars) {
    reader_.Configure(common, nonWordChars);
}

void FileStrings::CountLines() {
    LowerCurrentThreadPriority();
    std::vector<char> buffer(kBlockSize);
    std::vector<std::int32_t> starts{0};
    // A CR that ended the previous block: its line ends there, the next starts after it, or
    // after the LF that may open this block.
    bool crAtBlockEnd = false;
    std::int32_t pos = 0;
    for (;;) {
        std::int32_t blockPos = pos;
        std::int32_t n = source_->LockedRead(pos, buffer.data(), kBlockSize);
        // A stop returns without publishing this block or setting counted_.
        if (stop_)
            return;
        if (n <= 0) {
            // The end of the file, or a file that shrank or cannot be read: counting ends with
            // what was read.
            if (crAtBlockEnd)
                starts.push_back(blockPos);
            break;
        }
        Block b{buffer.data(), buffer.data() + n, blockPos};
        const char* p = b.Data;
        // An LF that opens this block completes the previous block's CRLF.
        if (crAtBlockEnd) {
            p += *p == '\n';
            starts.push_back(b.Offset(p));
            crAtBlockEnd = false;
        }
        BreakFinder breaks(b, p);
        // Example: the block "a\r\nb\nc" has breaks at 1 and 4; the CR skips its LF, so starts 3
        // and 5 follow 0.
        for (const char* at = breaks.Next(p); at != b.End; at = breaks.Next(p)) {
            p = at + 1;
            if (*at == '\r') {
                // A CR that is the block's last byte may be half of a CRLF split across blocks.
                if (p == b.End) {
                    crAtBlockEnd = true;
                    break;
                }
                p += *p == '\n';
            }
            // A break that is the file's last byte adds a start equal to the file size, so "a\n"
            // has two lines and the second is empty.
            starts.push_back(b.Offset(p));
        }
        // Publishing after each block lets readers see lines while counting continues.
        if (!Publish(starts))
            break;
    }
    Publish(starts);
    // The release pairs with Counted's acquire.
    counted_.store(true, std::memory_order_release);
    if (countChanged_)
        countChanged_();
}

bool FileStrings::Publish(std::vector<std::int32_t>& starts) {
    if (starts.empty())
        return true;
    bool written = true;
    {
        std::lock_guard guard(lock_);
        for (std::int32_t start : starts) {
            pending_.push_back(start);
            // A full batch is written at written_ * 4, so the second batch goes to byte 16384.
            if (pending_.size() < kBatchSize)
                continue;
            written = WriteAll(indexFd_, pending_.data(), pending_.size() * kOffsetBytes,
                               static_cast<off_t>(written_) * kOffsetBytes);
            if (!written)
                break;
            written_ += static_cast<int>(pending_.size());
            pending_.clear();
        }
        // The count covers written and pending starts, because StartAt reads either.
        count_.store(written_ + static_cast<int>(pending_.size()), std::memory_order_release);
    }
    starts.clear();
    if (countChanged_ && written)
        countChanged_();
    return written;
}

std::int32_t FileStrings::StartAt(int index) const {
    // Called with lock_ held. With written_ at 4096, index 5000 is pending_[904]. A start not yet
    // found gives -1.
    if (index >= written_) {
        auto at = static_cast<std::size_t>(index - written_);
        return at < pending_.size() ? pending_[at] : -1;
    }
    std::int32_t start = -1;
    if (::pread(indexFd_, &start, kOffsetBytes, static_cast<off_t>(index) * kOffsetBytes) !=
        static_cast<ssize_t>(kOffsetBytes))
        return -1;
    return start;
}

std::pair<std::int32_t, std::int32_t> FileStrings::Starts(int index) const {
    std::lock_guard guard(lock_);
    // Both starts are taken under one lock, so a batch flush cannot fall between them.
    return {StartAt(index), StartAt(index + 1)};
}

std::string FileStrings::Get(int index) const {
    if (index < 0 || index >= Count())
        return {};
    auto [start, next] = Starts(index);
    if (start < 0)
        return {};
    std::int32_t end = next;
    // The last line has no next start, so it stays empty until counting ends.
    if (next < 0) {
        // The last line runs to the end of the file, once counting has shown it is the last.
        if (!Counted() || index != Count() - 1)
            return {};
        end = source_->Size();
    } else {
        std::array<char, 2> tail{};
        // Reads at most the two bytes before the next start, never before this line's start.
        // Example: "ab\r\n" at 0 with next 4 reads "\r\n" and ends at 2, while a lone "\n" at 0
        // ends at 0.
        std::int32_t at = std::max(next - 2, start);
        std::int32_t got = source_->LockedRead(at, tail.data(), next - at);
        const char* last = tail.data() + got - 1;
        if (got > 0 && (*last == '\n' || *last == '\r'))
            end = next - 1 - (got == 2 && *last == '\n' && tail[0] == '\r');
    }
    // The cut comes before extraction, so suppression sees only the first maxLineBytes_ bytes.
    if (maxLineBytes_ > 0)
        end = std::min(end, start + maxLineBytes_);
    if (suppression_.Any())
        return ExtractText(reader_, start, end, suppression_);
    std::string text(static_cast<std::size_t>(std::max(end - start, 0)), '\0');
    std::int32_t at = start;
    // The text shrinks to the bytes actually read.
    text.resize(static_cast<std::size_t>(
        source_->LockedRead(at, text.data(), static_cast<std::int32_t>(text.size()))));
    return text;
}

void FileStrings::Clear() {
    throw Error(kFileStringsClear);
}

void FileStrings::Delete(int) {
    throw Error(kFileStringsDelete);
}

void FileStrings::Insert(int, const std::string&) {
    throw Error(kFileStringsInsert);
}

std::unique_ptr<FileStrings> OpenFileStrings(const Session& session, int language, int file,
                                             std::function<void()> countChanged) {
    const ConcordConfig& config = session.Language(language);
    // Files.at throws std::out_of_range for a file index beyond the language's files.
    auto source = std::make_unique<FileSynchroStream>(config.Files.at(file).Entry.ReadPath);
    auto lines =
        std::make_unique<FileStrings>(std::move(source), LanguageCodePageTable(config.Language),
                                      session.TempDir, std::move(countChanged));
    lines->ConfigureReader(session.CommonConfig, config.NonWordChars);
    return lines;
}

} // namespace tavrinel
