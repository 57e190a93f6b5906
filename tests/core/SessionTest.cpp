/*
 * Tests for Session, which holds per-language ConcordConfig entries with their file indexes,
 * frequency lists and alignment pairs. The tests check the defaults and how AddLanguage copies
 * settings. They check which cached data InvalidateIndexes drops for each kind of change, and the
 * notifications the ScriptedUi records for it. They also cover file exchange and removal, the
 * recent-workspace list and the language-count limits. The last tests cover stop-list matching and
 * loading, and how SearchRec copies itself and describes itself.
 */
#include "session/session.h"
#include "settings/search_rec.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

using test::TestSession;
using N = ScriptedUi::Sent;

// Two languages with two files each, built with every index. Alignment pair 0 links language 0
// with language 1, so several tests can check that it is dropped.
struct TwoLanguages : ::testing::Test {
    TestSession T;
    Session& S = T.Session;
    void SetUp() override {
        S.AddLanguage();
        T.AddFile(0, "a1.txt", "one two");
        T.AddFile(0, "a2.txt", "three");
        T.AddFile(1, "b1.txt", "un deux");
        T.AddFile(1, "b2.txt", "trois");
        test::BuildAllIndexes(S);
        // Cleared after building, so each test's expected notification list holds only what its
        // own calls sent.
        T.Ui.Notifications.clear();
    }
};

TEST(Session, StartsWithOneDefaultLanguage) {
    TestSession t;
    const Session& s = t.Session;
    EXPECT_EQ(s.LanguagesCount, 1);
    EXPECT_EQ(s.VersionText, "Version 1.0 (Build 269)");
    EXPECT_TRUE(s.KeepSegmentIndexes);
    EXPECT_EQ(s.TempDir.back(), '/');
    const ConcordConfig& c = s.Language(0);
    EXPECT_EQ(c.NonWordChars, ".,;:!#$^&()[]{}<>+=/\\|`~\"");
    // The escaped backslash and quote each count as one character, which is how the string comes
    // to 25.
    EXPECT_EQ(c.NonWordChars.size(), 25u);
    EXPECT_EQ(c.SkippingChars, "-=");
    EXPECT_EQ(c.SentDelimiters, ".!?");
    EXPECT_EQ(c.Fonts[Index(FontSlot::Hilite)].Color, kColorBlue);
    EXPECT_EQ(c.Fonts[Index(FontSlot::Collocates)].Color, kColorRed);
    EXPECT_EQ(c.Fonts[Index(FontSlot::Normal)].Color, kColorBlack);
}

// AddLanguage copies the last language's settings and its frequency settings, but not its markers.
// The copied stop list is re-pointed at the new language's index.
TEST(Session, NewLanguageCopiesTheLastOnesSettings) {
    TestSession t;
    Session& s = t.Session;
    s.Language(0).SentDelimiters = ".";
    s.Language(0).SentenceFormat = SentenceFormatKind::Automatic;
    s.Language(0).Markers = {"x"};
    s.FreqSettings[0].MinimumFrequency = 3;
    ConcordConfig& second = s.AddLanguage();
    EXPECT_EQ(s.LanguagesCount, 2);
    EXPECT_EQ(second.SentDelimiters, ".");
    EXPECT_EQ(second.SentenceFormat, SentenceFormatKind::Automatic);
    EXPECT_TRUE(second.Markers.empty()); // markers are not part of the copied settings
    EXPECT_EQ(second.StopList.LanguageIndex, 1);
    EXPECT_EQ(s.FreqSettings[1].MinimumFrequency, 3);
}

TEST_F(TwoLanguages, PageSeparatorChangeDropsOnlyPageIndexes) {
    // An index of -1 applies the change to every language. Only page indexes go: line, tag and
    // sentence indexes, frequency lists and the alignment all survive.
    S.InvalidateIndexes(-1, {.PageSeparator = true});
    for (int lang = 0; lang < 2; ++lang) {
        const ConcordConfig& c = S.Language(lang);
        for (int f = 0; f < 2; ++f) {
            EXPECT_FALSE(c.Files[f].Indexes.Pages);
            EXPECT_TRUE(c.Files[f].Indexes.Lines && c.Files[f].Indexes.Tags &&
                        c.Files[f].Indexes.Sentences);
        }
        EXPECT_TRUE(c.FreqList);
    }
    EXPECT_TRUE(S.AlignPairs[0]);
    // One notification per file, ordered by language and then by file, each with a false flag.
    std::vector<N> expected = {{false, PageIndexDropped{0, 0}},
                               {false, PageIndexDropped{0, 1}},
                               {false, PageIndexDropped{1, 0}},
                               {false, PageIndexDropped{1, 1}}};
    EXPECT_EQ(T.Ui.Notifications, expected);
}

