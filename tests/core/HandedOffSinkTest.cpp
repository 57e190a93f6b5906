/*
 * Checks that HandedOffSink answers Keep to every hit it takes and passes the hits to a wrapped
 * sink, which holds all of them in order once Finish returns. It also checks that an exception
 * thrown by the wrapped sink turns later answers into Stop and is raised again by Finish.
 */
#include "search/handed_off_sink.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace tavrinel;

namespace {

/// Records the hits it is handed, in order; fails at hit `failAt` when given.
struct RecordingSink : HitSink {
    std::vector<std::int32_t> Starts;
    int FailAt = -1;
    // It throws once FailAt hits are stored, so FailAt 10 stores exactly ten; the default -1 never
    // equals a size, so it never throws.
    HitAnswer Accept(SearchHit hit) override {
        if (static_cast<int>(Starts.size()) == FailAt)
            throw std::runtime_error("no room");
        Starts.push_back(hit.HitStart);
        // Skip never reaches the caller, because the handed-off wrapper still answers Keep, as the
        // first test expects.
        return HitAnswer::Skip;
    }
};

TEST(HandedOffSinkTest, EveryHitIsKeptAtOnceAndReachesTheSinkInOrderByFinish) {
    // Zero hits checks that Finish with nothing handed over leaves the sink empty.
    for (int hits : {0, 1, 256, 600}) {
        RecordingSink recorded;
        HandedOffSink handed(recorded);
        std::vector<std::int32_t> expected;
        for (int i = 0; i < hits; ++i) {
            SearchHit hit;
            // Distinct starts three apart let the comparison show both the order and any lost or
            // doubled hit.
            hit.HitStart = 3 * i;
            expected.push_back(hit.HitStart);
            EXPECT_EQ(handed.Accept(std::move(hit)), HitAnswer::Keep);
        }
        handed.Finish();
        EXPECT_EQ(recorded.Starts, expected) << hits;
    }
}

TEST(HandedOffSinkTest, ASinkThatFailsStopsTheRunAndFinishRaisesItsError) {
    RecordingSink failing;
    failing.FailAt = 10;
    HandedOffSink handed(failing);
    HitAnswer answer = HitAnswer::Keep;
    // The cap of 100000 ends the loop even if Stop never comes.
    for (int i = 0; i < 100000 && answer == HitAnswer::Keep; ++i)
        answer = handed.Accept(SearchHit{});
    EXPECT_EQ(answer, HitAnswer::Stop);
    EXPECT_THROW(handed.Finish(), std::runtime_error);
    // Hits 0 to 9 are stored and the eleventh throws, so the count is ten.
    EXPECT_EQ(failing.Starts.size(), 10u);
}

} // namespace
