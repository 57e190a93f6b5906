/*
 * Tests the word-list helpers. FormatPct writes shares, ListRows reads rows from a sorted FreqList
 * through an optional WordFilter, and GridCells with WordListLines lay several lists side by side
 * as tab-separated lines. A list that ran out keeps empty cells, one tab each, unless it is the
 * last list.
 */
#include "scan/word_list.h"

#include "session/session.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

WordListRecords Rows(std::vector<std::pair<std::int32_t, std::string>> counts) {
    WordListRecords rows;
    for (auto& [count, word] : counts)
        rows.push_back({count, count * 10.0, word});
    return rows;
}

TEST(WordList, SharesReadWithFourDecimals) {
    // Shares are rounded to four decimals: 100/3 gives 33.3333%.
    EXPECT_EQ(FormatPct(100.0 / 3), "33.3333%");
    EXPECT_EQ(FormatPct(0), "0.0000%");
    EXPECT_EQ(FormatPct(100), "100.0000%");
}

TEST(WordList, RowsOfAListFilteredAndLimited) {
    test::TestSession t;
    Session& s = t.Session;
    s.Language(0).SetLanguage(0x0409, "English");
    s.Language(0).StopList.Words = {"the"};
    s.Language(0).StopList.SetActive(true);
    // Words seen once fall below MinimumFrequency 2, and "the" is on the active stop list. So with
    // the filter only "a" (3) and "cat" (2, from "cat" and "Cat") are left.
    s.FreqSettings[0].MinimumFrequency = 2;
    auto list = NewFreqList(s, 0);
    for (const char* word : {"The", "the", "the", "cat", "Cat", "dog", "a", "a", "a"})
        list->AddWord(word);
    list->SortByFrequency();
    WordFilter filter(s, 0);

    WordListRecords filtered = ListRows(*list, 3, 0, &filter);
    ASSERT_EQ(filtered.size(), 2u);
    EXPECT_EQ(filtered[0].Word, "a");
    EXPECT_EQ(FormatPct(filtered[1].Pct), "66.6667%"); // cat: 2 of 3
    // A third argument of 1 leaves one of the two filtered rows.
    EXPECT_EQ(ListRows(*list, 3, 1, &filter).size(), 1u);
    // Unfiltered (advanced collocation): every word, the stop word and the rare one too.
    WordListRecords all = ListRows(*list, 9, 0, nullptr);
    // Without a filter all four distinct words come back, "the" included, with "dog", seen once,
    // last.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3].Word, "dog");
}

TEST(WordList, LinesOfListsSideBySideKeepTheirTabs) {
    struct Case {
        std::vector<WordListRecords> Lists;
        std::int32_t Limit;
        bool WithPct;
        std::vector<std::string> Lines;
    };
    const WordListRecords two = Rows({{3, "a"}, {1, "b"}});
    const WordListRecords one = Rows({{2, "x"}});
    // Tabs of lists that ran out stay in place so later lists keep their columns. For example,
    // {one, two} gives "\t\t1\tb", and the last list adds nothing once it has run out.
    for (const Case& c : {
             Case{{two}, 0, true, {"3\t30.0000%\ta", "1\t10.0000%\tb"}},
             Case{{two}, 1, false, {"3\ta"}},
             Case{{two, one}, 0, false, {"3\ta\t2\tx", "1\tb"}},
             Case{{one, two}, 0, false, {"2\tx\t3\ta", "\t\t1\tb"}},
             Case{{one, one, two}, 0, false, {"2\tx\t2\tx\t3\ta", "\t\t\t\t1\tb"}},
             Case{{two, one, one},
                  5,
                  true,
                  {"3\t30.0000%\ta\t2\t20.0000%\tx\t2\t20.0000%\tx", "1\t10.0000%\tb\t\t\t"}},
             Case{{WordListRecords()}, 0, true, {}},
         }) {
        std::vector<WordListTable> tables;
        for (const WordListRecords& list : c.Lists)
            tables.push_back(GridCells(list, c.WithPct, 0));
        EXPECT_EQ(WordListLines(tables, {.Language = -1, .LineLimit = c.Limit}), c.Lines)
            << ::testing::PrintToString(c.Lines);
    }
}

} // namespace
} // namespace tavrinel
