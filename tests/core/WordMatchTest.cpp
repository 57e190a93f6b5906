/*
 * Tests WordMatcher's matching of words and tags against patterns, and the skip and delimiter
 * character sets a search builds. MatchSession sets up one English language whose equal-character
 * rule is parsed at construction. Matcher builds a matcher whose skip set holds "-" only when
 * SkipEqual is on. As the cases show, "*" matches any run of characters, "?" exactly one and "%"
 * at most one.
 */
#include "search/word_match.h"

#include "platform/scripted_ui.h"
#include "session/session.h"
#include "settings/languages.h"
#include "settings/search_rec.h"
#include "text/equal_chars.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrinel {
namespace {

struct MatchCase {
    const char* Pattern;
    const char* Word;
    bool Matches;
    /// Skipping ("-") and equal characters ("a=\xE1") in use.
    bool SkipEqual = false;
};

class MatchSession {
protected:
    MatchSession() {
        ConcordConfig& config = session.Language(0);
        config.SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        config.EqualChars = "a=\xE1";
        // Every equal-character case below depends on this parse succeeding.
        EXPECT_TRUE(ParseEqualChars(config));
    }

    /// A matcher with skipping and equal characters ("-" to skip) in use or not.
    WordMatcher Matcher(bool skipEqual, bool caseSensitive = false) {
        // The common config's UseSkipEqualChars and the request's SkipEqual option are set
        // together, so both agree for each matcher.
        session.CommonConfig.UseSkipEqualChars = skipEqual;
        SearchRec request;
        // SkipChars is "-" either way; with the option off SearchSkipSet gives an empty set, as
        // the SearchSets test checks.
        request.SearchOptions = skipEqual ? SearchOption::SkipEqual : 0;
        request.SkipChars = "-";
        return WordMatcher(session, 0, caseSensitive,
                           SearchSkipSet(request, session.Language(0), caseSensitive));
    }

