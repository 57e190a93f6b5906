/*
 * Exercises StopListEdit, a working copy built from a language's stop list and lower-case map. It
 * adds words from delimited text, removes by index, loads and saves files, and ApplyTo writes the
 * copy back. Messages and questions go through the test session's scripted Ui, and the tests read
 * them back from it.
 */
#include "freq/stop_list_edit.h"

#include "platform/code_page.h"
#include "session/session.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace tavrinel {
namespace {

using Words = std::vector<std::string>;

// t is declared first, so it exists before english and page are bound to it.
struct StopListEditTest : ::testing::Test {
    test::TestSession t;
    ConcordConfig& english = t.Session.Language(0);
    const CodePage& page = LanguageCodePageTable(kEnglishUS);

    void SetUp() override { english.SetLanguage(kEnglishUS, "English"); }
    // Built from the stop list as it is at the call, so tests set Words before calling this.
    StopListEdit Edit() { return StopListEdit(english.StopList, english.LowerCaseMap); }
};

TEST_F(StopListEditTest, AddsEachNewWordOnceWhateverItsCase) {
    english.StopList.Words = {"of"};
    StopListEdit edit = Edit();
    EXPECT_FALSE(edit.Modified());
    // "Of" is dropped as a case variant of the stored "of", and runs of spaces and commas give no
    // empty word.
    edit.Add("the, Of  And", " ,", t.Ui);
    EXPECT_EQ(edit.Words(), (Words{"And", "of", "the"}));
    EXPECT_TRUE(edit.Modified());
    // Indexes refer to Words() as listed: 0 is "And" and 2 is "the".
    edit.Remove({0, 2});
    EXPECT_EQ(edit.Words(), Words{"of"});

    Words many;
    for (int i = 0; i < static_cast<int>(kMaxStopListEntries) - 1; ++i)
        many.push_back("w" + std::to_string(i));
    english.StopList.Words = many;
    StopListEdit full = Edit();
    full.Add("x y", " ", t.Ui);
    // With one free slot, "x" goes in and "y" is refused with the information message.
    EXPECT_EQ(full.Words().size(), kMaxStopListEntries);
    EXPECT_EQ(t.Ui.Texts(MessageKind::Information), Words{"List box cannot accept more entries."});
}

TEST_F(StopListEditTest, LoadingABadFileKeepsTheListAndNamesTheFile) {
    english.StopList.Words = {"kept"};
    const std::string fifo = t.Folder.Path() + "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A missing file, a folder, a named pipe, a file holding a NUL byte and text outside the code
    // page each fail, and each message ends with the path.
    const std::string bad[] = {
        t.Folder.Path() + "missing.txt",
        t.Folder.Path(),
        fifo,
        t.Folder.Put("binary.txt", std::string("ab\0cd", 5)),
        t.Folder.Put("greek.txt", "\xCF\x89mega\n"), // UTF-8 the code page cannot hold
    };
    StopListEdit edit = Edit();
    for (const std::string& path : bad) {
        EXPECT_FALSE(edit.Load(path, &page, t.Ui)) << path;
        EXPECT_EQ(t.Ui.Texts(MessageKind::Error).back(), "Unable to load words from \r\n" + path);
    }
    EXPECT_EQ(edit.Words(), Words{"kept"});

    // A byte-order mark, CR LF lines and UTF-8 text come out in the code page.
    const std::string good = t.Folder.Put("good.txt", "\xEF\xBB\xBFthe\r\ncaf\xC3\xA9\r\n\r\n");
    // The mark is dropped, CR LF splits lines and the blank line gives no word. The two-byte UTF-8
    // sequence becomes a single code-page byte.
    ASSERT_TRUE(edit.Load(good, &page, t.Ui));
    EXPECT_EQ(edit.Words(), (Words{"caf\xE9", "the"}));
    // A good load records the path and resets Modified.
    EXPECT_EQ(edit.FileName(), good);
    EXPECT_FALSE(edit.Modified());
}

TEST_F(StopListEditTest, SavingWritesWholeOrKeepsTheOldFile) {
    english.StopList.Words = {"of", "the"};
    StopListEdit edit = Edit();
    // The old contents are replaced, not appended to, and each word is followed by CR LF.
    const std::string path = t.Folder.Put("stop.txt", "old\n");
    ASSERT_TRUE(edit.Save(path, t.Ui));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "of\r\nthe\r\n");

    const std::string nowhere = t.Folder.Path() + "missing/stop.txt";
    EXPECT_FALSE(edit.Save(nowhere, t.Ui));
    EXPECT_EQ(t.Ui.Texts(MessageKind::Error), Words{"Unable to save to file \r\n" + nowhere});
    // After the failed save no file name is kept, not even the path saved to before.
    EXPECT_EQ(edit.FileName(), "");
}

TEST_F(StopListEditTest, OkKeepsUnsavedWordsWithoutTheFileNameAndClearStopsTheList) {
    const std::string path = t.Folder.Put("stop.txt", "the\n");
    english.StopList.SetFileName(path);
    english.StopList.Words = {"the"};
    StopListEdit edit = Edit();
    // An unchanged copy keeps the file name. After Add the name is cleared, because the file no
    // longer holds the list, and the list becomes active.
    edit.ApplyTo(english.StopList);
    EXPECT_EQ(english.StopList.FileName, path); // nothing changed: the file still holds them

    edit.Add("of", " ", t.Ui);
    edit.ApplyTo(english.StopList);
    EXPECT_EQ(english.StopList.FileName, "");
    EXPECT_EQ(english.StopList.Words, (Words{"of", "the"}));
    EXPECT_TRUE(english.StopList.Active);

    edit.Clear(t.Ui); // the scripted answer is Yes
    EXPECT_EQ(t.Ui.Questions, Words{"Remove all words from stop list?"});
    edit.ApplyTo(english.StopList);
    EXPECT_TRUE(english.StopList.Words.empty());
    EXPECT_FALSE(english.StopList.Active);
}

// ".TXT" is added only when the name has no extension. A trailing dot counts as one, and a file
// that exists under the bare name keeps that name.
TEST(StopListFileName, GetsTxtOnlyWhenItHasNoExtensionAndNamesNoFile) {
    test::TestSession t;
    const std::string existing = t.Folder.Put("words", "a\n");
    const std::string folder = t.Folder.Path();
    const std::pair<std::string, std::string> cases[] = {
        {folder + "stop", folder + "stop.TXT"},
        {folder + "stop.lst", folder + "stop.lst"},
        {folder + "stop.", folder + "stop."},
        {existing, existing},
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(WithTxtExtension(given), expected);
}

} // namespace
} // namespace tavrinel
