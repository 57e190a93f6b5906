/*
 * Checks the query dialog's logic without its window. This covers the caption and example texts
 * derived from the settings, the syntax the dialog starts in, and the search history list. It also
 * covers the step from the user's choices to a request and on to the saved defaults.
 * ComposeRequest merges QueryChoices into a base SearchRec. AcceptRequest then checks that request
 * against the session: on refusal it returns a fault and changes nothing; otherwise it stores the
 * choices as defaults and fills request fields from the settings.
 */
#include "search/query_defaults.h"

#include "session/session.h"
#include "settings/languages.h"
#include "test_corpus.h"
#include "text/equivalence.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

TEST(QueryDialogTexts, CaptionAndExampleFollowTheSettings) {
    EXPECT_EQ(QueryCaption(false, QueryMode::Ordinary), "Text Search");
    EXPECT_EQ(QueryCaption(true, QueryMode::SearchQuery), "Advanced Search Query");
    EXPECT_EQ(QueryCaption(true, QueryMode::Parallel), "Advanced Parallel Search");
    CommonConcordConfig common;
    EXPECT_EQ(PatternExample(common, SearchSyntax::Text),
              "e.g. \"colo%r\", \"a * of\", \"thr?w\", or \"made @ mind\"");
    EXPECT_EQ(PatternExample(common, SearchSyntax::Tag), "e.g. \"computer& &NNS\", \"run&VBN &N\"");
    EXPECT_EQ(PatternExample(common, SearchSyntax::Regex),
              "e.g. \"colou?r\", \"\\ba\\W\\w+\\Wof\\b\", \"(\\b[A-Z]\\w*\\W){2}\"");
    // With the optional-letter wildcard cleared, the "%" example becomes plain "color". The word
    // wildcard and the tag separator in the examples follow the characters set here.
    common.WildCard0or1 = '\0';
    common.WildCardMatchWords = '~';
    common.TagSearchSeparator = '/';
    EXPECT_EQ(PatternExample(common, SearchSyntax::Text),
              "e.g. \"color\", \"a * of\", \"thr?w\", or \"made ~ mind\"");
    EXPECT_EQ(PatternExample(common, SearchSyntax::Tag), "e.g. \"computer/ /NNS\", \"run/VBN /N\"");
}

TEST(QueryDialogTexts, StartSyntaxIsTextInTheSimpleLayout) {
    CommonConcordConfig common;
    common.TagSearch = true;
    // In the simple layout (false) tag search is ignored, and when both are on, regular
    // expressions take precedence over tags.
    EXPECT_EQ(StartSyntax(common, false), SearchSyntax::Text);
    EXPECT_EQ(StartSyntax(common, true), SearchSyntax::Tag);
    common.RegularExpressions = true;
    EXPECT_EQ(StartSyntax(common, true), SearchSyntax::Regex);
}

TEST(SearchHistory, TrimmedTextMovesToTheTopOnce) {
    std::vector<std::string> history = {"a", "b", "c"};
    // The text is trimmed before comparing, so "  c " matches the existing "c", which moves to the
    // front and is returned trimmed.
    EXPECT_EQ(RememberInHistory(history, "  c "), "c");
    EXPECT_EQ(history, (std::vector<std::string>{"c", "a", "b"}));
    // Blank text adds nothing. The comparison keeps case, so "B" is added beside "b".
    RememberInHistory(history, "   ");
    RememberInHistory(history, "B");
    EXPECT_EQ(history, (std::vector<std::string>{"B", "c", "a", "b"}));
}

struct QueryAccept : ::testing::Test {
    test::TestSession T;
    Session& S = T.Session;

    // The fixture gives both language indexes a loaded file, so an accepted request for either
    // index finds corpora.
    QueryAccept() {
        S.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        S.AddLanguage();
        T.AddFile(0, "en.txt", "The e-mail house.");
        T.AddFile(1, "fr.txt", "La maison.");
    }
};

