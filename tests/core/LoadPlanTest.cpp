#include "scan/load_plan.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

using test::TestSession;
using N = ScriptedUi::Sent;

/// Two English and French languages with files a, b, c in language 1, as after a load.
struct LoadPlanTest : ::testing::Test {
    TestSession t;
    Session& s = t.session;
    std::string a, b, c;

    void SetUp() override {
        s.AddLanguage();
        s.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        s.Language(1).SetLanguage(0x040C, GetLanguageName(0x040C));
        a = t.folder.Put("a.txt", "A");
        b = t.folder.Put("b.txt", "B");
        c = t.folder.Put("c.txt", "C");
        for (const auto& path : {a, b, c})
            s.Language(0).AddFile({path, false, 0, path});
        t.ui.Notifications.clear();
    }
    std::vector<std::string> Paths(const LoadPlan& plan, int lang) const {
        std::vector<std::string> paths;
        for (const auto& f : plan.Language(lang).Files)
            paths.push_back(f.Path);
        return paths;
    }
};

TEST_F(LoadPlanTest, OpensWithTheConfiguredLanguagesAndFiles) {
    LoadPlan plan(s, false);
    ASSERT_EQ(plan.LanguageCount(), 2);
    EXPECT_EQ(plan.Language(1).Locale, 0x040Cu);
    EXPECT_EQ(Paths(plan, 0), (std::vector<std::string>{a, b, c}));
    EXPECT_EQ(plan.Language(0).Files[2].ConfigIndex, 2);
    EXPECT_FALSE(plan.Changed());
}

TEST_F(LoadPlanTest, DuplicatesAreSkippedAndAnotherLanguagesFileIsNamed) {
    LoadPlan plan(s, false);
    std::string d = t.folder.Put("d.txt", "D");
    plan.AddFiles(1, {d, d, a});
    EXPECT_EQ(Paths(plan, 1), std::vector<std::string>{d});
    EXPECT_EQ(t.ui.Texts(MessageKind::Warning),
              std::vector<std::string>{"File \"" + a + "\" already exists into " +
                                       GetLanguageName(kEnglishUS) + " corpus."});
    plan.AddFiles(0, {a});
    EXPECT_EQ(Paths(plan, 0).size(), 3u);
    EXPECT_EQ(s.Language(1).CorpusPath, t.folder.Path());
}

TEST_F(LoadPlanTest, ABinaryFileNeedsConsentAndNoStopsTheRest) {
    LoadPlan plan(s, false);
    std::string binary = t.folder.Put("x.bin", std::string("ab\0\0\0\0\0", 7));
    std::string d = t.folder.Put("d.txt", "D");
    t.ui.Answers = {Answer::No};
    plan.AddFiles(1, {binary, d});
    EXPECT_TRUE(plan.Language(1).Files.empty());
    EXPECT_EQ(t.ui.Questions,
              std::vector<std::string>{"\"" + binary +
                                       "\" does not seem to be a text file. Open anyway?"});
    plan.AddFiles(1, {binary, d}); // answered Yes this time
    EXPECT_EQ(Paths(plan, 1), (std::vector<std::string>{binary, d}));
}

TEST_F(LoadPlanTest, Utf8BoxIsGrayedForAMixedSelectionAndAClickChecksAll) {
    LoadPlan plan(s, false);
    EXPECT_EQ(plan.Utf8State(0, {0, 1}), Utf8BoxState::Unchecked);
    plan.ClickUtf8(0, {1});
    EXPECT_EQ(plan.Utf8State(0, {0, 1}), Utf8BoxState::Grayed);
    plan.ClickUtf8(0, {0, 1});
    EXPECT_EQ(plan.Utf8State(0, {0, 1}), Utf8BoxState::Checked);
    plan.ClickUtf8(0, {0, 1});
    EXPECT_EQ(plan.Utf8State(0, {0, 1}), Utf8BoxState::Unchecked);
}

TEST_F(LoadPlanTest, DroppingMovesTheSelectionBeforeTheTarget) {
    struct Case {
        std::vector<int> rows;
        int before;
        std::vector<std::string> order;
        std::vector<int> placed;
    };
    const Case cases[] = {
        {{2}, 0, {c, a, b}, {0}},
        {{0, 1}, 3, {c, a, b}, {1, 2}}, // below the last item: to the end
        {{0, 2}, 1, {a, c, b}, {0, 1}}, // in their order
        {{0, 1}, 1, {a, b, c}, {0, 1}}, // dropped on a selected item: nothing moves
    };
    for (const Case& k : cases) {
        LoadPlan plan(s, false);
        EXPECT_EQ(plan.MoveFiles(0, k.rows, k.before), k.placed);
        EXPECT_EQ(Paths(plan, 0), k.order);
    }
}

TEST_F(LoadPlanTest, OkAppliesTheNewOrderWithExchangeNotifications) {
    LoadPlan plan(s, false);
    plan.MoveFiles(0, {2}, 0);
    ASSERT_TRUE(plan.Changed());
    plan.Apply();
    const auto& files = s.Language(0).Files;
    EXPECT_EQ(
        (std::vector<std::string>{files[0].Entry.Name, files[1].Entry.Name, files[2].Entry.Name}),
        (std::vector<std::string>{c, a, b}));
    const auto exchanges = t.ui.SentOf<FilesExchanged>(true);
    EXPECT_TRUE(std::any_of(exchanges.begin(), exchanges.end(),
                            [](const FilesExchanged& n) { return n.Language == 0; }));
}

