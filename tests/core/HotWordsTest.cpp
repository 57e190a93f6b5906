/*
 * Tests how hot words, which are words of another language that stand out in the segments aligned
 * to concordance hits, are scored, filtered, chosen and applied. LogLikelihood and WordSimilarity
 * are checked with worked numbers. FindCandidates is checked on hand-made frequency lists. A
 * scanned English–Spanish pair then runs a real search for "house" through ResultHotWords: the
 * segments are counted, candidates are listed, hot words are chosen and applied, and translation
 * passes are run. Option comparison, threshold text and the storing of defaults close the file.
 */
#include "results/hot_words.h"

#include "results/concordance.h"
#include "results/hot_word_options.h"
#include "results/segment_query.h"
#include "scan/scanner.h"
#include "search/search_engine.h"
#include "settings/languages.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tavrinel {
namespace {

using Lines = std::vector<std::string>;

TEST(HotWordScores, LogLikelihoodOfHandComputedCountsAndWithoutOverflow) {
    struct Case {
        std::int64_t a, b, c, d;
        long double expected;
    };
    // E1 = b(a+c)/(b+d), E2 = d(a+c)/(b+d), score = 2(a ln(a/E1) + c ln(c/E2)).
    const Case cases[] = {
        {2, 4, 3, 6, 0.0L},
        {4, 10, 1, 10, 2 * (4 * std::log(1.6L) + std::log(0.4L))},
        {1, 1, 1, 3, 2 * (std::log(2.0L) + std::log(2.0L / 3))},
    };
    // First case: E1 = 4·5/10 = 2 = a and E2 = 6·5/10 = 3 = c, so both logarithms are zero. Second
    // case: E1 = E2 = 10·5/20 = 2.5, which gives the ratios 1.6 and 0.4.
    for (const Case& c : cases)
        EXPECT_NEAR(double(LogLikelihood(c.a, c.b, c.c, c.d)), double(c.expected), 1e-12)
            << c.a << " " << c.b << " " << c.c << " " << c.d;
    // The Bible x20: (a + c) x d is beyond 32 bits; the score stays a finite number.
    const long double big = LogLikelihood(36800, 20000, 38900, 28600);
    // Only a and c are scaled by twenty. E1 and E2 grow with a + c, so the ratios stay the same
    // and the score grows twentyfold, while (a + c)·d = 75700·28600 passes the 32-bit range.
    const long double scaled = 20 * LogLikelihood(1840, 20000, 1945, 28600);
    EXPECT_TRUE(std::isfinite(big));
    EXPECT_GT(big, 0);
    EXPECT_NEAR(double(big), double(scaled), 1e-6 * double(big));
}

TEST(HotWordScores, SimilarityComparesInnerAndLastCharactersThroughTheCaseMap) {
    // The map lowers only ASCII capitals, so "CASA" and "casa" must score the same against
    // "casas".
    CaseMap lower{};
    for (int c = 0; c < 256; ++c)
        lower[static_cast<std::size_t>(c)] =
            static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    EXPECT_EQ(WordSimilarity("casa", "casas", lower), 8.0L / 13);
    EXPECT_EQ(WordSimilarity("CASA", "casas", lower), 8.0L / 13);
    EXPECT_EQ(WordSimilarity("abc", "abc", lower), 0.8L);
    // The first characters are never compared: "a" and "b" share only the start.
    EXPECT_EQ(WordSimilarity("a", "b", lower), 2.0L / 6);
    EXPECT_EQ(WordSimilarity("luz", "casa", lower), 2.0L / 11);
}

/// A segment list and a corpus list of Spanish made by hand: b = 6 and d = 11 distinct words.
struct Candidates : ::testing::Test {
    test::TestSession T;
    Session& S = T.Session;
    std::unique_ptr<FreqList> Segments = NewFreqList(S, 0);
    std::unique_ptr<FreqList> Corpus = NewFreqList(S, 0);

