/*
 * Checks FileStrings, a read-only line list that counts the line breaks of a stream on its own
 * thread and serves lines by index. The list is tried against texts in memory, gated streams and
 * scanned corpus files. LinesOf, StartsOf and CountedStarts turn a text into lines or line starts,
 * so each case can compare the list with a plain recount and with the scanner's line index.
 * GatedStream holds bytes back until the test allows them, so a test can look at the list while
 * counting is still under way. Each list needs a temp folder, and WaitCounted must run before
 * Count is final.
 */
#include "results/file_strings.h"

#include "platform/error.h"
#include "scan/scanner.h"
#include "settings/languages.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace tavrinel {
namespace {

const CodePage& Latin() {
    return LanguageCodePageTable(0x409);
}

/// Counts `text` to the end and returns its lines.
std::vector<std::string> LinesOf(const std::string& text, const ExtractOptions& suppress = {}) {
    // Each call gets a temp folder of its own, so the lists of different calls never share one.
    TempFolder temp;
    FileStrings lines(std::make_unique<MemorySynchroStream>(text), Latin(), temp.Path());
    // Waiting first makes Count the full line count rather than the part counted so far.
    lines.WaitCounted();
    CommonConcordConfig common;
    common.WordTag = WordTagMode::Delimited;
    lines.ConfigureReader(common, ".,");
    // The three flags of ExtractOptions apply in the order tags, word tags, words, as
    // SuppressionHidesTagsWordTagsOrWords shows.
    for (Suppress s : {Suppress::Tags, Suppress::WordTags, Suppress::Words})
        lines.SetSuppression(s, IsSuppressed(suppress, s));
    std::vector<std::string> result;
    // Lines are fetched only after configuration, so each string already has the chosen
    // suppressions applied.
    for (int i = 0; i < lines.Count(); ++i)
        result.push_back(lines.Get(i));
    return result;
}

using Lines = std::vector<std::string>;

TEST(FileStrings, SplitsAtEachKindOfLineBreak) {
    struct Case {
        const char* Name;
        std::string Text;
        Lines Expected;
    };
    // A CR followed by LF is one break, but LF followed by CR is two, with an empty line between
    // them. A break at the very end adds an empty last line, so an empty text still has one line.
    const Case cases[] = {
        {"line feeds", "one\ntwo\nthree", {"one", "two", "three"}},
        {"carriage returns", "one\rtwo\rthree", {"one", "two", "three"}},
        {"CR LF pairs", "one\r\ntwo\r\nthree", {"one", "two", "three"}},
        {"LF CR is two breaks", "one\n\rtwo", {"one", "", "two"}},
        {"CR only before LF in the same text", "a\rb\nc", {"a", "b", "c"}},
        {"final break: an empty last line", "one\ntwo\n", {"one", "two", ""}},
        {"empty file: one empty line", "", {""}},
        {"only breaks", "\r\n\n\r", {"", "", "", ""}},
        {"a binary file keeps its bytes",
         std::string("a\0b\nc\xff", 6),
         {std::string("a\0b", 3), "c\xff"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinesOf(c.Text), c.Expected) << c.Name;
}

TEST(FileStrings, SuppressionHidesTagsWordTagsOrWords) {
    const std::string text = "<p>the dog_NN ran</p>\nnext";
    EXPECT_EQ(LinesOf(text, {true, false, false})[0], "the dog_NN ran");
    EXPECT_EQ(LinesOf(text, {true, true, false})[0], "the dog ran");
    // Hiding only words leaves the tags and the word tag, with the spaces that stood between them.
    EXPECT_EQ(LinesOf(text, {false, false, true})[0], "<p> _NN </p>");
    // Suppression works line by line, so the second line, which has no tags, comes back unchanged.
    EXPECT_EQ(LinesOf(text, {true, true, false})[1], "next");
}

TEST(FileStrings, AtMostTwoSuppressionsAreOn) {
    ExtractOptions options;
    // At most two of the three suppressions may be on: the third call returns false and leaves its
    // flag unset, and once Tags is off, WordTags can be set.
    EXPECT_TRUE(SetSuppressed(options, Suppress::Tags, true));
    EXPECT_TRUE(SetSuppressed(options, Suppress::Words, true));
    EXPECT_FALSE(SetSuppressed(options, Suppress::WordTags, true));
    EXPECT_FALSE(options.HideWordTags);
    EXPECT_TRUE(SetSuppressed(options, Suppress::Tags, false));
    EXPECT_TRUE(SetSuppressed(options, Suppress::WordTags, true));
}

TEST(FileStrings, ChangingTheListIsRefused) {
    TempFolder temp;
    // Editing calls throw Error and leave the list as it was, so after counting it still holds the
    // two lines of "a\nb".
    FileStrings lines(std::make_unique<MemorySynchroStream>("a\nb"), Latin(), temp.Path());
    try {
        lines.Clear();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "\"Clear\" method is invalid for TFileStrings.");
    }
    EXPECT_THROW(lines.Delete(0), Error);
    EXPECT_THROW(lines.Insert(0, "x"), Error);
    lines.WaitCounted();
    EXPECT_EQ(lines.Count(), 2);
}

/// The line starts the list found, from its own lines' lengths.
std::vector<std::int32_t> StartsOf(const std::string& text) {
    std::vector<std::int32_t> starts{0};
    std::int32_t pos = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++pos)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            starts.push_back(pos + 1);
    return starts;
}

/// Line starts of a scan of `text`.
std::vector<std::int32_t> ScannedStarts(const std::string& text) {
    // Builds a one-file session, scans it and copies the line index that the scanner built for
    // file 0.
    test::TestSession t;
    t.Session.Language(0).SetLanguage(0x409, "English");
    t.AddFile(0, "f.txt", text);
    EXPECT_EQ(ScanLanguage(t.Session, 0), ScanCode::Completed);
    const auto& items = t.Session.Language(0).Files[0].Indexes.Lines->Items();
    return {items.begin(), items.end()};
}

/// The line starts a FileStrings finds in `text`, from its lines' texts and breaks.
std::vector<std::int32_t> CountedStarts(const std::string& text) {
    Lines lines = LinesOf(text);
    std::vector<std::int32_t> starts;
    std::int32_t pos = 0;
    for (const std::string& line : lines) {
        // Each line starts where the previous one ended, plus its break: 2 bytes for a CR LF pair,
        // 1 for any other break. For "one\r\ntwo", "one" ends at 3 and the pair moves pos to 5, so
        // the starts are {0, 5}.
        starts.push_back(pos);
        pos += static_cast<std::int32_t>(line.size());
        // No break follows the last line, so nothing is added once pos reaches the end of the
        // text.
        if (pos < static_cast<std::int32_t>(text.size()))
            pos += text.compare(static_cast<std::size_t>(pos), 2, "\r\n") == 0 ? 2 : 1;
    }
    return starts;
}

TEST(FileStrings, LineStartsEqualTheScannersAroundTheBlockBoundary) {
    const std::int32_t block = FileStrings::kBlockSize;
    for (const char* brk : {"\n", "\r", "\r\n"})
        for (std::int32_t at = block - 3; at <= block + 1; ++at) {
            std::string text(static_cast<std::size_t>(block + 200), 'x');
            // replace overwrites as many bytes as it inserts, so the text keeps its length of
            // block + 200.
            text.replace(static_cast<std::size_t>(at), std::strlen(brk), brk);
            // A CR LF pair at 100 puts a two-byte break early in the first block of every case as
            // well.
            text.replace(100, 2, "\r\n");
            std::vector<std::int32_t> scanned = ScannedStarts(text);
            // Both the list's counted starts and the plain recount must agree with the scanner.
            EXPECT_EQ(CountedStarts(text), scanned) << "break at " << at;
            EXPECT_EQ(StartsOf(text), scanned) << "break at " << at;
        }
}

TEST(FileStrings, LineStartsEqualTheScannersOnARealText) {
    std::ifstream in(std::string(TAVRINEL_TEST_DATA) + "/real/genesis.en.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Several blocks' worth, with CR LF breaks in the second half.
    std::string big = text + text;
    // From the middle on, a CR is inserted before each LF. The step i += 2 moves past the inserted
    // CR and its LF, so each LF gets only one CR.
    for (std::size_t i = big.size() / 2; (i = big.find('\n', i)) != std::string::npos; i += 2)
        big.insert(i, 1, '\r');
    // With over three blocks, counting must carry line starts across several block boundaries.
    ASSERT_GT(big.size(), 3u * FileStrings::kBlockSize);
    EXPECT_EQ(CountedStarts(big), ScannedStarts(big));
}

TEST(FileStrings, ALongLineAndManyBatchesOfOffsets) {
    std::string longLine(5'000'000, 'y');
    std::string text = "first\n" + longLine + "\n";
    for (int i = 0; i < 10000; ++i)
        text += std::to_string(i) + "\n";
    TempFolder temp;
    FileStrings lines(std::make_unique<MemorySynchroStream>(text), Latin(), temp.Path());
    lines.WaitCounted();
    // "first", the long line, the 10000 numbers and the empty line after the final LF make 10003
    // lines.
    ASSERT_EQ(lines.Count(), 10003);
    EXPECT_EQ(lines.Get(1), longLine);
    EXPECT_EQ(lines.Get(2), "0");
    EXPECT_EQ(lines.Get(10001), "9999");
    EXPECT_EQ(lines.Get(10002), "");
    // An index equal to Count, one past the last line, also yields an empty string.
    EXPECT_EQ(lines.Get(10003), "");
    // After SetMaxLineBytes(3), Get returns at most the first three bytes of a line, even of the
    // five-million-byte one.
    lines.SetMaxLineBytes(3);
    EXPECT_EQ(lines.Get(0), "fir");
    EXPECT_EQ(lines.Get(1), "yyy");
}

TEST(FileStrings, TheIndexFileLeavesNothingInTheTempFolder) {
    TempFolder temp;
    // 300000 LFs give 300001 lines, the last one empty after the final break.
    FileStrings lines(std::make_unique<MemorySynchroStream>(std::string(300000, '\n')), Latin(),
                      temp.Path());
    EXPECT_TRUE(std::filesystem::is_empty(temp.path())); // even while counting
    lines.WaitCounted();
    EXPECT_EQ(lines.Count(), 300001);
    EXPECT_EQ(lines.Get(299999), "");
}

TEST(FileStrings, AnUnwritableTempFolderIsReported) {
    TempFolder temp;
    // This path lies under folders that do not exist, so the constructor must fail with an Error
    // naming it.
    std::string missing = temp.Path() + "no/such/folder/";
    try {
        FileStrings lines(std::make_unique<MemorySynchroStream>("a"), Latin(), missing);
        // Reaching FAIL means the constructor did not throw.
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to create a temporary file in " + missing + ".");
    }
}

/// A source that hands out its bytes only while allowed, as a file that is still being read.
class GatedStream final : public SynchroStream {
public:
    // When claimedSize is not negative it replaces the real byte count as size_, so the stream can
    // claim more bytes than it holds.
    explicit GatedStream(std::string bytes, std::int32_t claimedSize = -1)
        : bytes_(std::move(bytes)) {
        size_ = claimedSize >= 0 ? claimedSize : static_cast<std::int32_t>(bytes_.size());
    }
    // Blocks until pos lies below the allowed limit or at or past the real data end, then copies
    // at most count bytes without crossing either bound. With 7 bytes, allowed 1000 and pos 7, the
    // wait ends at once and n = max(0, min(count, 0, 993)) = 0, which reads as the end of the
    // data.
    std::int32_t LockedRead(std::int32_t& pos, char* buffer, std::int32_t count) override {
        std::unique_lock guard(lock_);
        opened_.wait(guard, [&] { return pos < allowed_ || pos >= Available(); });
        std::int32_t n = std::max(0, std::min({count, Available() - pos, allowed_ - pos}));
        std::memcpy(buffer, bytes_.data() + pos, static_cast<std::size_t>(std::max(n, 0)));
        pos += n;
        return n;
    }
    // The limit is raised under the lock, then every waiting reader is woken, so a blocked
    // LockedRead sees the new limit.
    void Allow(std::int32_t upTo) {
        {
            std::lock_guard guard(lock_);
            allowed_ = upTo;
        }
        opened_.notify_all();
    }

private:
    std::int32_t Available() const { return static_cast<std::int32_t>(bytes_.size()); }
    std::string bytes_;
    // allowed_ starts at 0, so no byte can be read before the first Allow call.
    std::int32_t allowed_ = 0;
    std::condition_variable opened_;
};

TEST(FileStrings, ALineIsReadableOnceTheNextStartIsKnown) {
    const std::int32_t block = FileStrings::kBlockSize;
    std::string text =
        "alpha\nbeta\n" + std::string(static_cast<std::size_t>(block), 'z') + "\nend";
    auto source = std::make_unique<GatedStream>(text);
    GatedStream& gate = *source;
    gate.Allow(block); // the first block only
    std::atomic<int> news{0};
    TempFolder temp;
    // The callback counts the list's notices; by the end of counting at least two are expected.
    FileStrings lines(std::move(source), Latin(), temp.Path(), [&] { ++news; });
    while (lines.Count() < 3)
        std::this_thread::yield();
    EXPECT_FALSE(lines.Counted());
    EXPECT_EQ(lines.Get(0), "alpha");
    EXPECT_EQ(lines.Get(1), "beta");
    EXPECT_EQ(lines.Get(2), ""); // its end is not known yet
    gate.Allow(static_cast<std::int32_t>(text.size()));
    lines.WaitCounted();
    EXPECT_TRUE(lines.Counted());
    EXPECT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines.Get(2), std::string(static_cast<std::size_t>(block), 'z'));
    EXPECT_EQ(lines.Get(3), "end");
    EXPECT_GE(news.load(), 2);
}

TEST(FileStrings, AFileThatEndsEarlyEndsTheCount) {
    // The file claims more bytes than it delivers, as one truncated while being counted.
    auto source = std::make_unique<GatedStream>("one\ntwo", 1000);
    // Everything claimed is allowed, so reads stop only when the seven real bytes run out, and
    // counting ends with the two lines found.
    source->Allow(1000);
    TempFolder temp;
    FileStrings lines(std::move(source), Latin(), temp.Path());
    lines.WaitCounted();
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Get(0), "one");
}

