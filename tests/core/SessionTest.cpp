#include "session/session.h"
#include "settings/search_rec.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

using test::TestSession;
using N = ScriptedUi::Sent;

struct TwoLanguages : ::testing::Test {
    TestSession t;
    Session& s = t.session;
    void SetUp() override {
        s.AddLanguage();
        t.AddFile(0, "a1.txt", "one two");
        t.AddFile(0, "a2.txt", "three");
        t.AddFile(1, "b1.txt", "un deux");
        t.AddFile(1, "b2.txt", "trois");
        test::BuildAllIndexes(s);
        t.ui.Notifications.clear();
    }
};

TEST(Session, StartsWithOneDefaultLanguage) {
    TestSession t;
    const Session& s = t.session;
    EXPECT_EQ(s.LanguagesCount, 1);
    EXPECT_EQ(s.VersionText, "Version 1.0 (Build 269)");
    EXPECT_TRUE(s.KeepSegmentIndexes);
    EXPECT_EQ(s.TempDir.back(), '/');
    const ConcordConfig& c = s.Language(0);
    EXPECT_EQ(c.NonWordChars, ".,;:!#$^&()[]{}<>+=/\\|`~\"");
    EXPECT_EQ(c.NonWordChars.size(), 25u);
    EXPECT_EQ(c.SkippingChars, "-=");
    EXPECT_EQ(c.SentDelimiters, ".!?");
    EXPECT_EQ(c.Fonts[Index(FontSlot::Hilite)].Color, kColorBlue);
    EXPECT_EQ(c.Fonts[Index(FontSlot::Collocates)].Color, kColorRed);
    EXPECT_EQ(c.Fonts[Index(FontSlot::Normal)].Color, kColorBlack);
}

TEST(Session, NewLanguageCopiesTheLastOnesSettings) {
    TestSession t;
    Session& s = t.session;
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
    s.InvalidateIndexes(-1, {.PageSeparator = true});
    for (int lang = 0; lang < 2; ++lang) {
        const ConcordConfig& c = s.Language(lang);
        for (int f = 0; f < 2; ++f) {
            EXPECT_FALSE(c.Files[f].Indexes.Pages);
            EXPECT_TRUE(c.Files[f].Indexes.Lines && c.Files[f].Indexes.Tags &&
                        c.Files[f].Indexes.Sentences);
        }
        EXPECT_TRUE(c.FreqList);
    }
    EXPECT_TRUE(s.AlignPairs[0]);
    std::vector<N> expected = {{false, PageIndexDropped{0, 0}},
                               {false, PageIndexDropped{0, 1}},
                               {false, PageIndexDropped{1, 0}},
                               {false, PageIndexDropped{1, 1}}};
    EXPECT_EQ(t.ui.Notifications, expected);
}

TEST_F(TwoLanguages, TagChangeDropsTagDataAndMarkerSpans) {
    s.Language(0).HeadingFormat = HeadingFormatKind::Pattern;
    s.Language(0).ParagraphFormat = ParagraphFormatKind::NewLine;
    s.Language(0).SentenceFormat = SentenceFormatKind::Automatic; // language 1 uses no markers
    s.Language(1).HeadingFormat = HeadingFormatKind::Markers;
    s.InvalidateIndexes(-1, {.Tags = true});

    EXPECT_TRUE(s.Language(0).Files[0].Indexes.Sentences);
    EXPECT_FALSE(s.Language(1).Files[0].Indexes.Sentences); // language 2 uses markers
    EXPECT_FALSE(s.Language(1).Files[1].Indexes.Paragraphs);
    EXPECT_FALSE(s.AlignPairs[0]);
    for (int lang = 0; lang < 2; ++lang) {
        EXPECT_FALSE(s.Language(lang).Files[0].Indexes.Tags);
        EXPECT_FALSE(s.Language(lang).FreqList);
        EXPECT_EQ(s.Language(lang).TotalWords(), 0);
        EXPECT_TRUE(test::AllFilesOpen(s.Language(lang)));
    }
    const auto& n = t.ui.Notifications;
    EXPECT_EQ(std::count(n.begin(), n.end(), N{false, SpansDropped{1}}), 1);
    EXPECT_EQ(std::count(n.begin(), n.end(), N{false, AlignmentDropped{1}}), 1);
    EXPECT_EQ(std::count(n.begin(), n.end(), N{false, SpansDropped{0}}), 0);
    EXPECT_EQ(std::count(n.begin(), n.end(), N{true, FreqListChanged{0, true}}), 1);
    EXPECT_EQ(std::count(n.begin(), n.end(), N{false, FreqListChanged{1, true}}), 1);
}

TEST_F(TwoLanguages, SentenceRuleChangeDropsAutomaticLanguagesOnly) {
    s.Language(0).SentenceFormat = SentenceFormatKind::Markers;
    s.Language(1).SentenceFormat = SentenceFormatKind::Automatic;
    s.InvalidateIndexes(-1, {.SentenceRules = true});
    EXPECT_TRUE(s.Language(0).Files[0].Indexes.Sentences);
    EXPECT_FALSE(s.Language(1).Files[0].Indexes.Sentences);
    EXPECT_FALSE(s.AlignPairs[0]); // pair 1-2 goes with language 2
    EXPECT_TRUE(s.IndexMissing());

    // Dropping the pivot's spans drops every alignment.
    test::BuildAllIndexes(s);
    s.Language(0).SentenceFormat = SentenceFormatKind::Automatic;
    s.InvalidateIndexes(0, {.SentenceRules = true});
    EXPECT_FALSE(s.Language(0).Files[1].Indexes.Sentences);
    EXPECT_TRUE(s.Language(1).Files[1].Indexes.Sentences);
    EXPECT_FALSE(s.AlignPairs[0]);
}

