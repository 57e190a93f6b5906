/*
 * Checks RegExp against the language a corpus is in. Each case builds an Equivalence from a
 * language's code page, delimiters, case rule and equal characters, compiles a pattern with it,
 * and collects the hits in the order a search walks the text. Every case runs twice, with and
 * without a stop callback. Other tests cover compile refusals and their messages, boundaries
 * judged at a nonzero start, abandoning a runaway match, rebuilding the equivalence from the
 * common options, and two languages in use on two threads at once.
 */
#include "text/reg_exp.h"

#include "platform/scripted_ui.h"
#include "search/prepare_equivalence.h"
#include "session/session.h"
#include "text/equal_chars.h"
#include "text/equivalence.h"
#include "text/regex_locale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace tavrinel {
namespace {

constexpr LanguageId kRussian = 0x0419;
// This is the default configuration's delimiter set, taken once so that setups can extend it, as
// kHyphenDelimits does.
const std::string kDefaultDelimiters = ConcordConfig(0).NonWordChars;

/// A language as a search sees it: its code page, delimiters and equal characters.
struct LanguageSetup {
    LanguageId Id = kEnglishUS;
    bool IgnoreCase = false;
    std::string NonWordChars = kDefaultDelimiters;
    const char* EqualChars = nullptr; ///< set: skipping and equal characters are on
};

// ParseEqualChars must succeed before the Equivalence is built. An unset EqualChars becomes an
// empty list, and the last argument turns skipping on only when a list was given.
std::unique_ptr<Equivalence> MakeEquivalence(const LanguageSetup& setup) {
    ConcordConfig config(0);
    config.SetLanguage(setup.Id, GetLanguageName(setup.Id));
    config.NonWordChars = setup.NonWordChars;
    config.EqualChars = setup.EqualChars ? setup.EqualChars : "";
    EXPECT_TRUE(ParseEqualChars(config));
    return std::make_unique<Equivalence>(config, setup.IgnoreCase, setup.EqualChars != nullptr);
}

/// Every hit as the search takes them: each search resumes where the last match ended, and the
/// first empty match ends the search. The hits are joined by "|".
std::string Hits(RegExp& re, std::string_view text, bool stoppable = false) {
    std::string hits;
    int start = 0;
    // The stoppable form passes a callback that never asks to stop, so both forms must give the
    // same hits.
    const auto search = [&] {
        return stoppable ? re.SearchText(text, start, [] { return false; })
                         : re.SearchText(text, start);
    };
    while (auto match = search()) {
        hits += (hits.empty() ? "" : "|") +
                std::string(text.substr(match->Start, match->End - match->Start));
        // Resuming at the match's end means reported hits never overlap.
        start = match->End;
    }
    return hits;
}

struct MatchCase {
    const char* Name;
    const char* Pattern;
    const char* Text;
    const char* Hits;
    LanguageSetup Language = {};
    // Cases use kSearchSyntax unless they name another, as ScannerSyntax does with kScanSyntax.
    unsigned long Syntax = kSearchSyntax;
};

class RegExpMatches : public testing::TestWithParam<MatchCase> {};

TEST_P(RegExpMatches, FindsTheExpectedHits) {
    const MatchCase& c = GetParam();
    auto equivalence = MakeEquivalence(c.Language);
    RegExp re(c.Pattern, c.Syntax, *equivalence);
    EXPECT_EQ(Hits(re, c.Text), c.Hits);
    // A pattern with back-references is matched by a child process then.
    EXPECT_EQ(Hits(re, c.Text, true), c.Hits);
}

// Designated initializers set only the named fields; the rest keep LanguageSetup's defaults.
const LanguageSetup kIgnoreCase = {.IgnoreCase = true};
const LanguageSetup kHyphenDelimits = {.NonWordChars = kDefaultDelimiters + "-"};
const LanguageSetup kRussianLanguage = {.Id = kRussian};
const LanguageSetup kEqualAccents = {.EqualChars = "a=\xE1=\xE0"};
const LanguageSetup kEqualAccentsIgnoreCase = {.IgnoreCase = true, .EqualChars = "a=\xE1=\xE0"};

// gtest names each case by its Name field. An empty Hits string means no hit. LongestAlternative
// shows that the longest alternative wins at a position. The hyphen and boundary cases show that
// \w, \b and \< follow the language's delimiters rather than ASCII. The equal-character cases show
// that a listed character matches its base letter, while another case of it matches only when case
// is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegExpMatches,
    testing::Values(
        MatchCase{"OptionalLetter", "colou?r", "color, colour, colouur", "color|colour"},
        MatchCase{"WordsBetweenBoundaries", "\\ba\\W\\w+\\Wof\\b", "a lot of", "a lot of"},
        MatchCase{"BoundaryInsideWord", "\\ba\\W\\w+\\Wof\\b", "a lot often", ""},
        MatchCase{"RepeatedGroup", "(\\b[A-Z]\\w*\\W){2}", "we saw New York City at night",
                  "New York "},
        MatchCase{"CaseKept", "[A-Z]+", "Hello World", "H|W"},
        MatchCase{"CaseIgnoredOnBothSides", "[A-Z]+", "Hello World", "Hello|World", kIgnoreCase},
        MatchCase{"CaseIgnoredInHighBytes", "\xC9t\xC9", "\xE9t\xE9 \xC9T\xC9",
                  "\xE9t\xE9|\xC9T\xC9", kIgnoreCase},
        MatchCase{"EmptyFirstMatchIsNoHit", "a*", "baaa", ""},
        MatchCase{"UnmatchedRightParenIsLiteral", ")", "f(x)", ")"},
        MatchCase{"LongestAlternative", "a|ab", "ab", "ab"},
        MatchCase{"ScannerSyntax", "[0-9]+\\.", "Chapter 12. Intro", "12.", {}, kScanSyntax},
        MatchCase{"StackedRepetitions", "b+?+++++++++++++++++++++++++c", "abbbc ac", "bbbc|c"},
        MatchCase{"BackReference", "(o)\\1", "foo", "oo"},
        MatchCase{"RepeatedWords", "\\b(\\w+) \\1\\b", "the the cat cat catalog",
                  "the the|cat cat"},
        MatchCase{"HyphenIsWordCharacter", "\\w+", "well-known fact", "well-known|fact"},
        MatchCase{"HyphenAsDelimiter", "\\w+", "well-known fact", "well|known|fact",
                  kHyphenDelimits},
        MatchCase{"AsciiBoundaryFollowsLanguage", "\\bknown", "well-known", ""},
        MatchCase{"AsciiBoundaryAtDelimiter", "\\<known", "well-known", "known", kHyphenDelimits},
        MatchCase{"ApostropheIsLetter", "[[:alpha:]]+", "don't stop", "don't|stop"},
        MatchCase{"DelimiterIsPunctuation", "[[:punct:]]", "a,b-c", ","},
        MatchCase{"Cp1252LettersAreAlpha", "[[:alpha:]]+", "caf\xE9 \xC0 na\xEFve",
                  "caf\xE9|\xC0|na\xEFve"},
        MatchCase{"Cp1252LettersAreWordCharacters", "\\bna\xEFve\\b", "na\xEFve \xEF", "na\xEFve"},
        MatchCase{"Cp1252UnassignedByteIsNoLetter", "\\w+",
                  "a\x81"
                  "b",
                  "a|b"},
        MatchCase{"Cp1251LettersAreAlpha", "[[:alpha:]]+", "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0",
                  "\xCF\xF0\xE8\xE2\xE5\xF2|\xEC\xE8\xF0", kRussianLanguage},
        MatchCase{"Cp1251LettersAreWordCharacters", "\\w+", "\xA8\xEB\xEA\xE0 \x81",
                  "\xA8\xEB\xEA\xE0|\x81", kRussianLanguage},
        MatchCase{"EqualCharacters", "cat", "c\xE1t c\xC1t cat", "c\xE1t|cat", kEqualAccents},
        MatchCase{"EqualCharactersAndCase", "CAT", "c\xE1t c\xC1T c\xC0t", "c\xE1t|c\xC1T|c\xC0t",
                  kEqualAccentsIgnoreCase},
        MatchCase{"NestedIntervals", "(a{2}){3}", "aaaaaaa", "aaaaaa"}),
    [](const testing::TestParamInfo<MatchCase>& param) { return param.param.Name; });

