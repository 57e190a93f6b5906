/*
 * Tests how search patterns become term lists. PatternTokens splits a pattern into word and
 * span-wildcard tokens. ParsePattern builds a TermList for a language according to the syntax
 * (text, tag or regex), case sensitivity and the session's word tag settings. FindMetaTag looks up
 * meta tag names. The parametrised cases render each term as its numeric kind and text, so one
 * expected string shows both order and kind.
 */
#include "search/search_terms.h"

#include "platform/scripted_ui.h"
#include "search/prepare_equivalence.h"
#include "session/session.h"
#include "settings/languages.h"
#include "settings/search_rec.h"
#include "text/equivalence.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrinel {
namespace {

// Brackets make token boundaries and empty tokens visible; '@' is passed as the span wildcard.
std::string JoinTokens(std::string_view pattern) {
    std::string out;
    for (std::string_view token : PatternTokens(pattern, '@'))
        out += "[" + std::string(token) + "]";
    return out;
}

// From the cases: runs of blanks separate tokens, any run of two or more '@' becomes the single
// token "@@", a leading tab yields no tokens at all, and scanning stops at an embedded NUL.
TEST(PatternTokens, CutsAtBlanksAndSpanWildcards) {
    EXPECT_EQ(JoinTokens("a  b\tc"), "[a][b][c]");
    EXPECT_EQ(JoinTokens("a@b"), "[a][@][b]");
    EXPECT_EQ(JoinTokens("a @@@ b"), "[a][@@][b]");
    EXPECT_EQ(JoinTokens("@"), "[@]");
    EXPECT_EQ(JoinTokens("\tabc"), "");
    EXPECT_EQ(JoinTokens(std::string_view("ab\0cd", 5)), "[ab]");
    EXPECT_EQ(JoinTokens(""), "");
}

struct ParseCase {
    const char* Pattern;
    SearchSyntax Syntax;
    /// Each term as "kind:text", joined by spaces.
    const char* Terms;
    bool CaseSensitive = false;
    WordTagMode WordTag = WordTagMode::None;
    bool TagBefore = false;
};

class ParsePatternTest : public testing::TestWithParam<ParseCase> {
protected:
    // The Noun meta tag lists three tag patterns. Setting the language gives the parser a
    // lower-case map to fold with.
    ParsePatternTest() {
        session.CommonConfig.MetaTags = {{"Noun", {"NN", "NNS", "NP*"}}};
        session.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
    }

    std::string Parse(const ParseCase& c) {
        // Written on every call because the cases differ in their word tag settings.
        session.CommonConfig.WordTag = c.WordTag;
        session.CommonConfig.WordTagBefore = c.TagBefore;
        TermList terms;
        ParsePattern(session, c.Pattern, c.Syntax, c.CaseSensitive, 0, terms);
        std::string out;
        for (const Term& term : terms)
            out +=
                (out.empty() ? "" : " ") + std::to_string(Underlying(term.Kind)) + ":" + term.Text;
        return out;
    }

