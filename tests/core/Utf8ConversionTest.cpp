/*
 * Tests ConvertUtf8File, which reads a file in blocks and writes it in a given code page, counting
 * characters it had to replace. The input is UTF-8, or UTF-16 after a byte-order mark. Cases cover
 * the exact error message for each kind of malformed input and sequences split across block
 * boundaries. They also cover a double-byte code page, missing sources, unknown code pages and
 * cancelling through a progress object. After any failure or cancel no target file may remain.
 * ConvertedName picks a fresh output name in the temp folder or in a folder beside the workspace.
 */
#include "corpus/utf8_conversion.h"
#include "platform/error.h"
#include "platform/scripted_ui.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavrinel {
namespace {

namespace fs = std::filesystem;

// Fails decides whether Output is compared with the written file or with the thrown message.
struct Utf8Case {
    const char* What;
    std::string Input;
    std::string Output; ///< the converted bytes, or the error message
    bool Fails = false;
};

// Each test gets its own temporary folder, and target names the file the conversion creates there.
class Utf8Conversion : public ::testing::TestWithParam<Utf8Case> {
protected:
    TempFolder folder;
    std::string target = folder.Path() + "out.txt";
};

TEST_P(Utf8Conversion, ConvertsOrStopsWithTheMessage) {
    const Utf8Case& c = GetParam();
    std::string source = folder.Put("in.txt", c.Input);
    if (c.Fails) {
        try {
            ConvertUtf8File(source, target, 1252);
            FAIL() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.Output);
        }
    } else {
        // A successful case must also replace no character.
        EXPECT_EQ(ConvertUtf8File(source, target, 1252).Replaced, 0);
        EXPECT_EQ(ReadFile(target), c.Output);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Conversion,
    ::testing::Values(
        Utf8Case{"cafe", "caf\xC3\xA9", "caf\xE9"},
        Utf8Case{"byte-order mark", "\xEF\xBB\xBFok", "ok"},
        Utf8Case{"euro sign", "\xE2\x82\xAC 5", "\x80 5"}, Utf8Case{"empty", "", ""},
        Utf8Case{"only a byte-order mark", "\xEF\xBB\xBF", ""},
        Utf8Case{"UTF-16 little-endian",
                 std::string("\xFF\xFE"
                             "c\0a\0f\0\xE9\0",
                             10),
                 "caf\xE9"},
        Utf8Case{"UTF-16 big-endian", std::string("\xFE\xFF\0c\0a\0f\0\xE9", 10), "caf\xE9"},
        Utf8Case{"lone continuation byte", "\x80", "Invalid UTF-8 sequence 80", true},
        Utf8Case{"broken sequence", "a\xC3\x41", "Invalid UTF-8 sequence $41", true},
        Utf8Case{"overlong NUL", "\xC0\x80", "Invalid UTF-8 encoding \"C0 80\"", true},
        Utf8Case{"overlong slash", "\xE0\x80\xAF", "Invalid UTF-8 encoding \"E0 80 AF\"", true},
        Utf8Case{"surrogate", "\xED\xA0\x80", "Invalid UCS-4 character $0000D800", true},
        Utf8Case{"non-character", "\xEF\xBF\xBF", "Invalid UCS-4 character $0000FFFF", true},
        Utf8Case{"beyond Unicode", "\xF4\x90\x80\x80", "Cannot convert $00110000 to UTF-16", true},
        Utf8Case{"seven-byte lead", "\xFE\x80\x80\x80\x80\x80\x80",
                 "Invalid UTF-8 sequence \"FE 80 80 80 80 80 80\"", true},
        Utf8Case{"cut off at the end", "ab\xE2\x82", "Invalid UTF-8 sequence \"E2 82\"", true}),
    [](const auto& param) {
        // gtest names allow only letters, digits and underscores, so every other character of What
        // becomes '_'.
        std::string name;
        for (char ch : std::string(param.param.What))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(Utf8ConversionBlocks, SequencesSplitBetweenBlocksConvertAsIfWhole) {
    // A 9-byte pattern of one-, three- and four-byte characters lands every kind of split on
    // the block boundaries over 300 KB.
    TempFolder folder;
    // The one- and three-byte characters map into the code page, but the four-byte one becomes
    // '?'.
    std::string pattern = "ab\xE2\x82\xAC\xF0\x9F\x98\x80", expected = "ab\x80?";
    std::string input, output;
    // 300000 / 9 gives 33333 repeats, about 300 KB.
    int repeats = 300000 / 9;
    for (int i = 0; i < repeats; ++i) {
        input += pattern;
        output += expected;
    }
    std::string target = folder.Path() + "out.txt";
    auto result = ConvertUtf8File(folder.Put("in.txt", input), target, 1252);
    EXPECT_EQ(ReadFile(target), output);
    EXPECT_EQ(result.Replaced, repeats); // each emoji became the default character
}

TEST(Utf8ConversionBlocks, DoubleBytePageKeepsItsCharacters) {
    TempFolder folder;
    std::string target = folder.Path() + "out.txt";
    // A double-byte page turns each three-byte UTF-8 character here into two bytes.
    auto result = ConvertUtf8File(folder.Put("in.txt", "\xE6\x97\xA5\xE6\x9C\xAC"), target, 932);
    EXPECT_EQ(ReadFile(target), "\x93\xFA\x96\x7B"); // 日本 in Shift-JIS
    EXPECT_EQ(result.Replaced, 0);
}

TEST(Utf8ConversionFailures, NothingIsWrittenForAMissingSourceOrAnUnknownCodePage) {
    TempFolder folder;
    std::string target = folder.Path() + "out.txt";
    // Returns the thrown message, or 'no error', so a missing throw fails the comparison.
    auto message = [&](const std::string& source, int codePage) {
        try {
            ConvertUtf8File(source, target, codePage);
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(folder.Path() + "gone.txt", 1252), "The source file dose not exists!");
    // A folder given as the source gets the same message as a missing file.
    EXPECT_EQ(message(folder.Path(), 1252), "The source file dose not exists!"); // a folder
    EXPECT_EQ(message(folder.Put("in.txt", "x"), 1234), "Invaid CodePage '1234'");
    // None of the three failures created the target.
    EXPECT_FALSE(fs::exists(target));
}

TEST(Utf8ConversionFailures, MalformedInputLeavesNoPartialCopy) {
    TempFolder folder;
    std::string target = folder.Path() + "out.txt";
    // The bad sequence comes after 200000 good bytes, so the error appears well into the
    // conversion.
    std::string input(200000, 'a');
    input += "\xC0\x80";
    EXPECT_THROW(ConvertUtf8File(folder.Put("in.txt", input), target, 1252), Error);
    EXPECT_FALSE(fs::exists(target));
}

TEST(Utf8ConversionFailures, CancelDeletesTheTarget) {
    TempFolder folder;
    ScriptedUi ui;
    // The scripted UI cancels after one progress step, and 300000 bytes give enough steps to reach
    // it.
    ui.CancelAfterSteps = 1;
    std::string target = folder.Path() + "out.txt";
    auto progress = ui.CreateProgress(ProgressMode::Cancel, "Converting...", "in.txt", 0, 0, "");
    auto result = ConvertUtf8File(folder.Put("in.txt", std::string(300000, 'a')), target, 1252, &ui,
                                  progress.get());
    // A cancel is reported in the result rather than thrown, and the target is deleted.
    EXPECT_TRUE(result.Cancelled);
    EXPECT_FALSE(fs::exists(target));
}

TEST(ConvertedNameTest, NumbersNamesThatExistAndUsesTheWorkspaceFolder) {
    TempFolder folder;
    std::string temp = folder.Path();
    // With no workspace, the name goes into the temp folder with _ASCII added before the
    // extension.
    std::string first = ConvertedName("/corpus/name.txt", "", temp);
    EXPECT_EQ(first, temp + "name_ASCII.txt");
    folder.Put("name_ASCII.txt", "x");
    // When that name exists, _1 and then _2 are appended. Only the base name matters, not the
    // source folder.
    EXPECT_EQ(ConvertedName("/other/name.txt", "", temp), temp + "name_ASCII_1.txt");
    folder.Put("name_ASCII_1.txt", "x");
    EXPECT_EQ(ConvertedName("/other/name.txt", "", temp), temp + "name_ASCII_2.txt");
    // A name with no extension just gets the suffix.
    EXPECT_EQ(ConvertedName("/c/noext", "", temp), temp + "noext_ASCII");

    std::string workspace = temp + "ws/project.twk";
    // With a workspace, output goes into a folder named after the workspace file minus its
    // extension, and that folder is created.
    EXPECT_EQ(ConvertedName("/c/name.txt", workspace, temp), temp + "ws/project/name_ASCII.txt");
    EXPECT_TRUE(fs::is_directory(temp + "ws/project"));
}

} // namespace
} // namespace tavrinel
