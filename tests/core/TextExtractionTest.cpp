/*
 * Tests functions that read a byte range through a BufStream and return only what should show. Raw
 * text has control bytes turned into spaces. Otherwise ExtractOptions hides tags or word tags, or
 * keeps only the tags. SkipVisible finds where a given count of shown bytes ends.
 * ExtractTextWithEnds also records the offset just after each shown byte.
 */
#include "corpus/text_extraction.h"

#include "corpus/buf_stream.h"
#include "settings/common_config.h"

#include <gtest/gtest.h>

using namespace tavrinel;

namespace {

// From and To are byte offsets into the source. Options is written as three flags in order, and
// each row's name tells what they hide.
struct ExtractCase {
    const char* Name;
    std::int32_t From, To;
    ExtractOptions Options;
    const char* Text;
};

} // namespace

TEST(TextExtraction, ShowsTheVisibleTextOfARange) {
    MemorySynchroStream source("<p class=x>one\ttwo_NN\r\n<b>three  four");
    BufStream reader(source);
    CommonConcordConfig common;
    common.WordTag = WordTagMode::Delimited;
    // Delimited word tags with this delimiter set make '_NN' a word tag, as the 'word tags hidden'
    // row shows.
    reader.Configure(common, ".,<>=");
    const ExtractCase cases[] = {
        {"raw", 0, 11, {}, "<p class=x>"},
        {"raw controls become spaces", 11, 23, {}, "one two_NN  "},
        {"from inside a tag, tags hidden", 3, 14, {true, false, false}, "one"},
        {"word tags hidden", 11, 21, {false, true, false}, "one two"},
        {"tags only", 0, 41, {false, false, true}, "<p class=x>_NN <b> "},
    };
    for (const ExtractCase& c : cases)
        EXPECT_EQ(ExtractText(reader, c.From, c.To, c.Options), c.Text) << c.Name;
}

TEST(TextExtraction, SkipVisibleCountsOnlyShownBytes) {
    MemorySynchroStream source("ab<tag>cd");
    BufStream reader(source);
    ExtractOptions hideTags{true, false, false};
    // In 'ab<tag>cd' with tags hidden, the third shown byte is c at offset 7, so the answer is 8,
    // the offset after it.
    EXPECT_EQ(SkipVisible(reader, 0, 9, 3, hideTags), 8); // a, b, c
    EXPECT_EQ(SkipVisible(reader, 0, 9, 3, {}), 3);
    EXPECT_EQ(SkipVisible(reader, 1, 9, 10, hideTags), 1); // the limit comes first
}

TEST(TextExtraction, GivesThePositionAfterEachShownByte) {
    MemorySynchroStream source("ab<tag>cd  ef");
    BufStream reader(source);
    std::vector<std::int32_t> ends;
    EXPECT_EQ(ExtractTextWithEnds(reader, 1, 9, {true, false, false}, ends), "bcd");
    // b ends at 2, and c and d, which follow the hidden tag, end at 8 and 9.
    EXPECT_EQ(ends, (std::vector<std::int32_t>{2, 8, 9}));
    ExtractOptions hideWords;
    hideWords.HideWords = true;
    EXPECT_EQ(ExtractTextWithEnds(reader, 0, 13, hideWords, ends), "<tag> ");
}

TEST(TextExtraction, StopsAtTheEndOfData) {
    MemorySynchroStream source("short");
    BufStream reader(source);
    // A range running past the data is cut at the end of the data and raises no error.
    EXPECT_EQ(ExtractText(reader, 2, 1000, {}), "ort");
}
