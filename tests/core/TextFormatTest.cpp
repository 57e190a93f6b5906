#include "corpus/text_format.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

TEST(TextFormat, PatternsBecomeRegularExpressions) {
    struct Case {
        const char* pattern;
        bool isPattern;
        const char* regExp;
    } cases[] = {
        {"Chapter %r", true, "Chapter [IVXLivxl]+"},
        {"%d.", true, "\\d+\\."},
        {"H%d", true, "H\\d+"},
        {"1.5", false, "1\\.5"},
        {"100% (%d)", true, "100% \\(\\d+\\)"},
        {"$()*+,.?[\\]^{|}", false, "\\$\\(\\)\\*\\+\\,\\.\\?\\[\\\\\\]\\^\\{\\|\\}"},
        {"%", false, "%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPattern(c.pattern), c.isPattern) << c.pattern;
        EXPECT_EQ(PatternToRegExp(c.pattern), c.regExp) << c.pattern;
    }
    EXPECT_EQ(TagNameOf("<H>", '<', '>'), "H");
    EXPECT_EQ(TagNameOf("/H", '<', '>'), "/H");
}

TEST(TextFormat, ApplyStoresTrimmedTextsAndReportsChanges) {
    ConcordConfig c(0);
    TextFormatChoice choice = TextFormatChoice::Of(c);
    EXPECT_FALSE(ApplyTextFormat(c, choice, false));

    choice.HeadingFormat = hfPattern;
    choice.HPattern = "  Chapter %r ";
    choice.SStart = " seg";
    EXPECT_TRUE(ApplyTextFormat(c, choice, false));
    EXPECT_EQ(c.HeadingFormat, hfPattern);
    EXPECT_EQ(c.HPattern, "Chapter %r");
    EXPECT_EQ(c.SStart, "seg");

    // With only the sentence box shown, heading and paragraph choices are not stored.
    choice.ParagraphFormat = pfIndented;
    EXPECT_FALSE(ApplyTextFormat(c, choice, true));
    EXPECT_NE(c.ParagraphFormat, pfIndented);
}

TEST(TextFormat, SnapshotRestoresAndTellsRelevantChanges) {
    ConcordConfig c(0);
    c.SentenceFormat = sfAutomatic;
    c.HeadingFormat = hfMarkers;
    c.ParagraphFormat = pfNewLine;
    SavedConcordConfig saved(0, c);
    EXPECT_FALSE(saved.Changed(c));

    c.PStart = "para"; // paragraph markers are not in use
    c.HPattern = "x";  // nor is the heading pattern
    c.SStart = "s";    // nor the sentence markers
    EXPECT_FALSE(saved.Changed(c));

    struct Case {
        const char* what;
        void (*change)(ConcordConfig&);
    } cases[] = {
        {"heading start tag", [](ConcordConfig& x) { x.HStart = "TITLE"; }},
        {"paragraph format", [](ConcordConfig& x) { x.ParagraphFormat = pfTwoNewLines; }},
        {"sentence delimiters", [](ConcordConfig& x) { x.SentDelimiters = "."; }},
        {"abbreviations", [](ConcordConfig& x) { x.SmartAbbrDetect = !x.SmartAbbrDetect; }},
        {"trailing quotes",
         [](ConcordConfig& x) { x.includeTrailingQuotes = !x.includeTrailingQuotes; }},
        {"exceptions", [](ConcordConfig& x) { x.SentExceptions.push_back("etc"); }},
    };
    for (const auto& k : cases) {
        ConcordConfig changed(0);
        saved.Restore(changed);
        EXPECT_FALSE(saved.Changed(changed)) << k.what;
        k.change(changed);
        EXPECT_TRUE(saved.Changed(changed)) << k.what;
    }

    c.SentDelimiters = "!";
    c.SentenceFormat = sfMarkers;
    saved.Restore(c);
    EXPECT_EQ(c.SentDelimiters, ".!?");
    EXPECT_EQ(c.SentenceFormat, sfAutomatic);
}

} // namespace
} // namespace tavrinel
