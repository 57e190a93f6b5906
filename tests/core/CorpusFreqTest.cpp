/*
 * Tests counting word frequencies over the aligned segments a search result hands out, the
 * frequency filter, and the corpus frequency list that is built only when asked for. SegmentCorpus
 * gives language 0 two files cut into segments by one alignment pair per file, and HitsAt plays
 * the result: it maps hit positions to segments and marks each segment so it is returned once per
 * file. CountSegmentWords is checked for counts under the tag and case settings, for positions and
 * sorting, for progress and cancelling, and for clearing the marks it leaves behind.
 * RecordingProgress keeps what the count shows and reports a cancel once enough positions were
 * set.
 */
#include "scan/corpus_freq.h"

#include "platform/error.h"
#include "session/session.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

using namespace tavrinel;

namespace {

/// A progress window that records what the count shows and cancels on request.
struct RecordingProgress : Progress {
    std::string Title;
    std::vector<std::string> Texts;
    std::vector<int> Positions;
    int Maximum = 0;
    int CancelAfterPositions = -1;

    void SetTitle(const std::string& t) override { Title = t; }
    void SetText(const std::string& t) override { Texts.push_back(t); }
    void SetSpecialText(const std::string&, bool) override {}
    void SetRange(int, int max) override { Maximum = max; }
    void SetProgress(int position) override { Positions.push_back(position); }
    void Show() override {}
    // Cancelled once at least CancelAfterPositions positions were set; with 1, the first
    // SetProgress already cancels, and -1 never does.
    ProgressState State() const override {
        return CancelAfterPositions >= 0 &&
                       static_cast<int>(Positions.size()) >= CancelAfterPositions
                   ? ProgressState::Cancelled
                   : ProgressState::Running;
    }
};

/// Two English files of language 1, each aligned in segments at the given boundaries.
struct SegmentCorpus : ::testing::Test {
    test::TestSession T;
    Session& S = T.Session;
    // Segments: [0,12) "The cat sat " [12,30) "on <b>the</b> mat." [30,..) the rest.
    std::string First = "The cat sat on <b>the</b> mat. " + std::string(300, 'z') + " cat";
    std::string Second = "Cat and dog";

    void SetUp() override {
        S.Language(0).SetLanguage(0x0409, "English");
        S.AddLanguage();
        T.AddFile(0, "first.txt", First);
        T.AddFile(0, "second.txt", Second);
        S.AlignPairs[0] = std::make_unique<DoubleAlignIndexes>();
        // first.txt gets three segments, the last running to its end; second.txt is one segment.
        AddSegments({{0, 12}, {12, 30}, {30, static_cast<std::int32_t>(First.size())}});
        AddSegments({{0, static_cast<std::int32_t>(Second.size())}});
    }
    // Appends one pair per call, holding a file's segments on its pivot side; the first call
    // covers first.txt.
    void AddSegments(const std::vector<std::pair<std::int32_t, std::int32_t>>& spans) {
        auto pair = std::make_unique<DoubleAlignIndex>();
        for (auto [start, end] : spans)
            pair->PivotIndex->AddItem({start, end, end - start});
        S.AlignPairs[0]->push_back(std::move(pair));
    }

    /// A marking next-segment function over hits at the given positions of each file, as a
    /// result hands out the segments of its hits: each segment once per file.
    NextSegmentFn HitsAt(std::vector<std::vector<std::int32_t>> hits) {
        // The lambda keeps its own file and next-hit state between calls, so it must be called
        // file by file.
        return [this, hits, file = -1, next = std::size_t{0}](int f) mutable -> SegmentStep {
            // A new file restarts at its first hit.
            if (f != file) {
                file = f;
                next = 0;
            }
            AlignIndex& segments = *S.SegmentIndex(0, f);
            while (next < hits[static_cast<std::size_t>(f)].size()) {
                std::int32_t seg = segments.FirstAtOrAfter(hits[std::size_t(f)][next++]);
                // A hit in an already marked segment is skipped, so each segment is handed out
                // once per file.
                if (!segments.Marked(seg)) {
                    segments.SetMarked(seg, true);
                    // The second field is how many of the file's hits are used up so far; it
                    // becomes the progress position.
                    return {seg, static_cast<std::int32_t>(next)};
                }
            }
            // An empty step ends the file.
            return {};
        };
    }

