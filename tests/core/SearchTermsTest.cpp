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

std::string JoinTokens(std::string_view pattern) {
    std::string out;
    for (std::string_view token : PatternTokens(pattern, '@'))
        out += "[" + std::string(token) + "]";
    return out;
}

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
    const char* pattern;
    std::uint8_t syntax;
    /// Each term as "kind:text", joined by spaces.
    const char* terms;
    bool caseSensitive = false;
    std::uint8_t wordTag = wtNone;
    bool tagBefore = false;
};

class ParsePatternTest : public testing::TestWithParam<ParseCase> {
protected:
    ParsePatternTest() {
        session.CommonConfig.MetaTags = {{"Noun", {"NN", "NNS", "NP*"}}};
        session.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
    }

    std::string Parse(const ParseCase& c) {
        session.CommonConfig.WordTag = c.wordTag;
        session.CommonConfig.wTagBefore = c.tagBefore;
        TermList terms;
        ParsePattern(session, c.pattern, c.syntax, c.caseSensitive, 0, terms);
        std::string out;
        for (const Term& term : terms)
            out += (out.empty() ? "" : " ") + std::to_string(term.kind) + ":" + term.text;
        return out;
    }

    ScriptedUi ui;
    Session session{ui, {"/tmp/", "/tmp/", "/tmp/"}};
};

TEST_P(ParsePatternTest, BuildsTermsInTextOrder) {
    EXPECT_EQ(Parse(GetParam()), GetParam().terms);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePatternTest,
    testing::Values(
        ParseCase{"Colo*r", synText, "0:colo*r"}, ParseCase{"Colo*r", synText, "0:Colo*r", true},
        ParseCase{"made @ mind", synText, "0:made 4: 0:mind"},
        ParseCase{"a@@@b", synText, "0:a 5: 0:b"}, ParseCase{"\tword", synText, ""},
        ParseCase{"", synTag, ""}, ParseCase{"house&NN*", synTag, "0:house 1:nn*"},
        ParseCase{"&NNS", synTag, "0:* 1:nns"}, ParseCase{"house", synTag, "0:house 1:*"},
        ParseCase{"house&", synTag, "0:house 1:*"}, ParseCase{"&", synTag, "0:* 1:*"},
        ParseCase{"**", synTag, "0:* 1:"}, ParseCase{"a&b&c", synTag, "0:a 1:b&c"},
        ParseCase{"&NOUN", synTag, "0:* 2:noun"}, ParseCase{"&Noun?", synTag, "0:* 1:noun?"},
        ParseCase{"the& @ house&NN", synTag, "0:the 1:* 4: 0:house 1:nn"},
        ParseCase{"house&NN", synTag, "1:NN 0:house", true, wtStartStrings, true},
        ParseCase{"house&NN", synTag, "0:house 1:nn", false, wtDelimited, true}));

TEST_F(ParsePatternTest, UntaggedWordTokenFollowsTheWildcardSetting) {
    session.CommonConfig.WildCard0orMore = '#';
    EXPECT_EQ(Parse({"**", synTag, "0:# 1:"}), "0:# 1:");
    EXPECT_EQ(Parse({"&x", synTag, ""}), "0:# 1:x");
}

TEST_F(ParsePatternTest, RegularExpressionIsOneCompiledTerm) {
    PrepareEquivalence(session, 0);
    TermList terms;
    ParsePattern(session, "colou?r  \\bx", synRegex, false, 0, terms);
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0].kind, tkRegExp);
    EXPECT_EQ(terms[0].text, "colou?r  \\bx");
    ASSERT_NE(terms[0].expression, nullptr);
    EXPECT_TRUE(terms[0].expression->SearchText("a colour  x", 0).has_value());
}

TEST_F(ParsePatternTest, RegularExpressionThatDoesNotCompileLeavesTheTermsAsTheyWere) {
    PrepareEquivalence(session, 0);
    TermList terms;
    ParsePattern(session, "a", synText, false, 0, terms);
    try {
        ParsePattern(session, "(ab", synRegex, false, 0, terms);
        FAIL() << "compiled";
    } catch (const RegExpError& e) {
        EXPECT_STREQ(e.what(), "Unmatched ( or \\(");
    }
    EXPECT_EQ(terms.size(), 1u);
}

TEST_F(ParsePatternTest, MetaTagNamesIgnoreCase) {
    const auto& map = session.Language(0).LowerCaseMap;
    EXPECT_NE(FindMetaTag(session.CommonConfig, "nOUN", map), nullptr);
    EXPECT_EQ(FindMetaTag(session.CommonConfig, "Nou", map), nullptr);
}

} // namespace
} // namespace tavrinel