    Candidates() {
        for (auto [word, a, c] : {std::tuple{"casa", 4, 5},
                                  {"casas", 2, 3},
                                  {"el", 3, 30},
                                  {"x", 1, 1},
                                  {"eq", 6, 11},
                                  {"luz", 2, 3}}) {
            Segments->AddWord(word, a);
            Corpus->AddWord(word, c);
        }
        // The fillers enter only the corpus list, raising d to eleven without touching the segment
        // list.
        for (const char* filler : {"f1", "f2", "f3", "f4", "f5"})
            Corpus->AddWord(filler, 10);
    }

    // A star marks the items that FindCandidates flags, which only the paradigm test expects.
    std::vector<std::string> Words(const HotWordOptions& options) const {
        std::vector<std::string> words;
        for (const FreqItem& item : FindCandidates(S, 0, *Corpus, *Segments, options))
            words.push_back(item.Word + (item.Flagged ? "*" : ""));
        return words;
    }
};

// casa has 4/6 in the segments against 5/11 in the corpus, so it is relatively more frequent and
// leads.
TEST_F(Candidates, RelativelyMoreFrequentWordsPassingTheFilterByScoreThenWord) {
    // el is rarer in the segments, eq exactly as frequent (6/6 = 11/11), x below the minimum
    // frequency of the corpus list; casas and luz score alike and go by word.
    EXPECT_EQ(Words({}), (std::vector<std::string>{"casa", "casas", "luz"}));
    const std::vector<FreqItem> found = FindCandidates(S, 0, *Corpus, *Segments, {});
    // Without the paradigm option, Score2 holds the same value as Score.
    EXPECT_EQ(found[0].Score, LogLikelihood(4, 6, 5, 11));
    EXPECT_EQ(found[0].Score2, found[0].Score);
    EXPECT_EQ(found[0].Count, 4);
    HotWordOptions strict;
    // A threshold just above the shared score of casas and luz (2 of 6 against 3 of 11) keeps only
    // casa.
    strict.RankFunctionThreshold = LogLikelihood(2, 6, 3, 11) + 0.001L;
    EXPECT_EQ(Words(strict), (std::vector<std::string>{"casa"}));
    // Lowering the corpus list's minimum frequency to one lets x (1 of 6 against 1 of 11) pass as
    // a fourth word.
    S.FreqSettings[0].MinimumFrequency = 1;
    EXPECT_EQ(Words({}).size(), 4u);
}

// With the paradigm option, related words add their scores to each other: Score holds the sum and
// Score2 the word's own score.
TEST_F(Candidates, ParadigmPoolsRelatedScoresAndDropsLoneWeakCandidates) {
    const long double casa = LogLikelihood(4, 6, 5, 11);
    const long double casas = LogLikelihood(2, 6, 3, 11);
    HotWordOptions options;
    options.ParadigmOption = true;
    options.RankFunctionThreshold = casas + 0.001L;
    // casas survives through casa; luz, as weak but alone, goes.
    EXPECT_EQ(Words(options), (std::vector<std::string>{"casa*", "casas*"}));
    const std::vector<FreqItem> found = FindCandidates(S, 0, *Corpus, *Segments, options);
    EXPECT_EQ(found[0].Score, casa + casas);
    EXPECT_EQ(found[1].Score, casas + casa);
    EXPECT_EQ(found[1].Score2, casas);
    // 0.7 is above casa–casas similarity of 8/13 ≈ 0.615, so the two are no longer related. casa
    // stands alone without a star, and casas falls back under the threshold.
    options.ParadigmThreshold = 0.7L;
    EXPECT_EQ(Words(options), (std::vector<std::string>{"casa"}));
}

/// English and Spanish lines aligned one to one, the Spanish corpus scanned.
struct HotWordsCorpus : ::testing::Test {
    test::TestSession T;
    Session& S = T.Session;

