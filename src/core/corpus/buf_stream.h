#pragma once
/// \file
/// The buffered, classifying reader of one corpus file. It reads through an 8 KB window that
/// slides forward and keeps 256 bytes of history for backward reads, and classifies every byte
/// as word, delimiter, white space, new line, tag or word tag by the language's delimiters and
/// the tag settings. A window of at most 8 KB can be classified in advance so that words can
/// also be read backwards (hit contexts).

#include "corpus/file_synchro_stream.h"
#include "platform/enum_index.h"
#include "settings/common_config.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

/// Classes of a corpus byte.
enum class CharType : std::uint8_t {
    None,       ///< no byte (end of data, or no pre-classified window)
    Delimiter,  ///< a delimiter other than space and line breaks (tab, punctuation, controls)
    WhiteSpace, ///< a space, or the line feed of a carriage return and line feed pair
    NewLine,    ///< a carriage return, or a line feed on its own
    Word,       ///< a word byte
    Tag,        ///< a byte of a normal tag, its start and stop characters included
    POSTag      ///< a byte of a word tag
};

/// One byte with its class.
struct Classified {
    unsigned char Char = 0;
    CharType Type = CharType::None;
};

using CharSet = std::bitset<256>;

/// What `FindRange` found; -1 for each text that was not found.
struct FoundRange {
    std::int32_t StartPos = -1;
    std::int32_t StopPos = -1;
    std::int32_t ThirdPos = -1;
};

/// A set of at most four bytes, whose first occurrence in a text is sought 16 bytes at a time.
class FewBytes {
public:
    static constexpr std::size_t kMax = 4;

    /// The bytes for which `marked` holds; an empty set when more than `kMax` do.
    template <class Marked> static FewBytes Where(Marked marked) {
        FewBytes few;
        for (int b = 0; b < 256; ++b) {
            if (!marked(static_cast<unsigned char>(b)))
                continue;
            if (few.count_ == kMax)
                return {};
            few.bytes_[few.count_++] = static_cast<unsigned char>(b);
            few.in_[static_cast<std::size_t>(b)] = true;
        }
        return few;
    }
    bool Empty() const { return count_ == 0; }
    /// Index of the first byte of `bytes` [i, end) in the set; `end` when none is.
    int FindFirst(const unsigned char* bytes, int i, int end) const;

private:
    std::array<unsigned char, kMax> bytes_{};
    std::size_t count_ = 0;
    /// Per byte: it is in the set (for the bytes after the last 16).
    std::array<bool, 256> in_{};
};

/// The first bytes of a sought word, compared through a fold table (a case map when case is
/// ignored); at most `kMaxLength` of them are used.
class WordOpening {
public:
    static constexpr std::size_t kMaxLength = 32;

    /// `prefix` must not be empty.
    WordOpening(std::string_view prefix, const std::array<unsigned char, 256>& fold);
    std::size_t Length() const { return prefix_.size(); }
    /// The `Length()` bytes at `bytes` match the prefix.
    bool MatchesAt(const unsigned char* bytes) const;
    /// Index of the first byte of `bytes` [i, end) the prefix can open with; `end` when none.
    int FindFirst(const unsigned char* bytes, int i, int end) const;

private:
    std::string prefix_;
    std::array<unsigned char, 256> fold_;
    std::array<bool, 256> first_{};
    /// The bytes that fold to the prefix's first one when they are few (a letter and its
    /// capital): `FindFirst` compares them 16 at a time; with more it looks each byte up.
    FewBytes few_;
};

class BufStream;
/// Called once per buffer window of a search with the search's start position (or -1);
/// setting `stop` ends the search with nothing found.
using FindProgress = std::function<void(BufStream& reader, std::int32_t position, bool& stop)>;

class BufStream {
public:
    static constexpr int kBufferSize = 8192;
    static constexpr int kHistory = 256;
    static constexpr std::size_t kMaxWord = 255;

    /// Reads `source` from offset 0. Until `Configure` is called the delimiters are the control
    /// bytes, the space and the default wildcards, and the tag settings are the defaults.
    explicit BufStream(SynchroStream& source, int language = 0);
    BufStream(const BufStream&) = delete;
    BufStream& operator=(const BufStream&) = delete;

    /// Takes the delimiter set (control bytes, space, the four wildcards, `nonWordChars`) and
    /// the tag and word-tag settings. Called by each user before reading classified text.
    void Configure(const CommonConcordConfig& common, std::string_view nonWordChars);

    SynchroStream& Source() const { return source_; }
    int Language() const { return language_; }
    const CharSet& DelimiterSet() const { return delimiters_; }

    /// File position of the next byte; -1 while the position is invalid (after a negative seek).
    std::int32_t Position() const { return cur_ == kNone ? -1 : bufferPos_ + cur_; }
    std::int32_t WindowStart() const { return windowStart_; }
    /// End of the readable range: the file size unless a window is set.
    std::int32_t Limit() const { return limit_; }

