#pragma once
/// \file
/// The pattern matcher: finds the successive matches of one parsed pattern in the range of a
/// buffered reader. Text and tag patterns are fitted onto word and word-tag tokens with
/// backtracking; a regular expression is applied to 8 KB windows of prepared text.

#include "corpus/buf_stream.h"
#include "search/search_terms.h"
#include "search/word_match.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavrinel {

class CodePage;
class Session;

/// What the search driver lends its matchers: the stop flag, progress and the attempt counter.
class SearchOwner {
public:
    virtual ~SearchOwner() = default;
    /// The user asked to stop.
    virtual bool Cancelled() const = 0;
    /// Polls the stop flag and lets the interface breathe.
    virtual void ProgressTick() = 0;
    /// The search has reached `position` of the current file.
    virtual void ProgressUpdate(std::int32_t position) = 0;

    /// Start positions tried so far.
    std::int64_t WordsTried = 0;
};

/// One parsed pattern and the fixed buffers to match it with.
class SearchContext {
public:
    static constexpr int kWindowSize = 8192;
    static constexpr int kWindowSlide = 4096;

    /// Parses `pattern` (see `ParsePattern`); a regular expression that does not compile raises
    /// `RegExpError`. `skipSet` is the search's skip set (`SearchSkipSet`).
    SearchContext(SearchOwner& owner, const Session& session, int language, SearchSyntax syntax,
                  bool caseSensitive, const CharSet& skipSet, std::string_view pattern);
    SearchContext(const SearchContext&) = delete;
    SearchContext& operator=(const SearchContext&) = delete;

    /// The next match within the reader's range, from the reader's position on. Sets
    /// `HitStart` and `HitEnd` and leaves the reader at `HitEnd`. With `report` the owner hears
    /// of the positions reached. Raises "Unknown meta tag: " with the name when a meta tag of the
    /// pattern is no longer defined.
    bool FindNext(BufStream& reader, bool report);

    std::int32_t HitStart() const { return hitStart_; }
    std::int32_t HitEnd() const { return hitEnd_; }
    const TermList& Terms() const { return terms_; }
    const CharSet& DelimiterSet() const { return delimiters_; }

    /// Shown between "Searching for [" and "]...".
    std::string DisplayName;

private:
    /// The prepared text of a regular-expression search, with each byte's file offset.
    struct Window {
        std::array<char, kWindowSize + 1> text{};
        /// File bytes dropped before each byte since the window series began.
        std::array<std::int32_t, kWindowSize> drop{};
        /// 0 single byte, 1 lead byte, 2 trail byte.
        std::array<std::uint8_t, kWindowSize> kind{};
        int fill = 0;
        /// No more bytes fit: the window slides when it holds no match.
        bool full = false;
        std::int32_t dropped = 0;
    };

    /// Reads the next word or word-tag token into the token buffer; false at the range end.
    bool ReadToken();
    bool ReadPlainToken();
    bool ReadClassifiedToken();
    /// Cuts a word-tag token down to the tag's text.
    void TrimWordTag(bool cut);
    std::string_view Token() const { return {token_.data(), tokenLength_}; }
    bool TokenIsTag() const { return tokenClass_ == CharType::POSTag; }
    /// Moves the reader back to `position`, where its bytes are classified afresh.
    void PutBack(std::int32_t position);
    /// Records the reader's position as the restart point unless one is known for the attempt.
    void NoteRestart();

    bool Walk(std::size_t d);
    bool WalkWord(std::size_t d);
    bool WalkPair(std::size_t d);
    bool WalkTagFirst(const Term& tag, const Term& word, bool first);
    bool WalkWordFirst(const Term& word, const Term& tag, bool first);
    /// After a failed first comparison: passes over the companion token of the other class.
    void PassCompanion(bool wantTag);
    bool WalkSpan(std::size_t d);
    bool WalkOpenSpan(std::size_t d);
    /// One skipped word: one token, or in tag search a word and its tag.
    bool ReadSpanWord();
    /// The walk from term d, and on failure the reader back where it was.
    bool WalkFromHere(std::size_t d);

    /// What a corpus word matching the pattern's first term opens with, when that term is a
    /// word opening with plain characters (no wildcard first, no skipping or equal characters,
    /// no word tags): the search then skips to such words instead of reading every one.
    void PrepareWordOpening(const CharSet& skipSet);
    /// Moves the reader to the next place a match can begin; false when none is left.
    bool SkipToCandidate();

    bool FindRegExp(bool report);
    /// Appends prepared bytes until the window is full or the range ends; false when the
    /// window holds nothing or the search was stopped.
    bool FillWindow();
    /// Copies the buffered bytes up to the next line break into the window at once (text of
    /// single bytes without skipping characters); false when the next byte needs the
    /// byte-by-byte path.
    bool AppendPlainRun();
    /// Stores one read byte (with its trail byte, or as the space of a line-break run) or drops
    /// it; false when a lead and trail byte no longer fit into the window.
    bool AppendByte(unsigned char c, bool& prevWord);
    /// A lead byte with its trail byte; false when the two no longer fit into the window.
    bool AppendPair(unsigned char lead);
    void StoreByte(unsigned char c, std::uint8_t kind);
    std::int32_t WindowPosition(int index) const;
    void SetRegExpHit(int start, int end);
    void SlideWindow();

    SearchOwner& owner_;
    const CommonConcordConfig& common_;
    int language_;
    SearchSyntax syntax_;
    bool caseSensitive_;
    bool doubleByte_;
    const CodePage& codePage_;
    const std::array<unsigned char, 256>& lowerCaseMap_;
    CharSet delimiters_;
    TermList terms_;
    WordMatcher matcher_;
    /// Some skipping characters are in use.
    bool skipping_;
    /// Every byte but a line break goes into a regular-expression window as it is.
    bool plainBytes_;
    std::optional<WordOpening> wordOpening_;

    BufStream* reader_ = nullptr;
    std::array<char, BufStream::kMaxWord + 1> token_{};
    std::size_t tokenLength_ = 0;
    CharType tokenClass_ = CharType::Word;
    bool lastTokenEmpty_ = false;
    std::int32_t restart_ = -1;
    std::int32_t hitStart_ = 0;
    std::int32_t hitEnd_ = 0;
    std::unique_ptr<Window> window_;
};

} // namespace tavrinel
