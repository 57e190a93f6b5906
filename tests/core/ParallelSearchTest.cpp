/*
 * Tests parallel searching over English, French and German files aligned line by line with English
 * through two align pairs, 0 for French and 1 for German. AddFiles writes each language's lines
 * while filling that pair's pivot and other indexes. Run builds a Concordance sized by
 * ParallelLanguageCount, whose main language is the first request's, and hands it to
 * RunParallelSearch. The tests check which hits survive further plain or negated requests, what
 * each language's items hold, and how sampling, sentence mode, edited ranges, bad patterns, worker
 * failures, hit limits and cancels behave. They then cover the request checks and summaries,
 * segment queries and ResultSegments.
 */
#include "results/parallel_search.h"

#include "platform/error.h"
#include "results/concordance.h"
#include "results/segment_query.h"
#include "search/parallel_requests.h"
#include "settings/languages.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrinel {
namespace {

using Lines = std::vector<std::string>;

/// English, French and German files aligned line by line (an empty line is an empty segment).
struct ParallelCorpus : ::testing::Test {
    test::TestSession T;
    Session& S = T.Session;

    // Two languages join the first, and each align pair starts with an empty list that AddFiles
    // extends file by file.
    ParallelCorpus() {
        S.AddLanguage();
        S.AddLanguage();
        S.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        S.Language(1).SetLanguage(0x040C, GetLanguageName(0x040C));
        S.Language(2).SetLanguage(0x0407, GetLanguageName(0x0407));
        for (int pair = 0; pair < 2; ++pair)
            S.AlignPairs[static_cast<std::size_t>(pair)] = std::make_unique<DoubleAlignIndexes>();
    }

    /// One file per language given, aligned line by line with the English one.
    void AddFiles(const Lines& en, const Lines& fr, const Lines& de = {}) {
        const int file = S.Language(0).FileCount();
        const Lines* others[] = {&fr, &de};
        std::string english;
        for (int pair = 0; pair < 2; ++pair) {
            auto aligned = std::make_unique<DoubleAlignIndex>();
            // Each pair has its own pivot index to fill, so the English text is built once per
            // pair; both texts are the same.
            english = test::LinesText(en, *aligned->PivotIndex);
            const Lines& other = *others[pair];
            // A language without lines gets neither file nor alignment, so that pair's list has no
            // entry for this file.
            if (!other.empty()) {
                T.AddFile(pair + 1, "f" + std::to_string(file) + "." + std::to_string(pair + 1),
                          test::LinesText(other, *aligned->OtherIndex));
                S.AlignPairs[static_cast<std::size_t>(pair)]->push_back(std::move(aligned));
            }
        }
        T.AddFile(0, "f" + std::to_string(file) + ".0", english);
    }

    static SearchRec Request(int language, const std::string& pattern, bool negated = false) {
        SearchRec request;
        request.LanguageIndex = language;
        // Terms and Patterns both hold the one pattern.
        request.Terms = request.Patterns = {pattern};
        request.Negated = negated;
        return request;
    }

    std::unique_ptr<Concordance> Run(const std::vector<SearchRec>& requests,
                                     RunOptions options = {}) {
        // The first request's language becomes the concordance's main language.
        auto result = std::make_unique<Concordance>(S, requests.front().LanguageIndex,
                                                    ParallelLanguageCount(requests));
        RunParallelSearch(*result, requests, options);
        return result;
    }

    /// The ordinary search of `pattern` in English.
    std::unique_ptr<Concordance> Searched(const std::string& pattern) {
        auto result = std::make_unique<Concordance>(S, 0);
        Search search(S);
        EXPECT_EQ(search.Prepare(Request(0, pattern)).Place, ErrorPlace::None);
        search.Run({}, *result);
        return result;
    }

