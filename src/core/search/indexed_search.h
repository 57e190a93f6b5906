#pragma once
/// \file
/// Searching through a stored word index. A request the index answers exactly (text syntax,
/// no heading or context restriction, no word tags, every term a plain word or a word with a
/// trailing `WildCard0orMore`, and the cut, folding, skipping and equal characters the index
/// was built with) takes the places where each pattern's first word starts from the index and
/// confirms each with the pattern's own matcher there. Every other search, and every file whose
/// index is missing, older than the file or damaged, reads the text.

#include "corpus/word_index.h"
#include "search/word_pattern_matcher.h"
#include "settings/search_rec.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrinel {

class AlignIndex;
struct CorpusFile;
class Session;
class Ui;

/// The key of a word index built for `language` now: the language's word delimiters and
/// lower-case map, without skipping or equal characters.
WordIndexKey BuiltWordIndexKey(const Session& session, int language);

/// A byte of the text at [start, end) lies inside a word that goes on beyond the range: there
/// a search of the range reads part of a word, which the index does not hold.
bool CutsWord(BufStream& text, const CharSet& delimiters, std::int32_t start, std::int32_t end);

/// The word of a pattern's first term as the index holds it.
struct IndexedWord {
    std::string Text;
    /// The term ends in `WildCard0orMore`: every word that begins with `Text`.
    bool Prefix = false;
};

/// The candidate positions of each pattern in one file, in text order.
class FileCandidates {
public:
    /// `partsMayMatch`: part of a word cut off at a range's edge may match a pattern (see
    /// `FileWordIndex::PartMayMatch`), so that a segment cutting a word must be read whole.
    FileCandidates(std::vector<std::vector<std::int32_t>> positions, bool partsMayMatch);

    bool PartsMayMatch() const { return partsMayMatch_; }
    /// Nothing in the file can match: no candidate, and no cut part that may match.
    bool NothingToFind() const;

    /// The candidates of pattern `pattern` in [start, end). Cheapest when asked range after
    /// range in text order.
    std::pair<const std::int32_t*, const std::int32_t*>
    Within(std::size_t pattern, std::int32_t start, std::int32_t end);

private:
    std::vector<std::vector<std::int32_t>> positions_;
    std::vector<std::size_t> next_;
    bool partsMayMatch_;
};

/// The patterns of one request as a word index answers them.
class IndexedPatterns {
public:
    /// Null unless the index can answer every pattern of the prepared `request` exactly.
    static std::unique_ptr<IndexedPatterns> For(const Session& session, const SearchRec& request,
                                                const CharSet& skipSet, bool caseSensitive);

    std::size_t Count() const { return matchers_.size(); }
    /// The matcher that confirms a candidate of pattern `pattern`.
    WordPatternMatcher& Matcher(std::size_t pattern) { return *matchers_[pattern]; }

    /// The candidates of every pattern in `file` whose stream holds `size` bytes; nothing when
    /// the file has no index that fits it now. A damaged index is shown through `ui` and
    /// dropped.
    std::optional<FileCandidates> Candidates(CorpusFile& file, std::int32_t size, Ui& ui) const;

private:
    IndexedPatterns() = default;

    WordIndexKey key_;
    std::vector<IndexedWord> words_;
    std::vector<std::unique_ptr<WordPatternMatcher>> matchers_;
};

} // namespace tavrinel
