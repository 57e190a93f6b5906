/*
 * Checks FreqList, a hashed word-frequency table whose items sit in buckets chosen by WordHash and
 * BucketOf and are shown through an order of handles. The tests cover counting with and without a
 * case map, sorting by frequency or by word, the table of top frequencies and deletion. They also
 * cover saving to a stream and loading back, including blocks that are refused or damaged. Helpers
 * build a lower-case map, list the words in display order, count words and patch saved bytes.
 */
#include "freq/freq_list.h"

#include "base/stream_io.h"
#include "platform/error.h"
#include "platform/scripted_ui.h"
#include "scan/corpus_freq.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <map>

using namespace tavrinel;

namespace {

/// A-Z to a-z, every other byte to itself.
CaseMap AsciiLower() {
    // Used as the list's case fold, so words that differ only in A-Z case count as one.
    CaseMap map;
    for (int b = 0; b < 256; ++b)
        map[b] = static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
    return map;
}

/// The words in display order.
std::vector<std::string> Words(const FreqList& list) {
    std::vector<std::string> words;
    // Items(i) is indexed by display position, so the result follows the current order.
    for (std::int32_t i = 0; i < list.Count(); ++i)
        words.push_back(list.Items(i).Word);
    return words;
}

/// Counts each word `count` times.
void CountWords(FreqList& list, const std::vector<std::pair<std::string, int>>& counts) {
    for (const auto& [word, count] : counts)
        for (int k = 0; k < count; ++k)
            list.AddWord(word);
}

/// Three words that share one bucket, and one of another bucket.
std::vector<std::string> SameBucketWords() {
    std::map<std::int32_t, std::vector<std::string>> byBucket;
    // Tries w0, w1 and so on until one bucket has collected three words; the loop ends only there.
    for (int i = 0;; ++i) {
        std::string word = "w" + std::to_string(i);
        auto& words = byBucket[BucketOf(WordHash(word))];
        words.push_back(word);
        if (words.size() == 3) {
            words.push_back(word == "w0" ? "w1" : "w0");
            return words;
        }
    }
}

/// The list saved `times` times into one stream.
std::string Saved(const FreqList& list, int times = 1) {
    std::string bytes;
    // Each SaveToStream appends one block to bytes, so several saves leave blocks back to back.
    MemoryOutStream out(bytes);
    for (int i = 0; i < times; ++i)
        list.SaveToStream(out);
    return bytes;
}

/// `bytes` with the integer `back` bytes before the end replaced by `value`.
std::string Patched(std::string bytes, std::size_t back, std::int32_t value) {
    // EncodeInt overwrites the four bytes that start back bytes from the end, and the string keeps
    // its length.
    EncodeInt(value, reinterpret_cast<unsigned char*>(&bytes[bytes.size() - back]));
    return bytes;
}

} // namespace

TEST(FreqList, HashesWordsIntoBuckets) {
    struct Case {
        std::string Word;
        std::uint32_t Hash;
        std::int32_t Bucket;
    };
    // The empty word hashes to 0 and falls in bucket 0.
    for (const Case& c : {Case{"abc", 0xED131F5Bu, 8027}, Case{"", 0u, 0}}) {
        EXPECT_EQ(WordHash(c.Word), c.Hash) << c.Word;
        EXPECT_EQ(BucketOf(WordHash(c.Word)), c.Bucket) << c.Word;
    }
    // Bytes count as unsigned values: a high byte must not hash like a negative one.
    EXPECT_NE(WordHash("\xE9"), WordHash("\x01"));
}

