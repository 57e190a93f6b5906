/*
 * Tests ParseOptions, which reads the global options before the command into an Options value.
 * That value holds the languages with their files, the encoding and align format, the command
 * name, and the command's own arguments left unparsed. It throws UsageError for malformed command
 * lines and Error for input files that cannot be opened.
 */
#include "cli/cli_options.h"
#include "platform/error.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

namespace tavrinel::cli {
namespace {

TEST(CliOptions, ParsesSources) {
    TempFolder folder;
    std::string en1 = folder.Put("en1.txt", "a"), en2 = folder.Put("en2.txt", "b");
    std::string ru = folder.Put("ru1.txt", "c") + "," + folder.Put("ru2.txt", "d");
    Options o =
        ParseOptions({"--lang", "en=" + en1 + "," + en2, "--lang", "0x0419=" + ru, "--encoding",
                      "ansi", "--align-format", "tags", "search", "--max", "5", "word"});
    ASSERT_EQ(o.Languages.size(), 2u);
    EXPECT_EQ(o.Languages[0].Id, 0x0409u);
    EXPECT_EQ(o.Languages[0].Files, (std::vector<std::string>{en1, en2}));
    EXPECT_EQ(o.Languages[1].Id, 0x0419u);
    EXPECT_EQ(o.Encoding, Encoding::Ansi);
    // The "tags" align format maps to StartStop.
    EXPECT_EQ(o.AlignFormat, AlignFormatKind::StartStop);
    EXPECT_EQ(o.Command, "search");
    // Everything after the command name reaches CommandArgs unparsed, for the command's own
    // parser.
    EXPECT_EQ(o.CommandArgs, (std::vector<std::string>{"--max", "5", "word"}));
}

TEST(CliOptions, RefusesWrongUsage) {
    TempFolder folder;
    std::string f = folder.Put("a.txt", "a");
    // Refused lines include a missing command, a missing or empty file after "=", an unknown
    // language code, encoding, align format or option, a workspace combined with --lang, and five
    // --lang options.
    const std::vector<std::vector<std::string>> wrong = {
        {"stats"},
        {"--lang", "en=" + f},
        {"--lang", "xx=" + f, "stats"},
        {"--lang", "en", "stats"},
        {"--lang", "en=", "stats"},
        {"--lang", "en=" + f, "--encoding", "latin1", "stats"},
        {"--lang", "en=" + f, "--align-format", "words", "stats"},
        {"--lang", "en=" + f, "--workspace", f, "stats"},
        {"--lang", "en=" + f, "--bogus", "stats"},
        {"--lang", "en=" + f, "--lang", "fr=" + f, "--lang", "de=" + f, "--lang", "it=" + f,
         "--lang", "es=" + f, "stats"},
        {"--lang"},
    };
    for (const auto& args : wrong)
        EXPECT_THROW(ParseOptions(args), UsageError) << args[0] << " " << args.size();
    EXPECT_TRUE(ParseOptions({"--help"}).Help);
}

TEST(CliOptions, MissingInputIsAnInputError) {
    try {
        ParseOptions({"--lang", "en=/nonexistent/a.txt", "stats"});
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Unable to open file: /nonexistent/a.txt.");
    }
    // A directory given as the workspace also throws Error.
    EXPECT_THROW(ParseOptions({"--workspace", "/tmp", "stats"}), Error);
}

} // namespace
} // namespace tavrinel::cli
