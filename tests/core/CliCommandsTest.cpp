#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "cli/cli_search.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tavrinel::cli {
namespace {

/// Help and wrong usage end before the corpus is loaded; their texts are what scripts see.
TEST(CliCommands, HelpTextsAndUsageErrors) {
    TempFolder folder;
    const std::string source = "en=" + folder.Put("en.txt", "a");
    struct Case {
        std::vector<std::string> CommandLine; ///< after --lang en=FILE
        std::string Help;                     ///< stdout of a help request
        std::string Error;                    ///< the usage error's message
    };
    const Case cases[] = {
        {{"--help"}, UsageText(), ""},
        {{"search", "--help"}, SearchUsageText(), ""},
        {{"align", "--help"}, UsageText(), ""},
        {{"statistics", "--help"}, UsageText(), ""},
        {{"statistics"}, "", "unknown command statistics"},
        {{"--bogus", "stats"}, "", "unknown option --bogus"},
        {{"stats", "x"}, "", "stats takes no arguments"},
        {{"align", "--pair"}, "", "align takes [--pair L] [--text], not --pair"},
        {{"align", "--pair", "3"}, "", "--pair takes a language from 2 to 1"},
        {{"search", "--max"}, "", "--max needs a value"},
        {{"search", "a", "b"}, "", "search: unexpected argument b"},
        {{"search", "--help", "a"}, "", "search: unexpected argument --help"},
        {{"export", "--dir", "d", "--bogus", "x"}, "", "export does not take --bogus x"},
        {{"export", "--dir", "d", "--bogus"},
         "",
         "export takes --dir D [--prefix P] [--format lines|tags] [--tag T] [--attribute A] "
         "[--overwrite], or --format tmx|tsv --output F [--keep-empty] [--header] "
         "[--keep-line-breaks] [--keep-tags] [--overwrite], not --bogus"},
        {{"export", "--format", "tmx", "--dir", "d"},
         "",
         "export --format tmx|tsv needs --output F and takes no --dir, --prefix, --tag or "
         "--attribute"},
        {{"save-workspace", "a", "b"}, "", "save-workspace takes FILE [--keep LIST], not b"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--lang", source};
        args.insert(args.end(), c.CommandLine.begin(), c.CommandLine.end());
        std::ostringstream out, err;
        int status = RunCommandLine(args, out, err);
        SCOPED_TRACE(::testing::PrintToString(c.CommandLine));
        EXPECT_EQ(status, c.Error.empty() ? 0 : 1);
        EXPECT_EQ(out.str(), c.Help);
        EXPECT_EQ(err.str(),
                  c.Error.empty() ? "" : "tavrinel-cli: " + c.Error + "\n\n" + UsageText());
    }
}

} // namespace
} // namespace tavrinel::cli