// "(a*)*\1b" on ten thousand letters a would take minutes. The callback asks to stop on its third
// call, and SearchText gives up with no match.
TEST(RegExp, AStopAbandonsABackReferenceMatchAndTheNextSearchStillAnswers) {
    auto equivalence = MakeEquivalence({});
    RegExp re("(a*)*\\1b", kSearchSyntax, *equivalence);
    const std::string text(10000, 'a'); // minutes for the library
    int asked = 0;
    EXPECT_FALSE(re.SearchText(text, 0, [&] { return ++asked == 3; }));
    // The count shows the callback is not asked again after it answers true.
    EXPECT_EQ(asked, 3);
    // The same object must still answer the next search and match "aab" whole.
    const auto match = re.SearchText("aab", 0, [] { return false; });
    ASSERT_TRUE(match);
    EXPECT_EQ(match->End, 3);
}

TEST(RegExp, SearchFromStartJudgesBoundaryAgainstPrecedingByte) {
    auto equivalence = MakeEquivalence({});
    RegExp boundary("\\bb", kSearchSyntax, *equivalence);
    RegExp anchor("^b", kSearchSyntax, *equivalence);
    // From offset 1 in "ab", the byte before is the letter a, so neither \b nor ^ holds at b.
    EXPECT_FALSE(boundary.SearchText("ab", 1).has_value());
    EXPECT_FALSE(anchor.SearchText("ab", 1).has_value());
    auto match = boundary.SearchText("a b", 1);
    ASSERT_TRUE(match.has_value());
    // In "a b", the space before b makes a boundary, and the offsets count from the start of the
    // whole text, not from the start argument.
    EXPECT_EQ(match->Start, 2);
    EXPECT_EQ(match->End, 3);
}