TEST_F(TwoLanguages, TagChangeDropsTagDataAndMarkerSpans) {
    S.Language(0).HeadingFormat = HeadingFormatKind::Pattern;
    S.Language(0).ParagraphFormat = ParagraphFormatKind::NewLine;
    S.Language(0).SentenceFormat = SentenceFormatKind::Automatic; // language 1 uses no markers
    S.Language(1).HeadingFormat = HeadingFormatKind::Markers;
    // Only languages whose formats use markers lose their marker spans and their sentence or
    // paragraph indexes. Every language loses its tag index and frequency list, and files stay
    // open.
    S.InvalidateIndexes(-1, {.Tags = true});

    EXPECT_TRUE(S.Language(0).Files[0].Indexes.Sentences);
    EXPECT_FALSE(S.Language(1).Files[0].Indexes.Sentences); // language 2 uses markers
    EXPECT_FALSE(S.Language(1).Files[1].Indexes.Paragraphs);
    EXPECT_FALSE(S.AlignPairs[0]);
    for (int lang = 0; lang < 2; ++lang) {
        EXPECT_FALSE(S.Language(lang).Files[0].Indexes.Tags);
        EXPECT_FALSE(S.Language(lang).FreqList);
        EXPECT_EQ(S.Language(lang).TotalWords(), 0);
        EXPECT_TRUE(test::AllFilesOpen(S.Language(lang)));
    }
    const auto& n = T.Ui.Notifications;
    // Counted rather than compared as a list, so the order of these notifications is not fixed by
    // the test.
    EXPECT_EQ(std::count(n.begin(), n.end(), N{false, SpansDropped{1}}), 1);
    EXPECT_EQ(std::count(n.begin(), n.end(), N{false, AlignmentDropped{1}}), 1);
    EXPECT_EQ(std::count(n.begin(), n.end(), N{false, SpansDropped{0}}), 0);
    // The two languages' FreqListChanged notifications differ only in the leading flag.
    EXPECT_EQ(std::count(n.begin(), n.end(), N{true, FreqListChanged{0, true}}), 1);
    EXPECT_EQ(std::count(n.begin(), n.end(), N{false, FreqListChanged{1, true}}), 1);
}

TEST_F(TwoLanguages, SentenceRuleChangeDropsAutomaticLanguagesOnly) {
    S.Language(0).SentenceFormat = SentenceFormatKind::Markers;
    S.Language(1).SentenceFormat = SentenceFormatKind::Automatic;
    // Only languages whose sentence format is Automatic lose their sentence indexes, and any
    // alignment pair that uses such a language goes with them.
    S.InvalidateIndexes(-1, {.SentenceRules = true});
    EXPECT_TRUE(S.Language(0).Files[0].Indexes.Sentences);
    EXPECT_FALSE(S.Language(1).Files[0].Indexes.Sentences);
    EXPECT_FALSE(S.AlignPairs[0]); // pair 1-2 goes with language 2
    EXPECT_TRUE(S.IndexMissing());

    // Dropping the pivot's spans drops every alignment.
    test::BuildAllIndexes(S);
    // Now only language 0 is Automatic and is invalidated alone, yet pair 0 is still dropped
    // because language 0 is its pivot.
    S.Language(0).SentenceFormat = SentenceFormatKind::Automatic;
    S.InvalidateIndexes(0, {.SentenceRules = true});
    EXPECT_FALSE(S.Language(0).Files[1].Indexes.Sentences);
    EXPECT_TRUE(S.Language(1).Files[1].Indexes.Sentences);
    EXPECT_FALSE(S.AlignPairs[0]);
}

TEST_F(TwoLanguages, FrequencyChangeOfOneLanguage) {
    // Only language 1's frequency list and word count are cleared; language 0 keeps its total.
    S.InvalidateIndexes(1, {.Frequency = true});
    EXPECT_TRUE(S.Language(0).FreqList);
    EXPECT_FALSE(S.Language(1).FreqList);
    EXPECT_EQ(S.Language(0).TotalWords(), 20);
    EXPECT_EQ(S.Language(1).TotalWords(), 0);
}

