#pragma once
/// \file
/// What the search engine hands out: each hit as a value pushed to a sink, and the optional
/// source that names the segments to search instead of every segment of a file.

#include <array>
#include <cstdint>
#include <string>

namespace tavrinel {

/// One word token next to a hit, with its file positions (end exclusive).
struct HitWord {
    std::string Text;
    std::int32_t Start = 0;
    std::int32_t End = 0;
    bool operator==(const HitWord&) const = default;
};

/// One hit of a search: where it lies, its display text and the words around it.
struct SearchHit {
    static constexpr int kContextWords = 4;

    int Language = 0;
    int FileIndex = 0;
    /// File positions of the match, end exclusive.
    std::int32_t HitStart = 0;
    std::int32_t HitEnd = 0;
    /// The match as shown, at most 60 characters.
    std::string Text;
    /// The words before the hit, nearest first; absent words are empty.
    std::array<HitWord, kContextWords> Left;
    /// The words after the hit, nearest first; absent words are empty.
    std::array<HitWord, kContextWords> Right;
};

/// What a sink does with a hit it was handed.
enum class HitAnswer : std::uint8_t {
    Keep, ///< the hit is kept and counted towards the run's hit limit
    Skip, ///< the hit is refused: it is not counted and the run goes on
    Stop  ///< the hit is refused and the run ends
};

/// Receives the hits of a run in file order and answers for each; an error it raises ends the
/// run.
class HitSink {
public:
    virtual ~HitSink() = default;
    virtual HitAnswer Accept(SearchHit hit) = 0;
};

/// Names the segments of each file that a run visits, e.g. the segments holding the hits of
/// an earlier result.
class SegmentSource {
public:
    virtual ~SegmentSource() = default;
    /// The next segment of file `file` to search; -1 when the file has no more.
    virtual std::int32_t NextSegment(int file) = 0;
};

} // namespace tavrinel
