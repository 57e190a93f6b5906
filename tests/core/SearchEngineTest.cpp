/*
 * Checks how Search prepares a request and runs it over the files of language 0, handing each
 * match to a HitSink that keeps it, skips it or stops the run. The fixture names language 0
 * English, adds a second language and an empty alignment for the pair, and adds files split into
 * segments. The Run helpers prepare a request, run it into CollectingSink and return the hit
 * texts, so hits pile up across calls until a test clears them. Tests cover segments, hit counting
 * and limits, cancelling, sentence mode, the shown hit text, heading and context restrictions,
 * compile errors and the progress window.
 */
#include "search/search_engine.h"

#include "platform/error.h"
#include "platform/scripted_ui.h"
#include "platform/stop_request.h"
#include "search/make_hit.h"
#include "session/session.h"
#include "settings/languages.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tavrinel {
namespace {

/// Keeps every hit; skips the hits whose text is `refused` and stops at the one whose text is
/// `last`.
struct CollectingSink : HitSink {
    std::vector<SearchHit> Hits;
    std::string Refused;
    std::string Last;
    HitAnswer Accept(SearchHit hit) override {
        // Refused is checked first, so a refused hit is skipped even when it also matches Last; a
        // stopping hit is not stored.
        if (hit.Text == Refused)
            return HitAnswer::Skip;
        if (hit.Text == Last)
            return HitAnswer::Stop;
        Hits.push_back(std::move(hit));
        return HitAnswer::Keep;
    }
};

/// Files of language 1, each one segment unless given segments.
struct EngineCorpus : ::testing::Test {
    test::TestSession T;
    Session& S = T.Session;
    CollectingSink Sink;

