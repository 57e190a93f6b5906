#pragma once
/// \file
/// The matcher of text and tag patterns: fits the pattern's terms onto word and word-tag
/// tokens with backtracking.

#include "search/matcher.h"
#include "search/search_terms.h"
#include "search/word_match.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavrinel {

struct CommonConcordConfig;

/// One parsed text or tag pattern and the token buffer to match it with.
class WordPatternMatcher final : public Matcher {
public:
    /// Parses `pattern` (see `ParsePattern`); `skipSet` is the search's skip set.
    WordPatternMatcher(const Session& session, int language, SearchSyntax syntax,
                       bool caseSensitive, const CharSet& skipSet, std::string_view pattern);

    /// Raises "Unknown meta tag: " with the name when a meta tag of the pattern is no longer
    /// defined.
    bool FindNext(BufStream& reader, SearchObserver& observer, bool report) override;

    /// One attempt of the pattern from `position`, a word start inside the reader's range: the
    /// match `FindNext` reports when its attempt starts there. Sets `HitStart` and `HitEnd` and
    /// leaves the reader at `HitEnd` on a match.
    bool MatchAt(BufStream& reader, SearchObserver& observer, std::int32_t position);

private:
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

    const CommonConcordConfig& common_;
    SearchSyntax syntax_;
    bool caseSensitive_;
    const std::array<unsigned char, 256>& lowerCaseMap_;
    CharSet delimiters_;
    TermList terms_;
    WordMatcher matcher_;
    std::optional<WordOpening> wordOpening_;

    BufStream* reader_ = nullptr;
    SearchObserver* observer_ = nullptr;
    std::array<char, BufStream::kMaxWord + 1> token_{};
    std::size_t tokenLength_ = 0;
    CharType tokenClass_ = CharType::Word;
    /// The last `ReadToken` found no token: the range is exhausted.
    bool reachedEnd_ = false;
    std::int32_t restart_ = -1;
};

} // namespace tavrinel
