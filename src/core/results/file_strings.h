#pragma once
/// \file
/// A corpus file as a read-only list of lines, however large the file: a background thread
/// finds the line starts and writes them to a temporary index file, and each line's text is
/// read from the file only when it is asked for. The list is usable while counting goes on.

#include "corpus/buf_stream.h"
#include "corpus/text_extraction.h"
#include "results/string_list.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavrinel {

class Session;

inline constexpr const char* kFileStringsClear = "\"Clear\" method is invalid for TFileStrings.";
inline constexpr const char* kFileStringsDelete = "\"Delete\" method is invalid for TFileStrings.";
inline constexpr const char* kFileStringsInsert = "\"Insert\" method is invalid for TFileStrings.";
/// The name prefix of the temporary index files.
inline constexpr const char* kFileStringsPrefix = "FST";
/// What the corpus text window shows of a line at most.
inline constexpr std::int32_t kMaxShownLineBytes = 65536;

/// What the lines of a corpus text leave out; at most two of the three at once.
enum class Suppress : std::uint8_t { Tags, WordTags, Words };

/// Switches one suppression in `options` on or off. Switching on the third while the other two
/// are on is refused: nothing changes and the result is false.
bool SetSuppressed(ExtractOptions& options, Suppress which, bool on);
bool IsSuppressed(const ExtractOptions& options, Suppress which);

class FileStrings final : public StringList {
public:
    static constexpr std::int32_t kBlockSize = 65536;
    static constexpr std::size_t kBatchSize = 4096;

    /// Takes the file's bytes, creates the index file in `tempDir` (named "FST..." and removed
    /// from the folder at once, so that it goes with the list whatever happens; "Unable to
    /// create a temporary file in <folder>." when it cannot be created) and starts counting.
    /// `countChanged` is called on the counting thread after each block that added lines and once
    /// when counting ends; it must only hand the news over to the thread that owns the list.
    FileStrings(std::unique_ptr<SynchroStream> source, const CodePage& page,
                const std::string& tempDir, std::function<void()> countChanged = {});
    /// Stops and joins the counting thread and closes the index file.
    ~FileStrings() override;
    FileStrings(const FileStrings&) = delete;
    FileStrings& operator=(const FileStrings&) = delete;

    /// Lines found so far; safe to read while counting.
    int Count() const override { return count_.load(std::memory_order_acquire); }
    /// Line `index` without its line break, with the suppressions applied; empty while the
    /// start of the next line is not known yet.
    std::string Get(int index) const override;
    const CodePage& TextCodePage() const override { return page_; }

    /// Counting has ended: every line is known (or the file ended early: a truncated file or a
    /// read error ends the count at what was read).
    bool Counted() const { return counted_.load(std::memory_order_acquire); }
    /// Waits until counting has ended.
    void WaitCounted();
    /// Stops counting now; the lines found so far stay.
    void StopCounting();

    /// The tag settings and the language's word characters that suppression reads with.
    void ConfigureReader(const CommonConcordConfig& common, std::string_view nonWordChars);
    const ExtractOptions& Suppression() const { return suppression_; }
    /// As `SetSuppressed` on this list's flags.
    bool SetSuppression(Suppress which, bool on) { return SetSuppressed(suppression_, which, on); }
    std::int32_t FileSize() const { return source_->Size(); }
    /// Lines longer than this are cut to their first `bytes` bytes by `Get` (a view lays out a
    /// line whole, and a file without line breaks is one line); 0, the default, cuts nothing.
    void SetMaxLineBytes(std::int32_t bytes) { maxLineBytes_ = bytes; }

    /// Refused: the lines are the file's.
    [[noreturn]] void Clear();
    [[noreturn]] void Delete(int index);
    [[noreturn]] void Insert(int index, const std::string& line);

private:
    void CountLines();
    /// Adds the line starts of one block to the list, under the lock; false when the index
    /// file could not be written.
    bool Publish(std::vector<std::int32_t>& starts);
    /// Start offsets of lines `index` and `index + 1` (-1 when not known yet), under the lock.
    std::pair<std::int32_t, std::int32_t> Starts(int index) const;
    std::int32_t StartAt(int index) const;

    std::unique_ptr<SynchroStream> source_;
    const CodePage& page_;
    mutable BufStream reader_;
    ExtractOptions suppression_;
    std::int32_t maxLineBytes_ = 0;
    std::function<void()> countChanged_;

    /// Guards the index file and the pending offsets.
    mutable std::mutex lock_;
    int indexFd_ = -1;
    /// Line starts not yet written to the index file.
    std::vector<std::int32_t> pending_;
    /// Line starts in the index file.
    int written_ = 0;

    std::atomic<int> count_{0};
    std::atomic<bool> counted_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

/// The lines of file `file` of a language, read through a stream of their own (so the list
/// outlives nothing it reads) with the language's tag classification. Raises the stream's
/// message when the file cannot be opened.
std::unique_ptr<FileStrings> OpenFileStrings(const Session& session, int language, int file,
                                             std::function<void()> countChanged = {});

} // namespace tavrinel