    EngineCorpus() {
        S.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        S.AddLanguage();
        // An empty alignment for the pair; a test that removes it leaves its file searched whole.
        S.AlignPairs[0] = std::make_unique<DoubleAlignIndexes>();
    }
    void AddFile(const std::string& text,
                 std::vector<std::pair<std::int32_t, std::int32_t>> spans = {}) {
        test::AddSegmentedFile(T, "f" + std::to_string(S.Language(0).FileCount()) + ".txt", text,
                               std::move(spans));
    }
    /// Runs a text search of `pattern` and returns the hit texts.
    std::vector<std::string> Run(const std::string& pattern, bool quiet = true,
                                 std::int32_t maxHits = kNoHitLimit,
                                 SearchSyntax syntax = SearchSyntax::Text) {
        SearchRec request;
        request.Syntax = syntax;
        request.Patterns = {pattern};
        request.Terms = {pattern};
        return RunRequest(request, quiet, maxHits);
    }
    /// A search prepared for `request`.
    std::unique_ptr<Search> Prepared(const SearchRec& request) {
        auto search = std::make_unique<Search>(S);
        EXPECT_EQ(search->Prepare(request).Place, ErrorPlace::None);
        return search;
    }
    /// A search for `pattern` in text syntax, prepared.
    std::unique_ptr<Search> Prepared(const std::string& pattern) {
        SearchRec request;
        request.Patterns = {pattern};
        return Prepared(request);
    }
    std::vector<std::string> RunRequest(const SearchRec& request, bool quiet = true,
                                        std::int32_t maxHits = kNoHitLimit) {
        // A fresh Search for each run; its hits go into the shared Sink without clearing it.
        Prepared(request)->Run({.MaxHits = maxHits, .ShowProgress = !quiet}, Sink);
        std::vector<std::string> texts;
        for (const SearchHit& hit : Sink.Hits)
            texts.push_back(hit.Text);
        return texts;
    }
};

std::string Numbered(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += "cat" + std::to_string(i) + " dog ";
    return text;
}

TEST_F(EngineCorpus, AFileAlignedWithNothingIsSearchedWhole) {
    AddFile("A cat and a cat.");
    S.AlignPairs[0].reset();
    EXPECT_EQ(Run("cat"), (std::vector<std::string>{"cat", "cat"}));
}

TEST_F(EngineCorpus, ASegmentPastTheFileEndIsReadUpToTheEnd) {
    // A stale index: the file is shorter than its segments claim.
    AddFile("A cat", {{0, 1000}, {900, 2000}});
    EXPECT_EQ(Run("cat"), (std::vector<std::string>{"cat"}));
}

TEST_F(EngineCorpus, DeliversEveryHitWithItsPlaceAndWords) {
    AddFile("One two three four five cat six seven eight nine ten.");
    AddFile("A cat");
    ASSERT_EQ(Run("cat"), (std::vector<std::string>{"cat", "cat"}));
    const SearchHit& hit = Sink.Hits[0];
    EXPECT_EQ(hit.FileIndex, 0);
    // HitEnd is one past the last character: cat fills 24 to 26.
    EXPECT_EQ(hit.HitStart, 24);
    EXPECT_EQ(hit.HitEnd, 27);
    // Left and Right run outward from the hit, nearest word first, each with its own offsets.
    EXPECT_EQ(hit.Left[0], (HitWord{"five", 19, 23}));
    EXPECT_EQ(hit.Left[3].Text, "two");
    EXPECT_EQ(hit.Right[0], (HitWord{"six", 28, 31}));
    EXPECT_EQ(hit.Right[3].Text, "nine");
    EXPECT_EQ(Sink.Hits[1].FileIndex, 1);
    EXPECT_EQ(Sink.Hits[1].Left[0].Text, "A");
    // Where the file has no more words, the slots hold empty text.
    EXPECT_EQ(Sink.Hits[1].Left[1].Text, "");
    EXPECT_EQ(Sink.Hits[1].Right[0].Text, "");
}

TEST_F(EngineCorpus, FrequencyOfHitsKeepsEveryNthMatch) {
    AddFile(Numbered(10));
    S.CommonConfig.FrequencyOfHits = 3;
    // Every third match is kept: cat3, cat6 and cat9 out of ten.
    EXPECT_EQ(Run("cat*"), (std::vector<std::string>{"cat3", "cat6", "cat9"}));
}

TEST_F(EngineCorpus, HitLimitEndsTheRunBeforeFurtherFiles) {
    AddFile(Numbered(5));
    AddFile("cat0");
    // The limit of three is reached in the first file, so cat0 in the second file is never
    // delivered.
    EXPECT_EQ(Run("cat*", true, 3), (std::vector<std::string>{"cat1", "cat2", "cat3"}));
}

TEST_F(EngineCorpus, SkippedHitIsNotCountedAndTheRunGoesOn) {
    AddFile(Numbered(6));
    S.CommonConfig.FrequencyOfHits = 2;
    Sink.Refused = "cat2";
    // cat2 is skipped, so cat3 becomes the second counted match.
    EXPECT_EQ(Run("cat*"), (std::vector<std::string>{"cat3", "cat5"}));
}

TEST_F(EngineCorpus, SinkThatStopsEndsTheRunBeforeFurtherFiles) {
    AddFile(Numbered(5));
    AddFile("cat0");
    Sink.Last = "cat3";
    // cat3 is not stored, and no later hit from either file arrives.
    EXPECT_EQ(Run("cat*"), (std::vector<std::string>{"cat1", "cat2"}));
}

TEST_F(EngineCorpus, SegmentsAreSearchedAndBackwardSegmentsSkipped) {
    std::string text = "cat one cat two cat";
    // The middle segment ends before it starts, so the cat at 8 inside it is never found.
    AddFile(text, {{0, 4}, {12, 8}, {16, 19}});
    ASSERT_EQ(Run("cat").size(), 2u);
    EXPECT_EQ(Sink.Hits[0].HitStart, 0);
    EXPECT_EQ(Sink.Hits[1].HitStart, 16);
}

/// Names the given segments of each file in turn; cancels the search when it meets -2.
struct ListedSegments : SegmentSource {
    std::vector<std::vector<std::int32_t>> Segments;
    tavrinel::Search* Search = nullptr;
    // Keeps a read position for each of up to four files.
    std::vector<std::size_t> Next = std::vector<std::size_t>(4, 0);
    std::int32_t NextSegment(int file) override {
        auto& list = Segments[static_cast<std::size_t>(file)];
        std::size_t& at = Next[static_cast<std::size_t>(file)];
        // Gives -1 once a file's list is used up; -2 is returned after the cancel.
        std::int32_t segment = at < list.size() ? list[at++] : -1;
        if (segment == -2)
            Search->Cancel();
        return segment;
    }
};

TEST_F(EngineCorpus, SegmentSourceChoosesTheSegmentsAndCanStopTheRun) {
    AddFile("cat1 cat2 cat3", {{0, 5}, {5, 10}, {10, 14}});
    AddFile("cat4", {{0, 4}});
    std::unique_ptr<Search> prepared = Prepared("cat*");
    Search& search = *prepared;
    ListedSegments source;
    source.Search = &search;
    // File 0 is read as segment 2 and then segment 0, then file 1 as segment 0, and the hits come
    // in that order.
    source.Segments = {{2, 0}, {0}};
    search.Run({.ShowProgress = true, .Segments = &source, .ResultCount = 3}, Sink);
    ASSERT_EQ(Sink.Hits.size(), 3u);
    EXPECT_EQ(Sink.Hits[0].Text, "cat3");
    EXPECT_EQ(Sink.Hits[1].Text, "cat1");
    EXPECT_EQ(Sink.Hits[2].Text, "cat4");

    Sink.Hits.clear();
    // The same prepared search runs again once the read positions are reset.
    source.Next.assign(4, 0);
    // Segment 1 gives cat2, then -2 cancels, so segment 2 and file 1 are never read.
    source.Segments = {{1, -2, 2}, {0}};
    search.Run({.Segments = &source}, Sink);
    ASSERT_EQ(Sink.Hits.size(), 1u);
    EXPECT_EQ(Sink.Hits[0].Text, "cat2");
}

TEST_F(EngineCorpus, CancelFromTheProgressWindowKeepsTheHitsDelivered) {
    AddFile(Numbered(5000));
    T.Ui.CancelAfterSteps = 1; // cancelled once the bar has moved the first time
    std::size_t hits = Run("cat*", false).size();
    // Some hits arrive before the cancel, but not all 5000, and the wait cursor is off afterwards.
    EXPECT_GT(hits, 0u);
    EXPECT_LT(hits, 5000u);
    EXPECT_FALSE(T.Ui.WaitCursor);
}

TEST_F(EngineCorpus, RequestedStopEndsARunInsideABackReferenceMatch) {
    AddFile(std::string(10000, 'a') + "\nab"); // the first window takes the library minutes
    // Another thread asks for a stop after 200 ms, while the regular expression is still matching.
    std::thread stopper([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        RequestStop(StopReason::Interrupt);
    });
    std::vector<std::string> hits = Run("(a*)*\\1b", true, kNoHitLimit, SearchSyntax::Regex);
    stopper.join();
    // The stop request is cleared so later tests run without being stopped.
    ClearStopRequest();
    EXPECT_TRUE(hits.empty());
}

TEST_F(EngineCorpus, SentenceModeRefusesMatchesAcrossASentenceEnd) {
    std::string text = "The end. The end the day.";
    AddFile(text);
    auto sentences = std::make_unique<AlignIndex>();
    sentences->AddItem({0, 8, 8});
    sentences->AddItem({9, 25, 16});
    S.Language(0).Files[0].Indexes.Sentences = std::move(sentences);
    // Without sentence mode the match across the period counts. It is shown without the period and
    // in the file's case.
    EXPECT_EQ(Run("end the"), (std::vector<std::string>{"end The", "end the"}));
    Sink.Hits.clear();
    S.CommonConfig.SentenceMode = true;
    ASSERT_EQ(Run("end the"), (std::vector<std::string>{"end the"}));
    // In sentence mode only the match inside the second sentence is left, at 13.
    EXPECT_EQ(Sink.Hits[0].HitStart, 13);
}

TEST_F(EngineCorpus, RegularExpressionHitTextFoldsLineBreaksAndShortens) {
    AddFile("\nab\r\n\ncd " + std::string(70, 'x') + " ef");
    // The CR LF and LF breaks between ab and cd read as one space in the hit text.
    ASSERT_EQ(Run("ab.*cd", true, kNoHitLimit, SearchSyntax::Regex),
              (std::vector<std::string>{"ab cd"}));
    Sink.Hits.clear();
    std::vector<std::string> texts = Run("cd.*ef", true, kNoHitLimit, SearchSyntax::Regex);
    ASSERT_EQ(texts.size(), 1u);
    // A long match keeps its start and its end, with ... in between.
    EXPECT_EQ(texts[0], "cd " + std::string(24, 'x') + " ... " + std::string(25, 'x') + " ef");
}

TEST_F(EngineCorpus, WordTagHitShowsItsWordsWithoutTags) {
    AddFile("z_X a_X b_X c_X d_X e_X");
    S.CommonConfig.WordTag = WordTagMode::Delimited;
    // Each word carries _X, which both the hit text and the context words leave out.
    ASSERT_EQ(Run("a& @ d&", true, kNoHitLimit, SearchSyntax::Tag),
              (std::vector<std::string>{"a b c d"}));
    // The hit runs from a_X at 4 to the end of d_X at 19.
    EXPECT_EQ(Sink.Hits[0].HitStart, 4);
    EXPECT_EQ(Sink.Hits[0].HitEnd, 19);
    EXPECT_EQ(Sink.Hits[0].Left[0].Text, "z");
    EXPECT_EQ(Sink.Hits[0].Right[0].Text, "e");
}

TEST(ShortenWords, KeepsBeginningAndLastWordOfLongHits) {
    std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda";
    EXPECT_EQ(ShortenWords("alpha beta", "beta"), "alpha beta");
    std::string shortened = ShortenWords(words, "lambda");
    // 48 characters of the start, then " ... " and the last word: 59 characters in all (48 + 5 +
    // 6).
    EXPECT_EQ(shortened, words.substr(0, 48) + " ... lambda");
    EXPECT_EQ(shortened.size(), 59u);
    std::string longLast(54, 'w');
    // When the last word alone is too long, the hit is cut to its first 60 characters.
    EXPECT_EQ(ShortenWords("a " + longLast, longLast), ("a " + longLast).substr(0, 60));
}

TEST_F(EngineCorpus, LongTextHitShowsBeginningAndLastWord) {
    std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda";
    AddFile("x " + words + " y");
    // A text search whose match spans many words is shortened the same way.
    EXPECT_EQ(Run("alpha @@ lambda"),
              (std::vector<std::string>{words.substr(0, 48) + " ... lambda"}));
}

TEST_F(EngineCorpus, PrepareReportsAPatternThatDoesNotCompile) {
    AddFile("cat");
    SearchRec request;
    request.Syntax = SearchSyntax::Regex;
    request.Patterns = {"ca(t"};
    Search search(S);
    PrepareError error = search.Prepare(request);
    // The failure gives the pattern as its place, together with a message.
    EXPECT_EQ(error.Place, ErrorPlace::Pattern);
    EXPECT_FALSE(error.Message.empty());
}

/// A search for every word ("*") restricted by the given heading markers and pattern.
SearchRec HeadingRequest(const std::string& pattern) {
    SearchRec request;
    request.Patterns = request.Terms = {"*"};
    request.SearchOptions = SearchOption::Heading;
    request.HeadingPattern = pattern;
    request.HeadStart = "<h>";
    request.HeadStop = "</h>";
    request.TextStart = "<t>";
    request.TextStop = "</t>";
    return request;
}

/// `request` also restricted to the text between a left and an optional right context.
SearchRec WithContexts(SearchRec request, const std::string& left, const std::string& right) {
    // Or-ing keeps a heading option that is already set.
    request.SearchOptions |= SearchOption::Context;
    request.LeftContext = left;
    request.RightContext = right;
    return request;
}

/// A search for every word between a left and an optional right context.
SearchRec ContextRequest(const std::string& left, const std::string& right) {
    SearchRec request;
    request.Patterns = request.Terms = {"*"};
    return WithContexts(request, left, right);
}

using Words = std::vector<std::string>;

TEST_F(EngineCorpus, HeadingSearchesOnlyTheTextOfMatchingHeaders) {
    AddFile("x <h>Chapter one</h> y <t>a b c</t> z <H>Index</H><T>d</T>");
    // Only text between <t> and </t> after a heading matching chapter * is searched, so the x, y
    // and z outside give nothing.
    EXPECT_EQ(RunRequest(HeadingRequest("chapter *")), (Words{"a", "b", "c"}));
    // Markers are found regardless of case when the search ignores case.
    Sink.Hits.clear();
    EXPECT_EQ(RunRequest(HeadingRequest("index")), (Words{"d"}));
    Sink.Hits.clear();
    SearchRec exact = HeadingRequest("index");
    exact.SearchOptions |= SearchOption::CaseSensitive;
    // With case sensitivity the upper-case <H> and <T> no longer match, so no words are found.
    EXPECT_EQ(RunRequest(exact), Words{});
}

TEST_F(EngineCorpus, HeadingInterruptedByTheNextHeadingHasNoText) {
    // The first heading's text never closes before the second heading begins.
    AddFile("<h>Chapter 1</h><t>a b <h>Chapter 2</h><t>c</t> d</t>");
    // Only the second heading's text yields a word; a, b and the trailing d give none.
    EXPECT_EQ(RunRequest(HeadingRequest("chapter *")), (Words{"c"}));
}

TEST_F(EngineCorpus, HeadingSearchEndsInASegmentWithoutHeaderStop) {
    std::string first = "<h>Chapter 1 <t>a</t> ";
    std::string text = first + "<h>Chapter 2</h><t>b</t>";
    auto split = static_cast<std::int32_t>(first.size());
    // The first segment holds a heading with no </h>, so the search of that segment ends there,
    // and the second segment still gives b.
    AddFile(text, {{0, split}, {split, static_cast<std::int32_t>(text.size())}});
    EXPECT_EQ(RunRequest(HeadingRequest("chapter *")), (Words{"b"}));
}

TEST_F(EngineCorpus, ContextsNarrowTheSearchToTheTextBetweenThem) {
    AddFile("see the next page and see page");
    // Only the words after see and before the next page count; the second see page has nothing
    // between them.
    EXPECT_EQ(RunRequest(ContextRequest("see", "page")), (Words{"the", "next"}));
    Sink.Hits.clear();
    // With only a left context, the rest after its first match is searched once.
    EXPECT_EQ(RunRequest(ContextRequest("next", "")), (Words{"page", "and", "see", "page"}));
}

TEST_F(EngineCorpus, ContextsApplyWithinEachHeadingText) {
    AddFile("<h>A</h><t>see x page y</t><h>B</h><t>see z page</t>");
    // The contexts apply only within heading A's text, whose see x page gives x.
    EXPECT_EQ(RunRequest(WithContexts(HeadingRequest("a"), "see", "page")), (Words{"x"}));
}

TEST_F(EngineCorpus, PrepareReportsWhichRestrictionPatternDoesNotCompile) {
    AddFile("cat");
    struct Case {
        SearchRec Request;
        ErrorPlace Place;
    } cases[] = {{HeadingRequest("ca(t"), ErrorPlace::Heading},
                 {ContextRequest("ca(t", "dog"), ErrorPlace::LeftContext},
                 {ContextRequest("cat", "do(g"), ErrorPlace::RightContext}};
    for (Case& c : cases) {
        c.Request.Syntax = SearchSyntax::Regex;
        c.Request.Patterns = {"cat"};
        Search search(S);
        PrepareError error = search.Prepare(c.Request);
        EXPECT_EQ(error.Place, c.Place);
        EXPECT_FALSE(error.Message.empty());
    }
}

TEST_F(EngineCorpus, ProgressWindowShowsTheRequestAndTheRestrictionSteps) {
    AddFile("<h>Chapter one</h><t>see a page</t>");
    ASSERT_EQ(RunRequest(WithContexts(HeadingRequest("chapter *"), "see", "page"), false),
              (Words{"a"}));
    ASSERT_EQ(T.Ui.SearchWindows.size(), 1u);
    const ScriptedUi::SearchWindow& window = T.Ui.SearchWindows[0];
    EXPECT_TRUE(window.Closed);
    EXPECT_EQ(window.Setup.BarLabel, "Progress through entire corpus:");
    EXPECT_TRUE(window.Setup.FileBarVisible);
    EXPECT_EQ(window.Setup.Details, (std::vector<DetailRow>{{"Search:", "Text"},
                                                            {"Ignore case:", "ON"},
                                                            {"Sent. mode:", "OFF"},
                                                            {"Freq. of hits:", "1"},
                                                            {"Heading start:", "<h>"},
                                                            {"Heading stop:", "</h>"},
                                                            {"Heading match:", "chapter *"},
                                                            {"Text start:", "<t>"},
                                                            {"Text stop:", "</t>"},
                                                            {"Left context:", "see"},
                                                            {"Right context:", "page"}}));
    EXPECT_EQ(window.FileLines, (Words{"Scanning f0.txt..."}));
    // The captions show the restriction steps wrapped around the search; after the hit, the steps
    // start again to look for a further range.
    EXPECT_EQ(window.Captions,
              (Words{"Locating header and text", "Locating contexts", "Searching for [*]...",
                     "Locating contexts", "Locating header and text"}));
    EXPECT_EQ(window.Actions,
              (Words{"Locating header start...", "Locating header end...",
                     "Searching header pattern...", "Locating text range/next header...",
                     "Searching left context...", "Searching right context...", "Searching...",
                     "Searching left context...", "Locating header start..."}));
}

TEST_F(EngineCorpus, ProgressOverAResultCountsSegmentsWithoutAFileBar) {
    AddFile("cat1 cat2", {{0, 5}, {5, 9}});
    SearchRec request;
    request.Patterns = {"cat*"};
    request.SearchOptions = SearchOption::SkipEqual | SearchOption::CaseSensitive;
    request.SkipChars = "-";
    ListedSegments source;
    source.Segments = {{1}};
    Prepared(request)->Run({.ShowProgress = true, .Segments = &source, .ResultCount = 1}, Sink);
    ASSERT_EQ(T.Ui.SearchWindows.size(), 1u);
    const ScriptedUi::SearchWindow& window = T.Ui.SearchWindows[0];
    // Running over a result counts segments: the main bar's maximum is the result count, 1, and
    // there is no file bar.
    EXPECT_EQ(window.Setup.BarLabel, "Progress through search result:");
    EXPECT_FALSE(window.Setup.FileBarVisible);
    EXPECT_FALSE(window.FileMaximum.has_value());
    EXPECT_EQ(window.Setup.MainMaximum, 1);
    EXPECT_EQ(window.MainProgress, 1);
    // CaseSensitive shows as Ignore case OFF, and SkipEqual adds rows for the skipped characters
    // and the equal characters.
    EXPECT_EQ(window.Setup.Details[1], (DetailRow{"Ignore case:", "OFF"}));
    EXPECT_EQ(window.Setup.Details[4], (DetailRow{"Skipping characters:", "-"}));
    EXPECT_EQ(window.Setup.Details[5].first, "Equal characters:");
}

} // namespace
} // namespace tavrinel
