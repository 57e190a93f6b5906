/*
 * Tests adding, converting, moving and updating the files of a session language, through a
 * TestSession whose scripted ui records messages, progress windows and notifications. The
 * CorpusFiles fixture makes language 0 English and adds a second language, so files can go into
 * both. A file added as UTF-8 is read through a converted copy in the session's temp folder, while
 * its entry keeps the user's path as its name. UpdatingALanguage starts from three files in both
 * languages with every index and the alignment built, and checks what each kind of update drops
 * and what it sends.
 */
#include "scan/corpus_files.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavrinel {
namespace {

namespace fs = std::filesystem;
using test::TestSession;
using N = ScriptedUi::Sent;

struct CorpusFiles : ::testing::Test {
    TestSession T;
    Session& S = T.Session;
    ConcordConfig& Pivot = S.Language(0);

    void SetUp() override {
        S.AddLanguage();
        Pivot.SetLanguage(kEnglishUS, "English (United States)");
    }
    std::string Put(const std::string& name, const std::string& text) {
        return T.Folder.Put(name, text);
    }
    /// The bytes the language's reader sees for file i.
    std::string ReadText(int file) const { return ReadFile(Pivot.Files[file].Entry.ReadPath); }
    // True when n, both its flag and its payload, is among the notifications the scripted ui
    // recorded.
    bool Sent(const N& n) const {
        return std::find(T.Ui.Notifications.begin(), T.Ui.Notifications.end(), n) !=
               T.Ui.Notifications.end();
    }
};

TEST_F(CorpusFiles, Utf8FileIsReadThroughAConvertedCopy) {
    std::string path = Put("cafe.txt", "\xEF\xBB\xBF"
                                       "caf\xC3\xA9");
    ASSERT_TRUE(AddFile(S, 0, path, true));
    EXPECT_EQ(Pivot.Files[0].Entry.Name, path);
    // The copy goes into the session's temp folder, named after the file with _ASCII added before
    // the extension.
    EXPECT_EQ(Pivot.Files[0].Entry.ReadPath, S.TempDir + "cafe_ASCII.txt");
    EXPECT_EQ(ReadText(0), "caf\xE9");
    // The stream reads the 4-byte copy, not the longer original.
    EXPECT_EQ(Pivot.Files[0].Stream->Size(), 4);
    EXPECT_TRUE(test::AllFilesOpen(Pivot));
    // The conversion runs under exactly one progress window.
    EXPECT_EQ(T.Ui.ProgressWindows, 1);
    EXPECT_TRUE(Sent({true, FileAdded{0}}));
    EXPECT_TRUE(T.Ui.Messages.empty());
}

TEST_F(CorpusFiles, AddingAFileTwiceShowsTheFirstInstead) {
    std::string path = Put("a.txt", "text");
    ASSERT_TRUE(AddFile(S, 0, path, false));
    // The second add fails and instead points the main window at the file already there.
    EXPECT_FALSE(AddFile(S, 0, path, false));
    EXPECT_EQ(Pivot.FileCount(), 1);
    EXPECT_TRUE(Sent({true, ShowCorpusFile{0, 0}}));
}

TEST_F(CorpusFiles, BadInputIsReportedAndLeavesTheLanguageAsItWas) {
    struct Case {
        std::string Path;
        bool Utf8;
        std::string Message;
    };
    // A bad UTF-8 sequence, a missing file added as UTF-8 and a missing file added as it is: each
    // must end in exactly one error text.
    const Case cases[] = {
        {Put("broken.txt", "ok\xC3("), true, "Invalid UTF-8 sequence $28"},
        {T.Folder.Path() + "vanished.txt", true, "The source file dose not exists!"},
        {T.Folder.Path() + "vanished.txt", false,
         "Unable to open file: " + T.Folder.Path() + "vanished.txt."},
    };
    for (const Case& c : cases) {
        // Clearing per case makes each case produce its own single error.
        T.Ui.Messages.clear();
        EXPECT_FALSE(AddFile(S, 0, c.Path, c.Utf8));
        ASSERT_EQ(T.Ui.Texts(MessageKind::Error), std::vector<std::string>{c.Message});
    }
    EXPECT_EQ(Pivot.FileCount(), 0);
    EXPECT_TRUE(test::AllFilesOpen(Pivot));
    EXPECT_FALSE(fs::exists(S.TempDir + "broken_ASCII.txt")); // no half copy left behind
    // An empty file is a sound, empty corpus file.
    EXPECT_TRUE(AddFile(S, 0, Put("empty.txt", ""), true));
    EXPECT_EQ(ReadText(0), "");
}

TEST_F(CorpusFiles, CharactersWithoutRepresentationAreCountedAndReported) {
    // Two characters the copy cannot hold each become '?', and one warning gives their count.
    ASSERT_TRUE(AddFile(S, 0, Put("ja.txt", "a\xE6\x97\xA5\xE6\x9C\xAC"), true));
    EXPECT_EQ(ReadText(0), "a??");
    auto warnings = T.Ui.Texts(MessageKind::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("2 characters"), std::string::npos) << warnings[0];
}

TEST_F(CorpusFiles, CancelledConversionAddsNothingQuietly) {
    // The scripted ui cancels after one progress step; the cancel must add no file, show no
    // message and leave no copy.
    T.Ui.CancelAfterSteps = 1;
    EXPECT_FALSE(AddFile(S, 0, Put("big.txt", std::string(200000, 'a')), true));
    EXPECT_EQ(Pivot.FileCount(), 0);
    EXPECT_TRUE(T.Ui.Messages.empty());
    EXPECT_FALSE(fs::exists(S.TempDir + "big_ASCII.txt"));
}

TEST_F(CorpusFiles, SetFileUtf8SwitchesTheReadPathAndDropsTheIndexes) {
    std::string path = Put("cafe.txt", "caf\xC3\xA9");
    ASSERT_TRUE(AddFile(S, 0, path, false));
    test::BuildAllIndexes(S);
    // Turning UTF-8 on moves the read path to a converted copy and drops the line, tag and
    // sentence indexes.
    ASSERT_TRUE(SetFileUtf8(S, 0, 0, true));
    std::string copy = Pivot.Files[0].Entry.ReadPath;
    EXPECT_NE(copy, path);
    EXPECT_EQ(ReadText(0), "caf\xE9");
    EXPECT_FALSE(Pivot.Files[0].Indexes.Lines || Pivot.Files[0].Indexes.Tags ||
                 Pivot.Files[0].Indexes.Sentences);

    // Turning it off deletes the copy and reads the user's 5-byte file again.
    ASSERT_TRUE(SetFileUtf8(S, 0, 0, false));
    EXPECT_EQ(Pivot.Files[0].Entry.ReadPath, path);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(Pivot.Files[0].Stream->Size(), 5);
    EXPECT_TRUE(fs::exists(path)); // the user's file is never touched
}

TEST_F(CorpusFiles, AFailedSwitchToUtf8KeepsTheFileAsItWas) {
    std::string path = Put("latin1.txt", "caf\xE9");
    ASSERT_TRUE(AddFile(S, 0, path, false));
    // The conversion fails, so the entry stays as it was: not UTF-8, read from the original.
    EXPECT_FALSE(SetFileUtf8(S, 0, 0, true));
    EXPECT_EQ(T.Ui.Texts(MessageKind::Error).size(), 1u);
    EXPECT_FALSE(Pivot.Files[0].Entry.IsUtf8);
    EXPECT_EQ(ReadText(0), "caf\xE9");
}

TEST_F(CorpusFiles, MovingAFileTellsTheMainWindowWhichTwoChangedPlaces) {
    ASSERT_TRUE(AddFile(S, 0, Put("a.txt", "A"), false));
    ASSERT_TRUE(AddFile(S, 0, Put("b.txt", "B"), false));
    MoveFile(S, 0, 1, 0);
    // After the move b.txt is first, and one FilesExchanged names both positions.
    EXPECT_EQ(ReadText(0), "B");
    EXPECT_EQ(T.Ui.Notifications.back(), (N{true, FilesExchanged{0, 1, 0}}));
}

/// Three files with all indexes, aligned: the state after a complete scan.
struct UpdatingALanguage : CorpusFiles {
    std::string A, B, C;
    void SetUp() override {
        CorpusFiles::SetUp();
        A = Put("a.txt", "A"), B = Put("b.txt", "B"), C = Put("c.txt", "C");
        // Each path goes into both languages in the same order, so both sides hold a.txt, b.txt
        // and c.txt.
        for (const auto& path : {A, B, C}) {
            AddFile(S, 0, path, false);
            AddFile(S, 1, path, false);
        }
        test::BuildAllIndexes(S);
        // Notifications from the setup are cleared, so tests see only what the update sends.
        T.Ui.Notifications.clear();
    }
    // Keeps language 0's locale and name, so an update built here differs only in its file list
    // unless a test changes it.
    LanguageUpdate Working(std::vector<WorkingFile> files) const {
        LanguageUpdate u;
        u.Locale = Pivot.Language;
        u.Name = Pivot.LanguageName;
        u.Files = std::move(files);
        return u;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& f : Pivot.Files)
            names.push_back(f.Entry.Name);
        return names;
    }
};

