#include "align/gale_church.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tavrinel {
namespace {

struct CostCase {
    std::int32_t A1, B1, A2, B2;
    std::int32_t Cost;
};

TEST(GaleChurchTest, BeadCosts) {
    const CostCase cases[] = {
        {100, 100, 0, 0, 0},   // equal lengths match perfectly
        {0, 0, 0, 0, 450},     // two empty sentences still pay the 1-0 penalty
        {10, 0, 0, 0, 682},    // 1-0: match(10, 0) = 232 plus 450
        {0, 10, 0, 0, 682},    // 0-1 is symmetric
        {100, 50, 0, 50, 230}, // 1-2 adds both other lengths
        {50, 100, 50, 0, 230}, // 2-1 adds both pivot lengths
        {50, 50, 50, 50, 440}, // 2-2
        {5000, 1, 0, 0, 2500}, // a vanishing probability costs 2500
    };
    for (const CostCase& c : cases)
        EXPECT_EQ(BeadCost(c.A1, c.B1, c.A2, c.B2), c.Cost)
            << c.A1 << " " << c.B1 << " " << c.A2 << " " << c.B2;
    EXPECT_EQ(MatchCost(10, 0), 232);
    EXPECT_EQ(MatchCost(0, 0), 0);
}

TEST(GaleChurchTest, AlignsByLength) {
    struct Case {
        std::vector<std::int32_t> Pivot, Other;
        std::vector<Bead> Beads;
        std::int32_t Cost;
    };
    const Case cases[] = {
        {{42}, {42}, {{1, 1}}, 0},
        {{50, 50, 80}, {100, 80}, {{2, 1}, {1, 1}}, 230},
        {{30, 120, 60}, {30, 120, 60}, {{1, 1}, {1, 1}, {1, 1}}, 0},
        // 1-2 then 0-1 and 0-1 then 1-2 cost the same: at the last cell 0-1 comes before 1-2
        // in the tie order, so the 0-1 bead is the last one.
        {{100}, {100, 100, 100}, {{1, 2}, {0, 1}}, 2840},
    };
    for (const Case& c : cases) {
        SentenceAlignment result = AlignSentences(c.Pivot, c.Other);
        EXPECT_EQ(result.Beads, c.Beads);
        EXPECT_EQ(result.Cost, c.Cost);
    }
}

TEST(GaleChurchTest, BeadsCoverBothSidesAtTheLimit) {
    // 800 x 640 sentences is the largest table allowed; every sentence lands in one bead.
    std::vector<std::int32_t> pivot(800), other(640);
    for (std::size_t i = 0; i < pivot.size(); ++i)
        pivot[i] = static_cast<std::int32_t>(20 + (i * 37) % 150);
    for (std::size_t i = 0; i < other.size(); ++i)
        other[i] = static_cast<std::int32_t>(25 + (i * 53) % 180);
    ASSERT_TRUE(WithinSentencePairLimit(800, 640));
    EXPECT_FALSE(WithinSentencePairLimit(801, 640));
    SentenceAlignment result = AlignSentences(pivot, other);
    int pivotCount = 0, otherCount = 0;
    for (const Bead& b : result.Beads) {
        EXPECT_TRUE(b.Pivot + b.Other > 0 && b.Pivot <= 2 && b.Other <= 2);
        pivotCount += b.Pivot;
        otherCount += b.Other;
    }
    EXPECT_EQ(pivotCount, 800);
    EXPECT_EQ(otherCount, 640);
}

} // namespace
} // namespace tavrinel