    /// The file position of each searched hit.
    static std::vector<std::int32_t> HitStarts(const ConcordItems& items) {
        std::vector<std::int32_t> starts;
        for (int i = 0; i < items.Count(); ++i)
            starts.push_back(items.Item(i).HitStart);
        return starts;
    }
};

// Five hits of "house": byte 4 in the first line, 19 and 31 in the second, then one each in "big
// house" and "house".
const Lines kEnglish = {"the house is red", "a house and a house", "no home", "big house", "house"};
const Lines kFrench = {"la maison rouge", "une maison et une maison", "pas de maison",
                       "grand logis", ""};

TEST_F(ParallelCorpus, KeepsHitsWhoseAlignedTextHasTheMatchOrWithNotLacksIt) {
    AddFiles(kEnglish, kFrench);
    auto with = Run({Request(0, "house"), Request(1, "maison")});
    // "no home" has no hit; "big house" is aligned without "maison", "house" with an empty line.
    EXPECT_EQ(HitStarts(with->Items(0)), (std::vector<std::int32_t>{4, 19, 31}));
    // A line is added while the next hit's aligned text is searched: every language's item
    // still takes the line's number.
    for (int i = 0; i < with->Count(); ++i)
        for (int language : {0, 1})
            EXPECT_EQ(with->Items(language).Item(i).OrderNo, i) << language;
    // Negating "maison" keeps the other two: "big house" with "grand logis" and "house" with the
    // empty line, whose French item has an empty segment.
    auto without = Run({Request(0, "house"), Request(1, "maison", true)});
    EXPECT_EQ(without->Count(), 2);
    EXPECT_EQ(with->Count() + without->Count(), 5);
    EXPECT_EQ(without->Items(1).Item(1).SegStart, without->Items(1).Item(1).SegEnd);
    EXPECT_FALSE(without->Items(1).HasQueryHits);
}

TEST_F(ParallelCorpus, MatchesBesideAKeptHitBecomeItsKeyWordAndSecondaryHits) {
    AddFiles(kEnglish, kFrench);
    auto result = Run({Request(0, "house"), Request(1, "maison")});
    const ConcordItems& french = result->Items(1);
    EXPECT_TRUE(french.HasHighlights);
    EXPECT_TRUE(french.HasQueryHits);
    const ConcordItem& first = french.Item(0);
    EXPECT_EQ(first.Words[kKeyWordSlot], "maison");
    EXPECT_EQ(first.HitKind, HitKind::Query);
    EXPECT_EQ(first.LineNo, -1); // the fixture builds no line index
    // Both hits of the second line share one aligned line with two matches.
    for (int line : {1, 2}) {
        const ConcordItem& two = french.Item(line);
        // The first French line and its separator take 16 bytes, so the first "maison" of the
        // second line starts at 20 and the second, the sub-item, at 34.
        EXPECT_EQ(two.HitStart, 20);
        EXPECT_EQ(two.Words[4], "une");
        ASSERT_EQ(two.SubItems.size(), 1u);
        EXPECT_EQ(two.SubItems[0].HitStart, 34);
        EXPECT_FALSE(two.SubItems[0].IsHotWord);
    }
}

TEST_F(ParallelCorpus, FirstSectionMayBeAnotherLanguageAndLanguagesBetweenAreShown) {
    AddFiles(kEnglish, kFrench, {"rot", "und", "nein", "gross", "Haus"});
    // German, searched first, becomes the main language; only the last line has both "Haus" and
    // "house", and French, not requested, still gets an item without a hit, empty like its last
    // line.
    auto result = Run({Request(2, "Haus"), Request(0, "house")});
    EXPECT_EQ(result->LanguageCount(), 3);
    EXPECT_EQ(result->MainLanguage(), 2);
    ASSERT_EQ(result->Count(), 1);
    EXPECT_EQ(result->Items(0).Item(0).Words[kKeyWordSlot], "house");
    EXPECT_EQ(result->Items(1).Item(0).HitKind, HitKind::None);
    EXPECT_EQ(result->Items(1).Item(0).SegStart, result->Items(1).Item(0).SegEnd);
}

TEST_F(ParallelCorpus, ALanguageLackingAFileOrItsAlignmentHasNoMatchThere) {
    AddFiles(kEnglish, kFrench, Lines(5, "Haus"));
    AddFiles({"house"}, {"maison"}); // German lacks the last file
    // All five hits come from the first file; the second file has no German file, so its "house"
    // cannot match "Haus".
    EXPECT_EQ(Run({Request(0, "house"), Request(2, "Haus")})->Count(), 5);
    // Every first-file hit with "maison" also has "Haus", so only the second file's hit is kept,
    // its German side without a segment.
    auto without = Run({Request(0, "house"), Request(1, "maison"), Request(2, "Haus", true)});
    ASSERT_EQ(without->Count(), 1);
    EXPECT_EQ(without->Items(0).Item(0).FileIndex, 1);
    EXPECT_EQ(without->Items(2).Item(0).SegStart, -1);
    S.AlignPairs[1]->at(0).reset(); // nor is its first file aligned any more
    // Without that alignment the first file's five hits also lack "Haus", so 5 + 1 = 6.
    EXPECT_EQ(Run({Request(0, "house"), Request(2, "Haus", true)})->Count(), 6);
}

TEST_F(ParallelCorpus, FurtherRequestsCountEveryMatchWhateverTheHitFrequency) {
    AddFiles(kEnglish, kFrench);
    S.CommonConfig.FrequencyOfHits = 3;
    auto result = Run({Request(0, "house"), Request(1, "maison")});
    // The 3rd match of "house" is sampled; its aligned line holds "maison" twice.
    ASSERT_EQ(result->Count(), 1);
    // Only the third of the five hits is sampled, at byte 31; both "maison" on its aligned line
    // count, one as key word and one as sub-item.
    EXPECT_EQ(result->Items(0).Item(0).HitStart, 31);
    EXPECT_EQ(result->Items(1).Item(0).SubItems.size(), 1u);
}

TEST_F(ParallelCorpus, EachRequestKeepsItsOwnSentenceMode) {
    AddFiles({"house"}, {"fin. Debut"});
    auto sentences = std::make_unique<AlignIndex>();
    sentences->AddItem({0, 4, 4});
    sentences->AddItem({5, 10, 5});
    S.Language(1).Files[0].Indexes.Sentences = std::move(sentences);
    SearchRec crossing = Request(1, "fin debut");
    S.CommonConfig.SentenceMode = true;
    // The session's SentenceMode is on but the request's options lack it, so "fin debut" is found
    // across the sentence entries.
    EXPECT_EQ(Run({Request(0, "house"), crossing})->Count(), 1);
    crossing.SearchOptions = SearchOption::SentenceMode;
    S.CommonConfig.SentenceMode = false;
    // Now the request's own SentenceMode keeps the match inside a sentence even though the
    // session's mode is off.
    EXPECT_EQ(Run({Request(0, "house"), crossing})->Count(), 0);
}

TEST_F(ParallelCorpus, OnlyMatchesInsideTheAlignedRangeCount) {
    AddFiles({"house one", "house two"}, {"x", "maison"});
    // An edited alignment maps both English lines to the French ones: the first line's aligned
    // text starts at "x" and ends before "maison", the second spans both French segments.
    AlignIndex& french = *S.AlignPairs[0]->at(0)->OtherIndex;
    french.Clear();
    french.AddItem({0, 1, 1});
    french.AddItem({0, 8, 8});
    auto result = Run({Request(0, "house"), Request(1, "maison")});
    ASSERT_EQ(result->Count(), 1);
    // The second English line starts at byte 10; "maison" at byte 2 lies only inside the second
    // line's aligned range.
    EXPECT_EQ(result->Items(0).Item(0).HitStart, 10);
    EXPECT_EQ(result->Items(1).Item(0).HitStart, 2);
}

TEST_F(ParallelCorpus, APatternThatDoesNotCompileIsReportedBeforeAnythingIsSearched) {
    AddFiles(kEnglish, kFrench);
    SearchRec broken = Request(1, "(maison");
    broken.Syntax = SearchSyntax::Regex;
    Concordance result(S, 0, 2);
    // The broken pattern is the second request's, yet the throw comes before any hit of the first
    // is added.
    EXPECT_THROW(RunParallelSearch(result, {Request(0, "house"), broken}, {}), Error);
    EXPECT_EQ(result.Count(), 0);
}

TEST_F(ParallelCorpus, AWorkersFailureEndsTheSearchWithItsMessageAndTheLinesStay) {
    S.CommonConfig.WordTag = WordTagMode::Delimited;
    S.CommonConfig.MetaTags = {{"N", {"NN"}}};
    AddFiles({"house"}, {"maison"}, {"Haus_NN"});
    AddFiles({"house"}, {"maison"}, {"Haus_NN"});
    SearchRec tagged = Request(2, "&N");
    tagged.Syntax = SearchSyntax::Tag;
    Concordance result(S, 0, 3);
    // The meta tag goes once the second file is searched, while the worker waits for its hit,
    // so that its run fails there.
    T.Ui.OnPendingEvents = [this] {
        // Runs while the UI handles pending events; the tags go once the search window lists two
        // file lines.
        if (T.Ui.SearchWindows.back().FileLines.size() == 2)
            S.CommonConfig.MetaTags.clear();
    };
    try {
        RunParallelSearch(result, {Request(0, "house"), tagged}, {.ShowProgress = true});
        ADD_FAILURE() << "the search went on";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Unknown meta tag: n");
    }
    // The first file's line, added before the failure, remains.
    EXPECT_EQ(result.Count(), 1);
}

TEST_F(ParallelCorpus, HitLimitCountsKeptHitsAndACancelEndsTheRun) {
    Lines en, fr;
    // Only odd lines align with "maison", so at most 5000 hits can be kept.
    for (int i = 0; i < 10000; ++i) {
        en.push_back("house " + std::to_string(i));
        fr.push_back(i % 2 ? "maison" : "logis");
    }
    AddFiles(en, fr);
    // MaxHits counts kept hits, so the run stops at exactly 7.
    EXPECT_EQ(Run({Request(0, "house"), Request(1, "maison")}, {.MaxHits = 7})->Count(), 7);
    T.Ui.CancelAfterSteps = 1;
    auto cancelled = Run({Request(0, "house"), Request(1, "maison")}, {.ShowProgress = true});
    EXPECT_GT(cancelled->Count(), 0);
    EXPECT_LT(cancelled->Count(), 5000);
}

TEST(ParallelRequests, SummariesAndTheChecksOfOk) {
    // Section counts run from 2 up to the language count: one choice for 2 languages, three for 4.
    EXPECT_EQ(ParallelSectionCounts(2), (std::vector<int>{2}));
    EXPECT_EQ(ParallelSectionCounts(4), (std::vector<int>{2, 3, 4}));
    SearchRec request = SectionRequest(2);
    EXPECT_EQ(request.LanguageIndex, 2);
    request.Terms = request.Patterns = {"house"};
    EXPECT_EQ(PatternSummary(request), "house");
    EXPECT_EQ(ParameterSummary(request), "Syntax: Text, Ignore Case: ON, Freq of Hits: 1");
    // Changing the section's language clears its pattern, so both summaries fall back to N/A.
    SetSectionLanguage(request, 1);
    EXPECT_EQ(request.LanguageIndex, 1);
    EXPECT_EQ(PatternSummary(request), "N/A");
    EXPECT_EQ(ParameterSummary(request), "Search parameters N/A");

    auto section = [](int language, bool withTerm) {
        SearchRec r = SectionRequest(language);
        if (withTerm)
            r.Terms = r.Patterns = {"w"};
        return r;
    };
    struct Case {
        std::vector<SearchRec> Requests;
        std::optional<int> Section;
        SectionPlace Place;
        const char* Message;
    };
    // Section numbers are request indexes: a repeated language is reported at index 2 even when
    // the first request lacks a term, an empty term at index 1, and distinct languages with terms
    // pass.
    const Case cases[] = {
        {{section(0, true), section(1, true), section(1, true)},
         2,
         SectionPlace::Language,
         kLanguageMustDiffer},
        {{section(1, false), section(0, true), section(1, true)},
         2,
         SectionPlace::Language,
         kLanguageMustDiffer},
        {{section(0, true), section(1, false)}, 1, SectionPlace::Pattern, kEmptySearchTerm},
        {{section(2, true), section(0, true)}, std::nullopt, SectionPlace::Language, ""},
    };
    for (const Case& c : cases) {
        std::optional<ParallelFault> fault = CheckParallelRequests(c.Requests);
        ASSERT_EQ(fault.has_value(), c.Section.has_value());
        if (!fault)
            continue;
        EXPECT_EQ(fault->Section, *c.Section);
        EXPECT_EQ(fault->Place, c.Place);
        EXPECT_EQ(fault->Message, c.Message);
    }
    // Languages 2 and 0 give a count of 3, so language 1 between them is included.
    EXPECT_EQ(ParallelLanguageCount({section(2, true), section(0, true)}), 3);
}

TEST_F(ParallelCorpus, SearchQueryAttachesToEveryLineAndClearingRestoresThem) {
    AddFiles(kEnglish, kFrench);
    auto searched = Searched("house");
    Concordance& result = *searched;
    ASSERT_EQ(result.Count(), 5);
    ConcordItems& french = result.Items(1);
    // With true, "une" becomes the key word of the second line's first item and the other "une"
    // its sub-item; the first line has no "une", so its item has no hit.
    RunSegmentQuery(result, 1, Request(1, "une"), {}, true);
    EXPECT_EQ(french.Item(1).Words[kKeyWordSlot], "une");
    EXPECT_EQ(french.Item(1).SubItems.size(), 1u);
    EXPECT_EQ(french.Item(0).HitKind, HitKind::None);
    EXPECT_FALSE(french.CollocatesOn);
    // A second query adds: "maison" after "une" is secondary, "la" comes first.
    RunSegmentQuery(result, 1, Request(1, "la"), {}, false);
    // With false, later queries add to the earlier hits instead of replacing them.
    RunSegmentQuery(result, 1, Request(1, "maison"), {}, false);
    EXPECT_EQ(french.Item(0).Words[kKeyWordSlot], "la");
    EXPECT_EQ(french.Item(0).Words[5], "maison");
    // Item 2 holds the second line again: its four matches become a key word and three sub-items.
    EXPECT_EQ(french.Item(2).SubItems.size(), 3u);
    EXPECT_EQ(french.Item(3).HitKind, HitKind::None);

    // Hot words stand in for a later query: clearing the query promotes the earliest of them,
    // its words read within the segment ("rouge" of the line before is left out).
    ConcordItem& item = french.Item(1);
    // Hot words added out of order: the second "maison" at 34, then "et" at 27.
    item.SubItems.push_back({34, 40, true});
    item.SubItems.push_back({27, 29, true});
    ClearSegmentQuery(result, 1, true);
    EXPECT_FALSE(french.HasQueryHits);
    EXPECT_TRUE(french.HasHighlights);
    EXPECT_EQ(item.HitKind, HitKind::HotWord);
    EXPECT_EQ(item.HitStart, 27);
    EXPECT_EQ(item.Words[kKeyWordSlot], "et");
    EXPECT_EQ(item.Words[3], "une");
    EXPECT_EQ(item.Words[2], "");
    EXPECT_EQ(item.Words[6], "maison");
    EXPECT_EQ(item.Words[7], "");
    ASSERT_EQ(item.SubItems.size(), 1u);
    EXPECT_EQ(item.SubItems[0].HitStart, 34);
    EXPECT_EQ(french.Item(0).HitKind, HitKind::None);
    // Item 0 had only the query's "la" and no hot word, so it is left without a key word and
    // HitStart 0.
    EXPECT_EQ(french.Item(0).HitStart, 0);
    EXPECT_FALSE(french.Item(0).HasKeyWord());
    // Removing the hot words removes the last highlights.
    RemoveHits(french, HitKind::HotWord);
    EXPECT_FALSE(french.HasHighlights);
}

TEST_F(ParallelCorpus, ResultSegmentsSkipItemsWithoutSegmentAndWithMarkNameEachOnce) {
    AddFiles(kEnglish, kFrench);
    auto searched = Searched("house");
    Concordance& result = *searched;
    // The first French item loses its segment.
    result.Items(1).Item(0).SegStart = result.Items(1).Item(0).SegEnd = -1;
    auto names = [&](bool mark) {
        ResultSegments source(S, result.Items(1), mark);
        std::vector<std::int32_t> segments;
        // NextSegment(0) is called until it gives a negative value; afterwards NextSegment(1) must
        // give -1 too.
        for (std::int32_t s = source.NextSegment(0); s >= 0; s = source.NextSegment(0))
            segments.push_back(s);
        EXPECT_EQ(source.NextSegment(1), -1);
        return segments;
    };
    EXPECT_EQ(names(false), (std::vector<std::int32_t>{1, 1, 3}));
    EXPECT_EQ(names(true), (std::vector<std::int32_t>{1, 3}));
}

} // namespace
} // namespace tavrinel
