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
    TestSession t;
    Session& s = t.session;
    ConcordConfig& pivot = s.Language(0);

    void SetUp() override {
        s.AddLanguage();
        pivot.SetLanguage(kEnglishUS, "English (United States)");
    }
    std::string Put(const std::string& name, const std::string& text) {
        return t.folder.Put(name, text);
    }
    /// The bytes the language's reader sees for file i.
    std::string ReadText(int file) const { return ReadFile(pivot.Files[file].Entry.ReadPath); }
    bool Sent(const N& n) const {
        return std::find(t.ui.Notifications.begin(), t.ui.Notifications.end(), n) !=
               t.ui.Notifications.end();
    }
};

TEST_F(CorpusFiles, Utf8FileIsReadThroughAConvertedCopy) {
    std::string path = Put("cafe.txt", "\xEF\xBB\xBF"
                                       "caf\xC3\xA9");
    ASSERT_TRUE(AddFile(s, 0, path, true));
    EXPECT_EQ(pivot.Files[0].Entry.Name, path);
    EXPECT_EQ(pivot.Files[0].Entry.ReadPath, s.TempDir + "cafe_ASCII.txt");
    EXPECT_EQ(ReadText(0), "caf\xE9");
    EXPECT_EQ(pivot.Files[0].Stream->Size(), 4);
    EXPECT_TRUE(test::AllFilesOpen(pivot));
    EXPECT_EQ(t.ui.ProgressWindows, 1);
    EXPECT_TRUE(Sent({true, FileAdded{0}}));
    EXPECT_TRUE(t.ui.Messages.empty());
}

TEST_F(CorpusFiles, AddingAFileTwiceShowsTheFirstInstead) {
    std::string path = Put("a.txt", "text");
    ASSERT_TRUE(AddFile(s, 0, path, false));
    EXPECT_FALSE(AddFile(s, 0, path, false));
    EXPECT_EQ(pivot.FileCount(), 1);
    EXPECT_TRUE(Sent({true, ShowCorpusFile{0, 0}}));
}