TEST_F(UpdatingALanguage, NothingChangedDropsNothing) {
    // Every file keeps its old index and flag, so nothing is sent and the alignment, frequency
    // list and indexes all stay.
    UpdateLanguage(S, 0, Working({{A, 0}, {B, 1}, {C, 2}}));
    EXPECT_TRUE(T.Ui.Notifications.empty());
    EXPECT_TRUE(S.AlignPairs[0] && Pivot.FreqList && Pivot.Files[2].Indexes.Sentences);
}

TEST_F(UpdatingALanguage, ReorderingExchangesFilesAndDropsTheAlignment) {
    // Each entry gives a path and its old index; the new order is c, a, b.
    UpdateLanguage(S, 0, Working({{C, 2}, {A, 0}, {B, 1}}));
    EXPECT_EQ(Names(), (std::vector<std::string>{C, A, B}));
    EXPECT_TRUE(test::AllFilesOpen(Pivot));
    EXPECT_GE(T.Ui.SentOf<FilesExchanged>(true).size(), 1u);
    EXPECT_FALSE(S.AlignPairs[0]);
    EXPECT_FALSE(Pivot.FreqList);
    EXPECT_TRUE(Pivot.Files[0].Indexes.Sentences); // the files' own indexes stay valid
    EXPECT_EQ(ReadText(0), "C");
}

