#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "cli/cli_search.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace tavrinel::cli {
namespace {

std::string CommandHelp(const char* name) {
    return FindCommand(name)->Usage();
}

/// Help and wrong usage end before the corpus is loaded; their texts are what scripts see:
/// a command's own help, and one line naming the problem and the help to read.
TEST(CliCommands, HelpTextsAndUsageErrors) {
    TempFolder folder;
    const std::string source = "en=" + folder.Put("en.txt", "a");
    struct Case {
        std::vector<std::string> CommandLine; ///< after --lang en=FILE
        std::string Help;                     ///< stdout of a help request
        std::string Error;                    ///< the usage error's line on stderr
    };
    const Case cases[] = {
        {{"--help"}, UsageText(), ""},
        {{"search", "--help"}, SearchUsageText(), ""},
        {{"align", "--help"}, CommandHelp("align"), ""},
        {{"export", "--help"}, CommandHelp("export"), ""},
        {{"statistics", "--help"}, UsageText(), ""},
        {{"statistics"}, "", "unknown command statistics; try tavrinel-cli --help"},
        {{"--bogus", "stats"}, "", "unknown option --bogus; try tavrinel-cli stats --help"},
        {{"stats", "x"}, "", "stats takes no arguments; try tavrinel-cli stats --help"},
        {{"align", "--pair"},
         "",
         "align takes [--pair L] [--text], not --pair; try tavrinel-cli align --help"},
        {{"search", "--max"}, "", "--max needs a value; try tavrinel-cli search --help"},
        {{"search", "--help", "a"},
         "",
         "search: unexpected argument --help; try tavrinel-cli search --help"},
        {{"export", "--dir", "d", "--bogus", "x"},
         "",
         "export does not take --bogus x; try tavrinel-cli export --help"},
        {{"export", "--dir", "d", "--bogus"},
         "",
         "export takes --dir D [--prefix P] [--format lines|tags] [--tag T] [--attribute A] "
         "[--utf8] [--overwrite], or --format tmx|tsv --output F [--keep-empty] [--header] "
         "[--keep-line-breaks] [--keep-tags] [--overwrite], not --bogus; try tavrinel-cli "
         "export --help"},
        {{"export", "--format", "tmx", "--dir", "d"},
         "",
         "export --format tmx|tsv needs --output F and takes no --dir, --prefix, --tag, "
         "--attribute or --utf8; try tavrinel-cli export --help"},
        {{"save-workspace", "a", "b"},
         "",
         "save-workspace takes FILE [--keep LIST], not b; try tavrinel-cli save-workspace --help"},
        {{"--lang", "de=" + folder.Put("de1.txt", "b") + "," + folder.Put("de2.txt", "c"), "stats"},
         "",
         "--lang 2 gives 2 files, language 1 gives 1: file k of every language is one parallel "
         "text; try tavrinel-cli stats --help"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--lang", source};
        args.insert(args.end(), c.CommandLine.begin(), c.CommandLine.end());
        std::ostringstream out, err;
        int status = RunCommandLine(args, out, err);
        SCOPED_TRACE(::testing::PrintToString(c.CommandLine));
        EXPECT_EQ(status, c.Error.empty() ? 0 : 1);
        EXPECT_EQ(out.str(), c.Help);
        EXPECT_EQ(err.str(), c.Error.empty() ? "" : "tavrinel-cli: " + c.Error + "\n");
    }
}

TEST(CliCommands, CommandHelpNeedsNoCorpusAndErrorsNameTheirPattern) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"search", "--help"}, out, err), 0);
    EXPECT_EQ(out.str(), SearchUsageText());

    TempFolder folder;
    const std::vector<std::string> bad = {
        "--quiet", "--lang", "en=" + folder.Put("en.txt", "a b"), "search", "--syntax",
        "regex",   "(d"};
    std::ostringstream none, message;
    EXPECT_EQ(RunCommandLine(bad, none, message), 2);
    EXPECT_TRUE(message.str().starts_with("tavrinel-cli: \"(d\": ")) << message.str();
}

/// Hits printed as the search finds them are rendered in batches on two threads and written on
/// the second; printed after sorting into text order they are not. Both must give the same
/// lines, numbered alike and with their aligned text, also across many batches and for a last
/// batch that is not full.
TEST(CliCommands, StreamedHitsAreThoseSortedIntoTextOrder) {
    TempFolder folder;
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "line " + std::to_string(i) + " holds a word and " +
                (i % 3 == 0 ? "another word" : "none") + ".\n";
    const std::string source = "en=" + folder.Put("en.txt", text);
    const std::string aligned = "de=" + folder.Put("de.txt", text);
    for (const char* format : {"tsv", "json"}) {
        SCOPED_TRACE(format);
        const auto run = [&](std::vector<std::string> extra) {
            std::vector<std::string> args{"--quiet", "--lang", source, "--lang",   aligned,
                                          "search",  "--max",  "0",    "--format", format};
            args.insert(args.end(), extra.begin(), extra.end());
            args.push_back("word");
            std::ostringstream out, err;
            EXPECT_EQ(RunCommandLine(args, out, err), 0) << err.str();
            EXPECT_EQ(err.str(), "1334 matches\n");
            return out.str();
        };
        const std::string streamed = run({});
        EXPECT_EQ(std::count(streamed.begin(), streamed.end(), '\n'), 1334);
        EXPECT_EQ(streamed, run({"--sort", "orig"}));
    }
}

/// Lines chosen with hot words are printed on two threads as well: every line shows the chosen
/// word found in its aligned line, read through the printing thread's own readers.
TEST(CliCommands, ChosenHotWordsShowInEveryLineOfALongResult) {
    TempFolder folder;
    std::string english, spanish;
    const int lines = 1000;
    for (int i = 0; i < lines; ++i) {
        english += "the cat number " + std::to_string(i) + " sleeps\nthe dog runs\n";
        spanish += "el gato duerme\nel perro corre\n";
    }
    const std::vector<std::string> args{"--quiet",
                                        "--align-format",
                                        "lines",
                                        "--lang",
                                        "en=" + folder.Put("en.txt", english),
                                        "--lang",
                                        "es=" + folder.Put("es.txt", spanish),
                                        "hotwords",
                                        "--max",
                                        "0",
                                        "--in",
                                        "2",
                                        "--choose",
                                        "gato",
                                        "--format",
                                        "json",
                                        "cat"};
    std::ostringstream out, err;
    ASSERT_EQ(RunCommandLine(args, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), std::to_string(lines) + " matches\n");
    std::istringstream printed(out.str());
    int n = 0;
    for (std::string line; std::getline(printed, line); ++n)
        EXPECT_NE(line.find(R"("text":"gato","kind":"hot"}])"), std::string::npos) << line;
    EXPECT_EQ(n, lines);
}

} // namespace
} // namespace tavrinel::cli