TEST(FreqList, CountsWordsWithOrWithoutCase) {
    CaseMap lower = AsciiLower();
    struct Case {
        const CaseMap* Fold;
        std::vector<std::string> Words;
        std::vector<std::int32_t> Counts;
    };
    // With the case map, "The" and "the" merge into one item stored as "the" with count 2. Without
    // it they stay apart, and "The" sorts first because 'T' is below 't' in byte order.
    for (const Case& c : {Case{&lower, {"the"}, {2}}, Case{nullptr, {"The", "the"}, {1, 1}}}) {
        FreqList list(0, c.Fold);
        list.AddWord("The");
        list.AddWord("the");
        list.SortByWord();
        ASSERT_EQ(Words(list), c.Words);
        for (std::size_t i = 0; i < c.Counts.size(); ++i)
            EXPECT_EQ(list.Items(static_cast<std::int32_t>(i)).Count, c.Counts[i]);
        // Only a folding list finds "THE". "the" is the single item when folding and the second
        // item otherwise.
        EXPECT_EQ(list.FindWord("THE") != nullptr, c.Fold != nullptr);
        EXPECT_EQ(list.FindWord("the"), &list.Items(c.Fold ? 0 : 1));
        EXPECT_EQ(list.FindWord("they"), nullptr);
    }
}

TEST(FreqList, CountsLongWordsWholeAndRecordsPositions) {
    FreqList list;
    std::string cluster(300, 'x');
    list.AddWord(cluster);
    EXPECT_EQ(list.Items(0).Word, cluster);
    // AddWord records no positions, even for a 300-byte word that is kept whole.
    EXPECT_TRUE(list.Items(0).Positions.empty());
    FreqItemPos first{1, 10, 50, 40, 12, 15}, second{1, 10, 50, 40, 20, 23};
    list.AddWordAt("cat", first);
    // Each AddWordAt call adds one to the count, appends its position in call order and returns
    // the item.
    FreqItem& cat = list.AddWordAt("cat", second);
    EXPECT_EQ(cat.Count, 2);
    EXPECT_EQ(cat.Positions, (std::vector<FreqItemPos>{first, second}));
}

TEST(FreqList, AddItemKeepsHandleOrderUntilSorted) {
    FreqList list;
    auto item = [](std::string word, std::int32_t count) {
        auto made = std::make_unique<FreqItem>();
        made->Word = std::move(word);
        made->Count = count;
        return made;
    };
    // "abc" lies in bucket 8027, "" in bucket 0: the later item comes first.
    EXPECT_EQ(list.AddItem(item("abc", 5)), 0);
    EXPECT_EQ(list.AddItem(item("", 1)), 0);
    EXPECT_EQ(Words(list), (std::vector<std::string>{"", "abc"}));
    EXPECT_FALSE(list.IsSorted());
    // Sorting puts count 5 before count 1 and marks the list sorted.
    list.SortByFrequency();
    EXPECT_EQ(Words(list), (std::vector<std::string>{"abc", ""}));
    EXPECT_TRUE(list.IsSorted());
    // Counting an existing word raises its count in place but clears the sorted mark.
    list.AddWord("abc");
    EXPECT_EQ(list.Items(0).Count, 6);
    EXPECT_FALSE(list.IsSorted());
}

TEST(FreqList, SortsByFrequencyOrByWord) {
    CaseMap lower = AsciiLower();
    FreqList list(0, &lower);
    CountWords(list, {{"pear", 2}, {"apple", 2}, {"fig", 5}, {"Date", 1}});
    list.SortByFrequency();
    // Equal counts fall back to word order, so apple (2) comes before pear (2). "Date" was folded
    // to "date" when it was counted.
    EXPECT_EQ(Words(list), (std::vector<std::string>{"fig", "apple", "pear", "date"}));
    EXPECT_FALSE(list.SortedByWord());
    list.SortByWord();
    EXPECT_EQ(Words(list), (std::vector<std::string>{"apple", "date", "fig", "pear"}));
    EXPECT_TRUE(list.SortedByWord());
    // Ignoring case, words compare through the case map even when stored with capitals.
    auto capital = std::make_unique<FreqItem>();
    capital->Word = "Banana";
    // AddItem stores the word as given, without folding it.
    list.AddItem(std::move(capital));
    list.SortByWord();
    // "Banana" sorts between "apple" and "date" because the comparison goes through the case map.
    EXPECT_EQ(Words(list)[1], "Banana");
    EXPECT_EQ(list.CompareWords("Banana", "banana"), 0);
    // A word that is a prefix of another compares as less.
    EXPECT_LT(list.CompareWords("ban", "banana"), 0);
}

