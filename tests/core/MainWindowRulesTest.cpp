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
    TestSession t;
    Session& s = t.session;
    void SetUp() override {
        s.AddLanguage();
        t.AddFile(0, "en.txt", "one");
        t.AddFile(1, "fr.txt", "un");
    }
};

TEST(CommandRules, WithoutCorpus) {
    TestSession t;
    CommandStates c = EvaluateCommands(t.session, {});
    EXPECT_FALSE(c.searchMenusVisible);
    EXPECT_FALSE(c.search || c.searchOptions);
    EXPECT_FALSE(c.unloadCorpus || c.viewCorpusFile || c.exportCorpus || c.alignCorpus);
    EXPECT_TRUE(c.collectTags); // no frequency list yet
    EXPECT_FALSE(c.saveWorkspace);
    EXPECT_FALSE(c.recentWorkspaces);
    EXPECT_FALSE(c.windowMenuVisible);
}

TEST_F(Loaded, ScannedAndAligned) {
    test::BuildAllIndexes(s, true);
    CommandStates c = EvaluateCommands(s, {});
    EXPECT_TRUE(c.searchMenusVisible);
    EXPECT_TRUE(c.search);
    EXPECT_TRUE(c.searchOptions && c.frequencyLists && c.unloadCorpus);
    EXPECT_FALSE(c.collectTags);
    EXPECT_FALSE(c.alignCorpus);
    EXPECT_FALSE(c.searchSaveToFile || c.copyToClipboard || c.collocation);

    EXPECT_FALSE(EvaluateCommands(s, {.editorOpen = true}).search);
    CommandStates busy = EvaluateCommands(s, {.busy = true, .resultsActive = true});
    EXPECT_FALSE(busy.search || busy.unloadCorpus || busy.searchSaveToFile || busy.collocation);

    CommandStates results = EvaluateCommands(s, {.resultsActive = true});
    EXPECT_TRUE(results.searchSaveToFile && results.collocation);
    EXPECT_FALSE(results.searchPrint); // no printer
    EXPECT_TRUE(EvaluateCommands(s, {.resultsActive = true, .hasPrinter = true}).searchPrint);
    CommandStates list = EvaluateCommands(s, {.wordListActive = true, .hasPrinter = true});
    EXPECT_TRUE(list.frequencySave && list.frequencyPrint && list.copyToClipboard);
    EXPECT_TRUE(EvaluateCommands(s, {.collocationActive = true}).copyToClipboard);
}

TEST_F(Loaded, ScannedButADroppedSentenceIndex) {
    test::BuildAllIndexes(s, false);
    EXPECT_TRUE(EvaluateCommands(s, {}).alignCorpus);
    s.Language(1).Files[0].Indexes.Sentences.reset();
    CommandStates c = EvaluateCommands(s, {});
    EXPECT_TRUE(c.collectTags);
    EXPECT_FALSE(c.alignCorpus);
    EXPECT_FALSE(c.search);
}

TEST_F(Loaded, WorkspaceAndWindowCommands) {
    s.RecentWorkspaces = {"/w/a.TWS"};
    EXPECT_TRUE(EvaluateCommands(s, {}).recentWorkspaces);
    // With a workspace open the first entry is that workspace itself.
    CommandStates open = EvaluateCommands(s, {.workspaceOpen = true});
    EXPECT_FALSE(open.recentWorkspaces);
    EXPECT_TRUE(open.saveWorkspace);
    s.RecentWorkspaces.push_back("/w/b.TWS");
    EXPECT_TRUE(EvaluateCommands(s, {.workspaceOpen = true}).recentWorkspaces);
    EXPECT_TRUE(EvaluateCommands(s, {.childWindows = 1}).windowMenuVisible);
}

TEST_F(Loaded, StatusPanels) {
    EXPECT_EQ(StatusPanel1Text(s, "", ""), " 1 parallel file loaded");
    EXPECT_EQ(StatusPanel1Text(s, "", "Searching"), " Searching");
    EXPECT_EQ(StatusPanel1Text(s, "Open a workspace", "Searching"), " Open a workspace");
    t.AddFile(0, "en2.txt", "two");
    EXPECT_EQ(StatusPanel1Text(s, "", ""), " 2 parallel files loaded");

    s.Language(0).Files[0].Entry.WordCount = 1234;
    EXPECT_EQ(StatusPanel2Text(s), "1" + ThousandsSeparator() + "234 / ??");

    UnloadCorpus(s);
    EXPECT_EQ(StatusPanel1Text(s, "", ""), " No files added");
    EXPECT_EQ(StatusPanel2Text(s), "");
    EXPECT_EQ(s.LanguagesCount, 2); // languages and their settings stay
    EXPECT_FALSE(t.ui.waitCursor);
}

TEST(StatusTexts, TitleAndHitLocation) {
    EXPECT_EQ(MainWindowTitle(""), "Tavrinel");
    EXPECT_EQ(MainWindowTitle("/data/EUROPARL.TWS"), "Tavrinel - Europarl");
    EXPECT_EQ(MainWindowTitle("/data/my corpus.tws"), "Tavrinel - My corpus");
    EXPECT_EQ(HitLocationText("Russian", "", -1), "Russian");
    EXPECT_EQ(HitLocationText("Russian", "a.txt", -1), "Russian - a.txt");
    EXPECT_EQ(HitLocationText("Russian", "a.txt", 12), "Russian - a.txt, line: 12");
}

} // namespace
} // namespace tavrinel
