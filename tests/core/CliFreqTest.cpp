/*
 * Checks the freq and collocates commands from end to end. Their argument parsers reject malformed
 * input and fill a CollocatesCommand's search and overrides. Full command lines run on a one-file
 * corpus then print tab-separated word counts or collocate rows, or exit with status 2 when the
 * stop list file cannot be used.
 */
#include "cli/cli_commands.h"
#include "cli/cli_freq.h"
#include "cli/cli_options.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>

namespace tavrinel::cli {
namespace {

// Each parse is told there are 2 languages, so --lang 3 is out of range, and a --stop-list with no
// file after it is refused.
TEST(CliFreq, RefusesWrongUsage) {
    const std::vector<std::vector<std::string>> freq = {
        {"x"},           {"--max", "-1"}, {"--max", "950001"}, {"--min", "0"},
        {"--lang", "3"}, {"--span", "2"}, {"--stop-list"},
    };
    for (const auto& args : freq)
        EXPECT_THROW(ParseFreqCommand(args, 2), UsageError) << ::testing::PrintToString(args);
    // collocates needs exactly one pattern; a --span of 0 or 5 fails while 4 passes below, and
    // --alpha, --format and --right are refused here.
    const std::vector<std::vector<std::string>> collocates = {
        {},
        {"a", "b"},
        {"--span", "0", "a"},
        {"--span", "5", "a"},
        {"--rows", "x", "a"},
        {"--alpha", "a"},
        {"--format", "json", "a"},
        {"--right", "r", "a"},
    };
    for (const auto& args : collocates)
        EXPECT_THROW(ParseCollocatesCommand(args, 2), UsageError) << ::testing::PrintToString(args);
    CollocatesCommand c = ParseCollocatesCommand(
        {"--lang", "2", "--span", "4", "--rows", "0", "--stop-list", "s.txt", "--max", "0", "a"},
        2);
    // --lang is one-based on the command line and zero-based in the result: 2 becomes 1.
    EXPECT_EQ(c.Search.Language, 1);
    EXPECT_EQ(c.Overrides.CollocateSpan, 4);
    // --rows fills MaximumLines, and 0 is accepted for it.
    EXPECT_EQ(c.Overrides.MaximumLines, 0);
    EXPECT_EQ(c.Overrides.StopListFile, "s.txt");
    EXPECT_EQ(c.Search.Pattern, "a");
}

/// `freq` and `collocates` on "the cat sat" three times and "a dog ran", with the default
/// minimum frequency of 3, with stop list files good and bad.
TEST(CliFreq, WordListsAndCollocatesWithStopLists) {
    TempFolder folder;
    const std::string source =
        "en=" + folder.Put("en.txt", "the cat sat. the cat sat. the cat sat. a dog ran.\n");
    // The stop list has extra bytes before its word and a CR LF ending, and its "The" must still
    // stop the lower-case "the" of the text.
    const std::string stop = folder.Put("stop.txt", "\xEF\xBB\xBFThe\r\n");
    const std::string foreign = folder.Put("foreign.txt", "\xCF\x89mega\n");
    const std::string binary = folder.Put("binary.txt", std::string("ab\0\xFF\xFE", 5));
    // An empty settings file keeps the defaults for every case, whatever the user's own settings
    // hold.
    const std::string settings = folder.Put("defaults.ini", "");
    // A named pipe with no writer; the case below expects status 2 rather than a wait on it.
    const std::string fifo = folder.Path() + "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> CommandLine; ///< after --lang en=FILE with default settings
        int Status;
        std::string Out;
        /// How the message on the error stream starts; a refused file is told through the
        /// console's messages instead.
        std::string Err = "";
    };
    // The text has 12 words, and the, cat and sat occur 3 times each, giving 3 / 12 = 25%. a, dog
    // and ran occur once and fall under the minimum of 3 unless --min 1 is given. A collocate row
    // is left count, left word, right count, right word: with span 1, "the" is 1L of all three
    // cats and "sat" is 1R. A stopped "the" leaves the left cells empty, and "dog" occurs once,
    // below the minimum, so it prints nothing.
    const Case cases[] = {
        {{"freq"}, 0, "3\t25.0000%\tcat\n3\t25.0000%\tsat\n3\t25.0000%\tthe\n"},
        {{"freq", "--max", "1", "--min", "1"}, 0, "3\t25.0000%\tcat\n"},
        {{"freq", "--alpha", "--min", "1"},
         0,
         "1\t8.3333%\ta\n3\t25.0000%\tcat\n1\t8.3333%\tdog\n1\t8.3333%\tran\n3\t25.0000%\tsat\n"
         "3\t25.0000%\tthe\n"},
        {{"freq", "--stop-list", stop}, 0, "3\t25.0000%\tcat\n3\t25.0000%\tsat\n"},
        {{"collocates", "--span", "1", "cat"}, 0, "3\tthe\t3\tsat\n"},
        {{"collocates", "--span", "1", "--stop-list", stop, "cat"}, 0, "\t\t3\tsat\n"},
        {{"collocates", "--span", "1", "dog"}, 0, ""},
        {{"collocates", "--span", "1", "nothing"}, 0, ""},
        {{"freq", "--stop-list", folder.Path() + "missing.txt"}, 2, ""},
        {{"freq", "--stop-list", folder.Path()}, 2, ""},
        {{"freq", "--stop-list", fifo}, 2, ""},
        {{"freq", "--stop-list", foreign}, 2, ""},
        {{"freq", "--stop-list", binary}, 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--lang", source, "--settings", settings, "--quiet"};
        args.insert(args.end(), c.CommandLine.begin(), c.CommandLine.end());
        std::ostringstream out, err;
        SCOPED_TRACE(::testing::PrintToString(c.CommandLine));
        EXPECT_EQ(RunCommandLine(args, out, err), c.Status) << err.str();
        EXPECT_EQ(out.str(), c.Out);
        // An empty expected Err makes this prefix check pass on any output, so the next line
        // requires stderr to stay empty as well.
        EXPECT_EQ(err.str().substr(0, c.Err.size()), c.Err);
        EXPECT_EQ(err.str().empty(), c.Err.empty());
    }
}

} // namespace
} // namespace tavrinel::cli