    ScriptedUi ui;
    Session session{ui, {"/tmp/", "/tmp/", "/tmp/"}};
};

TEST_P(ParsePatternTest, BuildsTermsInTextOrder) {
    EXPECT_EQ(Parse(GetParam()), GetParam().Terms);
}

// From the cases: without case sensitivity text is lower-cased. A single '@' gives kind 4 and a
// run gives kind 5. In tag syntax a missing word or tag becomes "*", and "**" yields an empty tag.
// Only the first '&' splits. A tag naming the meta tag gives kind 2, but "Noun?" stays kind 1.
// StartStrings with tag-before puts the tag term first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePatternTest,
    testing::Values(ParseCase{"Colo*r", SearchSyntax::Text, "0:colo*r"},
                    ParseCase{"Colo*r", SearchSyntax::Text, "0:Colo*r", true},
                    ParseCase{"made @ mind", SearchSyntax::Text, "0:made 4: 0:mind"},
                    ParseCase{"a@@@b", SearchSyntax::Text, "0:a 5: 0:b"},
                    ParseCase{"\tword", SearchSyntax::Text, ""},
                    ParseCase{"", SearchSyntax::Tag, ""},
                    ParseCase{"house&NN*", SearchSyntax::Tag, "0:house 1:nn*"},
                    ParseCase{"&NNS", SearchSyntax::Tag, "0:* 1:nns"},
                    ParseCase{"house", SearchSyntax::Tag, "0:house 1:*"},
                    ParseCase{"house&", SearchSyntax::Tag, "0:house 1:*"},
                    ParseCase{"&", SearchSyntax::Tag, "0:* 1:*"},
                    ParseCase{"**", SearchSyntax::Tag, "0:* 1:"},
                    ParseCase{"a&b&c", SearchSyntax::Tag, "0:a 1:b&c"},
                    ParseCase{"&NOUN", SearchSyntax::Tag, "0:* 2:noun"},
                    ParseCase{"&Noun?", SearchSyntax::Tag, "0:* 1:noun?"},
                    ParseCase{"the& @ house&NN", SearchSyntax::Tag, "0:the 1:* 4: 0:house 1:nn"},
                    ParseCase{"house&NN", SearchSyntax::Tag, "1:NN 0:house", true,
                              WordTagMode::StartStrings, true},
                    ParseCase{"house&NN", SearchSyntax::Tag, "0:house 1:nn", false,
                              WordTagMode::Delimited, true}));

// The untagged word part takes the configured 0-or-more wildcard, here '#', instead of a fixed
// '*'.
TEST_F(ParsePatternTest, UntaggedWordTokenFollowsTheWildcardSetting) {
    session.CommonConfig.WildCard0orMore = '#';
    EXPECT_EQ(Parse({"**", SearchSyntax::Tag, "0:# 1:"}), "0:# 1:");
    EXPECT_EQ(Parse({"&x", SearchSyntax::Tag, ""}), "0:# 1:x");
}

// Equivalence is prepared before compiling. The whole pattern, inner blanks included, stays one
// term whose Expression finds a match in the sample text.
TEST_F(ParsePatternTest, RegularExpressionIsOneCompiledTerm) {
    PrepareEquivalence(session, 0);
    TermList terms;
    ParsePattern(session, "colou?r  \\bx", SearchSyntax::Regex, false, 0, terms);
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0].Kind, TermKind::RegExp);
    EXPECT_EQ(terms[0].Text, "colou?r  \\bx");
    ASSERT_NE(terms[0].Expression, nullptr);
    EXPECT_TRUE(terms[0].Expression->SearchText("a colour  x", 0).has_value());
}

// A failed compile throws RegExpError, and the term added by the earlier call remains in the list.
TEST_F(ParsePatternTest, RegularExpressionThatDoesNotCompileLeavesTheTermsAsTheyWere) {
    PrepareEquivalence(session, 0);
    TermList terms;
    ParsePattern(session, "a", SearchSyntax::Text, false, 0, terms);
    try {
        ParsePattern(session, "(ab", SearchSyntax::Regex, false, 0, terms);
        FAIL() << "compiled";
    } catch (const RegExpError& e) {
        EXPECT_STREQ(e.what(), "Unmatched ( or \\(");
    }
    EXPECT_EQ(terms.size(), 1u);
}

// Names are folded with the language's lower-case map and matched whole, so the prefix "Nou" finds
// nothing.
TEST_F(ParsePatternTest, MetaTagNamesIgnoreCase) {
    const auto& map = session.Language(0).LowerCaseMap;
    EXPECT_NE(FindMetaTag(session.CommonConfig, "nOUN", map), nullptr);
    EXPECT_EQ(FindMetaTag(session.CommonConfig, "Nou", map), nullptr);
}

} // namespace
} // namespace tavrinel
