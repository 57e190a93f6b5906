/*
 * Checks how the files of two languages are laid out as parallel rows: a shorter column is padded
 * with "N/A", full paths appear on request, a row is complete only when every language has a file
 * there, and alignable only once indexes are built, losing that when one sentence index is
 * removed.
 */
#include "scan/parallel_file_rows.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

TEST(ParallelFileRows, ColumnsArePaddedAndRowsNeedEveryLanguage) {
    test::TestSession t;
    Session& s = t.Session;
    s.AddLanguage();
    t.AddFile(0, "a1.txt", "x");
    t.AddFile(0, "a2.txt", "x");
    t.AddFile(1, "b1.txt", "x");
    auto columns = ParallelFileColumns(s, false);
    EXPECT_EQ(columns,
              (std::vector<std::vector<std::string>>{{"a1.txt", "a2.txt"}, {"b1.txt", "N/A"}}));
    EXPECT_EQ(ParallelFileColumns(s, true)[1][0], t.Folder.Path() + "b1.txt");
    EXPECT_TRUE(IsCompleteRow(s, 0));
    EXPECT_FALSE(IsCompleteRow(s, 1));
    EXPECT_FALSE(IsAlignableRow(s, 0));
    test::BuildAllIndexes(s, false);
    EXPECT_TRUE(IsAlignableRow(s, 0));
    s.Language(1).Files[0].Indexes.Sentences.reset();
    EXPECT_FALSE(IsAlignableRow(s, 0));
}

} // namespace
} // namespace tavrinel