    /// Moves to `pos`. A negative position makes the position invalid; a position beyond the
    /// limit reads nothing. Outside the buffer the window reloads with 256 bytes of history.
    void Seek(std::int32_t pos);
    /// Restricts reading to [a, b), moves to a and drops any classification and tag state.
    void SetWindow(std::int32_t a, std::int32_t b);
    /// The whole file readable again.
    void ResetWindow() { SetWindow(0, source_.Size()); }
    /// At least `n` bytes (a few hundred at most) can be read from the position.
    bool Ensure(int n);

    /// The next byte; 0 (without moving) when none can be read.
    unsigned char ReadChar() {
        if (InBuffer())
            return data_[cur_++];
        return Available() ? data_[cur_++] : 0;
    }
    /// The next byte without moving; 0 when none can be read.
    unsigned char PeekChar() {
        if (InBuffer())
            return data_[cur_];
        return Available() ? data_[cur_] : 0;
    }
    /// Moves back one byte and returns it; 0 without moving at the window start.
    unsigned char ReadPrev();
    /// The bytes that can be read from the position without another read of the file: at
    /// least one, unless none can be read. `Skip` moves over them.
    std::string_view Buffered() {
        if (!Available())
            return {};
        return {reinterpret_cast<const char*>(&data_[cur_]), static_cast<std::size_t>(end_ - cur_)};
    }
    void Skip(std::size_t n) { cur_ += static_cast<int>(n); }
    /// The buffered bytes from the position on that classify without the tag state machine, as
    /// `ReadClassified` outside any tag would: at most `n`, up to the first line feed or byte
    /// that can open a tag or word tag. Empty inside a tag or word tag and in a classified
    /// window. A reader that copies text moves over them with `Skip` instead of byte by byte.
    std::string_view PlainRun(std::int32_t n);
    /// Moves to the next place at or after the position where a word with `opening` can begin:
    /// the bytes there match it, and the place is the window start or follows a byte of
    /// `delimiters`. False, at the window end, when there is none. A search for a word that
    /// opens with plain letters goes from candidate to candidate this way instead of reading
    /// every word.
    bool SkipToWordStart(const WordOpening& opening, const CharSet& delimiters);

    /// The next byte and its class; byte 0 with `CharType::None` at the end of data
    /// (`CharType::Delimiter` in a pre-classified window).
    Classified ReadClassified() {
        if (InBuffer() && !(inTag_ | inWordTag_ | classified_)) {
            unsigned char c = data_[cur_];
            std::uint8_t type = plainClass_[c];
            if (type != kStateDependent) {
                ++cur_;
                return {c, static_cast<CharType>(type)};
            }
        }
        return ReadClassifiedSlow();
    }
    /// In a pre-classified window: the previous byte and its class, (0, `CharType::Delimiter`) at
    /// the window start. Without a classified window (0, `CharType::None`).
    Classified ReadPrevClassified();
    /// Restricts reading to [a, b) like `SetWindow`, but with the tag and word-tag state that
    /// reading forward from `from` (at most `a`) leaves at `a`: the bytes of [from, a) are read
    /// and passed over. A forward reader of a context uses it instead of `ClassifyRange`.
    void SetWindowAfter(std::int32_t from, std::int32_t a, std::int32_t b);
    /// Classifies the window [a, b] (at most 8192 bytes) in advance and moves to a; raises
    /// "Internal error:\rValidateBuffer failed" when the window cannot be read.
    void ClassifyRange(std::int32_t a, std::int32_t b);
    bool IsClassified() const { return classified_; }

    /// Leaves any tag or word tag.
    void ResetState();
    /// Continues inside a tag (`CharType::Tag`) or word tag (`CharType::POSTag`) after a seek.
    void SetState(CharType type);
    bool InTag() const { return inTag_; }
    bool InWordTag() const { return inWordTag_; }
    /// Length of the word-tag start string matched last.
    int MatchedStartLen() const { return matchedStartLen_; }

    /// Skips to the next run of word bytes and returns it (its first 255 bytes); the byte
    /// after the run is consumed. Empty at the end of data.
    const std::string& NextWord();
    /// In a pre-classified window: the run of word bytes before the position (its first 255
    /// bytes). Empty at the window start or without a classified window.
    const std::string& PrevWord();
    const std::string& Word() const { return word_; }
    /// File positions of the last word read (end exclusive).
    std::int32_t WordStart() const { return wordStart_; }
    std::int32_t WordEnd() const { return wordEnd_; }

    /// Finds `text` (case-sensitive) from the position on and moves to it; -1 when absent.
    /// With `boundary` an occurrence counts only if its last byte or the byte after it is a
    /// space, carriage return or line feed (or the data end there).
    std::int32_t FindString(std::string_view text, bool boundary, const FindProgress& progress = {},
                            bool noPosition = false);
    /// Makes `FindString` and `FindRange` compare each text byte through `fold` (the texts
    /// sought must be folded already), so that they find them regardless of case; null
    /// compares the bytes as they are.
    void SetSearchFold(const std::array<unsigned char, 256>* fold) { searchFold_ = fold; }
    /// Finds the range of a start and a stop text before a third text, window by window.
    FoundRange FindRange(std::string_view startText, std::string_view stopText,
                         std::string_view thirdText, bool startBoundary, bool stopBoundary,
                         bool thirdBoundary, const FindProgress& progress = {},
                         bool noPosition = false);

private:
    static constexpr int kNone = -1;
    static constexpr std::uint8_t kStateDependent = 0xFF;