// SegmentIndex(language, file) returns the pivot's index from the pair entry for language 0 and
// the other side's index for language 1. A language that does not exist gives null. Resetting one
// file's pair entry makes CorpusComplete(false) fail.
TEST_F(TwoLanguages, CompletenessFollowsTheAlignment) {
    EXPECT_TRUE(S.HasCorpus());
    EXPECT_FALSE(S.IndexMissing());
    EXPECT_TRUE(S.CorpusComplete(false));
    EXPECT_FALSE(S.CorpusComplete(true));
    EXPECT_EQ(S.SegmentIndex(0, 1), S.AlignPairs[0]->at(1)->PivotIndex.get());
    EXPECT_EQ(S.SegmentIndex(1, 1), S.AlignPairs[0]->at(1)->OtherIndex.get());
    EXPECT_EQ(S.SegmentIndex(2, 0), nullptr);
    S.AlignPairs[0]->at(1).reset();
    EXPECT_FALSE(S.CorpusComplete(false));
}

TEST_F(TwoLanguages, RemoveAndExchangeKeepTheFilesTogether) {
    ConcordConfig& c = S.Language(0);
    IntegerList* secondLines = c.Files[1].Indexes.Lines.get();
    // The exchange moves each file's index objects with its entry, so the pointer taken before the
    // exchange is found at the new position.
    c.ExchangeFiles(0, 1);
    EXPECT_EQ(c.Files[0].Indexes.Lines.get(), secondLines);
    EXPECT_TRUE(c.Files[0].Entry.Name.ends_with("a2.txt"));

    // Removing the first file (now a2.txt) leaves a1.txt open at position 0. The removal's
    // notification is the last one sent.
    S.RemoveFile(0, 0);
    EXPECT_EQ(c.FileCount(), 1);
    EXPECT_TRUE(test::AllFilesOpen(c));
    EXPECT_TRUE(c.Files[0].Entry.Name.ends_with("a1.txt"));
    EXPECT_EQ(T.Ui.Notifications.back(), (N{true, FileRemoving{0, 0}}));
}

TEST(Session, RemoveFileDeletesOnlyConvertedCopiesInTheTempFolder) {
    TestSession t;
    TempFolder elsewhere;
    std::string inTemp = t.Folder.Put("copy-in-temp.txt", "x");
    std::string outside = elsewhere.Put("copy-outside.txt", "x");
    ConcordConfig& c = t.Session.Language(0);
    // Two converted copies, one inside the session's temp folder and one outside it. Removing both
    // files deletes only the first copy.
    c.AddFile({"a.txt", true, 0, inTemp});
    c.AddFile({"b.txt", true, 0, outside});
    t.Session.RemoveFile(0, 0);
    t.Session.RemoveFile(0, 0);
    EXPECT_FALSE(std::filesystem::exists(inTemp));
    EXPECT_TRUE(std::filesystem::exists(outside));
}

// The list holds at most 10 entries, newest first. Adding an entry that is already present moves
// it to the front without growing the list.
TEST(Session, RecentWorkspaces) {
    TestSession t;
    Session& s = t.Session;
    for (int i = 1; i <= 11; ++i)
        s.AddRecentWorkspace("/w/" + std::to_string(i) + ".TWS");
    ASSERT_EQ(s.RecentWorkspaces.size(), 10u);
    EXPECT_EQ(s.RecentWorkspaces.front(), "/w/11.TWS");
    EXPECT_EQ(s.RecentWorkspaces.back(), "/w/2.TWS"); // the oldest went
    // After 11 adds the list runs 11, 10, 9 … 2, so 9 sits at index 2. Re-adding it gives 9, 11,
    // 10, ….
    s.AddRecentWorkspace("/w/9.TWS");                 // the third entry
    EXPECT_EQ(s.RecentWorkspaces.size(), 10u);
    EXPECT_EQ(s.RecentWorkspaces[0], "/w/9.TWS");
    EXPECT_EQ(s.RecentWorkspaces[1], "/w/11.TWS");
    EXPECT_EQ(s.RecentWorkspaces[2], "/w/10.TWS");

    std::string real = t.Folder.Put("real.TWS", "");
    s.AddRecentWorkspace(real);
    // None of the /w/ paths exist, so only the real file survives the drop.
    s.DropMissingRecentWorkspaces();
    EXPECT_EQ(s.RecentWorkspaces, std::vector<std::string>{real});
}

