#include "platform/batch_hand_off.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace tavrinel;

namespace {

TEST(BatchHandOffTest, ConsumesEveryBatchInOrderOnAnotherThread) {
    std::vector<int> consumed;
    std::atomic<bool> elsewhere = true;
    const std::thread::id producer = std::this_thread::get_id();
    BatchHandOff<std::vector<int>> handOff(
        [&](std::vector<int>& batch) {
            elsewhere = elsewhere && std::this_thread::get_id() != producer;
            consumed.insert(consumed.end(), batch.begin(), batch.end());
        },
        2);
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(handOff.Hand({2 * i, 2 * i + 1}));
        expected.insert(expected.end(), {2 * i, 2 * i + 1});
    }
    handOff.Finish();
    EXPECT_EQ(consumed, expected);
    EXPECT_TRUE(elsewhere);
}

TEST(BatchHandOffTest, AFailedConsumerStopsTheProducerAndFinishRaisesItsError) {
    int consumed = 0;
    BatchHandOff<int> handOff([&](int& batch) {
        if (batch == 3)
            throw std::runtime_error("disk full");
        ++consumed;
    });
    int handed = 0;
    while (handed < 1000 && handOff.Hand(handed))
        ++handed;
    EXPECT_LT(handed, 1000);
    EXPECT_THROW(
        {
            try {
                handOff.Finish();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "disk full");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(consumed, 3);
}

TEST(BatchHandOffTest, AProducerLeavingWithoutFinishDropsWhatWaitsInOrder) {
    std::vector<int> consumed;
    {
        BatchHandOff<int> handOff([&](int& batch) { consumed.push_back(batch); }, 8);
        for (int i = 0; i < 8; ++i)
            handOff.Hand(i);
        // No Finish, as when the search raised: the batches still waiting are dropped.
    }
    for (std::size_t i = 0; i < consumed.size(); ++i)
        EXPECT_EQ(consumed[i], static_cast<int>(i));
    BatchHandOff<int> nothingHanded([](int&) {});
    nothingHanded.Finish();
}

} // namespace
