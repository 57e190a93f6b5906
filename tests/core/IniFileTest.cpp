/*
 * Tests IniFile: parsing of section headers and keys without regard to case, the skipping of
 * malformed lines, reading integers, writing that keeps the order and spelling of the first write,
 * and saving to disk. Save must replace the file as a whole, leave no temporary file behind, and
 * keep the old contents when the write fails.
 */
#include "platform/error.h"
#include "platform/ini_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

namespace tavrinel {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;

class IniFileFiles : public ::testing::Test {
protected:
    TempFolder folder_{"ini_"};
    const fs::path& dir_ = folder_.path();
};

// A line before any section is dropped, and keys and values are trimmed. Lines without '=' or
// without a key are skipped, and so is "[unclosed" as a header, so the lines after it stay in
// Main. A value splits only at its first '='. A bare '\r' ends a line, the first "width" wins, a
// header ends at its last ']', and "[MAIN]" adds to Main.
TEST(IniFile, ParsesWithoutRegardToCaseAndSkipsGarbage) {
    IniFile ini = IniFile::FromBytes("orphan=before any section\r\n"
                                     "[Main]\r\n"
                                     "  Width = 640  \r\n"
                                     "no equals sign here\n"
                                     "=no key\n"
                                     "[unclosed\n"
                                     "width=second value ignored\r"
                                     "Path=C:\\a=b\n"
                                     "[Heading.a]b.00]\n"
                                     "HeadStart=x\n"
                                     "[MAIN]\n"
                                     "Later=1\n"
                                     "\x00\xff\x80 bytes\n"sv);
    EXPECT_FALSE(ini.Value("Main", "orphan"));
    EXPECT_EQ(ini.ReadString("main", "WIDTH", ""), "640");
    EXPECT_EQ(ini.ReadString("Main", "Path", ""), "C:\\a=b");
    EXPECT_EQ(ini.ReadString("Main", "Later", ""), "1");
    EXPECT_EQ(ini.ReadString("heading.A]B.00", "HeadStart", ""), "x");
    EXPECT_EQ(ini.ReadString("Main", "missing", "dflt"), "dflt");
    EXPECT_FALSE(ini.HasSection("unclosed"));
}

// Only a whole signed number that fits an int is read. "abc", an overflowing number, an empty
// value, "1x" and a missing key all give the default 7.
TEST(IniFile, ReadsIntegersOnlyWhenTheWholeValueIsOne) {
    IniFile ini = IniFile::FromBytes("[S]\na=12\nb=+5\nc=-3\nd=abc\ne=99999999999\nf=\ng=1x\n");
    const std::pair<const char*, int> cases[] = {{"a", 12}, {"b", 5}, {"c", -3}, {"d", 7},
                                                 {"e", 7},  {"f", 7}, {"g", 7},  {"none", 7}};
    for (auto [key, expected] : cases)
        EXPECT_EQ(ini.ReadInteger("S", key, 7), expected) << key;
}

// Section and key names keep the spelling of their first write, sections keep the order in which
// they were first written, and each line-break character becomes a space. The output of ToBytes
// must parse back to the same bytes.
TEST(IniFile, WritesInPlaceKeepsOrderAndRoundTrips) {
    IniFile ini;
    ini.WriteString("B", "Key", "one");
    ini.WriteInteger("A", "N", -42);
    ini.WriteString("b", "KEY", "two");
    ini.WriteString("B", "Multi", "line\r\nbreak");
    EXPECT_EQ(ini.ToBytes(), "[B]\nKey=two\nMulti=line  break\n\n[A]\nN=-42\n");
    EXPECT_EQ(IniFile::FromBytes(ini.ToBytes()).ToBytes(), ini.ToBytes());

    ini.EraseKeysIf("B", [](std::string_view key) { return key == "Key"; });
    ini.EraseSection("a");
    EXPECT_EQ(ini.ToBytes(), "[B]\nMulti=line  break\n");
}

// A missing file gives an empty IniFile, but a directory path throws Error.
TEST_F(IniFileFiles, LoadsMissingFilesAsEmptyAndRefusesDirectories) {
    EXPECT_FALSE(IniFile::Load((dir_ / "none.ini").string()).HasSection("x"));
    EXPECT_THROW(IniFile::Load(dir_.string()), Error);
}

// A single entry in the folder shows that no temporary file is left beside s.ini.
TEST_F(IniFileFiles, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
    fs::path path = dir_ / "s.ini";
    folder_.Put("s.ini", "[Old]\nGone=1\n");
    IniFile ini;
    ini.WriteString("New", "Key", "v");
    ini.Save(path.string());
    EXPECT_EQ(ReadFile(path), "[New]\nKey=v\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(IniFileFiles, FailedSaveKeepsTheOldFile) {
    fs::path path = dir_ / "s.ini";
    folder_.Put("s.ini", "[Old]\nKept=1\n");
    IniFile big;
    big.WriteString("S", "Key", std::string(1 << 16, 'x'));

    // A file size limit stands for a full disk: the write of the new contents fails.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(big.Save(path.string()), Error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // The old contents survive the failed save, and no partial file remains beside them.
    EXPECT_EQ(ReadFile(path), "[Old]\nKept=1\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    EXPECT_THROW(big.Save((dir_ / "no/such/folder/s.ini").string()), Error);
}

} // namespace
} // namespace tavrinel
