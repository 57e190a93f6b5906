#pragma once
/// \file
/// The length-based sentence aligner (Gale and Church): two runs of sentences that translate
/// each other are split into beads of 0, 1 or 2 sentences per side, so that the lengths of the
/// two sides of every bead agree as well as possible. The alignment editor uses the same
/// aligner on paragraph lengths.

#include <cstdint>
#include <span>
#include <vector>

namespace tavrinel {

/// How many sentences of each side one aligned segment takes: 0, 1 or 2.
struct Bead {
    int Pivot = 0;
    int Other = 0;
    bool operator==(const Bead&) const = default;
};

/// The beads in text order and their summed cost.
struct SentenceAlignment {
    std::vector<Bead> Beads;
    std::int32_t Cost = 0;
};

/// The aligner keeps a table cell per pair of sentences; callers refuse runs whose sentence
/// counts multiply to more than this, which bounds the table's memory.
inline constexpr std::int64_t kMaxSentencePairs = 512000;

inline constexpr const char* kInvalidAlignment = "Invalid alignment.";

/// True when runs of n and m sentences are small enough to be aligned.
inline bool WithinSentencePairLimit(std::int64_t n, std::int64_t m) {
    return n * m <= kMaxSentencePairs;
}

/// Cost of matching a pivot length against an other length: -100 ln of the two-sided
/// probability that lengths this different are translations (0 for equal lengths, 2500 when
/// the probability vanishes).
std::int32_t MatchCost(std::int32_t a, std::int32_t b);

/// Cost of a bead with pivot lengths a1, a2 and other lengths b1, b2 (a2, b2 are 0 when that
/// side holds one sentence): the match cost plus the penalty of the bead's shape.
std::int32_t BeadCost(std::int32_t a1, std::int32_t b1, std::int32_t a2, std::int32_t b2);

/// Aligns pivot lengths against other lengths by dynamic programming over the six bead shapes
/// 1-1, 1-0, 0-1, 2-1, 1-2, 2-2 (the earlier shape wins a tie). The beads' counts sum to the
/// two lengths' sizes. The caller keeps the sizes within `WithinSentencePairLimit`: the table
/// holds one byte per pair of sentences.
SentenceAlignment AlignSentences(std::span<const std::int32_t> pivot,
                                 std::span<const std::int32_t> other);

} // namespace tavrinel
