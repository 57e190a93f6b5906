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
#include <string_view>
#include <vector>

namespace tavrinel {

class AlignIndex;
struct CorpusFile;
class Session;
class Ui;

/// The key of a word index built for `language` now: the language's word delimiters and
/// lower-case map, without skipping or equal characters.
WordIndexKey BuiltWordIndexKey(const Session& session, int language);

/// The bytes of a file read one at a time at scattered places: in place where the file is
/// mapped, through a reader elsewhere.
class ScatteredBytes {
public:
    explicit ScatteredBytes(BufStream& text);
    std::int32_t Size() const { return size_; }
    /// The byte at `position`, in [0, Size()).
    unsigned char At(std::int32_t position);

private:
    BufStream& text_;
    std::string_view mapped_;
    std::int32_t size_;
};

/// A byte of the text at [start, end) lies inside a word that goes on beyond the range: there
/// a search of the range reads part of a word, which the index does not hold.
bool CutsWord(ScatteredBytes& text, const CharSet& delimiters, std::int32_t start,
              std::int32_t end);

/// The word of a pattern's first term as the index holds it.
struct IndexedWord {
    std::string Text;
    /// The term ends in `WildCard0orMore`: every word that begins with `Text`.
    bool Prefix = false;
};

/// The candidate positions of each pattern in one file, in text order.
class FileCandidates {
public:
    /// `hosts`: the words in which part of a word cut off at a range's edge may match a
    /// pattern (see `FileWordIndex::HostsOfParts`); a segment cutting one must be read whole.
    FileCandidates(std::vector<std::vector<std::int32_t>> positions, PartHosts hosts);

    bool PartsMayMatch() const { return hosts_.Any(); }
    const PartHosts& Hosts() const { return hosts_; }
    /// Nothing in the file can match: no candidate, and no cut part that may match.
    bool NothingToFind() const;

    std::size_t Count() const { return positions_.size(); }
    /// Every candidate of pattern `pattern`, ascending.
    const std::vector<std::int32_t>& Positions(std::size_t pattern) const {
        return positions_[pattern];
    }
    /// The candidates of pattern `pattern` in [start, end). Cheapest when asked range after
    /// range in text order.
    std::pair<const std::int32_t*, const std::int32_t*>
    Within(std::size_t pattern, std::int32_t start, std::int32_t end);

private:
    std::vector<std::vector<std::int32_t>> positions_;
    std::vector<std::size_t> next_;
    PartHosts hosts_;
};

/// The segments of one file that a search through its word index reads, in order: each
/// segment that holds a candidate and, when part of a word may match, each segment that cuts a
/// word. Where the segments do not overlap they are found from the candidates, so that a rare
/// word costs its hits and not the file's segment count; otherwise every segment is offered.
class SegmentsToRead {
public:
    SegmentsToRead(const AlignIndex& segments, const FileCandidates& candidates,
                   ScatteredBytes& text, const CharSet& delimiters);

    struct Segment {
        /// The segment count when none is left.
        std::int32_t Index;
        /// The segment cuts a word part of which may match: only reading it whole finds what
        /// that part matches.
        bool Whole;
    };
    Segment Next();

private:
    /// The segment holding the first candidate of `pattern` at or after `from_`, or the count.
    std::int32_t SegmentOfNextCandidate(std::size_t pattern);
    /// The first segment from `from_` on that cuts a word, or the count: a host of a part
    /// when the hosts are known, any word otherwise.
    std::int32_t NextCuttingSegment();
    /// The segments with an edge inside a host of a part, ascending.
    std::vector<std::int32_t> SegmentsCuttingHosts() const;
    /// Segment `segment` holds text and cuts a word at an edge.
    bool CutsWord(std::int32_t segment);
    /// The last segment starting at or before `position`, not before `from`; from - 1 when
    /// none.
    std::int32_t LastStartingBy(std::int32_t position, std::int32_t from) const;
    bool Holds(std::int32_t segment, std::int32_t position) const;

    const AlignIndex& segments_;
    const FileCandidates& candidates_;
    ScatteredBytes& text_;
    const CharSet& delimiters_;
    const std::int32_t count_;
    const bool everySegment_;
    /// Segments below `from_` were offered or passed.
    std::int32_t from_ = 0;
    /// The segment `NextCuttingSegment` found last; -1 before the first.
    std::int32_t nextCut_ = -1;
    /// `SegmentsCuttingHosts`, when the hosts are known, and the first not yet offered.
    std::vector<std::int32_t> cuttingHosts_;
    std::size_t nextCuttingHost_ = 0;
    /// Per pattern, its first candidate not yet placed in a segment.
    std::vector<std::size_t> nextCandidate_;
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
