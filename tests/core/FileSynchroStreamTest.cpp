/*
 * Checks FileSynchroStream, which opens a file by path, reads at positions held by the caller and
 * can switch to another path. Its use by BufStream readers and by ConcordConfig::AddFile is tested
 * too. A fixture gives each test its own folder and writes the files it needs there, and errors
 * are compared by their Error message text.
 */
#include "corpus/file_synchro_stream.h"

#include "corpus/buf_stream.h"
#include "platform/error.h"
#include "session/concord_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace tavrinel;
namespace fs = std::filesystem;

namespace {

class FileSynchroStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the run's random seed and the test's name, so tests never share
        // files. TearDown removes the whole folder.
        dir_ =
            fs::temp_directory_path() /
            ("tavrinel-fss-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Returns the message of the Error that the constructor throws, or "no error" if the file
    // opens.
    static std::string OpenError(const std::string& path) {
        try {
            FileSynchroStream stream(path);
        } catch (const Error& e) {
            return e.what();
        }
        return "no error";
    }
    fs::path dir_;
};

} // namespace

TEST_F(FileSynchroStreamTest, ReadsAtAnyPositionAndMeasuresTheSize) {
    FileSynchroStream stream(Write("a.txt", "hello world"));
    EXPECT_EQ(stream.Size(), 11);
    char buffer[16] = {};
    std::int32_t pos = 6;
    // Reading 16 bytes from 6 gets the 5 bytes left and moves pos to 11. A read at the end then
    // returns 0.
    EXPECT_EQ(stream.LockedRead(pos, buffer, 16), 5);
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_EQ(pos, 11);
    EXPECT_EQ(stream.LockedRead(pos, buffer, 16), 0);
    // Seeking -3 from the end of the 11 bytes gives position 8.
    EXPECT_EQ(stream.LockedSeek(-3, SeekOrigin::End), 8);
}

TEST_F(FileSynchroStreamTest, RefusesMissingFilesAndFolders) {
    std::string missing = (dir_ / "missing.txt").string();
    EXPECT_EQ(OpenError(missing), "Unable to open file: " + missing + ".");
    // A folder fails with the same message as a missing file.
    EXPECT_EQ(OpenError(dir_.string()), "Unable to open file: " + dir_.string() + ".");
}

TEST_F(FileSynchroStreamTest, RefusesFilesBeyond32BitPositions) {
    std::string path = Write("big.txt", "");
    // 2^31 bytes is one past the largest position a signed 32-bit integer can hold.
    fs::resize_file(path, std::uintmax_t{1} << 31); // sparse: no disk space used
    std::string error = OpenError(path);
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST_F(FileSynchroStreamTest, SwitchFileKeepsReadingFromTheCopy) {
    FileSynchroStream stream(Write("a.txt", "same text"));
    BufStream reader(stream);
    std::string copy = Write("b.txt", "same text");
    fs::remove(dir_ / "a.txt");
    // The copy replaces the file behind the stream, and the reader built on the old file goes on
    // reading from the copy.
    stream.SwitchFile(copy);
    EXPECT_EQ(stream.Path(), copy);
    reader.Seek(5);
    EXPECT_EQ(reader.NextWord(), "text");
    std::string missing = (dir_ / "gone.txt").string();
    // A failed switch throws and keeps the current path.
    EXPECT_THROW(stream.SwitchFile(missing), Error);
    EXPECT_EQ(stream.Path(), copy);
}

TEST_F(FileSynchroStreamTest, AddFileOpensTheFileOrChangesNothing) {
    ConcordConfig config(0);
    CorpusFileEntry entry;
    entry.ReadPath = Write("c.txt", "corpus");
    config.AddFile(entry);
    ASSERT_EQ(config.FileCount(), 1);
    EXPECT_EQ(config.Files[0].Reader->NextWord(), "corpus");

    entry.ReadPath = (dir_ / "missing.txt").string();
    // A file that cannot be opened makes AddFile throw without adding an entry.
    EXPECT_THROW(config.AddFile(entry), Error);
    EXPECT_EQ(config.FileCount(), 1);
}

TEST_F(FileSynchroStreamTest, AFileThatShrinksWhileMappedReadsAsEndingEarlyWithoutFault) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // 4 * page - 5 bytes plus " tail" make the text exactly four pages long, so its last word ends
    // the fourth page.
    const std::string text = std::string(4 * page - 5, 'x') + " tail";
    const std::string path = Write("shrinks.txt", text);
    FileSynchroStream stream(path);
    ASSERT_EQ(stream.MappedBytes().size(), text.size());
    BufStream reader(stream);
    // Cutting the file to 100 bytes leaves only part of the first page backed by the file.
    fs::resize_file(path, 100);

    // The reader's window lies in pages the file no longer backs: they read as zero bytes, and
    // the text ends before the first of them from the next window on.
    reader.Seek(static_cast<std::int32_t>(3 * page));
    EXPECT_TRUE(reader.NextWord().empty());
    EXPECT_LE(stream.MappedBytes().size(), 3 * page);
    reader.Seek(static_cast<std::int32_t>(text.size()) - 4);
    // The last bytes of the text lie in a page the file no longer backs, and they read as 0.
    EXPECT_EQ(reader.ReadChar(), 0);
    reader.Seek(0);
    // The first page still holds its bytes.
    EXPECT_EQ(reader.ReadChar(), 'x');
}
