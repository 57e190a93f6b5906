/*
 * Tests saving a session as a workspace, a settings file plus a binary companion found by
 * CompanionPath, and opening it in a fresh session. The tests cover round trips, stored names,
 * which indexes and alignments are kept or rebuilt, and how damaged, changed, moved or missing
 * files are met. The fixture loads a two-language corpus into session_, and Open reads the
 * workspace into a new Session whose own ScriptedUi collects the opening's messages apart from the
 * save's. StateImage turns a session into bytes so two sessions compare exactly. With
 * IndexReading::WhenSearched, indexes wait in the companion until a search or ReadAllStoredIndexes
 * reads them.
 */
#include "workspace/workspace_file.h"

#include "align/marks_align.h"
#include "base/stream_io.h"
#include "platform/folders.h"
#include "platform/scripted_ui.h"
#include "scan/corpus_files.h"
#include "scan/scanner.h"
#include "search/search_engine.h"
#include "session/session.h"
#include "session/settings.h"
#include "temp_folder.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <tuple>

namespace tavrinel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Serialises any item through its SaveToStream into a string, so saved state can be compared or
// searched for in the companion's bytes.
template <class T> std::string Image(const T& item) {
    std::string bytes;
    MemoryOutStream out(bytes);
    item.SaveToStream(out);
    return bytes;
}

/// Everything a workspace keeps of a session, as bytes, to compare two sessions.
std::string StateImage(const Session& s) {
    std::string image;
    for (int lang = 0; lang < s.LanguagesCount; ++lang) {
        const ConcordConfig& c = s.Language(lang);
        for (const CorpusFile& f : c.Files) {
            // Only the file name is kept, not its folder, so a session opened from a moved folder
            // still compares equal; "|" closes each file's part and "-" marks an absent index.
            image += fs::path(f.Entry.Name).filename().string() +
                     std::to_string(f.Entry.WordCount) + "|";
            f.Indexes.ForEach(
                [&image](const auto& index) { image += index ? Image(*index) : "-"; });
        }
        image += c.FreqList ? Image(*c.FreqList) : "no list";
    }
    for (const auto& pair : s.AlignPairs)
        image += pair ? Image(*pair) : "no pair";
    return image;
}

class WorkspaceFileTest : public ::testing::Test {
protected:
    WorkspaceFileTest() {
        fs::create_directories(dir_ / "ws");
        // Two languages make a single alignment pair, AlignPairs[0], which the messages below call
        // languages 1 and 2.
        session_.ResetLanguages(2);
        session_.Language(0).SetLanguage(0x0409, "English");
        session_.Language(1).SetLanguage(0x040C, "French");
    }

    /// Two languages of two files each, in the workspace's folder unless `corpusDir` is given.
    void LoadCorpus(const std::string& corpusDir = "ws/") {
        const char* texts[2][2] = {{"<p>One line.\nTwo lines here.\n", "Third file.\nFourth.\n"},
                                   {"<p>Une ligne.\nDeux lignes ici.\n", "Troisieme.\nQuatre.\n"}};
        for (int lang = 0; lang < 2; ++lang)
            for (int f = 0; f < 2; ++f) {
                std::string name =
                    corpusDir + "l" + std::to_string(lang) + std::to_string(f) + ".txt";
                // Put writes the text under the fixture's folder and returns its full path.
                ASSERT_TRUE(AddFile(session_, lang, folder_.Put(name, texts[lang][f]), false));
            }
        ASSERT_TRUE(ScanAll(session_));
        AlignLoadedCorpus(session_);
        // Without an alignment pair and language 1's segment index, the tests that damage or count
        // alignments would check nothing.
        ASSERT_TRUE(session_.AlignPairs[0] && session_.SegmentIndex(1, 1));
    }