TEST_F(UpdatingALanguage, RemovingAddingAndUtf8FlagsFollowTheWorkingList) {
    std::string d = Put("d.txt", "caf\xC3\xA9");
    // Index -1 marks a file new to the language, and the third field sets its UTF-8 flag: d is
    // added, C is switched to UTF-8 and b, left out, is removed.
    UpdateLanguage(S, 0, Working({{d, -1, true}, {C, 2, true}, {A, 0}}));
    EXPECT_EQ(Names(), (std::vector<std::string>{d, C, A}));
    EXPECT_TRUE(Pivot.Files[0].Entry.IsUtf8 && Pivot.Files[1].Entry.IsUtf8 &&
                !Pivot.Files[2].Entry.IsUtf8);
    EXPECT_EQ(ReadText(0), "caf\xE9");
    EXPECT_TRUE(Sent({true, FileRemoving{0, 1}})); // b went
    EXPECT_FALSE(S.AlignPairs[0]);
    EXPECT_FALSE(S.Language(1).Files[0].Indexes.Tags); // a UTF-8 change drops every tag index
    EXPECT_FALSE(Pivot.Files[2].Indexes.Sentences);
}

TEST_F(UpdatingALanguage, ALocaleChangeDropsEveryIndexAndAlignment) {
    LanguageUpdate u = Working({{A, 0}, {B, 1}, {C, 2}});
    // Only the locale and its name change; the files stay the same.
    u.Locale = 0x040C;
    u.Name = GetLanguageName(0x040C);
    UpdateLanguage(S, 0, u);
    EXPECT_EQ(Pivot.Language, 0x040Cu);
    EXPECT_FALSE(S.AlignPairs[0] || Pivot.Files[0].Indexes.Pages || Pivot.Files[0].Indexes.Tags ||
                 Pivot.Files[0].Indexes.Sentences || Pivot.FreqList);
    EXPECT_TRUE(Sent({false, AlignmentDropped{}}));
}

TEST_F(UpdatingALanguage, AnUndefinedLocaleBecomesEnglish) {
    S.Language(1).SetLanguage(0, "");
    LanguageUpdate u = Working({{A, 0}, {B, 1}, {C, 2}});
    // Locale 0 is replaced by kEnglishUS together with its name.
    u.Locale = 0;
    UpdateLanguage(S, 1, u);
    EXPECT_EQ(S.Language(1).Language, kEnglishUS);
    EXPECT_EQ(S.Language(1).LanguageName, GetLanguageName(kEnglishUS));
}

TEST_F(UpdatingALanguage, RemovingTheLastLanguageTellsTheMainWindowFirst) {
    // The removal notification is recorded before any other, so it is first in the list.
    RemoveLastLanguage(S);
    EXPECT_EQ(S.LanguagesCount, 1);
    EXPECT_FALSE(S.LanguageConfigs[1]);
    EXPECT_FALSE(S.AlignPairs[0]);
    ASSERT_FALSE(T.Ui.Notifications.empty());
    EXPECT_EQ(T.Ui.Notifications[0], (N{true, LanguageRemoving{1}}));
}

} // namespace
} // namespace tavrinel