TEST(FreqList, KeepsTheHighestFrequencies) {
    FreqList list;
    CountWords(list, {{"a", 9}, {"b", 7}, {"c", 7}, {"d", 4}, {"e", 2}});
    list.SetTopLimit(3);
    // Each entry holds a frequency and the number of items that have it. With limit 3 the table
    // keeps 9 (a), 7 (b and c) and 4 (d), and drops 2 (e).
    EXPECT_EQ(std::vector<TopFreq>(list.TopFreqs().begin(), list.TopFreqs().end()),
              (std::vector<TopFreq>{{9, 1}, {7, 2}, {4, 1}}));
    list.AddWord("b");
    // b's new count of 8 becomes a value of its own, c is left alone at 7, and 4 falls out of the
    // table.
    EXPECT_EQ(std::vector<TopFreq>(list.TopFreqs().begin(), list.TopFreqs().end()),
              (std::vector<TopFreq>{{9, 1}, {8, 1}, {7, 1}}));
    struct Rank {
        std::int32_t Value;
        int Rank;
    };
    // TopRank gives a value's entry index, or -1 when the value is not in the table: 4 was dropped
    // and 10 never occurred.
    for (Rank r : {Rank{9, 0}, Rank{8, 1}, Rank{7, 2}, Rank{4, -1}, Rank{10, -1}})
        EXPECT_EQ(list.TopRank(r.Value), r.Rank) << r.Value;
    list.SetTopLimit(1);
    EXPECT_EQ(list.TopFreqs().size(), 1u);
    list.SetTopLimit(100); // capped at 32 and rebuilt from every item
    EXPECT_EQ(list.TopLimit(), kMaxTopFreqs);
    // Rebuilding from every item gives the five values 9, 8, 7, 4 and 2.
    EXPECT_EQ(list.TopFreqs().size(), 5u);
    // A new word enters the table as (1, 1) at the end.
    list.AddWord("f");
    EXPECT_EQ(list.TopFreqs().back(), (TopFreq{1, 1}));
}

TEST(FreqList, DeletingKeepsEveryOtherItemAtItsDisplayPosition) {
    std::vector<std::string> words = SameBucketWords();
    for (bool sorted : {false, true})
        for (std::int32_t victim = 0; victim < 4; ++victim) {
            FreqList list;
            for (std::size_t i = 0; i < words.size(); ++i)
                CountWords(list, {{words[i], static_cast<int>(i) + 1}});
            if (sorted)
                list.SortByFrequency();
            std::vector<std::string> expected = Words(list);
            expected.erase(expected.begin() + victim);
            // DeleteItem takes a display position. The other words must keep their order and stay
            // findable through their buckets.
            list.DeleteItem(victim);
            EXPECT_EQ(Words(list), expected) << victim;
            for (const std::string& word : expected) {
                ASSERT_NE(list.FindWord(word), nullptr);
                EXPECT_EQ(list.FindWord(word)->Word, word);
            }
            list.AddWord("new"); // buckets and handles still agree after a later insertion
            // Three words are left, and "new" makes four.
            EXPECT_EQ(list.Count(), 4);
        }
}