TEST(Session, ReleaseAndResetLanguages) {
    TestSession t;
    Session& s = t.Session;
    // The count is clamped to 1..4: 7 becomes 4 and 0 becomes 1. ReleaseLanguages alone brings it
    // to 0, leaving no corpus.
    s.ResetLanguages(7);
    EXPECT_EQ(s.LanguagesCount, 4);
    s.ResetLanguages(0);
    EXPECT_EQ(s.LanguagesCount, 1);
    s.ReleaseLanguages();
    EXPECT_EQ(s.LanguagesCount, 0);
    EXPECT_FALSE(s.HasCorpus());
}

TEST(StopList, MatchesByTheLanguagesCaseRules) {
    TestSession t;
    ConcordConfig& c = t.Session.Language(0);
    c.SetLanguage(0x0409, "English (United States)");
    tavrinel::StopList list(0);
    // SetActive reports whether the list became active, which needs at least one word.
    EXPECT_FALSE(list.SetActive(true)); // no words: stays inactive
    list.Words = {"the", "of"};
    EXPECT_TRUE(list.SetActive(true));
    // With the second argument true, "The" is lowered through the language's map before matching.
    // With false it must match exactly. Matching is whole-word, so "off" does not match "of".
    EXPECT_TRUE(list.IsStopWord("The", true, c.LowerCaseMap));
    EXPECT_FALSE(list.IsStopWord("The", false, c.LowerCaseMap));
    EXPECT_TRUE(list.IsStopWord("of", false, c.LowerCaseMap));
    EXPECT_FALSE(list.IsStopWord("off", true, c.LowerCaseMap));
    list.SetActive(false);
    EXPECT_FALSE(list.IsStopWord("the", true, c.LowerCaseMap));
}

TEST(StopList, LoadsWordsOrReportsTheFile) {
    TestSession t;
    tavrinel::StopList list(0);
    // CRLF and LF line ends are both stripped and the empty line is skipped. A successful load
    // activates the list and clears the wait cursor.
    list.SetFileName(t.Folder.Put("stop.txt", "the\r\nof\n\nand\n"));
    list.LoadFromFile(nullptr, t.Ui);
    EXPECT_EQ(list.Words, (std::vector<std::string>{"the", "of", "and"}));
    EXPECT_TRUE(list.Active);
    EXPECT_FALSE(t.Ui.WaitCursor);

    // A missing file empties and deactivates the list and shows one error naming the path.
    list.SetFileName(t.Folder.Path() + "missing.txt");
    list.LoadFromFile(nullptr, t.Ui);
    EXPECT_TRUE(list.Words.empty());
    EXPECT_FALSE(list.Active);
    EXPECT_EQ(t.Ui.Texts(MessageKind::Error),
              std::vector<std::string>{"Unable to load stop-list words from file \r\n" +
                                       t.Folder.Path() + "missing.txt"});
}

TEST(SearchRec, AssignCopiesEverythingAndDisplays) {
    SearchRec a;
    a.LanguageIndex = 2;
    a.Syntax = SearchSyntax::Regex;
    a.SearchOptions = SearchOption::Context | SearchOption::CaseSensitive;
    a.Terms = {"colou?r", "hue"};
    a.Patterns = a.Terms;
    a.LeftContext = "the";
    a.FrequencyOfHits = 3;
    a.Negated = true;
    SearchRec b;
    // Assign copies every field, and the copy owns separate term lists, so a later push into b
    // leaves a unchanged.
    b.Assign(a);
    EXPECT_EQ(a, b);
    b.Terms.push_back("x");
    EXPECT_EQ(a.Terms.size(), 2u); // the copy owns its own lists
    EXPECT_EQ(TermsDisplay(a), "colou?r / hue");
    // Ignore Case reads OFF while CaseSensitive is set and ON when the options are 0. Freq of Hits
    // shows FrequencyOfHits.
    EXPECT_EQ(SearchDescription(a), "Syntax: Regex, Ignore Case: OFF, Freq of Hits: 3");
    a.SearchOptions = 0;
    a.Syntax = SearchSyntax::Tag;
    EXPECT_EQ(SearchDescription(a), "Syntax: Tag, Ignore Case: ON, Freq of Hits: 3");
}

} // namespace
} // namespace tavrinel