    HotWordsCorpus() {
        S.AddLanguage();
        S.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        S.Language(1).SetLanguage(0x0C0A, GetLanguageName(0x0C0A));
        S.FreqSettings[1].MinimumFrequency = 1;
        S.MinHitsForHotWords = 1;
        const Lines english = {
            "the house is red", "a house and a house", "my house",   "his house", "the dog",
            "the cat",          "a dog and a cat",     "the big dog"};
        const Lines spanish = {
            "la casa es roja", "una casa y una casa", "mi hogar",       "su casa", "el perro",
            "el gato",         "un perro y un gato",  "el perro grande"};
        auto pair = std::make_unique<DoubleAlignIndex>();
        T.AddFile(0, "en.txt", test::LinesText(english, *pair->PivotIndex));
        T.AddFile(1, "es.txt", test::LinesText(spanish, *pair->OtherIndex));
        S.AlignPairs[0] = std::make_unique<DoubleAlignIndexes>();
        S.AlignPairs[0]->push_back(std::move(pair));
        EXPECT_EQ(ScanLanguage(S, 1), ScanCode::Completed);
        EXPECT_NE(S.Language(1).FreqList, nullptr);
        Result = std::make_unique<Concordance>(S, 0);
        Search search(S);
        SearchRec request;
        request.Terms = request.Patterns = {"house"};
        EXPECT_EQ(search.Prepare(request).Place, ErrorPlace::None);
        search.Run({}, *Result);
        HotWords = std::make_unique<ResultHotWords>(*Result);
    }

    std::vector<FreqItem> Only(const CandidateList& list, const std::string& word) {
        for (const FreqItem& item : list.Items)
            if (item.Word == word)
                return {item};
        ADD_FAILURE() << word << " is not listed";
        return {};
    }

