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

/// The shapes in tie order: an earlier shape wins over a later one of equal cost.
constexpr std::array<Bead, 6> kShapes = {{{1, 1}, {1, 0}, {0, 1}, {2, 1}, {1, 2}, {2, 2}}};
/// Predecessor code of a cell: 0 none (the origin), else 1 + the index of the shape.
using ShapeCode = std::uint8_t;

/// Lengths of the one or two sentences a bead side takes ending at `index` (1-based): the
/// first and, for two sentences, the second; 0 for an unused slot.
std::pair<std::int32_t, std::int32_t> SideLengths(std::span<const std::int32_t> lengths,
                                                  std::size_t index, int count) {
    if (count == 0)
        return {0, 0};
    if (count == 1)
        return {lengths[index - 1], 0};
    return {lengths[index - 2], lengths[index - 1]};
}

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
    if (a2 == 0 && b2 == 0)
        return MatchCost(a1, b1) + (a1 == 0 || b1 == 0 ? kInsertDeletePenalty : 0);
    if (a2 == 0)
        return MatchCost(a1, b1 + b2) + kContractExpandPenalty;
    if (b2 == 0)
        return MatchCost(a1 + a2, b1) + kContractExpandPenalty;
    return MatchCost(a1 + a2, b1 + b2) + kMergePenalty;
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
    auto column = [&](std::size_t j) -> std::vector<std::int64_t>& { return columns[j % 3]; };

    for (std::size_t j = 0; j <= m; ++j) {
        std::vector<std::int64_t>& current = column(j);
        for (std::size_t i = 0; i <= n; ++i) {
            std::int64_t best = i == 0 && j == 0 ? 0 : kUnavailable;
            ShapeCode bestShape = 0;
            for (std::size_t s = 0; s < kShapes.size(); ++s) {
                const Bead& shape = kShapes[s];
                std::size_t p = static_cast<std::size_t>(shape.Pivot);
                std::size_t o = static_cast<std::size_t>(shape.Other);
                if (i < p || j < o)
                    continue;
                std::int64_t before = column(j - o)[i - p];
                auto [a1, a2] = SideLengths(pivot, i, shape.Pivot);
                auto [b1, b2] = SideLengths(other, j, shape.Other);
                std::int64_t cost = before + BeadCost(a1, b1, a2, b2);
                if (cost < best) {
                    best = cost;
                    bestShape = static_cast<ShapeCode>(s + 1);
                }
            }
            current[i] = best;
            shapes[j * (n + 1) + i] = bestShape;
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