    struct Pattern {
        std::string_view Text;
        bool Boundary = false;
    };

    bool InBuffer() const { return static_cast<unsigned>(cur_) < static_cast<unsigned>(end_); }
    /// A byte can be read at the position (the buffer slides when needed).
    bool Available() { return cur_ != kNone && Ensure(1); }
    bool AtWindowStart() const { return cur_ == kNone || Position() <= windowStart_; }
    /// Completes the window at `bufferPos_`, whose first `keep` bytes are at `data_`, to a whole
    /// buffer.
    void Fill(int keep);
    /// Reads `n` bytes after the `keep` kept ones into `buffer_`; answers how many came.
    int ReadIntoBuffer(int keep, int n);
    /// Points the window at the source's bytes `mapped`; answers how many of the `n` bytes
    /// after the `keep` kept ones it holds.
    int MapWindow(std::string_view mapped, int keep, int n);
    void Slide(int n);
    Classified ReadClassifiedSlow();
    CharType ClassifyAtCur(unsigned char c, unsigned char prev);
    CharType DelimiterClass(unsigned char c, unsigned char prev) const;
    int MatchWordTagStart();
    /// The settings the tables were built from, as `Configure` took them.
    struct Settings {
        std::array<char, 4> WildCards{};
        std::string NonWordChars;
        char TagStart = 0;
        char TagStop = 0;
        WordTagMode WordTag = WordTagMode::None;
        char WordTagStop = 0;
        char WordTagDelimiter = 0;
        std::vector<std::string> WordTagStarts;
    };
    /// The four wildcards of `common`, each a delimiter.
    static std::array<char, 4> WildCards(const CommonConcordConfig& common);
    /// `Configure` was last called with these settings.
    bool SameSettings(const CommonConcordConfig& common, std::string_view nonWordChars) const;
    void BuildPlainClasses();
    /// Index of the first byte of `bytes` that opens a tag or word tag outside any; the size
    /// when none does.
    int FirstTagOpener(std::string_view bytes) const;
    /// The position is the window start or follows a byte of `delimiters`.
    bool FollowsDelimiter(const CharSet& delimiters);
    int FirstInWindow(const Pattern& p, int fresh) const;
    /// Index of the first occurrence of `text` in `window` at or after `from`, through the
    /// search fold when one is set.
    std::size_t NextOccurrence(std::string_view window, std::string_view text,
                               std::size_t from) const;
    bool DataEndsAtEnd() const;
    bool SlideSearch(int keep);
    bool ContinueSearch(const FindProgress& progress, std::int32_t reported);
    bool NextSearchWindow(int keep, int& fresh);
    std::int32_t Found(int index) const { return index < 0 ? -1 : bufferPos_ + index; }

    SynchroStream& source_;
    int language_;
    std::int32_t windowStart_ = 0;
    std::int32_t limit_ = 0;
    /// The reader's own copy of the window when the source is read with `LockedRead`.
    std::unique_ptr<unsigned char[]> buffer_;
    /// The window's bytes, the first at file position `bufferPos_`: in `buffer_`, or in place in
    /// the source's mapped bytes.
    const unsigned char* data_ = nullptr;
    bool atEnd_ = false;
    int count_ = 0;
    int cur_ = 0;
    int end_ = 0;
    std::int32_t bufferPos_ = 0;

    unsigned char tagStartChar_ = '<';
    CharSet tagStopSet_;
    WordTagMode wordTagMode_ = WordTagMode::None;
    std::vector<std::string> wordTagStarts_;
    CharSet wordTagStopSet_;
    unsigned char wordTagDelimiter_ = '_';
    CharSet wordTagFirstChars_;
    CharSet delimiters_;
    const std::array<unsigned char, 256>* searchFold_ = nullptr;
    /// Class of each byte outside any tag, or kStateDependent when it needs the state machine.
    std::array<std::uint8_t, 256> plainClass_{};
    /// The bytes whose class is kStateDependent, when they are few: `PlainRun` seeks them 16
    /// bytes at a time.
    FewBytes stateDependent_;

    bool inTag_ = false;
    bool inWordTag_ = false;
    int matchedStartLen_ = 0;
    /// Bytes of a matched word-tag start string still to come; they are word tag whatever they are.
    int pendingStart_ = 0;
    bool classified_ = false;
    /// The classes of the classified window, its first `classCount_` entries valid.
    std::vector<CharType> classes_;
    std::size_t classCount_ = 0;
    /// `Configure` has set the tables (the constructor's call sets the defaults).
    bool configured_ = false;
    Settings settings_;

    std::string word_;
    std::int32_t wordStart_ = 0;
    std::int32_t wordEnd_ = 0;
};

} // namespace tavrinel
