/*
 * Checks that counting words through WordCounter and flushing them into a FreqList in one batch
 * leaves the list as adding each word to the list directly would. It compares display order,
 * per-word counts and the top-frequency table. FlushInto empties the counter, and
 * FreqList::AddWord with a count must act as that many single additions.
 */
#include "freq/freq_list.h"
#include "freq/word_counter.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

namespace tavrinel {
namespace {

/// The display order of a list as words.
std::vector<std::string> Words(FreqList& list) {
    std::vector<std::string> words;
    for (std::int32_t i = 0; i < list.Count(); ++i)
        words.push_back(list.Items(i).Word);
    return words;
}

TEST(WordCounter, GivesTheListWhatCountingWordByWordGives) {
    // Enough distinct words to grow the table several times, with repeats and case pairs.
    std::vector<std::string> text;
    // The text has w0 to w5999 three times each and w6000 to w6999 twice. It has "The" at every i
    // divisible by 3, which is 6667 times, and "the" 13333 times.
    for (int i = 0; i < 20000; ++i) {
        text.push_back("w" + std::to_string(i % 7000));
        text.push_back(i % 3 ? "the" : "The");
    }
    // The fold table maps only A to Z onto lowercase and every other byte onto itself; with it
    // both lists merge "the" and "The" into one entry.
    std::array<unsigned char, 256> fold;
    std::iota(fold.begin(), fold.end(), 0);
    for (int c = 'A'; c <= 'Z'; ++c)
        fold[c] = static_cast<unsigned char>(c - 'A' + 'a');

    for (bool ignoreCase : {false, true}) {
        FreqList direct(0, ignoreCase ? &fold : nullptr), batched(0, ignoreCase ? &fold : nullptr);
        WordCounter counter;
        for (const auto& w : text) {
            direct.AddWord(w);
            counter.Count(w);
        }
        counter.FlushInto(batched);
        // A Distinct of zero after the flush shows that FlushInto leaves the counter empty.
        EXPECT_EQ(counter.Distinct(), 0u);
        ASSERT_EQ(batched.Count(), direct.Count());
        EXPECT_EQ(Words(batched), Words(direct));
        for (std::int32_t i = 0; i < direct.Count(); ++i)
            ASSERT_EQ(batched.Items(i).Count, direct.Items(i).Count) << direct.Items(i).Word;
    }
}

TEST(WordCounter, BatchedCountsKeepTheTopTable) {
    // Five single additions of "a" must give the same top table, values and words alike, as one
    // addition with a count of 5.
    FreqList direct, batched;
    direct.SetTopLimit(3);
    batched.SetTopLimit(3);
    for (int i = 0; i < 5; ++i)
        direct.AddWord("a");
    direct.AddWord("b");
    batched.AddWord("a", 5);
    batched.AddWord("b", 1);
    ASSERT_EQ(batched.TopFreqs().size(), direct.TopFreqs().size());
    for (std::size_t i = 0; i < direct.TopFreqs().size(); ++i) {
        EXPECT_EQ(batched.TopFreqs()[i].Value, direct.TopFreqs()[i].Value);
        EXPECT_EQ(batched.TopFreqs()[i].Words, direct.TopFreqs()[i].Words);
    }
}

} // namespace
} // namespace tavrinel