struct ErrorCase {
    const char* Pattern;
    const char* Text;
};

class RegExpErrors : public testing::TestWithParam<ErrorCase> {};

// The constructor must throw RegExpError, whose what() is compared with the expected text; a
// pattern that compiles fails the case.
TEST_P(RegExpErrors, RefusesWithItsText) {
    auto equivalence = MakeEquivalence({});
    try {
        RegExp re(GetParam().Pattern, kSearchSyntax, *equivalence);
        FAIL() << "compiled: " << GetParam().Pattern;
    } catch (const RegExpError& e) {
        EXPECT_STREQ(e.what(), GetParam().Text);
    }
}

// The last three size cases nest intervals or repetitions, so each level multiplies the copies of
// the inner atom; one nests through a bracketed parenthesis, which opens no group.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegExpErrors,
    testing::Values(
        ErrorCase{"(", "Unmatched ( or \\("}, ErrorCase{"(a|", "Unmatched ( or \\("},
        ErrorCase{"[a", "Unmatched [ or [^"}, ErrorCase{"[[:alpha:", "Unmatched [ or [^"},
        ErrorCase{"a\\", "Trailing backslash"},
        ErrorCase{"[[:vowel:]]", "Invalid character class name"},
        ErrorCase{"[[.foo.]]", "Invalid collation character"},
        ErrorCase{"(a)\\2", "Invalid back reference"}, ErrorCase{"a{1", "Unmatched \\{"},
        ErrorCase{"a{2,1}", "Invalid content of \\{\\}"}, ErrorCase{"[z-a]", "Invalid range end"},
        ErrorCase{"x{99999}", "Regular expression too big"},
        ErrorCase{"((a{1000}){1000}){1000}", "Regular expression too big"},
        ErrorCase{"([(](a{1000}){1000}){1000}", "Regular expression too big"},
        ErrorCase{"((((((((((((((((((a+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+",
                  "Regular expression too big"}));

TEST(RegExp, WordBoundaryFixIsActiveOnThisLibrary) {
    // The boundary cases above depend on RegexLocale reporting that word boundaries follow the
    // language's letters.
    EXPECT_TRUE(RegexLocale::WordBoundariesFollowLanguage());
}

TEST(PrepareEquivalence, FollowsTheCommonOptions) {
    ScriptedUi ui;
    Session session(ui, {"/tmp/", "/tmp/", "/tmp/"});
    ConcordConfig& config = session.Language(0);
    config.SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
    config.EqualChars = "a=\xE1";
    ASSERT_TRUE(ParseEqualChars(config));

    session.CommonConfig.IgnoreCase = false;
    session.CommonConfig.UseSkipEqualChars = true;
    // PrepareEquivalence rebuilds the language's Equivalence from CommonConfig. With case kept and
    // skipping on, the listed character equals a, and the two cases of a differ.
    PrepareEquivalence(session, 0);
    EXPECT_FALSE(config.Equivalence->Equal('A', 'a'));
    EXPECT_TRUE(config.Equivalence->Equal('\xE1', 'a'));

    session.CommonConfig.IgnoreCase = true;
    session.CommonConfig.UseSkipEqualChars = false;
    // With the options reversed, case folds and the listed character no longer equals a.
    PrepareEquivalence(session, 0);
    EXPECT_TRUE(config.Equivalence->Equal('A', 'a'));
    EXPECT_FALSE(config.Equivalence->Equal('\xE1', 'a'));
}

/// Two languages compiled and searched on two threads at once: each thread must see only its
/// own language's classes and case table.
TEST(RegExp, TwoLanguagesOnTwoThreads) {
    // Both languages ignore case, so a one-byte pattern can match the other case wherever the code
    // page has one.
    auto english = MakeEquivalence({.IgnoreCase = true});
    auto russian = MakeEquivalence({.Id = kRussian, .IgnoreCase = true});
    std::atomic<int> failures = 0;
    // 0x81 is a letter only in Cyrillic; 0xA8 and 0xB8 are the two cases of one letter there.
    auto run = [&failures](const Equivalence& equivalence, const char* words, bool foldsYo) {
        for (int i = 0; i < 200; ++i) {
            RegExp word("\\w+", kSearchSyntax, equivalence);
            RegExp yo("\xB8", kSearchSyntax, equivalence);
            if (Hits(word, "a\x81"
                           "b") != words)
                ++failures;
            if (yo.SearchText("\xA8", 0).has_value() != foldsYo)
                ++failures;
        }
    };
    // The first thread expects the byte to split the text into two words and no case folding; the
    // second thread expects one word and folding.
    std::thread first(run, std::cref(*english), "a|b", false);
    std::thread second(run, std::cref(*russian),
                       "a\x81"
                       "b",
                       true);
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace tavrinel
