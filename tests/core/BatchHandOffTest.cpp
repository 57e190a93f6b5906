/*
 * Tests BatchHandOff, which hands batches from the calling thread to a consumer callback that runs
 * on another thread. Hand returns false once a callback has thrown, Finish waits for the handed
 * batches and rethrows that callback's error, and destroying the object without Finish drops
 * batches still waiting. An optional preparing callback, told which thread runs it, may run on
 * either side before consumption.
 */
#include "platform/batch_hand_off.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace tavrinel;

namespace {

TEST(BatchHandOffTest, ConsumesEveryBatchInOrderOnAnotherThread) {
    std::vector<int> consumed;
    // Stays true only if every consumer call ran off the producer thread.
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
        // Hand keeps returning true while no callback has failed.
        EXPECT_TRUE(handOff.Hand({2 * i, 2 * i + 1}));
        expected.insert(expected.end(), {2 * i, 2 * i + 1});
    }
    // After Finish, every handed batch has been consumed, so consumed can be read without locking.
    handOff.Finish();
    EXPECT_EQ(consumed, expected);
    EXPECT_TRUE(elsewhere);
}

TEST(BatchHandOffTest, AFailedConsumerStopsTheProducerAndFinishRaisesItsError) {
    int consumed = 0;
    BatchHandOff<int> handOff([&](int& batch) {
        // Batches 0, 1 and 2 are consumed; batch 3 throws.
        if (batch == 3)
            throw std::runtime_error("disk full");
        ++consumed;
    });
    int handed = 0;
    // Hands until Hand reports the failure; the bound of 1000 stops the loop if it never does.
    while (handed < 1000 && handOff.Hand(handed))
        ++handed;
    EXPECT_LT(handed, 1000);
    // The inner catch checks the message, then rethrows so that EXPECT_THROW still sees the type.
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
    // No batch after the failing one is consumed.
    EXPECT_EQ(consumed, 3);
}

TEST(BatchHandOffTest, AProducerLeavingWithoutFinishDropsWhatWaitsInOrder) {
    std::vector<int> consumed;
    {
        BatchHandOff<int> handOff([&](int& batch) { consumed.push_back(batch); }, 8);
        // Eight batches are handed with 8 as the last constructor argument, then the scope ends.
        for (int i = 0; i < 8; ++i)
            handOff.Hand(i);
        // No Finish, as when the search raised: the batches still waiting are dropped.
    }
    // Only a prefix may be consumed, but whatever was consumed must be in order.
    for (std::size_t i = 0; i < consumed.size(); ++i)
        EXPECT_EQ(consumed[i], static_cast<int>(i));
    // Finish with nothing handed must return without throwing.
    BatchHandOff<int> nothingHanded([](int&) {});
    nothingHanded.Finish();
}

/// A producer that would wait for room prepares a waiting batch itself; the consumer prepares
/// the rest. Every batch is prepared once and consumed after it, in the order handed, though
/// the producer prepares later batches than the consumer.
TEST(BatchHandOffTest, PreparesOnBothThreadsAndConsumesInOrder) {
    struct Batch {
        int Number = 0;
        int Prepared = 0;
    };
    std::vector<int> consumed;
    std::atomic<int> byProducer = 0, byConsumer = 0;
    bool preparedOnceBeforeConsuming = true;
    BatchHandOff<Batch> handOff(
        [&](Batch& batch, PreparingThread thread) {
            // Counts the preparations of each batch; the consumer checks that the count is exactly
            // 1.
            ++batch.Prepared;
            ++(thread == PreparingThread::Producer ? byProducer : byConsumer);
            // The slow preparation lets the producer fall behind and prepare some batches itself.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        },
        [&](Batch& batch) {
            preparedOnceBeforeConsuming = preparedOnceBeforeConsuming && batch.Prepared == 1;
            consumed.push_back(batch.Number);
        },
        3);
    std::vector<int> expected;
    for (int i = 0; i < 60; ++i) {
        EXPECT_TRUE(handOff.Hand({i, 0}));
        expected.push_back(i);
    }
    handOff.Finish();
    EXPECT_EQ(consumed, expected);
    EXPECT_TRUE(preparedOnceBeforeConsuming);
    EXPECT_EQ(byProducer + byConsumer, 60);
    // Both threads must have prepared at least one batch.
    EXPECT_GT(byProducer, 0);
    EXPECT_GT(byConsumer, 0);
}

/// Preparing that fails on either thread stops the producer as a failed consumer does.
TEST(BatchHandOffTest, AFailedPreparationStopsTheProducerAndFinishRaisesItsError) {
    for (PreparingThread failing : {PreparingThread::Consumer, PreparingThread::Producer}) {
        std::atomic<bool> failed = false;
        BatchHandOff<int> handOff(
            [&](int&, PreparingThread thread) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                // exchange lets only the first call on the chosen thread throw.
                if (thread == failing && !failed.exchange(true))
                    throw std::runtime_error("no memory");
            },
            [](int&) {}, 2);
        int handed = 0;
        // The bound is large because a failed preparation may show only after many hands.
        while (handed < 100000 && handOff.Hand(handed))
            ++handed;
        // Hand must have refused before the bound.
        EXPECT_LT(handed, 100000);
        EXPECT_THROW(handOff.Finish(), std::runtime_error);
    }
}

} // namespace
