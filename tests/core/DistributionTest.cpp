/*
 * Tests how a concordance's hits are counted into bars and how those bars are printed. Bars are
 * built by position slices of the whole corpus or of one file, or one bar per file, for each
 * language. Helpers build files of fixed-width lines with a line index and add items at byte
 * offsets within a file. PositionDistribution, FileDistribution and CountDistribution are checked
 * against expected counts, and the TwoLanguages fixture feeds the report, table and label tests.
 * The last test checks that a DistributionSink filled during a search gives the same bars as
 * counting a kept Concordance afterwards.
 */
#include "results/distribution.h"

#include "platform/error.h"
#include "results/concord_items.h"
#include "results/concordance.h"
#include "search/search_engine.h"
#include "settings/search_rec.h"
#include "test_corpus.h"
#include "verse_corpus.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavrinel {
namespace {

using test::TestSession;

/// A file of `lines` lines of `width` bytes each (line break included), with its line index.
void AddLinesFile(TestSession& t, int language, const std::string& name, int lines,
                  int width = 10) {
    // Each line is width - 1 'a' bytes plus "\n", so line i starts at byte i * width; for example,
    // 2 lines of width 10 give 20 bytes with lines starting at 0 and 10.
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += std::string(static_cast<std::size_t>(width - 1), 'a') + "\n";
    t.AddFile(language, name, text);
    // The line index holds each line's starting byte offset, and position distributions need it
    // (see AFileWithoutLineIndexIsNamed).
    auto index = std::make_unique<IntegerList>();
    for (int i = 0; i < lines; ++i)
        index->Add(i * width);
    // Files.back() is the file that AddFile just appended, so the index belongs to it.
    t.Session.Language(language).Files.back().Indexes.Lines = std::move(index);
}

/// Adds an item with a key word (or without) at `start` of `file`.
void AddItem(ConcordItems& items, int file, std::int32_t start, bool keyWord = true) {
    // The hit spans one byte at `start`, an offset within the file and not within the corpus.
    auto item = std::make_unique<ConcordItem>(items.LangIndex);
    item->FileIndex = file;
    item->HitStart = start;
    item->HitEnd = start + 1;
    // Only items with a word in kKeyWordSlot are counted, as the tests below show, so passing
    // false makes an item that is left out.
    if (keyWord)
        item->Words[kKeyWordSlot] = "a";
    items.AddHit(std::move(item));
}

// These helpers pick one field from every bar so that a whole distribution can be compared in a
// single EXPECT.
std::vector<std::int64_t> LineCounts(const DistribList& bars) {
    std::vector<std::int64_t> counts;
    for (const DistribItem& bar : bars)
        counts.push_back(bar.LineCount);
    return counts;
}

std::vector<std::int32_t> Percents(const DistribList& bars) {
    std::vector<std::int32_t> percents;
    for (const DistribItem& bar : bars)
        percents.push_back(bar.Percent);
    return percents;
}

std::vector<std::int32_t> Hits(const DistribList& bars) {
    std::vector<std::int32_t> hits;
    for (const DistribItem& bar : bars)
        hits.push_back(bar.Hits);
    return hits;
}

TEST(DistributionTest, SlicesFollowTheLineCountAndTheStep) {
    // Lines is the number of 10-byte lines, and LineCounts is the cumulative number of lines at
    // the end of each slice.
    struct Case {
        int Lines;
        int StepIndex;
        std::vector<std::int32_t> Percents;
        std::vector<std::int64_t> LineCounts;
    };
    // Percents move in whole steps, so three slices stop at 99 rather than 100. For 10 lines in 33
    // % slices, the ends are 3.3, 6.6 and 10 lines, which round to 3, 7 and 10.
    const Case cases[] = {
        {0, 1, {}, {}},
        {1, 1, {100}, {1}},
        {2, 0, {50, 100}, {1, 2}},
        {3, 0, {33, 66, 99}, {1, 2, 3}},
        {3, 6, {33, 66, 99}, {1, 2, 3}},
        {4, 1, {25, 50, 75, 100}, {1, 2, 3, 4}},
        {4, 6, {50, 100}, {2, 4}},
        {5, 6, {20, 40, 60, 80, 100}, {1, 2, 3, 4, 5}},
        // Ties round to even: 4.5 -> 4.
        {9, 6, {50, 100}, {4, 9}},
        {10, 5, {33, 66, 99}, {3, 7, 10}},
        {100, 3, {20, 40, 60, 80, 100}, {20, 40, 60, 80, 100}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh session and an empty item list, so only the slice bounds are
        // checked, not the hits.
        TestSession t;
        AddLinesFile(t, 0, "a.txt", c.Lines);
        ConcordItems items(t.Session, 0);
        const DistribList bars =
            PositionDistribution(t.Session.Language(0), kEntireCorpus, c.StepIndex, items);
        EXPECT_EQ(Percents(bars), c.Percents) << c.Lines << " lines, step " << c.StepIndex;
        EXPECT_EQ(LineCounts(bars), c.LineCounts) << c.Lines << " lines, step " << c.StepIndex;
        // Zero lines give no bars, so back() must not be called.
        if (!bars.empty()) {
            // SliceEnd is a byte offset: Lines * 10 is the size of the whole corpus.
            EXPECT_EQ(bars.back().SliceEnd, c.Lines * 10) << "the last slice ends the corpus";
        }
    }
}

// Two files of two lines give four one-line slices at step 1. An item at byte 10 lands in the
// second slice, which shows that a slice owns its own first byte.
TEST(DistributionTest, EachSliceHoldsTheHitsOfItsLinesOverEveryFile) {
    TestSession t;
    AddLinesFile(t, 0, "a.txt", 2); // bytes 0..19
    AddLinesFile(t, 0, "b.txt", 2); // bytes 20..39 of the corpus
    ConcordItems items(t.Session, 0);
    AddItem(items, 0, 0);        // line 1
    AddItem(items, 0, 10);       // line 2: the very start of the second slice
    AddItem(items, 1, 0);        // line 3
    AddItem(items, 1, 19);       // line 4, its last byte
    AddItem(items, 1, 5, false); // no key word: not counted
    // File index 2 does not exist in this language, so the item is skipped and nothing throws.
    AddItem(items, 2, 0);        // a file the language lacks
    const DistribList bars = PositionDistribution(t.Session.Language(0), kEntireCorpus, 1, items);
    EXPECT_EQ(Hits(bars), (std::vector<std::int32_t>{1, 1, 1, 1}));
    // The second slice ends at corpus byte 20, the end of a.txt.
    EXPECT_EQ(bars[1].SliceEnd, 20);

    // Scope 1 limits counting to b.txt. Its two lines become two slices, and SliceEnd is measured
    // from the file's start, so it ends at 20 rather than 40.
    const DistribList second = PositionDistribution(t.Session.Language(0), 1, 1, items);
    EXPECT_EQ(Hits(second), (std::vector<std::int32_t>{1, 1})) << "positions within file 2";
    EXPECT_EQ(second.back().SliceEnd, 20);

    // One bar per file: the keyless item and the item for the missing file add nothing.
    EXPECT_EQ(Hits(FileDistribution(t.Session.Language(0), items)),
              (std::vector<std::int32_t>{2, 2}));
}

// A one-line corpus gives a single bar whatever the step. The zero-line b.txt adds no slice, and
// the items that are keyless or point at file 5 are ignored.
TEST(DistributionTest, OneLineCountsAsAnyStepWould) {
    TestSession t;
    AddLinesFile(t, 0, "a.txt", 1);
    // Zero lines mean an empty text and an empty but present line index, so this file does not
    // trigger the missing-index error.
    AddLinesFile(t, 0, "b.txt", 0, 10);
    ConcordItems items(t.Session, 0);
    AddItem(items, 0, 3);
    AddItem(items, 0, 4, false);
    AddItem(items, 5, 0);
    EXPECT_EQ(Hits(PositionDistribution(t.Session.Language(0), kEntireCorpus, 1, items)),
              (std::vector<std::int32_t>{1}));
}

// The two files total 4,000,000,000 bytes, more than a 32-bit signed offset holds. A SliceEnd of
// 4'000'000'000 shows that the offsets are kept in 64 bits.
TEST(DistributionTest, OffsetsPastTwoGigabytesDoNotWrap) {
    TestSession t;
    // Two sparse files of 2,000,000,000 bytes, two lines each.
    for (const char* name : {"a.txt", "b.txt"}) {
        const std::string path = t.Folder.Put(name, "");
        // resize_file grows the empty file to the given size without writing its bytes.
        std::filesystem::resize_file(path, 2'000'000'000);
        t.Session.Language(0).AddFile({path, false, 0, path});
        auto lines = std::make_unique<IntegerList>();
        lines->Add(0);
        // Each file gets two lines, starting at 0 and at 1,000,000,000.
        lines->Add(1'000'000'000);
        t.Session.Language(0).Files.back().Indexes.Lines = std::move(lines);
    }
    ConcordItems items(t.Session, 0);
    AddItem(items, 1, 1'500'000'000);
    const DistribList bars = PositionDistribution(t.Session.Language(0), kEntireCorpus, 6, items);
    EXPECT_EQ(bars.front().SliceEnd, 2'000'000'000);
    EXPECT_EQ(bars.back().SliceEnd, 4'000'000'000);
    EXPECT_EQ(Hits(bars), (std::vector<std::int32_t>{0, 1}));
}

TEST(DistributionTest, AFileWithoutLineIndexIsNamed) {
    TestSession t;
    AddLinesFile(t, 0, "a.txt", 3);
    // t.AddFile gives b.txt no line index, unlike AddLinesFile.
    t.AddFile(0, "b.txt", "x\n");
    ConcordItems items(t.Session, 0);
    try {
        PositionDistribution(t.Session.Language(0), kEntireCorpus, 1, items);
        // This line is reached only if no Error was thrown.
        FAIL() << "no message";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "\"b.txt\" has no line index. Scan the corpus first.");
    }
    // Scope 0 covers only a.txt, so b.txt's missing index is never needed.
    EXPECT_NO_THROW(PositionDistribution(t.Session.Language(0), 0, 1, items));
}

/// English with three files and Spanish with two, the hits given per language.
struct TwoLanguages {
    TestSession T;
    TwoLanguages() {
        T.EnglishWith(0x0C0A);
        T.Session.Language(0).LanguageName = "English";
        AddLinesFile(T, 0, "gen.txt", 3);
        AddLinesFile(T, 0, "exodus-with-a-long-name.txt", 2);
        AddLinesFile(T, 0, "lev.txt", 1);
        AddLinesFile(T, 1, "gen.es.txt", 3);
        AddLinesFile(T, 1, "exo.es.txt", 2);
    }
    Distribution Count(int scope, int step) {
        Concordance result(T.Session, 0);
        AddItem(result.Items(0), 0, 0);
        AddItem(result.Items(0), 0, 25);
        AddItem(result.Items(0), 1, 15);
        AddItem(result.Items(1), 0, 0);
        AddItem(result.Items(1), 9, 0);
        AddItem(result.Items(1), 1, 0, false);
        return CountDistribution(result, scope, step);
    }
};

TEST(DistributionTest, FilesReportBytes) {
    TwoLanguages two;
    const Distribution d = two.Count(kFilesDistribution, 1);
    EXPECT_EQ(d.Totals, (std::vector<std::int64_t>{3, 1}));
    // In the report, file names are cut to 20 characters, a language without a given file leaves
    // its row blank, and rows end in "\r\n".
    EXPECT_EQ(DistributionReport(d),
              "   "
              "           English            "
              "   "
              "    Spanish (Modern Sort)     "
              "   \r\n"
              "  %File name                  Hits   File name                  Hits   \r\n"
              "-----------------------------------------------------------------------\r\n"
              "gen.txt                       2   gen.es.txt                    1   \r\n"
              "exodus-with-a-long-n          1   exo.es.txt                    0   \r\n"
              "lev.txt                       0                                     \r\n");
    // Table columns are: row number, full file name, then hits and percent of the language total
    // for each language. For example, 2 of 3 hits gives 66.67, and a missing file leaves empty
    // fields.
    EXPECT_EQ(DistributionTable(d), "1\tgen.txt\t2\t66.67\t1\t100.00\n"
                                    "2\texodus-with-a-long-name.txt\t1\t33.33\t0\t0.00\n"
                                    "3\tlev.txt\t0\t0.00\t\t\n");
    EXPECT_EQ(BarLabels(d, true),
              (std::vector<std::string>{"gen.txt", "exodus-with-a-long-name.txt", "lev.txt"}));
}

TEST(DistributionTest, PositionReportBytes) {
    TwoLanguages two;
    // English has 6 lines: 25 % slices end at 1.5, 3, 4.5 and 6 lines, rounded to even. Spanish
    // has 5 lines: 20 % slices of one line each.
    const Distribution d = two.Count(kEntireCorpus, 4);
    EXPECT_EQ(DistributionReport(d), "           EnglishSpanish (Modern\r\n"
                                     "  %     Line  Hits     Line  Hits\r\n"
                                     "---------------------------------\r\n"
                                     " 25        2     1        1     1\r\n"
                                     " 50        3     1        2     0\r\n"
                                     " 75        4     0        3     0\r\n"
                                     "100        6     1        4     0\r\n"
                                     "100                       5     0\r\n");
    // After the percent range, each language gives the first line, last line, hits and percent of
    // its slice. In the last row English is absent, and Spanish's 80 - 100 slice fills the range.
    EXPECT_EQ(DistributionTable(d), "0\t25\t1\t2\t1\t33.33\t1\t1\t1\t100.00\n"
                                    "25\t50\t3\t3\t1\t33.33\t2\t2\t0\t0.00\n"
                                    "50\t75\t4\t4\t0\t0.00\t3\t3\t0\t0.00\n"
                                    "75\t100\t5\t6\t1\t33.33\t4\t4\t0\t0.00\n"
                                    "80\t100\t\t\t\t\t5\t5\t0\t0.00\n");
    EXPECT_EQ(BarLabels(d, true),
              (std::vector<std::string>{"0 - 25", "25 - 50", "50 - 75", "75 - 100", "80 - 100"}));
    EXPECT_EQ(BarLabels(d, false)[1], "3 - 3");
}

TEST(DistributionTest, ScopesAndValueLabels) {
    TwoLanguages two;
    EXPECT_EQ(DefaultDistribScope(two.T.Session), kFilesDistribution);
    // Scope 2 is kept because English has a third file, while 3 lies past its files and falls back
    // to kEntireCorpus.
    EXPECT_EQ(ValidDistribScope(two.T.Session, 2), 2);
    EXPECT_EQ(ValidDistribScope(two.T.Session, 3), kEntireCorpus);
    // File 3 of language 1 has no Spanish counterpart: no Spanish bars.
    const Distribution d = two.Count(2, 1);
    // lev.txt has one line, so it gives one bar.
    EXPECT_EQ(d.Bars[0].size(), 1u);
    EXPECT_TRUE(d.Bars[1].empty());

    // The label is the hits followed by their share of the total to two decimals; a zero total
    // prints "0%" instead of dividing.
    EXPECT_EQ(BarValueLabel(0, 0), "0 (0%)");
    EXPECT_EQ(BarValueLabel(1, 3), "1 (33.33%)");
    EXPECT_EQ(BarValueLabel(2, 2), "2 (100.00%)");
}

TEST(DistributionTest, InfoRowsFollowTheRequest) {
    SearchRec request;
    request.Terms = {"house", "home"};
    request.FrequencyOfHits = 2;
    // The result is label and value rows: the terms are joined by " / ", followed by the hit
    // count.
    const std::vector<DetailRow> rows = DistributionInfo(request, 12, true);
    const std::vector<DetailRow> expected = {{"Search pattern:", "house / home"},
                                             {"Hits:", "12"},
                                             {"Search:", "Text"},
                                             {"Ignore case:", "ON"},
                                             {"Freq. of hits:", "2"},
                                             {"Sent. mode:", "ON"}};
    EXPECT_EQ(rows, expected);
    request.SearchOptions |= SearchOption::Context;
    // With SearchOption::Context set, the last row becomes the right-context row.
    EXPECT_EQ(DistributionInfo(request, 12, true).back().first, "Right context:");
}

TEST(DistributionTest, ASearchCountedAsItComesEqualsTheKeptResult) {
    // Each language's first file gets a line index built by hand from its '\n' positions before
    // searching.
    TestSession t;
    test::LoadVerses(t, 40);
    for (int language = 0; language < 2; ++language) {
        auto lines = std::make_unique<IntegerList>();
        const std::string& path = t.Session.Language(language).Files[0].Entry.ReadPath;
        const std::string text = ReadFile(path);
        lines->Add(0);
        // The i + 1 < size bound means a break at the last byte adds no line that would start past
        // the end.
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '\n')
                lines->Add(static_cast<std::int32_t>(i + 1));
        t.Session.Language(language).Files[0].Indexes.Lines = std::move(lines);
    }
    SearchRec request;
    request.Terms = request.Patterns = {"word"};
    // A frequency of 3 keeps every third hit.
    t.Session.CommonConfig.FrequencyOfHits = 3;
    Search search(t.Session);
    // Prepare must succeed before Run is called on the same Search.
    ASSERT_EQ(search.Prepare(request).Place, ErrorPlace::None);
    DistributionSink sink(t.Session, 0, kEntireCorpus, 2);
    // The same prepared search runs twice: once into the sink, which counts on the fly, and once
    // into a Concordance that keeps its items.
    search.Run({}, sink);
    Concordance kept(t.Session, 0);
    search.Run({}, kept);
    // Every third verse, 3 to 39: 13 hits; each slice of 4 verses holds those of its lines.
    EXPECT_EQ(sink.Hits(), 13);
    const Distribution d = sink.Result();
    // Verses 3, 6, 9, 12 and so on put one hit in slices 1 to 4 and 5 to 8, and two hits (9 and
    // 12) in slice 9 to 12, so the pattern 1, 1, 2 repeats.
    EXPECT_EQ(Hits(d.Bars[0]), (std::vector<std::int32_t>{1, 1, 2, 1, 1, 2, 1, 1, 2, 1}));
    EXPECT_EQ(d.Totals, (std::vector<std::int64_t>{13, 0})) << "aligned lines have no key word";
    EXPECT_EQ(d.Bars, CountDistribution(kept, kEntireCorpus, 2).Bars);
}

} // namespace
} // namespace tavrinel
