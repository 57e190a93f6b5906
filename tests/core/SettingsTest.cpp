/*
 * Tests for reading and writing session settings through IniFile. A write followed by a read must
 * give an equal session, and a second write must give identical bytes. Missing, out-of-range and
 * garbage values fall back to their defaults. Further tests cover how list keys widen with their
 * count, the lenient parsing of sort keys and fonts, and where a stop list comes from. The last
 * tests cover failure messages and the choice between program and config folder, plus startup
 * values, the recent-workspace list and window placement, which are stored apart from the rest.
 */
#include "session/settings.h"
#include "platform/ini_file.h"
#include "platform/scripted_ui.h"
#include "session/session.h"
#include "settings/settings_values.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>

namespace tavrinel {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;

// Builds count strings, stem followed by 0..count-1; ("text ", 3) gives "text 0", "text 1", "text
// 2".
std::vector<std::string> Numbered(const std::string& stem, int count) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i)
        list.push_back(stem + std::to_string(i));
    return list;
}

/// Every language field the settings keep.
auto LanguageFields(const ConcordConfig& c) {
    // std::tie makes a tuple of references, so one == compares every listed field. A field missing
    // from this list is not checked by the round-trip test.
    return std::tie(
        c.Language, c.LanguageName, c.LowerCaseMap, c.NonWordChars, c.SentDelimiters,
        c.SmartAbbrDetect, c.IncludeTrailingQuotes, c.HeadingFormat, c.HStart, c.HStop, c.HPattern,
        c.ParagraphFormat, c.PStart, c.PStop, c.SentenceFormat, c.SStart, c.SStop, c.HiliteNumbers,
        c.Markers, c.SkippingChars, c.EqualChars, c.HeadingDefinitions, c.Fonts, c.StopList.Words,
        c.StopList.Active, c.StopList.FileName, c.SentExceptions, c.CorpusPath, c.StopListPath,
        c.SentDelimitersPath, c.DelimiterHistory, c.SkippingHistory, c.EqualHistory,
        c.SearchTextHistory, c.SearchGrepHistory, c.SearchTagHistory, c.HeadingHistory,
        c.LeftHistory, c.RightHistory, c.LastHeading, c.SortOptions, c.ColSortOptions,
        c.RankFunctionThreshold, c.ParadigmOption, c.ParadigmThreshold, c.ParadigmRankThreshold);
}

auto SessionFields(const Session& s) {
    // The session-wide counterpart of LanguageFields, used the same way by the round-trip and
    // default tests.
    return std::tie(s.LanguagesCount, s.CommonConfig, s.FreqSettings, s.WatchedTags,
                    s.ConcordancePath, s.FreqPath, s.CorpusFreqPath, s.BigContextSize,
                    s.KeepLinesPages, s.KeepWatchedTags, s.KeepFrequency, s.KeepSegmentIndexes,
                    s.MinHitsForHotWords, s.MaxHotWordsCandidates, s.TranslationPasses);
}

// Each test gets its own temporary folder. As the location test shows, SettingsReadPath and
// SettingsWritePath look in its app and config subfolders. Errors shown during a test are
// collected by ui_.
class SettingsTest : public ::testing::Test {
protected:
    std::string AppFile() const { return (dir_ / "app" / kSettingsFileName).string(); }
    std::string ConfigFile() const { return (dir_ / "config" / kSettingsFileName).string(); }
    std::string Put(const std::string& name, std::string_view text) const {
        return folder_.Put(name, text);
    }
    std::unique_ptr<Session> NewSession() {
        return std::make_unique<Session>(ui_, folder_.SessionFolders());
    }
    /// A session whose settings were read from `text`.
    std::unique_ptr<Session> ReadText(std::string_view text) {
        auto session = NewSession();
        // Parses the text in memory, so no settings file is involved.
        ReadSettings(*session, IniFile::FromBytes(text));
        return session;
    }

    TempFolder folder_{"settings_"};
    const fs::path& dir_ = folder_.path();
    ScriptedUi ui_;
};