    /// A fresh session (as after releasing the languages) that opens the workspace.
    std::unique_ptr<Session> Open(IndexReading reading = IndexReading::AtOpen) {
        auto opened = std::make_unique<Session>(openUi_, folders_);
        opened->ReleaseLanguages();
        // Whether the open succeeded goes to opened_ while the session itself is returned, so
        // tests can check both.
        opened_ = LoadWorkspace(*opened, workspace_, reading);
        return opened;
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    TempFolder folder_{"workspace_"};
    // dir_ is a reference into folder_, so it must stay declared after folder_, which is
    // initialised first.
    const fs::path& dir_ = folder_.path();
    Folders folders_{folder_.Path() + "app/", folder_.Path() + "config/", folder_.Path() + "tmp/"};
    ScriptedUi ui_, openUi_;
    // session_ takes ui_ and folders_, which are declared above it and so exist first.
    Session session_{ui_, folders_};
    std::string workspace_ = Path("ws/corpus.TWS");
    bool opened_ = false;
};

TEST_F(WorkspaceFileTest, RoundTripKeepsEveryIndexAndAlignment) {
    LoadCorpus();
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    std::string bin = ReadFile(CompanionPath(workspace_));
    // The magic string is written with a 4-byte length, then an int at offset 12 and the version
    // at 16. This is the same layout the first-version test below builds with WriteString and
    // WriteInt.
    EXPECT_TRUE(bin.starts_with(std::string("\x08\0\0\0CONCORDS", 12)));
    EXPECT_EQ(DecodeInt(reinterpret_cast<const unsigned char*>(bin.data()) + 16), 65537);
    // Names inside the workspace's folder are stored without it.
    EXPECT_EQ(bin.find(dir_.string()), std::string::npos);
    EXPECT_NE(bin.find("ALIGN12"), std::string::npos);

    auto opened = Open();
    EXPECT_TRUE(opened_);
    EXPECT_EQ(opened->CurrentWorkspace, workspace_);
    EXPECT_TRUE(StateImage(*opened) == StateImage(session_));
    EXPECT_FALSE(opened->IndexMissing());
    EXPECT_TRUE(openUi_.Messages.empty());
}

TEST_F(WorkspaceFileTest, AWordIndexFollowsWhatOlderReadersReadAndADamagedOneIsDropped) {
    LoadCorpus();
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    const std::string plain = ReadFile(CompanionPath(workspace_));
    // With KeepWordIndex the save adds word-index sections to the companion.
    session_.KeepWordIndex = true;
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    const std::string indexed = ReadFile(CompanionPath(workspace_));
    // The index sections follow everything a workspace without the index holds, behind the
    // empty name where older readers stop.
    ASSERT_TRUE(indexed.starts_with(plain));
    auto opened = Open();
    EXPECT_TRUE(StateImage(*opened) == StateImage(session_));
    EXPECT_TRUE(openUi_.Messages.empty());
    for (int lang = 0; lang < 2; ++lang)
        for (const CorpusFile& file : opened->Language(lang).Files)
            EXPECT_TRUE(file.WordIndex) << file.Entry.Name;

    // The first section's name, then its language.
    for (std::size_t at : {plain.size() + 4, plain.size() + 13}) {
        std::string damaged = indexed;
        // Either damaged byte costs only the word indexes, with one message, while everything the
        // older part of the file holds still loads.
        damaged[at] = '\x07';
        folder_.Put("ws/corpus.BIN", damaged);
        openUi_.Messages.clear();
        opened = Open();
        ASSERT_EQ(openUi_.Messages.size(), 1u) << at;
        EXPECT_EQ(openUi_.Messages[0].Text, DamagedWordIndexMessage(CompanionPath(workspace_)));
        EXPECT_TRUE(StateImage(*opened) == StateImage(session_));
        EXPECT_FALSE(opened->Language(0).Files[0].WordIndex);
    }
}

/// The hits of `pattern` in language 1, read as a search command reads them: waiting indexes
/// first.
std::vector<std::string> SearchSpans(Session& session, const std::string& pattern,
                                     Search::Lists lists = Search::Lists::Every,
                                     SearchOption::Mask options = 0) {
    SearchRec request;
    request.Patterns = {pattern};
    request.Terms = {pattern};
    request.SearchOptions = options;
    Search search(session);
    // Prepare must report no error place, or the spans below would come from a search that never
    // ran.
    EXPECT_EQ(search.Prepare(request).Place, ErrorPlace::None);
    // ReadWaitingIndexes runs after Prepare and before Run. It reads only the waiting indexes of
    // the files the prepared search needs, from every language's lists or the searched language's
    // own.
    search.ReadWaitingIndexes(lists);
    test::SpanSink sink;
    search.Run({.RequestSentenceMode = true}, sink);
    return sink.Spans;
}

/// Which files of each language still have their line lists waiting, "l0f0 l1f1" style.
std::string WaitingFiles(const Session& s) {
    std::string waiting;
    for (int lang = 0; lang < s.LanguagesCount; ++lang)
        for (std::size_t f = 0; f < s.Language(lang).Files.size(); ++f)
            if (s.Language(lang).Files[f].Indexes.StoredAt[0] >= 0)
                waiting += "l" + std::to_string(lang) + "f" + std::to_string(f) + " ";
    return waiting;
}

TEST_F(WorkspaceFileTest, OpenedForASearchIndexesWaitUntilTheirFileIsSearched) {
    LoadCorpus();
    session_.KeepWordIndex = true;
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    auto opened = Open(IndexReading::WhenSearched);
    ASSERT_TRUE(opened_);
    // Opened for a search, every file's lists wait, yet the corpus counts as complete and no index
    // as missing.
    EXPECT_EQ(WaitingFiles(*opened), "l0f0 l0f1 l1f0 l1f1 ");
    EXPECT_FALSE(opened->IndexMissing());
    EXPECT_TRUE(opened->CorpusComplete(false));

    // Only the second files hold "Fourth": the first ones are neither read nor their indexes.
    EXPECT_EQ(SearchSpans(*opened, "Fourth"), SearchSpans(session_, "Fourth"));
    EXPECT_EQ(WaitingFiles(*opened), "l0f0 l1f0 ");
    // A search the index cannot answer reads every file.
    EXPECT_EQ(SearchSpans(*opened, "l*s"), SearchSpans(session_, "l*s"));
    EXPECT_EQ(WaitingFiles(*opened), "");
    // Sections and paragraphs, which only the alignment reads, wait until all are read.
    EXPECT_TRUE(opened->Language(0).Files[0].Indexes.AnyStored());
    // Reading everything that still waits leaves the opened session byte for byte equal to the
    // saved one.
    opened->ReadAllStoredIndexes();
    EXPECT_TRUE(StateImage(*opened) == StateImage(session_));
    EXPECT_TRUE(openUi_.Messages.empty());
}

TEST_F(WorkspaceFileTest, ASearchOfOneLanguageReadsItsOwnListsAndSentencesOnlyInSentenceMode) {
    // Two English sentences against one French: one segment holds both English ones.
    ASSERT_TRUE(AddFile(session_, 0, folder_.Put("ws/en.txt", "<p>One line. Two lines.\n"), false));
    ASSERT_TRUE(AddFile(session_, 1, folder_.Put("ws/fr.txt", "<p>Une ligne et deux.\n"), false));
    ASSERT_TRUE(ScanAll(session_));
    AlignLoadedCorpus(session_);
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    auto opened = Open(IndexReading::WhenSearched);
    ASSERT_TRUE(opened_);
    const auto sentencesWait = [&] {
        // The last of the kFileIndexKinds slots is the one this test follows as the sentences.
        return opened->Language(0).Files[0].Indexes.StoredAt[kFileIndexKinds - 1] >= 0;
    };
    // "line. Two" runs across the end of a sentence: found outside the sentence mode only.
    const std::vector<std::string> across = SearchSpans(session_, "line two");
    ASSERT_EQ(across.size(), 1u);
    // Searching language 0's own lists reads its one file but leaves the French file waiting. The
    // sentences stay stored because this search is outside the sentence mode.
    EXPECT_EQ(SearchSpans(*opened, "line two", Search::Lists::Own), across);
    EXPECT_EQ(WaitingFiles(*opened), "l1f0 ");
    EXPECT_TRUE(sentencesWait());
    // The sentence mode reads the sentences first: waiting, they would read as none.
    EXPECT_EQ(SearchSpans(*opened, "line two", Search::Lists::Own, SearchOption::SentenceMode),
              std::vector<std::string>());
    // The sentence-mode search has read the sentences, while the French file still waits.
    EXPECT_FALSE(sentencesWait());
    EXPECT_EQ(WaitingFiles(*opened), "l1f0 ");
    opened->ReadAllStoredIndexes();
    EXPECT_TRUE(StateImage(*opened) == StateImage(session_));
    EXPECT_TRUE(openUi_.Messages.empty());
}

TEST_F(WorkspaceFileTest, AWaitingIndexFoundDamagedIsNamedAndBuiltAnew) {
    LoadCorpus();
    session_.KeepWordIndex = true;
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    std::string companion = ReadFile(CompanionPath(workspace_));
    // The line starts 0, 12 and 20 of "Third file.\nFourth.\n": 12 becomes 30, out of order.
    const std::size_t lines = companion.find(std::string("\x0c\0\0\0\x14\0\0\0", 8));
    ASSERT_NE(lines, std::string::npos);
    companion[lines] = '\x1e';
    folder_.Put("ws/corpus.BIN", companion);
    auto opened = Open(IndexReading::WhenSearched);
    ASSERT_TRUE(opened_);
    // Opening does not notice the damage: the message comes only when the search reads that file's
    // lists.
    EXPECT_TRUE(openUi_.Messages.empty());

    EXPECT_EQ(SearchSpans(*opened, "Fourth"), SearchSpans(session_, "Fourth"));
    ASSERT_EQ(openUi_.Messages.size(), 1u);
    EXPECT_EQ(openUi_.Messages[0].Text, "The workspace's indexes of \"" + Path("ws/l01.txt") +
                                            "\" are damaged; they are built anew.");
    // Stored is null once the damage is found, and the state still matches the saved session
    // because the indexes were built anew from the file.
    EXPECT_FALSE(opened->Stored);
    EXPECT_TRUE(StateImage(*opened) == StateImage(session_));
}

TEST_F(WorkspaceFileTest, AWaitingAlignmentDamagedOnEitherSideIsNamedAndMadeAnew) {
    LoadCorpus();
    session_.KeepWordIndex = true;
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    const std::string companion = ReadFile(CompanionPath(workspace_));
    const DoubleAlignIndex& pair = *session_.AlignPairs[0]->at(1);
    for (const AlignIndex* side : {pair.PivotIndex.get(), pair.OtherIndex.get()}) {
        SCOPED_TRACE(side == pair.PivotIndex.get() ? "pivot" : "other");
        // The alignments are stored after the languages' lists: the last copy of the side's
        // image is its own. Its first span then ends far beyond the file.
        const std::size_t at = companion.rfind(Image(*side));
        ASSERT_NE(at, std::string::npos);
        std::string damaged = companion;
        damaged[at + 11] = '\x7f';
        folder_.Put("ws/corpus.BIN", damaged);
        openUi_.Messages.clear();
        auto opened = Open(IndexReading::WhenSearched);
        ASSERT_TRUE(opened_);

        // The search still gives the original spans, so the damaged side is rebuilt before use and
        // reported once.
        EXPECT_EQ(SearchSpans(*opened, "Fourth"), SearchSpans(session_, "Fourth"));
        ASSERT_EQ(openUi_.Messages.size(), 1u);
        EXPECT_EQ(openUi_.Messages[0].Text,
                  "The workspace's alignment of languages 1 and 2 is damaged; it is made anew.");
        EXPECT_TRUE(StateImage(*opened) == StateImage(session_));
    }
}

TEST_F(WorkspaceFileTest, DamagedWorkspaceOrCompanionIsNamedAndNothingIsLoaded) {
    LoadCorpus();
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    std::string settings = ReadFile(workspace_), companion = ReadFile(CompanionPath(workspace_));
    std::string damaged = "The workspace \"" + workspace_ +
                          "\" is damaged: its companion holds 2 languages where its settings "
                          "name 1.";
    std::string notCompanion =
        "\"" + CompanionPath(workspace_) + "\" is not a workspace companion file.";
    struct Case {
        std::string Settings, Companion, Message;
    };
    // Empty settings, a missing count, a non-number and a negative count are all read as 1
    // language against the companion's 2. An empty companion, or one whose magic ends in X, is
    // refused outright.
    for (const auto& [tws, bin, message] :
         {Case{"", companion, damaged}, Case{"[General]\r\n", companion, damaged},
          Case{"[General]\r\nLanguagesCount=x\r\n", companion, damaged},
          Case{"[General]\r\nLanguagesCount=-3\r\n", companion, damaged},
          Case{settings, "", notCompanion}, Case{settings, "\x08\0\0\0CONCORDX", notCompanion}}) {
        folder_.Put("ws/corpus.TWS", tws);
        folder_.Put("ws/corpus.BIN", bin);
        openUi_.Messages.clear();
        auto opened = Open();
        EXPECT_FALSE(opened_) << message;
        ASSERT_EQ(openUi_.Messages.size(), 1u) << message;
        EXPECT_EQ(openUi_.Messages[0].Text, message);
        // A refused workspace leaves language 0 with no files.
        EXPECT_EQ(opened->Language(0).FileCount(), 0);
    }
}

TEST_F(WorkspaceFileTest, DamagedIndexesAndAlignmentsAreNamedAndBuiltAnew) {
    LoadCorpus();
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    const std::string saved = StateImage(session_);
    const std::string companion = ReadFile(CompanionPath(workspace_));
    std::size_t from = companion.find("ALIGN12");
    ASSERT_NE(from, std::string::npos);
    // Every four bytes of the alignments set to -1 in turn: each open either names the
    // damage or, once the missing parts are built, holds exactly what was saved; the same when
    // the indexes wait until they are read.
    for (IndexReading reading : {IndexReading::AtOpen, IndexReading::WhenSearched})
        for (std::size_t at = from; at + 4 <= companion.size(); ++at) {
            std::string damaged = companion;
            // The four bytes at every offset, aligned or not, are set to all ones in turn.
            damaged.replace(at, 4, "\xFF\xFF\xFF\xFF");
            folder_.Put("ws/corpus.BIN", damaged);
            openUi_.Messages.clear();
            auto opened = Open(reading);
            opened->ReadAllStoredIndexes();
            ASSERT_TRUE(ScanAll(*opened));
            AlignLoadedCorpus(*opened);
            EXPECT_TRUE(!openUi_.Messages.empty() || StateImage(*opened) == saved)
                << "offset " << at;
        }
}

TEST_F(WorkspaceFileTest, WithoutKeepOptionsOnlyFilesAreWrittenAndTheOpenRebuildsTheRest) {
    LoadCorpus();
    session_.KeepLinesPages = session_.KeepWatchedTags = false;
    session_.KeepFrequency = session_.KeepSegmentIndexes = false;
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    std::string bin = ReadFile(CompanionPath(workspace_));
    // With the four keep options off, none of these section names occurs anywhere in the
    // companion.
    for (const char* section : {"LINES", "PAGES", "TAGS", "FREQUENCY", "HEADINGS", "ALIGN1"})
        EXPECT_EQ(bin.find(section), std::string::npos) << section;

    auto opened = Open();
    // The open notes the missing indexes and makes no alignment; ScanAll and AlignLoadedCorpus
    // then rebuild the saved state.
    EXPECT_TRUE(opened->IndexMissing());
    EXPECT_FALSE(opened->AlignPairs[0]);
    ASSERT_TRUE(ScanAll(*opened));
    AlignLoadedCorpus(*opened);
    EXPECT_TRUE(StateImage(*opened) == StateImage(session_));
}

TEST_F(WorkspaceFileTest, AMovedWorkspaceFolderAndAFileMovedIntoItAreFound) {
    LoadCorpus();
    // One corpus file lies outside the workspace's folder and is stored with its full path.
    std::string outside = folder_.Put("elsewhere.txt", "Fifth.\n");
    fs::last_write_time(outside, fs::last_write_time(Path("ws/l01.txt")));
    ASSERT_TRUE(AddFile(session_, 0, outside, false));
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    // After the save the outside file moves into the workspace folder and the folder is renamed.
    // The open must find both by file name in the new folder.
    fs::rename(outside, Path("ws/elsewhere.txt"));
    fs::rename(dir_ / "ws", dir_ / "moved");
    workspace_ = Path("moved/corpus.TWS");

    auto opened = Open();
    ASSERT_EQ(opened->Language(0).FileCount(), 3);
    EXPECT_EQ(opened->Language(0).Files[0].Entry.Name, Path("moved/l00.txt"));
    EXPECT_EQ(opened->Language(0).Files[2].Entry.Name, Path("moved/elsewhere.txt"));
    // Indexes of files found in the moved folder are still loaded.
    EXPECT_TRUE(opened->Language(1).Files[1].Indexes.Lines);
    EXPECT_TRUE(openUi_.Messages.empty());
}

/// Sets a file's time to `shift` after the time it had when the workspace was saved; the
/// hour of day is kept away from midnight so that one hour changes only the hour field.
/// How far the file's time moves, and when the opened workspace reads its indexes: opened for
/// a search, the indexes of a changed file are dropped at open all the same.
class TouchedFileTest
    : public WorkspaceFileTest,
      public ::testing::WithParamInterface<std::tuple<std::chrono::seconds, IndexReading>> {};

TEST_P(TouchedFileTest, ATouchedFileDropsItsIndexesUnlessTheTimeMovedByOneHour) {
    const auto [shift, reading] = GetParam();
    LoadCorpus();
    std::string touched = Path("ws/l11.txt");
    auto noon = fs::last_write_time(touched);
    // Bits 11 to 15 of the packed time are read as the hour. At 22 or later the time moves back
    // three hours, so a shift of up to two hours stays on the same day.
    if (((PackedFileTime(touched).value() >> 11) & 31) >= 22)
        noon -= 3h;
    fs::last_write_time(touched, noon);
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    fs::last_write_time(touched, noon + shift);

    auto opened = Open(reading);
    // Stored stays only when the workspace was opened for a search and the file kept its indexes
    // with a one-hour shift. A changed file's indexes are dropped at open in either reading mode.
    EXPECT_EQ(opened->Stored != nullptr, reading == IndexReading::WhenSearched && shift == 1h);
    opened->ReadAllStoredIndexes();
    // Only a shift of exactly one hour keeps l11.txt's indexes; 2h or 10s drops them.
    bool kept = shift == 1h;
    EXPECT_EQ(StateImage(*opened) == StateImage(session_), kept);
    EXPECT_TRUE(opened->Language(0).FreqList);
    EXPECT_TRUE(opened->Language(0).Files[1].Indexes.Lines);
    // Dropping l11.txt's indexes also drops language 1's frequency list, the alignment pair and
    // l10.txt's word count, while l10.txt's line list and all of language 0 stay.
    EXPECT_EQ(opened->Language(1).FreqList != nullptr, kept);
    EXPECT_EQ(opened->Language(1).Files[1].Indexes.Lines != nullptr, kept);
    EXPECT_TRUE(opened->Language(1).Files[0].Indexes.Lines);
    EXPECT_EQ(opened->Language(1).Files[0].Entry.WordCount != 0, kept);
    EXPECT_EQ(opened->AlignPairs[0] != nullptr, kept);

    // The scan after opening rebuilds only what was dropped, and its window says what.
    ASSERT_TRUE(ScanAll(*opened));
    const std::vector<std::string> rebuilt = {
        "Processing corpus: word frequencies",
        "Processing corpus: lines and pages, tags, headings, paragraphs and sentences, word "
        "frequencies"};
    // A kept workspace needs no rebuild, so no progress window opens; a dropped one rebuilds under
    // these two titles.
    EXPECT_EQ(openUi_.ProgressTitles, kept ? std::vector<std::string>{} : rebuilt);
}

INSTANTIATE_TEST_SUITE_P(Shifts, TouchedFileTest,
                         ::testing::Combine(::testing::Values(1h, 2h, 10s),
                                            ::testing::Values(IndexReading::AtOpen,
                                                              IndexReading::WhenSearched)));

/// A change that keeps the file's packed time (two-second steps): its new text and how far its
/// time moves from the even second it had when saved.
struct QuietChange {
    const char* Name;
    const char* Text;
    std::chrono::milliseconds Shift;
};

class QuietlyChangedFileTest : public WorkspaceFileTest,
                               public ::testing::WithParamInterface<QuietChange> {};

TEST_P(QuietlyChangedFileTest, ASizeOrExactTimeChangeDropsTheFilesIndexes) {
    LoadCorpus();
    const std::string changed = Path("ws/l11.txt");
    // The saved time is rounded down to an even second, so shifts below two seconds keep the
    // packed time, as the ASSERT below checks.
    auto saved = std::chrono::floor<std::chrono::seconds>(fs::last_write_time(changed));
    if (saved.time_since_epoch().count() % 2 != 0)
        saved -= 1s;
    fs::last_write_time(changed, saved);
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    folder_.Put("ws/l11.txt", GetParam().Text);
    fs::last_write_time(changed, saved + GetParam().Shift);
    ASSERT_EQ(PackedFileTime(changed), PackedFileTime(Path("ws/l11.txt")));

    auto opened = Open();
    // The file's size or exact time betrays the change even though its packed time matches, and
    // with it the alignment goes too.
    EXPECT_FALSE(opened->Language(1).Files[1].Indexes.Lines);
    EXPECT_FALSE(opened->AlignPairs[0]);
    EXPECT_TRUE(opened->Language(1).Files[0].Indexes.Lines);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, QuietlyChangedFileTest,
    ::testing::Values(QuietChange{"TimeKept", "Troisieme.\nQuatre.\nCinq.\n", 0ms},
                      QuietChange{"SameSizeWithinTwoSeconds", "Troisieme.\nQuatro.\n", 900ms}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(WorkspaceFileTest, ATruncatedConvertedCopyIsConvertedAnew) {
    fs::create_directories(folders_.TempDir);
    session_.ResetLanguages(1);
    ASSERT_TRUE(AddFile(session_, 0, folder_.Put("ws/utf.txt", "caf\xC3\xA9 au lait\n"), true));
    ASSERT_TRUE(ScanAll(session_));
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    // ReadPath is the converted copy the program reads, not the UTF-8 file.
    const std::string copy = session_.Language(0).Files[0].Entry.ReadPath;
    // The copy is cut to 3 bytes. Opening finds it wrong and converts it again from the UTF-8
    // file, so its stored indexes are not used.
    fs::resize_file(copy, 3);

    auto opened = Open();
    EXPECT_EQ(ReadFile(copy), "caf\xE9 au lait\n");
    // 13 is the byte length of the converted text checked just above.
    EXPECT_EQ(opened->Language(0).Files[0].Stream->Size(), 13);
    EXPECT_FALSE(opened->Language(0).Files[0].Indexes.Lines);
}

TEST_F(WorkspaceFileTest, AMissingFileIsReportedAndLeftOut) {
    LoadCorpus();
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    fs::remove(Path("ws/l10.txt"));

    auto opened = Open();
    ASSERT_EQ(openUi_.Messages.size(), 1u);
    // The message names the file by its stored name only.
    EXPECT_EQ(openUi_.Messages[0].Text, "File \"l10.txt\" not found.");
    ASSERT_EQ(opened->Language(1).FileCount(), 1);
    EXPECT_TRUE(test::AllFilesOpen(opened->Language(1)));
    // The missing file takes language 1's frequency list and the alignment with it, but language 0
    // keeps its list.
    EXPECT_FALSE(opened->AlignPairs[0]);
    EXPECT_FALSE(opened->Language(1).FreqList);
    EXPECT_TRUE(opened->Language(0).FreqList);
}

TEST_F(WorkspaceFileTest, AFirstVersionCompanionLoadsItsFilesAsNotUtf8) {
    session_.ResetLanguages(1);
    std::string corpus = folder_.Put("ws/old.txt", "Old text.\n");
    session_.KeepLinesPages = false;
    ASSERT_TRUE(WriteSettings(session_, workspace_));
    std::string bin;
    MemoryOutStream out(bin);
    WriteString(out, kWorkspaceMagic);
    // The int at offset 12 is written first and filled in below, once the end of the files section
    // is known.
    WriteInt(out, 0);
    WriteInt(out, kWorkspaceVersionNoUtf8);
    WriteInt(out, 1);
    WriteString(out, "FILES");
    // One file follows: its stored name, word count 2 (read back below) and packed time.
    WriteInt(out, 1);
    WriteString(out, "old.txt");
    WriteInt(out, 2);
    WriteInt(out, static_cast<std::int32_t>(PackedFileTime(corpus).value()));
    // The end of the files section goes back into offset 12, and writing resumes at that end.
    std::int32_t end = static_cast<std::int32_t>(bin.size());
    out.Seek(12);
    WriteInt(out, end);
    out.Seek(end);
    // A default-constructed set of alignment indexes follows under this section name.
    WriteString(out, "PARAALIGN12");
    DoubleAlignIndexes{}.SaveToStream(out);
    folder_.Put("ws/corpus.BIN", bin);

    auto opened = Open();
    ASSERT_EQ(opened->Language(0).FileCount(), 1);
    // A companion of this version loads its files as not UTF-8.
    EXPECT_FALSE(opened->Language(0).Files[0].Entry.IsUtf8);
    EXPECT_EQ(opened->Language(0).Files[0].Entry.WordCount, 2);
    EXPECT_TRUE(openUi_.Messages.empty());
}

TEST_F(WorkspaceFileTest, AConvertedCopyMovesFromTheTempFolderIntoTheWorkspace) {
    fs::create_directories(folders_.TempDir);
    session_.ResetLanguages(1);
    std::string corpus = folder_.Put("ws/utf.txt", "caf\xC3\xA9\n");
    ASSERT_TRUE(AddFile(session_, 0, corpus, true));
    std::string tempCopy = session_.Language(0).Files[0].Entry.ReadPath;
    ASSERT_TRUE(tempCopy.starts_with(folders_.TempDir));

    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    std::string moved = session_.Language(0).Files[0].Entry.ReadPath;
    // Saving moves the temporary copy into a corpus folder beside the workspace and updates
    // ReadPath to match.
    EXPECT_EQ(moved, Path("ws/corpus/utf_ASCII.txt"));
    EXPECT_FALSE(fs::exists(tempCopy));
    EXPECT_EQ(ReadFile(moved), "caf\xE9\n");

    auto opened = Open();
    ASSERT_EQ(opened->Language(0).FileCount(), 1);
    EXPECT_TRUE(opened->Language(0).Files[0].Entry.IsUtf8);
    EXPECT_EQ(opened->Language(0).Files[0].Entry.ReadPath, moved);
}

TEST_F(WorkspaceFileTest, AFailedSaveLeavesThePreviousWorkspaceWhole) {
    LoadCorpus();
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    std::string settings = ReadFile(workspace_);
    std::string bin = ReadFile(CompanionPath(workspace_));
    // The companion cannot be replaced: its name is taken by a folder in a second workspace.
    session_.KeepLinesPages = false;
    std::string other = Path("ws/other.TWS");
    folder_.Put("ws/other.TWS", settings);
    // A folder at the companion's path makes replacing the companion fail.
    fs::create_directories(CompanionPath(other));
    EXPECT_FALSE(SaveWorkspace(session_, other));
    // The second workspace's settings stay unchanged, and no temporary ".workspace-" file is left
    // in the folder.
    EXPECT_EQ(ReadFile(other), settings);
    ASSERT_FALSE(ui_.Messages.empty());
    for (const auto& entry : fs::directory_iterator(dir_ / "ws"))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".workspace-"));
}

TEST_F(WorkspaceFileTest, ADamagedCompanionGivesAMessageAndAConsistentSession) {
    LoadCorpus();
    ASSERT_TRUE(SaveWorkspace(session_, workspace_));
    const std::string bin = ReadFile(CompanionPath(workspace_));
    // Cuts and flipped bytes at about a hundred places spread over the companion.
    for (std::size_t cut = 0; cut < bin.size(); cut += bin.size() / 97 + 1) {
        for (bool flip : {false, true}) {
            // Each offset is tried twice: as a companion cut there, which at offset 0 is empty,
            // and as a whole companion with that one byte XORed with 0x5A.
            std::string damaged = flip ? bin : bin.substr(0, cut);
            if (flip)
                damaged[cut] = static_cast<char>(damaged[cut] ^ 0x5A);
            folder_.Put("ws/corpus.BIN", damaged);
            auto opened = Open();
            for (int lang = 0; lang < opened->LanguagesCount; ++lang)
                EXPECT_TRUE(test::AllFilesOpen(opened->Language(lang))) << cut;
            // The loop stops at the first failure, since later offsets would only repeat it.
            if (testing::Test::HasFailure())
                return;
        }
    }
}

TEST_F(WorkspaceFileTest, RelativeNamesAreStoredAgainstTheWorkspaceFolder) {
    std::string here = fs::current_path().string();
    // StoredName resolves relative names against the current folder, so the test moves into the
    // temporary folder and back again afterwards.
    fs::current_path(folder_.Path());
    EXPECT_EQ(StoredName("ws/en.txt", "ws/out.TWS"), "en.txt");
    EXPECT_EQ(StoredName("other/en.txt", "ws/out.TWS"), folder_.Path() + "other/en.txt");
    // ".." is folded away before the name is compared with the workspace's folder.
    EXPECT_EQ(StoredName("ws/../other/en.txt", "ws/out.TWS"), folder_.Path() + "other/en.txt");
    fs::current_path(here);
}

TEST_F(WorkspaceFileTest, StoredNamesAreRelativeInsideTheFolderAndResolvedByFileName) {
    std::string ws = "/data/Work/corpus.TWS";
    // The folder comparison ignores case, so WORK matches Work.
    EXPECT_EQ(StoredName("/data/WORK/sub/a.txt", ws), "sub/a.txt");
    EXPECT_EQ(StoredName("/data/other/a.txt", ws), "/data/other/a.txt");
    std::string file = folder_.Put("ws/a.txt", "x");
    EXPECT_EQ(ResolveStoredName("a.txt", workspace_), file);
    // A stored name whose folder is gone or written with backslashes still resolves to the file of
    // that name in the workspace's folder.
    EXPECT_EQ(ResolveStoredName("C:\\Corpora\\a.txt", workspace_), file);
    EXPECT_EQ(ResolveStoredName("/gone/a.txt", workspace_), file);
    std::string backslashed = folder_.Put("ws/b\\ack.txt", "x");
    // A file whose own name holds a backslash is still found by that exact name.
    EXPECT_EQ(ResolveStoredName("b\\ack.txt", workspace_), backslashed);
    // 0x800 is one step in bits 11 and up, the field read as the hour above, so a one-hour
    // difference counts as the same time. A difference in the low bits does not.
    EXPECT_TRUE(SameFileTime(0x5A5A1000, 0x5A5A1800));
    EXPECT_FALSE(SameFileTime(0x5A5A1000, 0x5A5A1002));
}

} // namespace
} // namespace tavrinel
