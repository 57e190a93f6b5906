/*
 * Tests the layer that turns heading, paragraph, sentence and tag-name settings into matchers and
 * stores the choices in ConcordConfig. Patterns use %d for a run of digits and %r for Roman
 * numerals. They become regular expressions with every other special character escaped.
 * FormatMatcher tests paragraph starts or tag names under a language's Equivalence.
 * ApplyTextFormat copies a TextFormatChoice into the config and reports a change.
 * SavedConcordConfig snapshots a config so it can be restored, and reports only changes to
 * settings in use.
 */
#include "corpus/text_format.h"
#include "platform/error.h"
#include "session/concord_config.h"
#include "text/equivalence.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

TEST(TextFormat, PatternsBecomeRegularExpressions) {
    struct Case {
        const char* Pattern;
        bool IsPattern;
        const char* RegExp;
    } cases[] = {
        {"Chapter %r", true, "Chapter [IVXLivxl]+"},
        {"%d.", true, "[0-9]+\\."},
        {"H%d", true, "H[0-9]+"},
        {"1.5", false, "1\\.5"},
        {"100% (%d)", true, "100% \\([0-9]+\\)"},
        {"$()*+,.?[\\]^{|}", false, "\\$\\(\\)\\*\\+\\,\\.\\?\\[\\\\\\]\\^\\{\\|\\}"},
        {"%", false, "%"},
    };
    // A '%' not followed by d or r stays a literal '%'. A string with no placeholder is not a
    // pattern, yet it is still escaped.
    for (const auto& c : cases) {
        EXPECT_EQ(IsPattern(c.Pattern), c.IsPattern) << c.Pattern;
        EXPECT_EQ(PatternToRegExp(c.Pattern), c.RegExp) << c.Pattern;
    }
    // TagNameOf removes the start and end characters when both are present and otherwise returns
    // the name unchanged.
    EXPECT_EQ(TagNameOf("<H>", '<', '>'), "H");
    EXPECT_EQ(TagNameOf("/H", '<', '>'), "/H");
}

TEST(TextFormat, MatchersOfHeadingsAndTagNames) {
    ConcordConfig c(0);
    c.SetLanguage(0x0409, "English (United States)");
    Equivalence english(c, false, false);
    struct Case {
        const char* Setting;
        bool RegularExpression;
        const char* Paragraph;
        bool Heading;
    } headings[] = {
        {"Chapter %r", false, "Chapter XIV. The storm", true},
        {"Chapter %r", false, "Chapter iv", true},
        {"Chapter %r", false, "Chapter 14", false},
        {"Chapter %r", false, "The Chapter XIV", false},
        {"%d.", false, "12. Results", true},
        {"%d.", false, "12a", false},
        {"%d", false, "12a", true},
        {"1.5", false, "1.5 Scope", true},
        {"1.5", false, "125 Scope", false},
        {"[A-Z]{3,}", true, "ANNEX II", true},
        {"[A-Z]{3,}", true, "An ANNEX", false},
    };
    // A match need only hold at the paragraph start, so 'The Chapter XIV' fails. '%d' accepts
    // '12a' as a prefix match, while '%d.' needs the dot.
    for (const auto& h : headings) {
        auto m = FormatMatcher::ForHeading(h.Setting, h.RegularExpression, english);
        EXPECT_EQ(m.MatchesStart(h.Paragraph), h.Heading) << h.Setting << " | " << h.Paragraph;
    }
    // Only the first 32 bytes of a paragraph are looked at.
    auto late = FormatMatcher::ForHeading("x{33}", true, english);
    EXPECT_FALSE(late.MatchesStart(std::string(40, 'x')));

    // The start and end characters are stripped from the setting. The whole name must then match,
    // so 'H1a' and 'xH1' fail.
    auto h = FormatMatcher::ForTagName("<H%d>", '<', '>', english);
    for (const char* name : {"H1", "H22"})
        EXPECT_TRUE(h.MatchesName(name)) << name;
    for (const char* name : {"H", "HX", "H1a", "xH1"})
        EXPECT_FALSE(h.MatchesName(name)) << name;
    auto plain = FormatMatcher::ForTagName("seg", '<', '>', english);
    EXPECT_TRUE(plain.MatchesName("seg"));
    // Plain tag names compare with case.
    EXPECT_FALSE(plain.MatchesName("SEG"));
    // An invalid regular expression throws Error when the matcher is built.
    EXPECT_THROW(FormatMatcher::ForHeading("(", true, english), Error);
}