TEST_F(LoadPlanTest, RemoveAndShowWorkOnEveryLanguagesSelection) {
    LoadPlan plan(s, false);
    std::string d = t.folder.Put("d.txt", "D");
    plan.AddFiles(1, {d});
    EXPECT_FALSE(plan.CanShow({{}, {0}})); // d is not loaded yet
    ASSERT_TRUE(plan.CanShow({{1}, {0}}));
    plan.ShowFiles({{1}, {0}});
    EXPECT_EQ(t.ui.Notifications, (std::vector<N>{{true, ShowCorpusFile{0, 1}}}));
    plan.RemoveFiles({{0, 2}, {0}});
    EXPECT_EQ(Paths(plan, 0), std::vector<std::string>{b});
    EXPECT_TRUE(plan.Language(1).Files.empty());
}

TEST_F(LoadPlanTest, GrowingAndCancellingRemovesTheUndefinedLanguage) {
    LoadPlan plan(s, false);
    plan.AddFiles(1, {t.folder.Put("d.txt", "D")});
    plan.SetLanguageCount(3);
    ASSERT_EQ(s.LanguagesCount, 3); // the configuration exists at once
    EXPECT_EQ(plan.Language(2).Locale, 0u);
    EXPECT_TRUE(plan.Language(1).Files.empty()); // lists are filled again
    t.ui.Answers = {Answer::No};
    EXPECT_EQ(plan.CloseWithoutOk(), LoadCloseResult::Close);
    EXPECT_EQ(t.ui.Questions, std::vector<std::string>{"You have made changes. Apply them now?"});
    EXPECT_EQ(s.LanguagesCount, 2);
}

TEST_F(LoadPlanTest, ShrinkingDestroysTheLanguageAtOnce) {
    s.AddLanguage();
    LoadPlan plan(s, false);
    plan.SetLanguageCount(2);
    EXPECT_EQ(s.LanguagesCount, 2);
    EXPECT_EQ(t.ui.Notifications[0], (N{true, LanguageRemoving{2}}));
}

TEST_F(LoadPlanTest, CancelOnTheChangesQuestionKeepsTheDialogAndTextFormatsAreRestored) {
    LoadPlan plan(s, false);
    s.Language(0).HeadingFormat =
        HeadingFormatKind::Pattern; // as the Text format dialog would store it
    EXPECT_TRUE(plan.Changed());
    plan.ChooseLanguage(1, {"German (Germany)", 0x0407});
    t.ui.Answers = {Answer::Cancel};
    EXPECT_EQ(plan.CloseWithoutOk(), LoadCloseResult::KeepOpen);
    EXPECT_EQ(s.Language(0).HeadingFormat, HeadingFormatKind::Markers);
    EXPECT_EQ(s.Language(1).Language, 0x040Cu); // locales are applied only by OK
}

TEST_F(LoadPlanTest, FirstRunAsksBeforeTheProgramEnds) {
    TestSession fresh;
    LoadPlan plan(fresh.session, true);
    EXPECT_EQ(fresh.session.LanguagesCount, 2);
    EXPECT_EQ(plan.Language(0).Locale, UserDefaultLanguage());
    fresh.ui.Answers = {Answer::No, Answer::Yes};
    EXPECT_EQ(plan.CloseWithoutOk(), LoadCloseResult::KeepOpen);
    EXPECT_EQ(plan.CloseWithoutOk(), LoadCloseResult::ExitProgram);
    EXPECT_EQ(fresh.ui.Questions[0], "There are undefined languages. The program will now exit.");
}

TEST_F(LoadPlanTest, ANewFontReachesTheOtherFontsWithTheirOwnSizes) {
    LoadPlan plan(s, false);
    ConcordConfig& config = s.Language(1);
    config.Fonts[Index(FontSlot::Context)].Size = -12;
    FontSpec font{"DejaVu Serif", 14, 0, kColorBlack, 0};
    plan.SetFont(1, font);
    plan.Apply();
    EXPECT_EQ(config.Fonts[Index(FontSlot::System)], font);
    EXPECT_EQ(config.Fonts[Index(FontSlot::Normal)], font);
    EXPECT_EQ(config.Fonts[Index(FontSlot::Context)].Name, "DejaVu Serif");
    EXPECT_EQ(config.Fonts[Index(FontSlot::Context)].Size, 12);
    EXPECT_EQ(config.Fonts[Index(FontSlot::Hilite)].Color, kColorBlue);
    const auto fontNotes = t.ui.SentOf<FontChanged>(false);
    EXPECT_EQ(std::count_if(fontNotes.begin(), fontNotes.end(),
                            [](const FontChanged& n) { return n.Language == 1; }),
              8);
}

TEST(LanguageChoicesTest, OffersAdditionalEntriesAndFallsBackToEnglish) {
    auto choices = LanguageChoices();
    ASSERT_GE(choices.size(), 5u);
    EXPECT_EQ(choices.back().Name, "Additional 4");
    EXPECT_EQ(choices.back().Id, UserDefaultLanguage());
    std::string english = GetLanguageName(kEnglishUS);
    EXPECT_EQ(choices[LanguageChoiceIndex(choices, 0x040C, GetLanguageName(0x040C))].Id, 0x040Cu);
    EXPECT_EQ(choices[LanguageChoiceIndex(choices, 0x9999, "Klingon")].Name, english);
    EXPECT_EQ(LanguageChoiceIndex(choices, 0, ""), -1);
}

} // namespace
} // namespace tavrinel
