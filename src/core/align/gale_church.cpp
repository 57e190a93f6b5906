#include "align/gale_church.h"

#include "platform/error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tavrinel {
namespace {

/// Ratio of other to pivot length expected of translations, and the variance of the length
/// difference per character.
constexpr double kLengthRatio = 1.0;
constexpr double kVariance = 7.3;
/// Cost of a match whose probability vanishes.
constexpr std::int32_t kImpossibleMatch = 2500;
/// Penalties of the bead shapes other than 1-1.
constexpr std::int32_t kInsertDeletePenalty = 450;
constexpr std::int32_t kContractExpandPenalty = 230;
constexpr std::int32_t kMergePenalty = 440;

/// Normal distribution function for z >= 0 (Abramowitz and Stegun 26.2.17).
double Pnorm(double z) {
    double t = 1.0 / (1.0 + 0.2316419 * z);
    return 1.0 - 0.3989423 * std::exp(-z * z / 2.0) * t *
                     (0.319381530 + t * (-0.356563782 +
                                         t * (1.781477937 + t * (-1.821255978 + t * 1.330274429))));
}

/// The bead cost with the match cost computed by `match`.
template <class Match>
std::int32_t BeadCost(std::int32_t a1, std::int32_t b1, std::int32_t a2, std::int32_t b2,
                      Match&& match) {
    if (a2 == 0 && b2 == 0)
        return match(a1, b1) + (a1 == 0 || b1 == 0 ? kInsertDeletePenalty : 0);
    if (a2 == 0)
        return match(a1, b1 + b2) + kContractExpandPenalty;
    if (b2 == 0)
        return match(a1 + a2, b1) + kContractExpandPenalty;
    return match(a1 + a2, b1 + b2) + kMergePenalty;
}

/// The match costs of lengths below `kSide`, each computed on first use. Aligning a corpus
/// asks for the same few hundred thousand pairs of lengths millions of times, and the lookup
/// is an order of magnitude cheaper than the logarithm and exponential. A cost fits 16 bits:
/// a non-zero probability is at least 2^-52, which costs at most 3605.
class MatchCostCache {
public:
    std::int32_t Get(std::int32_t a, std::int32_t b) {
        if (a < 0 || b < 0 || a >= kSide || b >= kSide)
            return MatchCost(a, b);
        // One row per other length: the aligner walks the pivot lengths against one or two
        // other lengths at a time, so the rows it reads stay in the first-level cache.
        std::int16_t& cell =
            table_[static_cast<std::size_t>(b) * kSide + static_cast<std::size_t>(a)];
        if (cell < 0)
            cell = static_cast<std::int16_t>(MatchCost(a, b));
        return cell;
    }

private:
    static constexpr std::int32_t kSide = 1024;
    std::vector<std::int16_t> table_ = std::vector<std::int16_t>(kSide * kSide, -1);
};

/// The shapes in tie order: an earlier shape wins over a later one of equal cost.
constexpr std::array<Bead, 6> kShapes = {{{1, 1}, {1, 0}, {0, 1}, {2, 1}, {1, 2}, {2, 2}}};
/// Predecessor code of a cell: 0 none (the origin), else 1 + the index of the shape in
/// `kShapes`.
using ShapeCode = std::uint8_t;

/// The cheapest way into one cell: the first offer of the lowest cost wins, so offers are made
/// in the tie order of the shapes.
struct CellChoice {
    std::int64_t Cost;
    ShapeCode Shape = 0;
    void Offer(std::int64_t candidate, ShapeCode code) {
        if (candidate < Cost) {
            Cost = candidate;
            Shape = code;
        }
    }
};

} // namespace

std::int32_t MatchCost(std::int32_t a, std::int32_t b) {
    if (a == 0 && b == 0)
        return 0;
    double mean = (a + b / kLengthRatio) / 2.0;
    double z = std::fabs((kLengthRatio * a - b) / std::sqrt(kVariance * mean));
    double pd = 2.0 * (1.0 - Pnorm(z));
    if (pd > 0)
        return static_cast<std::int32_t>(std::nearbyint(-100.0 * std::log(pd)));
    return kImpossibleMatch;
}

std::int32_t BeadCost(std::int32_t a1, std::int32_t b1, std::int32_t a2, std::int32_t b2) {
    return BeadCost(a1, b1, a2, b2, MatchCost);
}

SentenceAlignment AlignSentences(std::span<const std::int32_t> pivot,
                                 std::span<const std::int32_t> other) {
    const std::size_t n = pivot.size();
    const std::size_t m = other.size();
    constexpr std::int64_t kUnavailable = std::numeric_limits<std::int64_t>::max();
    // Costs of the current column j and the two before it; predecessors for every cell.
    std::array<std::vector<std::int64_t>, 3> columns;
    for (auto& column : columns)
        column.assign(n + 1, kUnavailable);
    std::vector<ShapeCode> shapes((n + 1) * (m + 1), 0);
    thread_local MatchCostCache cache;
    auto match = [&cache = cache](std::int32_t a, std::int32_t b) { return cache.Get(a, b); };
    auto column = [&](std::size_t j) -> std::vector<std::int64_t>& { return columns[j % 3]; };

    for (std::size_t j = 0; j <= m; ++j) {
        std::vector<std::int64_t>& current = column(j);
        const std::int64_t* left = j >= 1 ? column(j - 1).data() : nullptr;
        const std::int64_t* left2 = j >= 2 ? column(j - 2).data() : nullptr;
        std::int32_t y = j >= 1 ? other[j - 1] : 0;
        std::int32_t yBefore = j >= 2 ? other[j - 2] : 0;
        for (std::size_t i = 0; i <= n; ++i) {
            std::int32_t x = i >= 1 ? pivot[i - 1] : 0;
            std::int32_t xBefore = i >= 2 ? pivot[i - 2] : 0;
            CellChoice cell{i == 0 && j == 0 ? 0 : kUnavailable};
            if (i >= 1 && j >= 1)
                cell.Offer(left[i - 1] + BeadCost(x, y, 0, 0, match), 1);
            if (i >= 1)
                cell.Offer(current[i - 1] + BeadCost(x, 0, 0, 0, match), 2);
            if (j >= 1)
                cell.Offer(left[i] + BeadCost(0, y, 0, 0, match), 3);
            if (i >= 2 && j >= 1)
                cell.Offer(left[i - 2] + BeadCost(xBefore, y, x, 0, match), 4);
            if (i >= 1 && j >= 2)
                cell.Offer(left2[i - 1] + BeadCost(x, yBefore, 0, y, match), 5);
            if (i >= 2 && j >= 2)
                cell.Offer(left2[i - 2] + BeadCost(xBefore, yBefore, x, y, match), 6);
            current[i] = cell.Cost;
            shapes[j * (n + 1) + i] = cell.Shape;
        }
    }

    SentenceAlignment result;
    result.Cost = static_cast<std::int32_t>(column(m)[n]);
    for (std::size_t i = n, j = m; i > 0 || j > 0;) {
        ShapeCode code = shapes[j * (n + 1) + i];
        if (code == 0)
            throw Error(kInvalidAlignment);
        const Bead& bead = kShapes[code - 1];
        result.Beads.push_back(bead);
        i -= static_cast<std::size_t>(bead.Pivot);
        j -= static_cast<std::size_t>(bead.Other);
    }
    std::reverse(result.Beads.begin(), result.Beads.end());
    return result;
}

} // namespace tavrinel