TEST(TextFormat, ApplyStoresTrimmedTextsAndReportsChanges) {
    ConcordConfig c(0);
    // A choice read straight from the config changes nothing when applied.
    TextFormatChoice choice = TextFormatChoice::Of(c);
    EXPECT_FALSE(ApplyTextFormat(c, choice, false));

    choice.HeadingFormat = HeadingFormatKind::Pattern;
    choice.HPattern = "  Chapter %r ";
    choice.SStart = " seg";
    // Surrounding spaces are trimmed before the texts are stored, and the call returns true
    // because the stored values differ.
    EXPECT_TRUE(ApplyTextFormat(c, choice, false));
    EXPECT_EQ(c.HeadingFormat, HeadingFormatKind::Pattern);
    EXPECT_EQ(c.HPattern, "Chapter %r");
    EXPECT_EQ(c.SStart, "seg");

    // With only the sentence box shown, heading and paragraph choices are not stored.
    choice.ParagraphFormat = ParagraphFormatKind::Indented;
    EXPECT_FALSE(ApplyTextFormat(c, choice, true));
    EXPECT_NE(c.ParagraphFormat, ParagraphFormatKind::Indented);
}

TEST(TextFormat, SnapshotRestoresAndTellsRelevantChanges) {
    ConcordConfig c(0);
    c.SentenceFormat = SentenceFormatKind::Automatic;
    c.HeadingFormat = HeadingFormatKind::Markers;
    c.ParagraphFormat = ParagraphFormatKind::NewLine;
    SavedConcordConfig saved(0, c);
    EXPECT_FALSE(saved.Changed(c));

    c.PStart = "para"; // paragraph markers are not in use
    c.HPattern = "x";  // nor is the heading pattern
    c.SStart = "s";    // nor the sentence markers
    // Changed ignores paragraph and sentence markers when those formats use new lines or automatic
    // detection. It also ignores the heading pattern when headings use markers.
    EXPECT_FALSE(saved.Changed(c));

    struct Case {
        const char* What;
        void (*Change)(ConcordConfig&);
    } cases[] = {
        {"heading start tag", [](ConcordConfig& x) { x.HStart = "TITLE"; }},
        {"paragraph format",
         [](ConcordConfig& x) { x.ParagraphFormat = ParagraphFormatKind::TwoNewLines; }},
        {"sentence delimiters", [](ConcordConfig& x) { x.SentDelimiters = "."; }},
        {"abbreviations", [](ConcordConfig& x) { x.SmartAbbrDetect = !x.SmartAbbrDetect; }},
        {"trailing quotes",
         [](ConcordConfig& x) { x.IncludeTrailingQuotes = !x.IncludeTrailingQuotes; }},
        {"exceptions", [](ConcordConfig& x) { x.SentExceptions.push_back("etc"); }},
    };
    // Each case starts from a fresh config made equal to the snapshot by Restore, then alters one
    // setting that is in use.
    for (const auto& k : cases) {
        ConcordConfig changed(0);
        saved.Restore(changed);
        EXPECT_FALSE(saved.Changed(changed)) << k.What;
        k.Change(changed);
        EXPECT_TRUE(saved.Changed(changed)) << k.What;
    }

    c.SentDelimiters = "!";
    c.SentenceFormat = SentenceFormatKind::Markers;
    // Restore overwrites the sentence settings with the snapshot's, and the snapshot held the
    // default delimiters '.!?'.
    saved.Restore(c);
    EXPECT_EQ(c.SentDelimiters, ".!?");
    EXPECT_EQ(c.SentenceFormat, SentenceFormatKind::Automatic);
}

} // namespace
} // namespace tavrinel