TEST(FreqList, StreamsWordsCountsAndOrder) {
    FreqList list;
    // The empty word and a word with a high byte must also survive the round trip.
    CountWords(list, {{"b", 1}, {"a", 3}, {"", 2}, {"c\xE9", 2}});
    list.SortByFrequency();
    // Score is set here to show that it is not stored: loaded items come back with 0.
    list.Items(0).Score = 1.5L;
    std::string bytes = Saved(list, 2);

    MemoryInStream in(bytes);
    ScriptedUi ui;
    FreqList loaded;
    // A word added before loading must be gone afterwards, because each load replaces the list's
    // content.
    loaded.AddWord("stale");
    for (int block = 0; block < 2; ++block) {
        ASSERT_TRUE(loaded.LoadFromStream(in, ui));
        EXPECT_EQ(Words(loaded), Words(list));
        EXPECT_EQ(loaded.Items(0).Count, 3);
        EXPECT_EQ(loaded.Items(0).Score, 0.0L);
        EXPECT_FALSE(loaded.SortedByWord());
        EXPECT_FALSE(loaded.IsSorted()); // the stored order is kept, but its kind is unknown
    }
    // The two loads consume exactly the two saved blocks.
    EXPECT_EQ(in.Position(), in.Size());
    EXPECT_TRUE(ui.Messages.empty());
}

TEST(FreqList, RefusesBlocksOfAnotherVersionOrTableSize) {
    FreqList list;
    list.AddWord("abc");
    struct Case {
        std::size_t Offset;
        std::int32_t Value;
        const char* Message;
    };
    for (const Case& c :
         {Case{4, 2, kUnknownFreqListVersion}, Case{8, 8192, kFreqTableSizeDiffers}}) {
        std::string bytes = Saved(list);
        EncodeInt(c.Value, reinterpret_cast<unsigned char*>(&bytes[c.Offset]));
        // Four 0x07 bytes follow the block, so the test can check that the load stopped right
        // after it.
        bytes += std::string(4, '\x07');
        MemoryInStream in(bytes);
        ScriptedUi ui;
        FreqList loaded;
        loaded.AddWord("stale");
        EXPECT_FALSE(loaded.LoadFromStream(in, ui));
        // A refused load also empties the list, dropping "stale".
        EXPECT_EQ(loaded.Count(), 0);
        EXPECT_EQ(ui.Texts(MessageKind::Error), std::vector<std::string>{c.Message});
        EXPECT_EQ(ReadInt(in), 0x07070707); // the block was skipped whole
    }
}

TEST(FreqList, RejectsDamagedBlocks) {
    FreqList two;
    two.AddWord("abc");
    two.AddWord("abd");
    std::string good = Saved(two);
    std::int32_t abc = BucketOf(WordHash("abc"));
    std::string wrongBucket = good;
    // Changing "abc" to "abx" leaves the word in abc's saved bucket.
    wrongBucket[good.find("abc") + 2] = 'x';
    struct Case {
        const char* What;
        std::string Bytes;
        bool Positioned; // the end offset is sound, so the stream ends after the block
    };
    // The block ends with the order image: count 2, then two handles.
    for (const Case& c : {
             // Patched(good, 4, ...) replaces the last handle. Patched(good, 12, 1) replaces the
             // order count, which leaves one handle for two items.
             Case{"handle of a missing item", Patched(good, 4, abc + kFreqBuckets), true},
             Case{"handle of an empty bucket", Patched(good, 4, 1), true},
             Case{"negative handle", Patched(good, 4, -1), true},
             Case{"one item twice", Patched(good, 4, two.Order()[0]), true},
             Case{"order shorter than the items", Patched(good, 12, 1), true},
             Case{"word outside its bucket", wrongBucket, true},
             Case{"end offset beyond the data", good.substr(0, good.size() - 1), false},
             Case{"truncated header", good.substr(0, 6), false},
         }) {
        MemoryInStream in(c.Bytes);
        ScriptedUi ui;
        FreqList loaded;
        try {
            // Each damaged block must throw Error with kStreamReadError and leave the list empty.
            loaded.LoadFromStream(in, ui);
            ADD_FAILURE() << c.What << ": accepted";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), kStreamReadError) << c.What;
        }
        EXPECT_EQ(loaded.Count(), 0) << c.What;
        if (c.Positioned) {
            // When the end offset is sound, the stream is left at the block's end even though the
            // block was refused.
            EXPECT_EQ(in.Position(), static_cast<std::int64_t>(good.size())) << c.What;
        }
    }
}