TEST(FileStrings, DestroyingWhileCountingStopsTheThread) {
    auto source = std::make_unique<GatedStream>(std::string(500000, '\n'));
    GatedStream& gate = *source;
    gate.Allow(FileStrings::kBlockSize * 2);
    TempFolder temp;
    auto lines = std::make_unique<FileStrings>(std::move(source), Latin(), temp.Path());
    // Every byte is a line break, so Count reaching kBlockSize shows that counting is under way
    // while bytes past the gate are still held back.
    while (lines->Count() < FileStrings::kBlockSize)
        std::this_thread::yield();
    // Lines are read from another thread while counting may still go on.
    std::thread reader([&] {
        for (int i = 0; i < 1000; ++i)
            EXPECT_EQ(lines->Get(i), "");
    });
    reader.join();
    gate.Allow(500000);
    // Destroying the list while its thread may still be counting must stop that thread and leave
    // the temp folder empty.
    lines.reset();
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

TEST(FileStrings, OpensACorpusFileThroughItsOwnStream) {
    test::TestSession t;
    t.AddFile(0, "a.txt", "first\nsecond");
    // OpenFileStrings opens file 0 of language 0 through a stream of its own, so the list keeps
    // reading after RemoveFile drops the file from the session.
    auto lines = OpenFileStrings(t.Session, 0, 0);
    lines->WaitCounted();
    t.Session.Language(0).RemoveFile(0, t.Session.TempDir); // the list reads on
    EXPECT_EQ(lines->Get(1), "second");
}

} // namespace
} // namespace tavrinel