    std::unique_ptr<Concordance> Result;
    std::unique_ptr<ResultHotWords> HotWords;
};

TEST_F(HotWordsCorpus, SegmentCountTakesEachAlignedSegmentOnceWithPositions) {
    ASSERT_EQ(Result->Count(), 5); // two lines share "una casa y una casa"
    // Each aligned segment is counted once: casa appears 1 + 2 + 1 = 4 times over the segments of
    // items 0, 1/2 and 4. No hit aligns to a dog line, so perro is absent.
    const std::unique_ptr<FreqList> counted = CountResultSegments(*Result, 1, nullptr);
    ASSERT_NE(counted, nullptr);
    const FreqItem* casa = counted->FindWord("casa");
    ASSERT_NE(casa, nullptr);
    EXPECT_EQ(casa->Count, 4);
    EXPECT_EQ(casa->Positions.size(), 4u);
    EXPECT_EQ(counted->FindWord("perro"), nullptr);
    // Marking items 1 and 2, which share the segment, brings casa's count from 4 to 2.
    std::vector<bool> explained{false, true, true, false, false};
    EXPECT_EQ(CountResultSegments(*Result, 1, nullptr, &explained)->FindWord("casa")->Count, 2);
}

TEST_F(HotWordsCorpus, ChooserListsCandidatesOrSaysWhyNot) {
    const CandidateList list = HotWords->HotWordCandidates(1);
    ASSERT_FALSE(list.Items.empty());
    EXPECT_EQ(list.Items.front().Word, "casa");
    EXPECT_TRUE(list.Message.empty());
    EXPECT_NE(HotWords->Of(1).SegmentFreqList, nullptr);
    // The maximum number of candidates cuts the list.
    HotWords->Settings.MaxHotWordsCandidates = 1;
    EXPECT_EQ(HotWords->HotWordCandidates(1).Items.size(), 1u);
    // No candidate can pass a threshold of 1e9, so the message tells why the list is empty.
    HotWords->Settings.Languages[1].RankFunctionThreshold = 1e9L;
    EXPECT_EQ(HotWords->HotWordCandidates(1).Message, kNoAutomaticTranslation);
    // Six exceeds the five hits, so the chooser refuses before scoring.
    HotWords->Settings.MinHitsForHotWords = 6;
    const CandidateList few = HotWords->HotWordCandidates(1);
    EXPECT_EQ(few.Message, kNotEnoughMatches);
    EXPECT_TRUE(few.Items.empty());
}

TEST_F(HotWordsCorpus, AppliedHotWordsMarkEveryLineOnceEarliestFirst) {
    const std::vector<FreqItem> casa = Only(HotWords->HotWordCandidates(1), "casa");
    ASSERT_TRUE(HotWords->Choose(1, casa));
    // Choose answers whether the selection changed, so a second identical call gives false.
    EXPECT_FALSE(HotWords->Choose(1, casa)); // OK without a change changes nothing
    EXPECT_TRUE(HotWords->ApplyChosen(1));
    EXPECT_TRUE(HotWords->Of(1).HotWordsActive);
    ConcordItems& spanish = Result->Items(1);
    EXPECT_TRUE(spanish.HasHighlights);
    // "una casa y una casa": the earlier casa is the key word of both lines, the other a
    // secondary hit.
    for (int line : {1, 2}) {
        // In "una casa y una casa" the earlier casa is the key word and the later one a sub item,
        // and the same holds for both items that share the segment.
        const ConcordItem& item = spanish.Item(line);
        EXPECT_EQ(item.HitKind, HitKind::HotWord);
        EXPECT_EQ(item.Words[kKeyWordSlot], "casa");
        ASSERT_EQ(item.SubItems.size(), 1u);
        EXPECT_TRUE(item.SubItems[0].IsHotWord);
        EXPECT_GT(item.SubItems[0].HitStart, item.HitStart);
    }
    // Item 3 aligns to "mi hogar", which holds no casa.
    EXPECT_EQ(spanish.Item(3).HitKind, HitKind::None); // "mi hogar"
    EXPECT_EQ(spanish.Item(4).Words[kKeyWordSlot], "casa");

    // A grown selection is applied over the hits already there without doubling them.
    std::vector<FreqItem> grown = casa;
    // "una" comes before casa, so it becomes the key word of "una casa y una casa", and casa, una
    // and casa make three sub items with none doubled.
    grown.push_back(Only(HotWords->HotWordCandidates(1), "una").front());
    ASSERT_TRUE(HotWords->Choose(1, grown));
    HotWords->ApplyChosen(1);
    const ConcordItem& both = spanish.Item(1);
    EXPECT_EQ(both.Words[kKeyWordSlot], "una");
    EXPECT_EQ(both.SubItems.size(), 3u);

    // Clearing removes the list, the highlights, the hit kinds and the sub items of every item.
    HotWords->ClearHotWords(1, false);
    EXPECT_FALSE(HotWords->Of(1).HotWordsActive);
    EXPECT_EQ(HotWords->Of(1).HotWordList, nullptr);
    EXPECT_FALSE(spanish.HasHighlights);
    EXPECT_EQ(spanish.Item(1).HitKind, HitKind::None);
    EXPECT_TRUE(spanish.Item(1).SubItems.empty());
}

TEST_F(HotWordsCorpus, CancellingTheApplicationLeavesNoHotWords) {
    ASSERT_TRUE(HotWords->Choose(1, Only(HotWords->HotWordCandidates(1), "casa")));
    // The test UI cancels after two progress steps, and the assertions require that a cancelled
    // application leaves no list and no marked item.
    T.Ui.CancelAfterSteps = 2;
    EXPECT_FALSE(HotWords->ApplyChosen(1) && HotWords->Of(1).HotWordsActive);
    EXPECT_EQ(HotWords->Of(1).HotWordList, nullptr);
    EXPECT_FALSE(CarriesHotWords(Result->Items(1)));
}

// Each pass takes the best candidate and then scores only the lines not yet explained.
TEST_F(HotWordsCorpus, TranslationPassesTakeTheBestThenLookAtTheLinesLeft) {
    const std::string best = HotWords->HotWordCandidates(1).Items.front().Word;
    HotWords->Settings.TranslationPasses = 1;
    const std::vector<FreqItem> one = HotWords->RunTranslationPasses(1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.front().Word, best);
    // casa explains every line but "mi hogar", whose words come next.
    HotWords->Settings.TranslationPasses = 4;
    // casa explains every line but "mi hogar", and a word of that segment explains the rest, so
    // four passes stop after two.
    const std::vector<FreqItem> passes = HotWords->RunTranslationPasses(1);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].Word, "casa");
    EXPECT_TRUE(passes[1].Word == "mi" || passes[1].Word == "hogar") << passes[1].Word;
    const CandidateList listed = HotWords->TranslationCandidates(1);
    EXPECT_EQ(listed.Items.size(), 2u);
    EXPECT_NE(HotWords->Of(1).TranslationList, nullptr);
    // Called with language 0, it clears the translation list of language 1.
    HotWords->DropOtherTranslations(0);
    EXPECT_EQ(HotWords->Of(1).TranslationList, nullptr);
}

} // namespace
} // namespace tavrinel

