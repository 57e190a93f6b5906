/*
 * Tests LoadPlan, a working copy of the session's languages and files. Adding, moving and removing
 * files, the UTF-8 flag, fonts and locales change the plan and reach the session only through
 * Apply. Growing or shrinking the language count acts on the session at once. The fixture gives
 * English a.txt, b.txt and c.txt and leaves French empty. ScriptedUi supplies answers from Answers
 * and records the questions, messages and notifications each step causes.
 */
#include "scan/load_plan.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

using test::TestSession;
using N = ScriptedUi::Sent;

/// Two English and French languages with files a, b, c in language 1, as after a load.
struct LoadPlanTest : ::testing::Test {
    TestSession T;
    Session& S = T.Session;
    std::string A, B, C;

    void SetUp() override {
        S.AddLanguage();
        S.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        S.Language(1).SetLanguage(0x040C, GetLanguageName(0x040C));
        A = T.Folder.Put("a.txt", "A");
        B = T.Folder.Put("b.txt", "B");
        C = T.Folder.Put("c.txt", "C");
        for (const auto& path : {A, B, C})
            S.Language(0).AddFile({path, false, 0, path});
        // Adding files sends notifications; clearing them here leaves each test only the ones its
        // own steps cause.
        T.Ui.Notifications.clear();
    }
    std::vector<std::string> Paths(const LoadPlan& plan, int lang) const {
        std::vector<std::string> paths;
        for (const auto& f : plan.Language(lang).Files)
            paths.push_back(f.Path);
        return paths;
    }
};

TEST_F(LoadPlanTest, OpensWithTheConfiguredLanguagesAndFiles) {
    LoadPlan plan(S, false);
    ASSERT_EQ(plan.LanguageCount(), 2);
    EXPECT_EQ(plan.Language(1).Locale, 0x040Cu);
    EXPECT_EQ(Paths(plan, 0), (std::vector<std::string>{A, B, C}));
    // ConfigIndex ties a planned file to its place in the session's list, here the third English
    // file.
    EXPECT_EQ(plan.Language(0).Files[2].ConfigIndex, 2);
    EXPECT_FALSE(plan.Changed());
}

TEST_F(LoadPlanTest, DuplicatesAreSkippedAndAnotherLanguagesFileIsNamed) {
    LoadPlan plan(S, false);
    std::string d = T.Folder.Put("d.txt", "D");
    // d twice and A, which English already holds: the second d is dropped with no warning, while A
    // is refused with a warning naming the language that has it.
    plan.AddFiles(1, {d, d, A});
    EXPECT_EQ(Paths(plan, 1), std::vector<std::string>{d});
    EXPECT_EQ(T.Ui.Texts(MessageKind::Warning),
              std::vector<std::string>{"File \"" + A + "\" already exists into " +
                                       GetLanguageName(kEnglishUS) + " corpus."});
    // Adding A to its own language changes nothing. Adding to French also set that language's
    // CorpusPath to the folder the files came from.
    plan.AddFiles(0, {A});
    EXPECT_EQ(Paths(plan, 0).size(), 3u);
    EXPECT_EQ(S.Language(1).CorpusPath, T.Folder.Path());
}

TEST_F(LoadPlanTest, ABinaryFileNeedsConsentAndNoStopsTheRest) {
    LoadPlan plan(S, false);
    // Seven bytes with five NULs fail IsTextFile, so the plan asks before taking the file.
    std::string binary = T.Folder.Put("x.bin", std::string("ab\0\0\0\0\0", 7));
    std::string d = T.Folder.Put("d.txt", "D");
    T.Ui.Answers = {Answer::No};
    // No rejects the binary and ends the whole call, so d, listed after it, is not added either.
    plan.AddFiles(1, {binary, d});
    EXPECT_TRUE(plan.Language(1).Files.empty());
    EXPECT_EQ(T.Ui.Questions,
              std::vector<std::string>{"\"" + binary +
                                       "\" does not seem to be a text file. Open anyway?"});
    plan.AddFiles(1, {binary, d}); // answered Yes this time
    EXPECT_EQ(Paths(plan, 1), (std::vector<std::string>{binary, d}));
}