TEST_F(CorpusFiles, BadInputIsReportedAndLeavesTheLanguageAsItWas) {
    struct Case {
        std::string path;
        bool utf8;
        std::string message;
    };
    const Case cases[] = {
        {Put("broken.txt", "ok\xC3("), true, "Invalid UTF-8 sequence $28"},
        {t.folder.Path() + "vanished.txt", true, "The source file dose not exists!"},
        {t.folder.Path() + "vanished.txt", false,
         "Unable to open file: " + t.folder.Path() + "vanished.txt."},
    };
    for (const Case& c : cases) {
        t.ui.Messages.clear();
        EXPECT_FALSE(AddFile(s, 0, c.path, c.utf8));
        ASSERT_EQ(t.ui.Texts(MessageKind::Error), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(pivot.FileCount(), 0);
    EXPECT_TRUE(test::AllFilesOpen(pivot));
    EXPECT_FALSE(fs::exists(s.TempDir + "broken_ASCII.txt")); // no half copy left behind
    // An empty file is a sound, empty corpus file.
    EXPECT_TRUE(AddFile(s, 0, Put("empty.txt", ""), true));
    EXPECT_EQ(ReadText(0), "");
}

TEST_F(CorpusFiles, CharactersWithoutRepresentationAreCountedAndReported) {
    ASSERT_TRUE(AddFile(s, 0, Put("ja.txt", "a\xE6\x97\xA5\xE6\x9C\xAC"), true));
    EXPECT_EQ(ReadText(0), "a??");
    auto warnings = t.ui.Texts(MessageKind::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("2 characters"), std::string::npos) << warnings[0];
}

TEST_F(CorpusFiles, CancelledConversionAddsNothingQuietly) {
    t.ui.CancelAfterSteps = 1;
    EXPECT_FALSE(AddFile(s, 0, Put("big.txt", std::string(200000, 'a')), true));
    EXPECT_EQ(pivot.FileCount(), 0);
    EXPECT_TRUE(t.ui.Messages.empty());
    EXPECT_FALSE(fs::exists(s.TempDir + "big_ASCII.txt"));
}

TEST_F(CorpusFiles, SetFileUtf8SwitchesTheReadPathAndDropsTheIndexes) {
    std::string path = Put("cafe.txt", "caf\xC3\xA9");
    ASSERT_TRUE(AddFile(s, 0, path, false));
    test::BuildAllIndexes(s);
    ASSERT_TRUE(SetFileUtf8(s, 0, 0, true));
    std::string copy = pivot.Files[0].Entry.ReadPath;
    EXPECT_NE(copy, path);
    EXPECT_EQ(ReadText(0), "caf\xE9");
    EXPECT_FALSE(pivot.Files[0].Indexes.Lines || pivot.Files[0].Indexes.Tags ||
                 pivot.Files[0].Indexes.Sentences);

    ASSERT_TRUE(SetFileUtf8(s, 0, 0, false));
    EXPECT_EQ(pivot.Files[0].Entry.ReadPath, path);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(pivot.Files[0].Stream->Size(), 5);
    EXPECT_TRUE(fs::exists(path)); // the user's file is never touched
}

TEST_F(CorpusFiles, AFailedSwitchToUtf8KeepsTheFileAsItWas) {
    std::string path = Put("latin1.txt", "caf\xE9");
    ASSERT_TRUE(AddFile(s, 0, path, false));
    EXPECT_FALSE(SetFileUtf8(s, 0, 0, true));
    EXPECT_EQ(t.ui.Texts(MessageKind::Error).size(), 1u);
    EXPECT_FALSE(pivot.Files[0].Entry.IsUtf8);
    EXPECT_EQ(ReadText(0), "caf\xE9");
}

TEST_F(CorpusFiles, MovingAFileTellsTheMainWindowWhichTwoChangedPlaces) {
    ASSERT_TRUE(AddFile(s, 0, Put("a.txt", "A"), false));
    ASSERT_TRUE(AddFile(s, 0, Put("b.txt", "B"), false));
    MoveFile(s, 0, 1, 0);
    EXPECT_EQ(ReadText(0), "B");
    EXPECT_EQ(t.ui.Notifications.back(), (N{true, FilesExchanged{0, 1, 0}}));
}

/// Three files with all indexes, aligned: the state after a complete scan.
struct UpdatingALanguage : CorpusFiles {
    std::string a, b, c;
    void SetUp() override {
        CorpusFiles::SetUp();
        a = Put("a.txt", "A"), b = Put("b.txt", "B"), c = Put("c.txt", "C");
        for (const auto& path : {a, b, c}) {
            AddFile(s, 0, path, false);
            AddFile(s, 1, path, false);
        }
        test::BuildAllIndexes(s);
        t.ui.Notifications.clear();
    }
    LanguageUpdate Working(std::vector<WorkingFile> files) const {
        LanguageUpdate u;
        u.Locale = pivot.Language;
        u.Name = pivot.LanguageName;
        u.Files = std::move(files);
        return u;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& f : pivot.Files)
            names.push_back(f.Entry.Name);
        return names;
    }
};

TEST_F(UpdatingALanguage, NothingChangedDropsNothing) {
    UpdateLanguage(s, 0, Working({{a, 0}, {b, 1}, {c, 2}}));
    EXPECT_TRUE(t.ui.Notifications.empty());
    EXPECT_TRUE(s.AlignPairs[0] && pivot.FreqList && pivot.Files[2].Indexes.Sentences);
}

TEST_F(UpdatingALanguage, ReorderingExchangesFilesAndDropsTheAlignment) {
    UpdateLanguage(s, 0, Working({{c, 2}, {a, 0}, {b, 1}}));
    EXPECT_EQ(Names(), (std::vector<std::string>{c, a, b}));
    EXPECT_TRUE(test::AllFilesOpen(pivot));
    EXPECT_GE(t.ui.SentOf<FilesExchanged>(true).size(), 1u);
    EXPECT_FALSE(s.AlignPairs[0]);
    EXPECT_FALSE(pivot.FreqList);
    EXPECT_TRUE(pivot.Files[0].Indexes.Sentences); // the files' own indexes stay valid
    EXPECT_EQ(ReadText(0), "C");
}

TEST_F(UpdatingALanguage, RemovingAddingAndUtf8FlagsFollowTheWorkingList) {
    std::string d = Put("d.txt", "caf\xC3\xA9");
    UpdateLanguage(s, 0, Working({{d, -1, true}, {c, 2, true}, {a, 0}}));
    EXPECT_EQ(Names(), (std::vector<std::string>{d, c, a}));
    EXPECT_TRUE(pivot.Files[0].Entry.IsUtf8 && pivot.Files[1].Entry.IsUtf8 &&
                !pivot.Files[2].Entry.IsUtf8);
    EXPECT_EQ(ReadText(0), "caf\xE9");
    EXPECT_TRUE(Sent({true, FileRemoving{0, 1}})); // b went
    EXPECT_FALSE(s.AlignPairs[0]);
    EXPECT_FALSE(s.Language(1).Files[0].Indexes.Tags); // a UTF-8 change drops every tag index
    EXPECT_FALSE(pivot.Files[2].Indexes.Sentences);
}

TEST_F(UpdatingALanguage, ALocaleChangeDropsEveryIndexAndAlignment) {
    LanguageUpdate u = Working({{a, 0}, {b, 1}, {c, 2}});
    u.Locale = 0x040C;
    u.Name = GetLanguageName(0x040C);
    UpdateLanguage(s, 0, u);
    EXPECT_EQ(pivot.Language, 0x040Cu);
    EXPECT_FALSE(s.AlignPairs[0] || pivot.Files[0].Indexes.Pages || pivot.Files[0].Indexes.Tags ||
                 pivot.Files[0].Indexes.Sentences || pivot.FreqList);
    EXPECT_TRUE(Sent({false, AlignmentDropped{}}));
}

TEST_F(UpdatingALanguage, AnUndefinedLocaleBecomesEnglish) {
    s.Language(1).SetLanguage(0, "");
    LanguageUpdate u = Working({{a, 0}, {b, 1}, {c, 2}});
    u.Locale = 0;
    UpdateLanguage(s, 1, u);
    EXPECT_EQ(s.Language(1).Language, kEnglishUS);
    EXPECT_EQ(s.Language(1).LanguageName, GetLanguageName(kEnglishUS));
}

TEST_F(UpdatingALanguage, RemovingTheLastLanguageTellsTheMainWindowFirst) {
    RemoveLastLanguage(s);
    EXPECT_EQ(s.LanguagesCount, 1);
    EXPECT_FALSE(s.LanguageConfigs[1]);
    EXPECT_FALSE(s.AlignPairs[0]);
    ASSERT_FALSE(t.ui.Notifications.empty());
    EXPECT_EQ(t.ui.Notifications[0], (N{true, LanguageRemoving{1}}));
}

} // namespace
} // namespace tavrinel