    std::vector<std::pair<std::string, std::int32_t>> Counted(const FreqList& list) {
        std::vector<std::pair<std::string, std::int32_t>> counts;
        for (std::int32_t i = 0; i < list.Count(); ++i)
            counts.emplace_back(list.Items(i).Word, list.Items(i).Count);
        return counts;
    }
};

using Counts = std::vector<std::pair<std::string, std::int32_t>>;

} // namespace

TEST_F(SegmentCorpus, CountsEachHandedOutSegmentOnce) {
    struct Case {
        bool SkipTags;
        bool IgnoreCase;
        ::Counts Counts;
    };
    std::string z255(255, 'z');
    // Hit 40 falls in the third segment, so all of first.txt is counted: the 300-letter run counts
    // as its first 255 letters, and without skipping tags both tags add "b". Ties come in byte
    // order, so in the case-sensitive run "Cat" and "The" precede "and".
    for (const Case& c : {
             Case{true,
                  true,
                  {{"cat", 3},
                   {"the", 2},
                   {"and", 1},
                   {"dog", 1},
                   {"mat", 1},
                   {"on", 1},
                   {"sat", 1},
                   {z255, 1}}},
             Case{false,
                  true,
                  {{"cat", 3},
                   {"b", 2},
                   {"the", 2},
                   {"and", 1},
                   {"dog", 1},
                   {"mat", 1},
                   {"on", 1},
                   {"sat", 1},
                   {z255, 1}}},
             Case{true,
                  false,
                  {{"cat", 2},
                   {"Cat", 1},
                   {"The", 1},
                   {"and", 1},
                   {"dog", 1},
                   {"mat", 1},
                   {"on", 1},
                   {"sat", 1},
                   {"the", 1},
                   {z255, 1}}},
         }) {
        S.FreqSettings[0].SkipTags = c.SkipTags;
        S.FreqSettings[0].IgnoreCase = c.IgnoreCase;
        // Two hits in segment 0 and two in segment 1 of the first file: each counted once.
        auto list = CountSegmentWords(S, 0, HitsAt({{1, 5, 13, 29, 40}, {0}}), {});
        ASSERT_TRUE(list);
        EXPECT_EQ(Counted(*list), c.Counts);
        // By default the list is sorted by count, not by word.
        EXPECT_FALSE(list->SortedByWord());
    }
    // Every mark was cleared after its file, so that the next count sees every segment again.
    for (int f = 0; f < 2; ++f)
        for (std::int32_t seg = 0; seg < S.SegmentIndex(0, f)->Count(); ++seg)
            EXPECT_FALSE(S.SegmentIndex(0, f)->Marked(seg));
}

TEST_F(SegmentCorpus, RecordsPositionsAndSortsAsAsked) {
    auto list =
        CountSegmentWords(S, 0, HitsAt({{0}, {0}}), {.SortByWord = true, .WithPositions = true});
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->SortedByWord());
    EXPECT_EQ(Counted(*list), (Counts{{"and", 1}, {"cat", 2}, {"dog", 1}, {"sat", 1}, {"the", 1}}));
    // The last two values are the word's start and end in its segment: 4 to 7 in "The cat sat ", 0
    // to 3 in "Cat and dog".
    EXPECT_EQ(list->FindWord("cat")->Positions,
              (std::vector<FreqItemPos>{{0, 0, 12, 12, 4, 7}, {1, 0, 11, 11, 0, 3}}));
}