TEST_F(LoadPlanTest, Utf8BoxIsGrayedForAMixedSelectionAndAClickChecksAll) {
    LoadPlan plan(S, false);
    EXPECT_EQ(plan.Utf8State(0, {0, 1}), Utf8BoxState::Unchecked);
    plan.ClickUtf8(0, {1});
    EXPECT_EQ(plan.Utf8State(0, {0, 1}), Utf8BoxState::Grayed);
    // A click on a mixed selection checks every selected file rather than toggling each one; a
    // click on a fully checked selection then unchecks them all.
    plan.ClickUtf8(0, {0, 1});
    EXPECT_EQ(plan.Utf8State(0, {0, 1}), Utf8BoxState::Checked);
    plan.ClickUtf8(0, {0, 1});
    EXPECT_EQ(plan.Utf8State(0, {0, 1}), Utf8BoxState::Unchecked);
}

TEST_F(LoadPlanTest, DroppingMovesTheSelectionBeforeTheTarget) {
    struct Case {
        std::vector<int> Rows;
        int Before;
        std::vector<std::string> Order;
        std::vector<int> Placed;
    };
    const Case cases[] = {
        {{2}, 0, {C, A, B}, {0}},
        {{0, 1}, 3, {C, A, B}, {1, 2}}, // below the last item: to the end
        {{0, 2}, 1, {A, C, B}, {0, 1}}, // in their order
        {{0, 1}, 1, {A, B, C}, {0, 1}}, // dropped on a selected item: nothing moves
    };
    for (const Case& k : cases) {
        LoadPlan plan(S, false);
        // MoveFiles returns the rows the moved files end up in. For example, rows 0 and 1 before 3
        // take A and B out, leave C at row 0 and append them, so they land at rows 1 and 2.
        EXPECT_EQ(plan.MoveFiles(0, k.Rows, k.Before), k.Placed);
        EXPECT_EQ(Paths(plan, 0), k.Order);
    }
}

TEST_F(LoadPlanTest, OkAppliesTheNewOrderWithExchangeNotifications) {
    LoadPlan plan(S, false);
    // Moving c.txt to the top marks the plan changed. Apply then writes that order to the session
    // and sends FilesExchanged for English.
    plan.MoveFiles(0, {2}, 0);
    ASSERT_TRUE(plan.Changed());
    plan.Apply();
    const auto& files = S.Language(0).Files;
    EXPECT_EQ(
        (std::vector<std::string>{files[0].Entry.Name, files[1].Entry.Name, files[2].Entry.Name}),
        (std::vector<std::string>{C, A, B}));
    const auto exchanges = T.Ui.SentOf<FilesExchanged>(true);
    EXPECT_TRUE(std::any_of(exchanges.begin(), exchanges.end(),
                            [](const FilesExchanged& n) { return n.Language == 0; }));
}

TEST_F(LoadPlanTest, RemoveAndShowWorkOnEveryLanguagesSelection) {
    LoadPlan plan(S, false);
    std::string d = T.Folder.Put("d.txt", "D");
    plan.AddFiles(1, {d});
    EXPECT_FALSE(plan.CanShow({{}, {0}})); // d is not loaded yet
    ASSERT_TRUE(plan.CanShow({{1}, {0}}));
    // Selections are given per language, English first; only English row 1 stands for a loaded
    // file, so one ShowCorpusFile for language 0, file 1 is sent.
    plan.ShowFiles({{1}, {0}});
    EXPECT_EQ(T.Ui.Notifications, (std::vector<N>{{true, ShowCorpusFile{0, 1}}}));
    // English rows 0 and 2 and French row 0 are removed in one call, leaving b.txt alone in
    // English.
    plan.RemoveFiles({{0, 2}, {0}});
    EXPECT_EQ(Paths(plan, 0), std::vector<std::string>{B});
    EXPECT_TRUE(plan.Language(1).Files.empty());
}

TEST_F(LoadPlanTest, GrowingAndCancellingRemovesTheUndefinedLanguage) {
    LoadPlan plan(S, false);
    plan.AddFiles(1, {T.Folder.Put("d.txt", "D")});
    // Growing adds a third language to the session immediately, with locale 0. The lists are
    // rebuilt from the session, so the unapplied d.txt is gone.
    plan.SetLanguageCount(3);
    ASSERT_EQ(S.LanguagesCount, 3); // the configuration exists at once
    EXPECT_EQ(plan.Language(2).Locale, 0u);
    EXPECT_TRUE(plan.Language(1).Files.empty()); // lists are filled again
    T.Ui.Answers = {Answer::No};
    // Answering No to applying the changes closes the dialog and takes the session back to two
    // languages, removing the one that never got a locale.
    EXPECT_EQ(plan.CloseWithoutOk(), LoadCloseResult::Close);
    EXPECT_EQ(T.Ui.Questions, std::vector<std::string>{"You have made changes. Apply them now?"});
    EXPECT_EQ(S.LanguagesCount, 2);
}