TEST_F(TwoLanguages, FrequencyChangeOfOneLanguage) {
    s.InvalidateIndexes(1, {.Frequency = true});
    EXPECT_TRUE(s.Language(0).FreqList);
    EXPECT_FALSE(s.Language(1).FreqList);
    EXPECT_EQ(s.Language(0).TotalWords(), 20);
    EXPECT_EQ(s.Language(1).TotalWords(), 0);
}

TEST_F(TwoLanguages, CompletenessFollowsTheAlignment) {
    EXPECT_TRUE(s.HasCorpus());
    EXPECT_FALSE(s.IndexMissing());
    EXPECT_TRUE(s.CorpusComplete(false));
    EXPECT_FALSE(s.CorpusComplete(true));
    EXPECT_EQ(s.SegmentIndex(0, 1), s.AlignPairs[0]->at(1)->PivotIndex.get());
    EXPECT_EQ(s.SegmentIndex(1, 1), s.AlignPairs[0]->at(1)->OtherIndex.get());
    EXPECT_EQ(s.SegmentIndex(2, 0), nullptr);
    s.AlignPairs[0]->at(1).reset();
    EXPECT_FALSE(s.CorpusComplete(false));
}

TEST_F(TwoLanguages, RemoveAndExchangeKeepTheFilesTogether) {
    ConcordConfig& c = s.Language(0);
    IntegerList* secondLines = c.Files[1].Indexes.Lines.get();
    c.ExchangeFiles(0, 1);
    EXPECT_EQ(c.Files[0].Indexes.Lines.get(), secondLines);
    EXPECT_TRUE(c.Files[0].Entry.Name.ends_with("a2.txt"));

    s.RemoveFile(0, 0);
    EXPECT_EQ(c.FileCount(), 1);
    EXPECT_TRUE(test::AllFilesOpen(c));
    EXPECT_TRUE(c.Files[0].Entry.Name.ends_with("a1.txt"));
    EXPECT_EQ(t.ui.Notifications.back(), (N{true, FileRemoving{0, 0}}));
}

TEST(Session, RemoveFileDeletesOnlyConvertedCopiesInTheTempFolder) {
    TestSession t;
    TempFolder elsewhere;
    std::string inTemp = t.folder.Put("copy-in-temp.txt", "x");
    std::string outside = elsewhere.Put("copy-outside.txt", "x");
    ConcordConfig& c = t.session.Language(0);
    c.AddFile({"a.txt", true, 0, inTemp});
    c.AddFile({"b.txt", true, 0, outside});
    t.session.RemoveFile(0, 0);
    t.session.RemoveFile(0, 0);
    EXPECT_FALSE(std::filesystem::exists(inTemp));
    EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST(Session, RecentWorkspaces) {
    TestSession t;
    Session& s = t.session;
    for (int i = 1; i <= 11; ++i)
        s.AddRecentWorkspace("/w/" + std::to_string(i) + ".TWS");
    ASSERT_EQ(s.RecentWorkspaces.size(), 10u);
    EXPECT_EQ(s.RecentWorkspaces.front(), "/w/11.TWS");
    EXPECT_EQ(s.RecentWorkspaces.back(), "/w/2.TWS"); // the oldest went
    s.AddRecentWorkspace("/w/9.TWS");                 // the third entry
    EXPECT_EQ(s.RecentWorkspaces.size(), 10u);
    EXPECT_EQ(s.RecentWorkspaces[0], "/w/9.TWS");
    EXPECT_EQ(s.RecentWorkspaces[1], "/w/11.TWS");
    EXPECT_EQ(s.RecentWorkspaces[2], "/w/10.TWS");

    std::string real = t.folder.Put("real.TWS", "");
    s.AddRecentWorkspace(real);
    s.DropMissingRecentWorkspaces();
    EXPECT_EQ(s.RecentWorkspaces, std::vector<std::string>{real});
}

TEST(Session, ReleaseAndResetLanguages) {
    TestSession t;
    Session& s = t.session;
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
    ConcordConfig& c = t.session.Language(0);
    c.SetLanguage(0x0409, "English (United States)");
    tavrinel::StopList list(0);
    EXPECT_FALSE(list.SetActive(true)); // no words: stays inactive
    list.Words = {"the", "of"};
    EXPECT_TRUE(list.SetActive(true));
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
    list.SetFileName(t.folder.Put("stop.txt", "the\r\nof\n\nand\n"));
    list.LoadFromFile(t.ui);
    EXPECT_EQ(list.Words, (std::vector<std::string>{"the", "of", "and"}));
    EXPECT_TRUE(list.Active);
    EXPECT_FALSE(t.ui.WaitCursor);

    list.SetFileName(t.folder.Path() + "missing.txt");
    list.LoadFromFile(t.ui);
    EXPECT_TRUE(list.Words.empty());
    EXPECT_FALSE(list.Active);
    EXPECT_EQ(t.ui.Texts(MessageKind::Error),
              std::vector<std::string>{"Unable to load stop-list words from file \r\n" +
                                       t.folder.Path() + "missing.txt"});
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
    b.Assign(a);
    EXPECT_EQ(a, b);
    b.Terms.push_back("x");
    EXPECT_EQ(a.Terms.size(), 2u); // the copy owns its own lists
    EXPECT_EQ(TermsDisplay(a), "colou?r / hue");
    EXPECT_EQ(SearchDescription(a), "Syntax: Regex, Ignore Case: OFF, Freq of Hits: 3");
    a.SearchOptions = 0;
    a.Syntax = SearchSyntax::Tag;
    EXPECT_EQ(SearchDescription(a), "Syntax: Tag, Ignore Case: ON, Freq of Hits: 3");
}

} // namespace
} // namespace tavrinel
