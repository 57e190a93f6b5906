/*
 * Tests the search command's two ends. ParseSearchCommand reads the options, bounded by the
 * corpus's language count, into a SearchCommand. WriteHit renders one HitRecord as a TSV row, a
 * JSON object, or a KWIC line with its aligned lines indented below it.
 */
#include "cli/cli_hit_output.h"
#include "cli/cli_options.h"
#include "cli/cli_search.h"
#include "settings/common_config.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tavrinel::cli {
namespace {

TEST(CliSearch, ParsesEveryOption) {
    // All options at once with 2 languages: --lang 2 becomes index 1, "words:5" splits into a
    // context kind and a size, "Chapter=one*" splits into a name and pattern pair, and the last
    // plain argument is the pattern.
    SearchCommand c = ParseSearchCommand(
        {"--lang",       "2",      "--syntax", "regex",   "--case",    "--sentence", "--skip-equal",
         "--max",        "0",      "--every",  "3",       "--context", "words:5",    "--heading",
         "Chapter=one*", "--left", "see",      "--right", "page",      "--format",   "json",
         "hou.e"},
        2);
    EXPECT_EQ(c.Language, 1);
    EXPECT_EQ(c.Syntax, SearchSyntax::Regex);
    EXPECT_TRUE(c.CaseSensitive && c.SentenceMode && c.SkipEqual);
    EXPECT_EQ(c.MaxHits, 0);
    EXPECT_EQ(c.Every, 3);
    EXPECT_EQ(c.ContextType, ContextKind::Words);
    EXPECT_EQ(c.ContextSize, 5);
    EXPECT_EQ(c.Heading, (std::pair<std::string, std::string>{"Chapter", "one*"}));
    EXPECT_EQ(c.Left, "see");
    EXPECT_EQ(c.Right, "page");
    EXPECT_EQ(c.Format, HitFormat::Json);
    EXPECT_EQ(c.Pattern, "hou.e");

    // "segment" carries no size, so ContextSize stays 0.
    SearchCommand segment = ParseSearchCommand({"--context", "segment", "house"}, 1);
    EXPECT_EQ(segment.ContextType, ContextKind::Segments);
    EXPECT_FALSE(segment.ContextSize);
}

TEST(CliSearch, RefusesWrongUsage) {
    // Refused are no pattern or two patterns, --lang 0 or 3, --every 0 or 16001, chars:1001,
    // words:41, a context with no size or a sized sentence context, a heading with no name,
    // --right given alone, and --max with no value.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"a", "b"},
        {"--lang", "3", "a"},
        {"--lang", "0", "a"},
        {"--syntax", "glob", "a"},
        {"--max", "-1", "a"},
        {"--max", "12x", "a"},
        {"--every", "0", "a"},
        {"--every", "16001", "a"},
        {"--context", "chars:1001", "a"},
        {"--context", "words:41", "a"},
        {"--context", "sentence:1", "a"},
        {"--context", "chars", "a"},
        {"--heading", "=x", "a"},
        {"--right", "page", "a"},
        {"--format", "xml", "a"},
        {"--max"},
    };
    for (const auto& args : wrong)
        EXPECT_THROW(ParseSearchCommand(args, 2), UsageError) << ::testing::PrintToString(args);
}

TEST(CliSearch, WritesHitsInEachFormat) {
    HitRecord hit{7,
                  1,
                  "en.txt",
                  10,
                  15,
                  2,
                  "a \"quoted\"\tleft",
                  "house",
                  "right side",
                  {{2, 4, 9, "la casa"}, {3, -1, -1, "N/A"}},
                  std::nullopt};
    std::ostringstream tsv, json, kwic, tracked;
    WriteHit(hit, HitFormat::Tsv, tsv);
    // TSV turns the tab inside the left text into a space so that the column count holds, and it
    // keeps quotes as they are. Each aligned entry adds its start, end and text but not its
    // language number.
    EXPECT_EQ(tsv.str(), "7\t1\ten.txt\t10\t15\t2\ta \"quoted\" left\thouse\tright side\t4\t9\t"
                         "la casa\t-1\t-1\tN/A\n");
    WriteHit(hit, HitFormat::Json, json);
    EXPECT_EQ(json.str(),
              "{\"n\":7,\"lang\":1,\"file\":\"en.txt\",\"start\":10,\"end\":15,\"line\":2,"
              "\"left\":\"a \\\"quoted\\\"\\u0009left\",\"key\":\"house\",\"right\":\"right "
              "side\",\"aligned\":[{\"lang\":2,\"seg_start\":4,\"seg_end\":9,\"text\":\"la "
              "casa\"},{\"lang\":3,\"seg_start\":-1,\"seg_end\":-1,\"text\":\"N/A\"}]}\n");
    // Fifty x's and a non-ASCII ending: KWIC cuts the left text from its start, keeping 37 x's and
    // the whole ending next to the key.
    hit.Left = std::string(50, 'x') + "\xC3\xA9t\xC3\xA9";
    // Only the first aligned entry remains, printed on its own indented line with its language
    // number.
    hit.Aligned.resize(1);
    WriteHit(hit, HitFormat::Kwic, kwic);
    EXPECT_EQ(kwic.str(), "7  en.txt:2  " + std::string(37, 'x') +
                              "\xC3\xA9t\xC3\xA9 [house] right side\n    2: la casa\n");
    // Tracked values follow the aligned columns in TSV with their tabs made spaces, and in JSON
    // they form a "tracked" array with the tabs escaped.
    hit.Tracked = {{"<title>One\tTwo</title>", "N/A"}};
    WriteHit(hit, HitFormat::Tsv, tracked);
    WriteHit(hit, HitFormat::Json, tracked);
    EXPECT_TRUE(
        tracked.str().ends_with("\tla casa\t<title>One Two</title>\tN/A\n"
                                "{\"n\":7,\"lang\":1,\"file\":\"en.txt\",\"start\":10,\"end\":15,"
                                "\"line\":2,\"left\":\"" +
                                std::string(50, 'x') +
                                "\xC3\xA9t\xC3\xA9\",\"key\":\"house\",\"right\":\"right side\","
                                "\"aligned\":[{\"lang\":2,\"seg_start\":4,\"seg_end\":9,"
                                "\"text\":\"la casa\"}],\"tracked\":[\"<title>One\\u0009Two</"
                                "title>\",\"N/A\"]}\n"))
        << tracked.str();
}

} // namespace
} // namespace tavrinel::cli