TEST_F(SegmentCorpus, ShowsProgressAndStopsWhenCancelled) {
    RecordingProgress progress;
    auto list = CountSegmentWords(S, 0, HitsAt({{1, 13}, {0}}),
                                  {.ProgressWindow = &progress, .ProgressMaximum = 3});
    ASSERT_TRUE(list);
    EXPECT_EQ(progress.Title, "Counting words in result - English");
    EXPECT_EQ(progress.Maximum, 3);
    // Hits 1 and 13 of first.txt come back after one and two hits are used, then hit 0 of
    // second.txt after one: positions 1, 2, 1.
    EXPECT_EQ(progress.Positions, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(progress.Texts,
              (std::vector<std::string>{"Scanning first.txt...", "Scanning second.txt..."}));

    RecordingProgress cancelling;
    cancelling.CancelAfterPositions = 1;
    // Cancelled after the first position, so the count gives no list.
    EXPECT_FALSE(CountSegmentWords(S, 0, HitsAt({{1, 13}, {0}}),
                                   {.ProgressWindow = &cancelling, .ProgressMaximum = 3}));
    EXPECT_FALSE(S.SegmentIndex(0, 0)->Marked(0)); // marks are cleared on a cancel too
}

TEST_F(SegmentCorpus, ASegmentOutsideTheListIsAnError) {
    // Only four segments exist, so segment 7 is out of range.
    NextSegmentFn beyond = [](int) { return SegmentStep{7, 0}; };
    try {
        CountSegmentWords(S, 0, beyond, {});
        ADD_FAILURE() << "counted a segment that does not exist";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), kIndexOutOfBounds);
    }
    // With no window in the options, the count opens one through the session ui before it throws.
    EXPECT_EQ(T.Ui.ProgressWindows, 1);
}

TEST(CorpusFreq, PassesFilterByFrequencyAndStopList) {
    test::TestSession t;
    Session& s = t.Session;
    s.Language(0).SetLanguage(0x0409, "English");
    s.Language(0).StopList.Words = {"the"};
    s.Language(0).StopList.SetActive(true);
    struct Case {
        std::string Word;
        std::int32_t Count, Minimum, Maximum;
        bool Passes;
    };
    // A maximum of 0 sets no upper bound; "The" fails on the active stop list although the list
    // holds "the".
    for (const Case& c :
         {Case{"cat", 3, 3, 0, true}, Case{"cat", 2, 3, 0, false}, Case{"cat", 5, 3, 5, true},
          Case{"cat", 6, 3, 5, false}, Case{"The", 9, 1, 0, false}}) {
        s.FreqSettings[0].MinimumFrequency = c.Minimum;
        s.FreqSettings[0].MaximumFrequency = c.Maximum;
        FreqItem item;
        item.Word = c.Word;
        item.Count = c.Count;
        EXPECT_EQ(PassesFilter(s, 0, item), c.Passes) << c.Word << " " << c.Count;
    }
}

TEST(CorpusFreq, EnsureSortsTheCorpusListOnlyWhenItIsThere) {
    test::TestSession t;
    Session& s = t.Session;
    int builds = 0;
    CorpusBuilder nothing = [&](Session&) { ++builds; };
    // When the builder produces no list, the call fails after running it once.
    EXPECT_FALSE(EnsureCorpusFreqList(s, 0, true, nothing));
    EXPECT_EQ(builds, 1);

    CorpusBuilder scan = [](Session& session) {
        auto list = NewFreqList(session, 0);
        for (const char* word : {"b", "a", "b"})
            list->AddWord(word);
        session.Language(0).FreqList = std::move(list);
    };
    // The built list holds "b" twice and "a" once, and without sorting by word it comes back
    // sorted by count.
    ASSERT_TRUE(EnsureCorpusFreqList(s, 0, false, scan));
    // The reference stays valid below because re-sorting keeps the same list object.
    FreqList& list = *s.Language(0).FreqList;
    EXPECT_EQ(list.Items(0).Word, "b"); // sorted by frequency although never sorted before
    // The list already exists, so the empty builder is never needed and only the sort by word is
    // applied.
    ASSERT_TRUE(EnsureCorpusFreqList(s, 0, true, {}));
    EXPECT_EQ(list.Items(0).Word, "a");
    EXPECT_TRUE(list.SortedByWord());
}
