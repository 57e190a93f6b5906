#pragma once
/// \file
/// Comparison of one corpus token with one word or tag pattern of a text or tag search: the
/// character wildcards, skipping characters on the corpus side, equal characters and meta tags.

#include "search/search_terms.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tavrinel {

struct CommonConcordConfig;
struct SearchRec;
class ConcordConfig;
class Session;

using CharSet = std::bitset<256>;

/// The skip set of a search: the request's `SkipChars` (folded when the search ignores case)
/// when its skipping-and-equal-characters option is on, else empty.
CharSet SearchSkipSet(const SearchRec& request, const ConcordConfig& config, bool caseSensitive);

/// The word delimiters of a search: bytes 0 to 32, `nonWordChars` and the three character
/// wildcards, less the skip set, so that a skipping character never splits a corpus word.
CharSet SearchDelimiterSet(const CommonConcordConfig& common, std::string_view nonWordChars,
                           const CharSet& skipSet);

/// Matches tokens against patterns of one language. Both sides are expected folded already when
/// the search ignores case. Holds fixed buffers only, so matching never allocates once the
/// matcher is built.
class WordMatcher {
public:
    WordMatcher(const Session& session, int language, bool caseSensitive, const CharSet& skipSet);
    WordMatcher(const WordMatcher&) = delete;
    WordMatcher& operator=(const WordMatcher&) = delete;

    /// The corpus `word` matches the word or tag `pattern`.
    bool MatchWord(std::string_view word, std::string_view pattern);
    /// The tag token matches a `TermKind::Tag` or `TermKind::MetaTag` term. Raises "Unknown meta
    /// tag: " with the name when the term's group is no longer defined.
    bool MatchTag(std::string_view tagToken, const Term& term);

    const CharSet& SkipSet() const { return skip_; }

private:
    /// Failed comparisons at word and pattern positions below this bound are remembered in a
    /// fixed table, those beyond it in `failedBeyond_`.
    static constexpr std::size_t kMemoSide = 256;

    bool MatchFrom(std::size_t p, std::size_t w);
    /// `MatchFrom` that answers a comparison already known to fail at once, which keeps
    /// patterns with many wildcards from taking exponential time.
    bool MatchRest(std::size_t p, std::size_t w);
    bool KnownToFail(std::size_t p, std::size_t w) const;
    bool EndRules(std::size_t p, std::size_t w, bool endsInAnyRun) const;
    bool Equal(unsigned char a, unsigned char b) const {
        return a == b || equal_[std::size_t{a} << 8 | b];
    }
    void NextEpoch();

    const CommonConcordConfig& common_;
    const std::array<unsigned char, 256>& lowerCaseMap_;
    bool caseSensitive_;
    CharSet skip_;
    /// Pairs of distinct bytes that share an equal-character class in use.
    std::bitset<256 * 256> equal_;
    std::string_view word_;
    std::string_view pattern_;
    /// Failed (pattern, word) positions of the current comparison, marked with its epoch.
    std::unique_ptr<std::uint16_t[]> failed_;
    std::uint16_t epoch_ = 0;
    /// Failed (pattern, word) positions of the current comparison beyond the fixed table, as
    /// pattern position << 32 | word position.
    std::unordered_set<std::uint64_t> failedBeyond_;
    std::string member_;
};

} // namespace tavrinel
