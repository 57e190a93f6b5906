/*
 * Tests the rules behind the main window. EvaluateCommands turns the session and a set of window
 * flags (busy, editor open, active result window, printer, workspace, child windows) into enabled
 * and visible commands. StatusPanel1Text, StatusPanel2Text, MainWindowTitle and HitLocationText
 * build the status and title strings. UnloadCorpus empties the files but keeps the languages. The
 * Loaded fixture gives English and French one file each.
 */
#include "app/command_states.h"
#include "app/status_texts.h"
#include "app/unload_corpus.h"
#include "base/text_utils.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

using test::TestSession;

struct Loaded : ::testing::Test {
    TestSession T;
    Session& S = T.Session;
    void SetUp() override {
        S.AddLanguage();
        T.AddFile(0, "en.txt", "one");
        T.AddFile(1, "fr.txt", "un");
    }
};

TEST(CommandRules, WithoutCorpus) {
    TestSession t;
    CommandStates c = EvaluateCommands(t.Session, {});
    EXPECT_FALSE(c.SearchMenusVisible);
    EXPECT_FALSE(c.Search || c.SearchOptions);
    EXPECT_FALSE(c.UnloadCorpus || c.ViewCorpusFile || c.ExportCorpus || c.AlignCorpus);
    EXPECT_TRUE(c.CollectTags); // no frequency list yet
    EXPECT_FALSE(c.SaveWorkspace);
    EXPECT_FALSE(c.RecentWorkspaces);
    EXPECT_FALSE(c.WindowMenuVisible);
}

TEST_F(Loaded, ScannedAndAligned) {
    // With true the indexes are built and aligned, so Search is on and AlignCorpus is off; the
    // next test builds with false and finds AlignCorpus on.
    test::BuildAllIndexes(S, true);
    CommandStates c = EvaluateCommands(S, {});
    EXPECT_TRUE(c.SearchMenusVisible);
    EXPECT_TRUE(c.Search);
    EXPECT_TRUE(c.SearchOptions && c.FrequencyLists && c.UnloadCorpus);
    EXPECT_FALSE(c.CollectTags);
    EXPECT_FALSE(c.AlignCorpus);
    EXPECT_FALSE(c.SearchSaveToFile || c.CopyToClipboard || c.Collocation);

    EXPECT_FALSE(EvaluateCommands(S, {.EditorOpen = true}).Search);
    // Busy outweighs an active results window: searching, unloading, saving and collocation are
    // all off.
    CommandStates busy = EvaluateCommands(S, {.Busy = true, .ResultsActive = true});
    EXPECT_FALSE(busy.Search || busy.UnloadCorpus || busy.SearchSaveToFile || busy.Collocation);

    CommandStates results = EvaluateCommands(S, {.ResultsActive = true});
    EXPECT_TRUE(results.SearchSaveToFile && results.Collocation);
    EXPECT_FALSE(results.SearchPrint); // no printer
    EXPECT_TRUE(EvaluateCommands(S, {.ResultsActive = true, .HasPrinter = true}).SearchPrint);
    CommandStates list = EvaluateCommands(S, {.WordListActive = true, .HasPrinter = true});
    EXPECT_TRUE(list.FrequencySave && list.FrequencyPrint && list.CopyToClipboard);
    EXPECT_TRUE(EvaluateCommands(S, {.CollocationActive = true}).CopyToClipboard);
}

TEST_F(Loaded, ScannedButADroppedSentenceIndex) {
    test::BuildAllIndexes(S, false);
    EXPECT_TRUE(EvaluateCommands(S, {}).AlignCorpus);
    // Losing one French file's sentence index turns off Search and AlignCorpus and turns
    // CollectTags back on.
    S.Language(1).Files[0].Indexes.Sentences.reset();
    CommandStates c = EvaluateCommands(S, {});
    EXPECT_TRUE(c.CollectTags);
    EXPECT_FALSE(c.AlignCorpus);
    EXPECT_FALSE(c.Search);
}

TEST_F(Loaded, WorkspaceAndWindowCommands) {
    S.RecentWorkspaces = {"/w/a.TWS"};
    EXPECT_TRUE(EvaluateCommands(S, {}).RecentWorkspaces);
    // With a workspace open the first entry is that workspace itself.
    CommandStates open = EvaluateCommands(S, {.WorkspaceOpen = true});
    EXPECT_FALSE(open.RecentWorkspaces);
    EXPECT_TRUE(open.SaveWorkspace);
    S.RecentWorkspaces.push_back("/w/b.TWS");
    // A second recent entry enables the menu again while a workspace is open.
    EXPECT_TRUE(EvaluateCommands(S, {.WorkspaceOpen = true}).RecentWorkspaces);
    EXPECT_TRUE(EvaluateCommands(S, {.ChildWindows = 1}).WindowMenuVisible);
}

TEST_F(Loaded, StatusPanels) {
    // Panel 1 counts parallel files, showing 2 once a second English file is added. A busy text
    // replaces that count, and a message given explicitly outranks both. Each text starts with a
    // blank.
    EXPECT_EQ(StatusPanel1Text(S, "", ""), " 1 parallel file loaded");
    EXPECT_EQ(StatusPanel1Text(S, "", "Searching"), " Searching");
    EXPECT_EQ(StatusPanel1Text(S, "Open a workspace", "Searching"), " Open a workspace");
    T.AddFile(0, "en2.txt", "two");
    EXPECT_EQ(StatusPanel1Text(S, "", ""), " 2 parallel files loaded");

    S.Language(0).Files[0].Entry.WordCount = 1234;
    EXPECT_EQ(StatusPanel2Text(S), "1" + ThousandsSeparator() + "234 / ??");

    // Unloading clears the files and both status texts, keeps the two languages, and leaves the
    // wait cursor off.
    UnloadCorpus(S);
    EXPECT_EQ(StatusPanel1Text(S, "", ""), " No files added");
    EXPECT_EQ(StatusPanel2Text(S), "");
    EXPECT_EQ(S.LanguagesCount, 2); // languages and their settings stay
    EXPECT_FALSE(T.Ui.WaitCursor);
}

TEST(StatusTexts, TitleAndHitLocation) {
    // The title uses the workspace file's name without its extension, lowered and then
    // capitalised, so EUROPARL becomes Europarl.
    EXPECT_EQ(MainWindowTitle(""), "Tavrinel");
    EXPECT_EQ(MainWindowTitle("/data/EUROPARL.TWS"), "Tavrinel - Europarl");
    EXPECT_EQ(MainWindowTitle("/data/my corpus.tws"), "Tavrinel - My corpus");
    // The file follows a dash, and the line is added only when it is not -1.
    EXPECT_EQ(HitLocationText("Russian", "", -1), "Russian");
    EXPECT_EQ(HitLocationText("Russian", "a.txt", -1), "Russian - a.txt");
    EXPECT_EQ(HitLocationText("Russian", "a.txt", 12), "Russian - a.txt, line: 12");
}

} // namespace
} // namespace tavrinel