// Sets a non-default value of every stored kind: integers, booleans, characters including '\0',
// enums, strings, maps, font specs and a long double. It also fills history lists of 3, 11 and 150
// entries, which ListKey writes with different key widths.
void FillEveryKindOfValue(Session& s) {
    s.AddLanguage();
    s.BigContextSize = 30;
    s.KeepFrequency = false;
    s.ConcordancePath = "/results/";
    s.MinHitsForHotWords = 7;
    s.TranslationPasses = 2;
    s.WatchedTags = {{"speaker", "<sp>", "</sp>", false}, {"date", "<d>", "</d>", false}};
    CommonConcordConfig& c = s.CommonConfig;
    c.LastUsedLanguage = 1;
    c.MaximumHits = 1234;
    c.ContextType = ContextKind::Lines;
    c.ContextSizes = {50, 9, 4, 2, 0};
    // A zero character must survive the round trip rather than reading back as a default.
    c.WildCard0or1 = '\0'; // switched off
    c.WildCardMatchWords = '#';
    c.RegularExpressions = true;
    c.AlignFormat = AlignFormatKind::StartStop;
    c.AlignAttrib = "n";
    c.ColSortOptions.Key1 = SortKey::Right2;
    c.ColSortOptions.ShowFirst = 50;
    c.TagStart = '[';
    c.PageSeparator = "pb";
    c.WordTag = WordTagMode::StartStrings;
    c.WordTagStarts = {"<w", "pos="};
    c.MetaTags = {{"Nouns", {"NN", "NNS"}}, {"Verbs", {"VB"}}};
    c.ExportAlignFormat = 3;
    s.FreqSettings[1].MinimumFrequency = 9;
    s.FreqSettings[1].IgnoreCase = false;

    ConcordConfig& en = s.Language(0);
    en.SetLanguage(0x0409, GetLanguageName(0x0409));
    // The font's fields are name, size, style bits, colour and a final integer, in the order
    // ParseFont reads them.
    en.Fonts[Index(FontSlot::Corpus)] = {"Times New Roman", 12, FontStyle::Bold | FontStyle::Italic,
                                         0x123456, 238};
    en.SearchTextHistory = Numbered("text ", 3);
    en.SearchGrepHistory = Numbered("a.*b", 11);
    en.SearchTagHistory = Numbered("NN&", 150);
    en.HeadingHistory[1] = {"^Chapter"};
    en.RightHistory[2] = {"VB", "JJ"};
    en.HeadingDefinitions = {{"chapter", {"<h1>", "</h1>", "<p>", "</p>"}}};
    en.SortOptions = {
        SortKey::Left1, 1, SortKey::TrackedTag, 0, SortKey::Letter, 0, true, "1l-4l", "", 0,
        false,          0};
    en.ColSortOptions.Key2 = SortKey::Left2;
    en.SentExceptions = {"e.g", "dr"};
    en.Markers = {"*", "#"};
    en.HiliteNumbers = true;
    // A long double must come back equal, so it is written with enough digits.
    en.RankFunctionThreshold = 0.0025L;
    en.ParadigmOption = true;
    en.StopList.Words = {"the", "a"};
    en.StopList.SetActive(true);
    en.HStart = "head";
    en.ParagraphFormat = ParagraphFormatKind::Indented;
    en.EqualChars = "aA";
    en.LastHeading = "Part";

    ConcordConfig& fr = s.Language(1);
    fr.SetLanguage(0x040C, GetLanguageName(0x040C));
    fr.SearchTextHistory = Numbered("mot ", 11);
    fr.DelimiterHistory = {".,;"};
    fr.SentenceFormat = SentenceFormatKind::Markers;
    fr.Fonts[Index(FontSlot::HotWords)].Style = FontStyle::Underline | FontStyle::StrikeOut;
}

// Writes, reads into a fresh session and compares every field. It then writes the read session
// again: identical bytes show that nothing is lost or reordered, and no message may be shown.
TEST_F(SettingsTest, RoundTripGivesAnEqualSession) {
    auto written = NewSession();
    FillEveryKindOfValue(*written);
    std::string first = (dir_ / "first.ini").string();
    ASSERT_TRUE(WriteSettings(*written, first));

    auto read = NewSession();
    ASSERT_TRUE(ReadSettings(*read, first));
    EXPECT_TRUE(SessionFields(*read) == SessionFields(*written));
    for (int lang = 0; lang < 2; ++lang)
        EXPECT_TRUE(LanguageFields(read->Language(lang)) == LanguageFields(written->Language(lang)))
            << "language " << lang;

    std::string second = (dir_ / "second.ini").string();
    ASSERT_TRUE(WriteSettings(*read, second));
    EXPECT_EQ(ReadFile(second), ReadFile(first));
    EXPECT_TRUE(ui_.Messages.empty());
}