TEST_F(LoadPlanTest, ShrinkingDestroysTheLanguageAtOnce) {
    S.AddLanguage();
    LoadPlan plan(S, false);
    // Going from three languages to two removes the session's third language at once; the first
    // notification announces the removal of index 2.
    plan.SetLanguageCount(2);
    EXPECT_EQ(S.LanguagesCount, 2);
    EXPECT_EQ(T.Ui.Notifications[0], (N{true, LanguageRemoving{2}}));
}

TEST_F(LoadPlanTest, CancelOnTheChangesQuestionKeepsTheDialogAndTextFormatsAreRestored) {
    LoadPlan plan(S, false);
    S.Language(0).HeadingFormat =
        HeadingFormatKind::Pattern; // as the Text format dialog would store it
    EXPECT_TRUE(plan.Changed());
    plan.ChooseLanguage(1, {"German (Germany)", 0x0407});
    T.Ui.Answers = {Answer::Cancel};
    // Cancel keeps the dialog open, but the heading format is still put back to the one held when
    // the plan was made, and the chosen German locale never reaches the session.
    EXPECT_EQ(plan.CloseWithoutOk(), LoadCloseResult::KeepOpen);
    EXPECT_EQ(S.Language(0).HeadingFormat, HeadingFormatKind::Markers);
    EXPECT_EQ(S.Language(1).Language, 0x040Cu); // locales are applied only by OK
}

TEST_F(LoadPlanTest, FirstRunAsksBeforeTheProgramEnds) {
    TestSession fresh;
    // true marks a first run: the fresh session is given two languages, and the first is planned
    // with the user's default locale.
    LoadPlan plan(fresh.Session, true);
    EXPECT_EQ(fresh.Session.LanguagesCount, 2);
    EXPECT_EQ(plan.Language(0).Locale, UserDefaultLanguage());
    fresh.Ui.Answers = {Answer::No, Answer::Yes};
    // Closing with languages still undefined asks the question: No keeps the dialog, Yes ends the
    // program.
    EXPECT_EQ(plan.CloseWithoutOk(), LoadCloseResult::KeepOpen);
    EXPECT_EQ(plan.CloseWithoutOk(), LoadCloseResult::ExitProgram);
    EXPECT_EQ(fresh.Ui.Questions[0], "There are undefined languages. The program will now exit.");
}

TEST_F(LoadPlanTest, ANewFontReachesTheOtherFontsWithTheirOwnSizes) {
    LoadPlan plan(S, false);
    ConcordConfig& config = S.Language(1);
    // A negative size on the Context slot comes out as 12 after Apply, while the slot takes the
    // new font name.
    config.Fonts[Index(FontSlot::Context)].Size = -12;
    FontSpec font{"DejaVu Serif", 14, 0, kColorBlack, 0};
    plan.SetFont(1, font);
    plan.Apply();
    EXPECT_EQ(config.Fonts[Index(FontSlot::System)], font);
    EXPECT_EQ(config.Fonts[Index(FontSlot::Normal)], font);
    EXPECT_EQ(config.Fonts[Index(FontSlot::Context)].Name, "DejaVu Serif");
    EXPECT_EQ(config.Fonts[Index(FontSlot::Context)].Size, 12);
    // Hilite keeps blue as its colour instead of taking the new font's black.
    EXPECT_EQ(config.Fonts[Index(FontSlot::Hilite)].Color, kColorBlue);
    const auto fontNotes = T.Ui.SentOf<FontChanged>(false);
    // Applying sends eight FontChanged notes for French.
    EXPECT_EQ(std::count_if(fontNotes.begin(), fontNotes.end(),
                            [](const FontChanged& n) { return n.Language == 1; }),
              8);
}

TEST(LanguageChoicesTest, OffersAdditionalEntriesAndFallsBackToEnglish) {
    // The list ends with an "Additional 4" entry carrying the user's default id.
    // LanguageChoiceIndex finds an entry by id and name, falls back to the English entry for an
    // unknown pair, and returns -1 for id 0 with an empty name.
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