TEST_F(QueryAccept, ChoicesBecomeTheRequestAndUncheckedRestrictionsGo) {
    SearchRec base;
    base.SearchOptions = SearchOption::Heading | SearchOption::Context | SearchOption::Append;
    base.HeadingPattern = "chapter";
    QueryChoices choices;
    choices.Language = 1;
    choices.Syntax = SearchSyntax::Regex;
    choices.IgnoreCase = false;
    choices.SentenceMode = true;
    choices.Restrictions = true;
    choices.Pattern = "  maison  ";
    // Regex syntax with IgnoreCase false adds CaseSensitive, and SentenceMode is added. Append
    // from the base is dropped, while the checked restrictions keep Heading and Context.
    SearchRec r = ComposeRequest(base, choices);
    EXPECT_EQ(r.LanguageIndex, 1);
    EXPECT_EQ(r.Syntax, SearchSyntax::Regex);
    EXPECT_EQ(r.SearchOptions, SearchOption::Heading | SearchOption::Context |
                                   SearchOption::CaseSensitive | SearchOption::SentenceMode);
    // The pattern is trimmed and becomes both the only term and the only pattern.
    EXPECT_EQ(r.Terms, std::vector<std::string>{"maison"});
    EXPECT_EQ(r.Patterns, r.Terms);
    choices.Restrictions = false;
    // Unchecked restrictions clear their option bits and also empty the heading pattern.
    r = ComposeRequest(base, choices);
    EXPECT_EQ(r.SearchOptions, SearchOption::CaseSensitive | SearchOption::SentenceMode);
    EXPECT_EQ(r.HeadingPattern, "");
}

TEST_F(QueryAccept, AcceptedRequestBecomesTheDefaults) {
    S.CommonConfig.FrequencyOfHits = 3;
    QueryChoices choices{1, SearchSyntax::Regex, false, true, true, false, false, "mai.on"};
    SearchRec r = ComposeRequest({}, choices);
    // A null result means the request was accepted; the choices are then written into
    // CommonConfig.
    ASSERT_FALSE(AcceptRequest(S, r, QueryMode::Ordinary, T.Ui));
    const CommonConcordConfig& c = S.CommonConfig;
    EXPECT_EQ(c.LastUsedLanguage, 1);
    EXPECT_FALSE(c.IgnoreCase);
    EXPECT_TRUE(c.UseSkipEqualChars && c.SentenceMode && c.RegularExpressions);
    EXPECT_FALSE(c.TagSearch);
    // Skipping is on in these choices, so the request takes the language's skip characters and the
    // common hit frequency.
    EXPECT_EQ(r.SkipChars, "-=");
    EXPECT_EQ(r.FrequencyOfHits, 3u);
    // Accepting also rebuilds the chosen language's Equivalence with the chosen case rule.
    ASSERT_TRUE(S.Language(1).Equivalence);
    EXPECT_FALSE(S.Language(1).Equivalence->IgnoreCase());

    // A search inside a result keeps the language of the last ordinary search.
    choices = {0, SearchSyntax::Text, true, false, false, false, false, "house"};
    r = ComposeRequest({}, choices);
    ASSERT_FALSE(AcceptRequest(S, r, QueryMode::SearchQuery, T.Ui));
    // A search-query accept still writes the case and syntax defaults, but the last used language
    // stays 1 though the choices name 0.
    EXPECT_EQ(c.LastUsedLanguage, 1);
    EXPECT_TRUE(c.IgnoreCase);
    EXPECT_FALSE(c.RegularExpressions || c.UseSkipEqualChars);
    EXPECT_EQ(r.SkipChars, "");
}

TEST_F(QueryAccept, ARefusalChangesNothing) {
    const CommonConcordConfig before = S.CommonConfig;
    QueryChoices choices{0, SearchSyntax::Text, false, true, false, false, false, "e-mail"};
    SearchRec r = ComposeRequest({}, choices);
    // The scripted No answers the question about skipping characters. The refusal has an empty
    // message, the settings compare equal to the copy taken before, and no skip characters are
    // written.
    T.Ui.Answers = {Answer::No};
    auto fault = AcceptRequest(S, r, QueryMode::Ordinary, T.Ui);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->Message, "");
    EXPECT_EQ(S.CommonConfig, before);
    EXPECT_EQ(r.SkipChars, "");

    // After ResetLanguages(1), language 0 has no loaded corpus, so the refusal is a warning with a
    // message rather than a silent one.
    S.ResetLanguages(1);
    fault = AcceptRequest(S, r, QueryMode::Ordinary, T.Ui);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->Kind, MessageKind::Warning);
    EXPECT_EQ(fault->Message, "You must have loaded corpora for this language.");
}

} // namespace
} // namespace tavrinel