TEST_F(SettingsTest, ReadingAFileWithoutSettingsGivesTheDefaults) {
    // With no keys at all, the language is set from the user's default language, so the fresh
    // session is given the same before comparing.
    auto read = ReadText("");
    auto fresh = NewSession();
    fresh->Language(0).SetLanguage(UserDefaultLanguage(), GetLanguageName(UserDefaultLanguage()));
    EXPECT_TRUE(SessionFields(*read) == SessionFields(*fresh));
    EXPECT_TRUE(LanguageFields(read->Language(0)) == LanguageFields(fresh->Language(0)));
    EXPECT_EQ(read->FreqSettings[0].MaximumLines, 100);
    EXPECT_EQ(read->Language(0).ParagraphFormat, ParagraphFormatKind::NewLine);
}

// Each case reads one key into a new session and checks one value. A LanguagesCount of 7 gives 4,
// while 0 and -3 give 1; a BigContextSize of 20 is kept but 25 and 40 give 10.
TEST_F(SettingsTest, OutOfRangeValuesTakeTheirDefaults) {
    struct Case {
        std::string_view Text;
        std::function<long long(const Session&)> Get;
        long long Expected;
    };
    auto count = [](const Session& s) { return s.LanguagesCount; };
    auto bigContext = [](const Session& s) { return s.BigContextSize; };
    const Case cases[] = {
        {"[GeneralConfiguration]\nLanguagesCount=7", count, 4},
        {"[GeneralConfiguration]\nLanguagesCount=0", count, 1},
        {"[GeneralConfiguration]\nLanguagesCount=-3", count, 1},
        {"[GeneralConfiguration]\nLanguagesCount=3", count, 3},
        {"[GeneralConfiguration]\nBigContextSize=25", bigContext, 10},
        {"[GeneralConfiguration]\nBigContextSize=20", bigContext, 20},
        {"[GeneralConfiguration]\nBigContextSize=40", bigContext, 10},
        {"[GlobalHotWordsConfiguration]\nTranslationPasses=0",
         [](const Session& s) { return s.TranslationPasses; }, 4},
        {"[GlobalHotWordsConfiguration]\nTranslationPasses=99",
         [](const Session& s) { return s.TranslationPasses; }, 4},
        {"[GlobalHotWordsConfiguration]\nMinHitsForHotWords=0",
         [](const Session& s) { return s.MinHitsForHotWords; }, 5},
        {"[LanguageHotWordsConfiguration.00]\nRankFunctionThreshold=x",
         [](const Session& s) { return std::llround(1e4L * s.Language(0).RankFunctionThreshold); },
         10},
        {"[ConcordanceConfiguration]\nContextType=9",
         [](const Session& s) { return Underlying(s.CommonConfig.ContextType); }, 0},
        {"[ConcordanceConfiguration]\nFrequencyOfHits=0",
         [](const Session& s) { return s.CommonConfig.FrequencyOfHits; }, 1},
        {"[ConcordanceConfiguration]\nLastUsedLanguage=3",
         [](const Session& s) { return s.CommonConfig.LastUsedLanguage; }, 0},
        {"[ConcordanceConfiguration]\nMatchWordsLo=300",
         [](const Session& s) { return s.CommonConfig.MatchWordsLo; }, 2},
        {"[CorpusExport]\nexportAlignFormat=2",
         [](const Session& s) { return s.CommonConfig.ExportAlignFormat; }, 1},
        {"[Tag Settings]\nTagStart=", [](const Session& s) { return s.CommonConfig.TagStart; },
         '<'},
        {"[TextFormat.00]\nHeadingFormat=7",
         [](const Session& s) { return Underlying(s.Language(0).HeadingFormat); },
         Underlying(HeadingFormatKind::Markers)},
        {"[AdvancedSort.00]\nFirst=3",
         [](const Session& s) { return Underlying(s.Language(0).SortOptions.Key1); },
         Underlying(SortKey::Left1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Get(*ReadText(c.Text)), c.Expected) << c.Text;
}

TEST(SettingsValues, ListKeysWidenByTheCount) {
    // The widths follow the count: 0 of 20 gives "B00" and 4 of 5 gives "B4". 99 and 100 of 150
    // give "B99" and "B100", while 100 of 1001 gives "B0100".
    const std::tuple<int, int, const char*> cases[] = {
        {0, 20, "B00"},     {19, 20, "B19"},   {4, 5, "B4"},         {99, 150, "B99"},
        {100, 150, "B100"}, {99, 1001, "B99"}, {100, 1001, "B0100"}, {1000, 1001, "B1000"},
    };
    for (auto [i, count, key] : cases)
        EXPECT_EQ(ListKey("B", i, count), key) << i << " of " << count;
}

TEST_F(SettingsTest, HistoriesAreReadFromTheKeysTheirCountImplies) {
    // With a count of 3 the keys are Search0..Search2, so the two-digit keys are ignored.
    auto three = ReadText("[SearchHistory.00]\nSearchCount=3\nSearch00=x\nSearch0=a\nSearch1=b\n"
                          "Search2=c\nSearch02=y\n");
    EXPECT_EQ(three->Language(0).SearchTextHistory, (std::vector<std::string>{"a", "b", "c"}));
    // With a count of 11 the keys are two-digit, so Search0 is ignored and the empty Search05 is
    // skipped, leaving "a" and "k".
    auto eleven = ReadText("[SearchHistory.00]\nSearchCount=11\nSearch0=x\nSearch00=a\nSearch05=\n"
                           "Search10=k\n");
    EXPECT_EQ(eleven->Language(0).SearchTextHistory, (std::vector<std::string>{"a", "k"}));
}

TEST(SettingsValues, SortKeysReadFromNamesAndOldNumbers) {
    // Old numeric values do not map one to one ("3" gives 4, "7" gives 9). Out-of-range numbers,
    // unknown names and, for collocations, "None" and "Original order" all give 10.
    const std::tuple<const char*, bool, int> cases[] = {
        {"3", false, 4},   {"0", false, 0},      {"6", false, 7},    {"7", false, 9},
        {"10", false, 12}, {"11", false, 10},    {"-1", false, 10},  {"Tracked tag", false, 12},
        {"1R", false, 5},  {"Bogus", false, 10}, {"None", true, 10}, {"Original order", true, 10},
    };
    for (auto [text, collocation, key] : cases)
        EXPECT_EQ(Underlying(ParseSortKey(text, collocation)), key) << text;
}

TEST(SettingsValues, FontsParseLeniently) {
    FontSpec fallback;
    fallback.Name = "Fallback";
    const std::pair<const char*, FontSpec> cases[] = {
        {"Arial,10,1,255,0", {"Arial", 10, 1, 255, 0}},
        {"Times New Roman;12 3:16711680,,1", {"Times New Roman", 12, 3, 0xFF0000, 1}},
        {"Arial,x,2", {"Arial", 0, 2, 0, 0}},
        {"Sys,8,0,-16777201,0", {"Sys", 8, 0, 0xFF00000F, 0}},
        {"", fallback},
    };
    for (const auto& [text, font] : cases)
        EXPECT_EQ(ParseFont(text, fallback), font) << text;
}

TEST_F(SettingsTest, LanguageSectionsFoldExceptionsAndFallBackToTheUserLanguage) {
    // Language 1033 is 0x0409 and is kept with its stored name, and the exception words are
    // lowered.
    auto known = ReadText("[GeneralConfiguration.00]\nLanguage=1033\nLanguageName=Mine\n"
                          "[SentDelimitersExcepts.00]\nWordCount=2\nWord0=Dr\nWord1=E.G\n");
    EXPECT_EQ(known->Language(0).Language, 0x0409u);
    EXPECT_EQ(known->Language(0).LanguageName, "Mine");
    EXPECT_EQ(known->Language(0).SentExceptions, (std::vector<std::string>{"dr", "e.g"}));

    // An unknown language code falls back to the user's default language and does not keep the
    // stored name.
    auto unknown = ReadText("[GeneralConfiguration.00]\nLanguage=99999\nLanguageName=Nowhere\n");
    EXPECT_EQ(unknown->Language(0).Language, UserDefaultLanguage());
    EXPECT_NE(unknown->Language(0).LanguageName, "Nowhere");
}

TEST_F(SettingsTest, TagListsReadOnlyWhenTheyHoldTheirCount) {
    // The count promises 3 names but only 2 exist, so the whole list is rejected rather than read
    // in part.
    auto watched = ReadText("[Tag Settings]\nWatchedNamesCount=3\n"
                            "WatchedNames0=a\nWatchedNames1=b\n");
    EXPECT_TRUE(watched->WatchedTags.empty());

    // Meta-tag strings are split on commas and trimmed, with empty pieces dropped, so "," gives an
    // empty list.
    auto meta = ReadText("[Word Tag Settings]\nMetaTagNamesCount=2\nMetaTagStringsCount=2\n"
                         "MetaTagNames0=N\nMetaTagNames1=V\n"
                         "MetaTagStrings0= a, b,,c \nMetaTagStrings1=,\n");
    using MetaTags = decltype(CommonConcordConfig::MetaTags);
    EXPECT_EQ(meta->CommonConfig.MetaTags, (MetaTags{{"N", {"a", "b", "c"}}, {"V", {}}}));
}

TEST_F(SettingsTest, StopListComesFromItsFileOrFromTheSection) {
    std::string words = Put("stop.txt", "le\r\nla\n");
    // A stop-list file name takes precedence: the words come from the file and the section's words
    // are ignored.
    auto fromFile = ReadText("[FrequencyConfiguration.00]\nStopListFileName=" + words +
                             "\n[StopList.00]\nWordCount=1\nWord0=ignored\n");
    EXPECT_EQ(fromFile->Language(0).StopList.Words, (std::vector<std::string>{"le", "la"}));
    EXPECT_TRUE(fromFile->Language(0).StopList.Active);

    auto fromSection = ReadText("[StopList.00]\nWordCount=1\nWord0=the\n");
    EXPECT_EQ(fromSection->Language(0).StopList.Words, (std::vector<std::string>{"the"}));
    EXPECT_TRUE(fromSection->Language(0).StopList.Active);

    // A device that cannot be read as a word list leaves the words empty and shows the load error.
    auto device = ReadText("[FrequencyConfiguration.00]\nStopListFileName=/dev/zero\n");
    EXPECT_TRUE(device->Language(0).StopList.Words.empty());
    EXPECT_EQ(ui_.Texts(MessageKind::Error).back(),
              "Unable to load stop-list words from file \r\n/dev/zero");
}

TEST_F(SettingsTest, GarbageYieldsARunningSessionWithDefaults) {
    // Control bytes, an overlong number, huge or negative counts and non-numeric text. The read
    // still succeeds with defaults everywhere except the one history entry that can be read.
    std::string garbage = "\x00\x01\xff[ConcordanceConfiguration]\nMaximumHits=999999999999999\n"
                          "[SearchHistory.00]\nSearchCount=2000000000\nSearch00=a\n"
                          "[GeneralConfiguration]\nLanguagesCount=abc\nRecentWorkspacesCount=-5\n"
                          "[Tag Settings]\nWatchedNamesCount=2147483647\n\xfe\xfe=\n[\n]\n="s;
    std::string path = Put("garbage.ini", garbage);
    auto session = NewSession();
    ASSERT_TRUE(ReadSettings(*session, path));
    EXPECT_EQ(session->LanguagesCount, 1);
    const CommonConcordConfig defaults;
    EXPECT_EQ(session->CommonConfig, defaults);
    EXPECT_EQ(session->Language(0).SearchTextHistory, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(session->WatchedTags.empty());
}

TEST_F(SettingsTest, FailuresShowTheMessageAndKeepTheOldFile) {
    auto session = NewSession();
    // Reading a folder and writing into a missing folder each fail and show one error, in call
    // order. The session keeps its single default language.
    EXPECT_FALSE(ReadSettings(*session, dir_.string()));
    EXPECT_FALSE(WriteSettings(*session, (dir_ / "missing/x.ini").string()));
    EXPECT_EQ(
        ui_.Texts(MessageKind::Error),
        (std::vector<std::string>{"Could not read from configuration file " + dir_.string() + "!",
                                  "Could not write to configuration file " +
                                      (dir_ / "missing/x.ini").string() + "!"}));
    EXPECT_EQ(session->LanguagesCount, 1);
}

TEST_F(SettingsTest, FilesLiveInTheProgramFolderElseInTheConfigFolder) {
    auto session = NewSession();
    // Without a file in the program folder, both paths point at the config folder; the write path
    // creates the folder and an empty file there.
    EXPECT_EQ(SettingsReadPath(*session), ConfigFile());
    EXPECT_EQ(SettingsWritePath(*session), ConfigFile()); // folder and file created
    EXPECT_TRUE(fs::exists(ConfigFile()));

    // Once the program folder holds a settings file, reads and writes both use it.
    Put("app/"s + kSettingsFileName, "[ConcordanceConfiguration]\nMaximumHits=77\n");
    EXPECT_EQ(SettingsReadPath(*session), AppFile());
    EXPECT_EQ(SettingsWritePath(*session), AppFile());

    // Marked read-only: read from the program folder, written to the config folder.
    fs::permissions(AppFile(), fs::perms::owner_read | fs::perms::group_read);
    ASSERT_TRUE(ReadSettings(*session, SettingsReadPath(*session)));
    EXPECT_EQ(session->CommonConfig.MaximumHits, 77);
    // A read-only program-folder file is still read, but writes move to the config folder, which
    // then holds the value copied over.
    ASSERT_EQ(SettingsWritePath(*session), ConfigFile());
    ASSERT_TRUE(WriteSettings(*session, *SettingsWritePath(*session)));
    EXPECT_EQ(IniFile::Load(ConfigFile()).ReadInteger("ConcordanceConfiguration", "MaximumHits", 0),
              77);
}

TEST_F(SettingsTest, StartupValuesAndRecentListKeepTheOtherSettings) {
    std::string existing = Put("work.TWS", "");
    auto session = NewSession();
    session->CommonConfig.MaximumHits = 321;
    // The full settings are written first, so the later partial writes can be shown to leave
    // MaximumHits in place.
    ASSERT_TRUE(WriteSettings(*session, *SettingsWritePath(*session)));
    session->WorkspacePath = "/ws/";
    session->SaveOnExit = true;
    session->RecentWorkspaces = {existing, (dir_ / "gone.TWS").string()};
    // Startup values store both recent entries, including one whose file is gone.
    WriteStartupValues(*session);
    session->RecentWorkspaces = {existing};
    WriteRecentWorkspaces(*session);

    auto next = NewSession();
    ReadStartupValues(*next);
    EXPECT_EQ(next->WorkspacePath, "/ws/");
    EXPECT_TRUE(next->SaveOnExit);
    EXPECT_EQ(next->RecentWorkspaces, (std::vector<std::string>{existing}));
    // Rewriting the list with one entry removes the second key left by the earlier write, rather
    // than leaving it stale.
    EXPECT_FALSE(IniFile::Load(ConfigFile()).Value("GeneralConfiguration", "RecentWorkspaces1"));
    ASSERT_TRUE(ReadSettings(*next, SettingsReadPath(*next)));
    EXPECT_EQ(next->CommonConfig.MaximumHits, 321);
}

TEST_F(SettingsTest, WindowPlacementKeepsBoundsOfAMaximisedWindow) {
    auto session = NewSession();
    WindowPlacement current{1, 2, 3, 4, WindowStateKind::Normal};
    // With nothing stored, the current placement is returned unchanged.
    EXPECT_EQ(ReadWindowPlacement(*session, "MainForm", current, true), current);

    WriteWindowPlacement(*session, "MainForm", {10, 20, 300, 400, WindowStateKind::Normal}, true);
    // Writing a maximised state with the last argument true keeps the bounds stored by the earlier
    // normal write and changes only the state.
    WriteWindowPlacement(*session, "MainForm", {0, 0, 9, 9, WindowStateKind::Maximized}, true);
    // With the last argument false, no WindowState key is written, so reading gives Normal with
    // the stored bounds.
    WriteWindowPlacement(*session, "AlignViewWindow", {5, 6, 7, 8, WindowStateKind::Maximized},
                         false);
    EXPECT_EQ(ReadWindowPlacement(*session, "MainForm", current, true),
              (WindowPlacement{10, 20, 300, 400, WindowStateKind::Maximized}));
    EXPECT_EQ(ReadWindowPlacement(*session, "AlignViewWindow", current, false),
              (WindowPlacement{5, 6, 7, 8, WindowStateKind::Normal}));
    EXPECT_FALSE(IniFile::Load(ConfigFile()).Value("AlignViewWindow", "WindowState"));
}

} // namespace
} // namespace tavrinel