    ScriptedUi ui;
    Session session{ui, {"/tmp/", "/tmp/", "/tmp/"}};
};

// Each MatchCase below runs as its own test on a fresh MatchSession.
class MatchWordCases : public MatchSession, public testing::TestWithParam<MatchCase> {};

TEST_P(MatchWordCases, WildcardsSkipAndEqualCharacters) {
    WordMatcher matcher = Matcher(GetParam().SkipEqual);
    EXPECT_EQ(matcher.MatchWord(GetParam().Word, GetParam().Pattern), GetParam().Matches)
        << GetParam().Pattern << " / " << GetParam().Word;
}

// The case-by-case results pin down the rules. An empty pattern matches nothing. "%" at the end
// allows one extra character, or one skipped character when skipping is on. A pattern holding the
// skip character itself, "e-mail", fails against the same word while skipping is on. Equal
// characters work in both directions, but only between the pair given.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchWordCases,
    testing::Values(
        MatchCase{"colo%r", "color", true}, MatchCase{"colo%r", "colour", true},
        MatchCase{"colo%r", "colouur", false}, MatchCase{"colo*r", "color", true},
        MatchCase{"colo*r", "colour", true}, MatchCase{"colo*r", "colouur", true},
        MatchCase{"colo*r", "colr", false}, MatchCase{"thr?w", "throw", true},
        MatchCase{"thr?w", "threw", true}, MatchCase{"thr?w", "thrw", false},
        MatchCase{"abc%", "abc", true}, MatchCase{"abc%", "abcd", true},
        MatchCase{"abc%", "abcde", false}, MatchCase{"abc*", "abc", true},
        MatchCase{"abc*", "abcdef", true}, MatchCase{"abc*", "abd", false},
        MatchCase{"*b", "ab", true}, MatchCase{"*b", "abb", true}, MatchCase{"*b", "ba", false},
        MatchCase{"*", "anything", true}, MatchCase{"house", "house", true},
        MatchCase{"house", "houses", false}, MatchCase{"houses", "house", false},
        MatchCase{"a*%", "a", true}, MatchCase{"a?", "a", false}, MatchCase{"", "a", false},
        MatchCase{"email", "e-mail", false}, MatchCase{"caf\xE1", "cafa", false},
        // Many wildcards against a long word: remembered failures keep this quick.
        MatchCase{
            "*a*a*a*a*a*a*a*a*a*a*a*a*b",
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac",
            false},
        MatchCase{"*a%a*a%a*a%a*a%a*c", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac", true},
        MatchCase{"email", "e-mail", true, true}, MatchCase{"email", "email-", true, true},
        MatchCase{"email", "-e--mail-", true, true}, MatchCase{"e-mail", "e-mail", false, true},
        MatchCase{"email", "emails", false, true}, MatchCase{"abc%", "abc-", true, true},
        MatchCase{"cafe", "caf\xE1", false, true}, MatchCase{"caf?", "caf\xE1", true, true},
        MatchCase{"caf\xE1", "cafa", true, true}, MatchCase{"cafa", "caf\xE1", true, true}));

class LongPatterns : public MatchSession, public testing::Test {};

TEST_F(LongPatterns, FailuresBeyondTheFixedTableAreRememberedToo) {
    std::string pattern;
    for (int i = 0; i < 140; ++i)
        pattern += "*a";
    std::string word(300, 'a');
    WordMatcher matcher = Matcher(false);
    // 140 "*a" pairs plus "b" make a 281-character pattern against a 300-character word. The next
    // call shows that the same matcher still finds a real match.
    EXPECT_FALSE(matcher.MatchWord(word, pattern + "b"));
    EXPECT_TRUE(matcher.MatchWord(word + "b", pattern + "b"));
    EXPECT_FALSE(matcher.MatchWord(word, pattern + "b")); // nothing kept from the last word
}

class MetaTags : public MatchSession, public testing::Test {
protected:
    // Group "N" holds NN, NNS and the wildcard member NP*. Most tests below use lowercase names
    // and tags, so a case-insensitive matcher must lower the members too.
    MetaTags() { session.CommonConfig.MetaTags = {{"N", {"NN", "NNS", "NP*"}}}; }
};

TEST_F(MetaTags, MatchTagTriesEveryMemberOfTheGroup) {
    WordMatcher matcher = Matcher(false);
    Term noun{0, TermKind::MetaTag, "n", nullptr};
    for (const char* tag : {"nn", "nns", "np", "nps"})
        EXPECT_TRUE(matcher.MatchTag(tag, noun)) << tag;
    EXPECT_FALSE(matcher.MatchTag("vb", noun));
    EXPECT_FALSE(matcher.MatchTag("nnx", noun));
    // A Tag term matches against its own pattern, and an empty pattern matches nothing, as in
    // MatchWord.
    EXPECT_TRUE(matcher.MatchTag("vbz", Term{0, TermKind::Tag, "vb%", nullptr}));
    EXPECT_FALSE(matcher.MatchTag("vbz", Term{0, TermKind::Tag, "", nullptr}));
}

TEST_F(MetaTags, CaseSensitiveSearchKeepsTheMembersAsTheyAre) {
    WordMatcher matcher = Matcher(false, true);
    Term noun{0, TermKind::MetaTag, "N", nullptr};
    EXPECT_TRUE(matcher.MatchTag("NNS", noun));
    EXPECT_FALSE(matcher.MatchTag("nns", noun));
}

TEST_F(MetaTags, GroupRemovedSinceParsingStopsTheSearch) {
    WordMatcher matcher = Matcher(false);
    // The group is looked up when MatchTag runs, not when the matcher is made, so clearing the
    // groups after construction makes the call throw.
    session.CommonConfig.MetaTags.clear();
    try {
        matcher.MatchTag("nn", Term{0, TermKind::MetaTag, "n", nullptr});
        FAIL() << "matched";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Unknown meta tag: n");
    }
}

TEST(SearchSets, SkipCharactersJoinWordsAndWildcardsSplitThem) {
    CommonConcordConfig common;
    SearchRec request;
    request.SearchOptions = SearchOption::SkipEqual;
    request.SkipChars = "-A";
    ConcordConfig config(0);
    config.SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
    // With SkipEqual on and case-insensitive search, the "A" in SkipChars lands as "a". Only '-'
    // and 'a' are set, and 'A' is not.
    CharSet skip = SearchSkipSet(request, config, false);
    EXPECT_TRUE(skip['-'] && skip['a'] && !skip['A']);
    // The delimiters take the given "-.,", blank, tab, NUL and the three wildcards. A character in
    // the skip set is not a delimiter, so '-' stays part of words.
    CharSet delimiters = SearchDelimiterSet(common, "-.,", skip);
    for (unsigned char c : {' ', '\t', '\0', '.', ',', '*', '%', '?'})
        EXPECT_TRUE(delimiters[c]) << int(c);
    EXPECT_FALSE(delimiters['-']);
    EXPECT_FALSE(delimiters['@']);
    request.SearchOptions = 0;
    // With the option off the skip set is empty even though SkipChars still holds characters.
    EXPECT_TRUE(SearchSkipSet(request, config, false).none());
}

} // namespace
} // namespace tavrinel