namespace tavrinel {
namespace {

// In HotWords mode the translation passes are ignored and the minimum hits count. TranslationsOnly
// counts the passes, and Translations ignores the minimum hits.
TEST(HotWordsOptions, ChangesCountByModeAndThresholdTextsKeepTheOldValueWhenBad) {
    HotWordsOptionsValues before;
    HotWordsOptionsValues passes = before;
    passes.TranslationPasses = 7;
    HotWordsOptionsValues hits = before;
    hits.MinHitsForHotWords = 2;
    EXPECT_FALSE(GlobalValuesChanged(HotWordsOptionsMode::HotWords, before, passes));
    EXPECT_TRUE(GlobalValuesChanged(HotWordsOptionsMode::HotWords, before, hits));
    EXPECT_TRUE(GlobalValuesChanged(HotWordsOptionsMode::TranslationsOnly, before, passes));
    EXPECT_FALSE(GlobalValuesChanged(HotWordsOptionsMode::Translations, before, hits));
    HotWordOptions paradigm;
    paradigm.ParadigmThreshold = 0.5L;
    // A paradigm threshold counts only while the option is on.
    EXPECT_FALSE(LanguageValuesChanged({}, paradigm));
    paradigm.ParadigmOption = true;
    EXPECT_TRUE(LanguageValuesChanged({}, paradigm));
    EXPECT_EQ(FormatThreshold(0.001L), "0.001");
    EXPECT_EQ(FormatThreshold(1e-05L), "1e-05");
    EXPECT_EQ(ParseThreshold("2.5e-3", 1), 0.0025L);
    // Text that is empty, not a number, only partly a number, or too large for long double leaves
    // the given value unchanged.
    for (const char* bad : {"x", "", "1.2.3", "-", "1e99999"})
        EXPECT_EQ(ParseThreshold(bad, 0.25L), 0.25L) << bad;
}

// Translations mode stores the values in the session without notifying any window.
TEST(HotWordsOptions, DefaultsGoToTheSessionAndTellTheWindowsInHotWordsModeOnly) {
    test::TestSession t;
    Session& s = t.Session;
    s.AddLanguage();
    HotWordsOptionsValues values;
    values.MaxHotWordsCandidates = 12;
    values.Language.RankFunctionThreshold = 0.5L;
    StoreHotWordDefaults(s, 1, HotWordsOptionsMode::Translations, values, true);
    EXPECT_EQ(s.MaxHotWordsCandidates, 12);
    EXPECT_EQ(s.Language(1).RankFunctionThreshold, 0.5L);
    EXPECT_TRUE(t.Ui.Notifications.empty());
    // HotWords mode sends one HotWordDefaultsChanged for the language when the last argument is
    // false, and two more when it is true.
    StoreHotWordDefaults(s, 1, HotWordsOptionsMode::HotWords, values, false);
    ASSERT_EQ(t.Ui.Notifications.size(), 1u);
    EXPECT_EQ(t.Ui.Notifications[0].Note, Notification(HotWordDefaultsChanged{1}));
    StoreHotWordDefaults(s, 1, HotWordsOptionsMode::HotWords, values, true);
    EXPECT_EQ(t.Ui.Notifications.size(), 3u);
}

} // namespace
} // namespace tavrinel
