/*
 * Checks CheckRequest, which judges a SearchRec against the session before a search runs. It
 * covers characters not allowed in the syntax, misplaced word wildcards, restriction patterns
 * whose option bits are set, questions about skipping characters, and languages without files. The
 * fixture loads one English file and builds single-term requests. Check turns each outcome into
 * one string, so the cases can be listed as data.
 */
#include "search/request_check.h"

#include "session/session.h"
#include "settings/languages.h"
#include "test_corpus.h"
#include "text/equivalence.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

struct RequestCheck : ::testing::Test {
    test::TestSession T;
    Session& S = T.Session;

    RequestCheck() {
        S.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        T.AddFile(0, "en.txt", "The house is red.");
    }
    // Patterns and Terms both hold the one term, as ComposeRequest produces them.
    SearchRec Request(const std::string& term, SearchSyntax syntax = SearchSyntax::Text) {
        SearchRec r;
        r.Syntax = syntax;
        r.Patterns = {term};
        r.Terms = {term};
        return r;
    }
    /// The refusal's message, "" for a silent refusal, "accepted" when it passes.
    std::string Check(const SearchRec& request) {
        auto fault = CheckRequest(S, request, T.Ui);
        return fault ? fault->Message : "accepted";
    }
};

// The invalid characters are listed after a CR LF; for "(a).b" the list reads ".()", not in the
// order they appear. "@" may stand between words but not at either end, and "@@" is refused. An
// empty term is refused silently. Regex syntax reports the library's own message and accepts "@"
// as an ordinary character.
TEST_F(RequestCheck, SearchTermsAsTheQueryDialogJudgesThem) {
    struct Case {
        std::string Term;
        SearchSyntax Syntax;
        std::string Verdict;
    } cases[] = {
        {"house", SearchSyntax::Text, "accepted"},
        {"colo*r thr?w", SearchSyntax::Text, "accepted"},
        {"house,", SearchSyntax::Text,
         "The following characters in the search term are invalid:\r\n,"},
        {"(a).b", SearchSyntax::Text,
         "The following characters in the search term are invalid:\r\n.()"},
        {"@ house", SearchSyntax::Text, "You cannot begin or end a search term with @"},
        {"house @", SearchSyntax::Text, "You cannot begin or end a search term with @"},
        {"made @ mind", SearchSyntax::Text, "accepted"},
        {"a @@ b", SearchSyntax::Text, "You cannot specify @@ in the search term."},
        {"", SearchSyntax::Text, ""},
        {"(a.b", SearchSyntax::Regex, "Unmatched ( or \\("},
        {"a@@(b)", SearchSyntax::Regex, "accepted"},
    };
    // The term is printed with each failure, so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(Check(Request(c.Term, c.Syntax)), c.Verdict) << c.Term;
}

TEST_F(RequestCheck, TagSyntaxNeedsSpecialTagsAndAllowsTheSeparator) {
    // Tag syntax is refused until WordTag is set to a delimited mode. The "&" is then allowed in
    // tag syntax but is still invalid in text syntax.
    EXPECT_EQ(Check(Request("house&NN", SearchSyntax::Tag)),
              "You cannot use \"Tag Search\". Define \"Special Tags\" first.");
    S.CommonConfig.WordTag = WordTagMode::Delimited;
    EXPECT_EQ(Check(Request("house&NN", SearchSyntax::Tag)), "accepted");
    EXPECT_EQ(Check(Request("house&NN", SearchSyntax::Text)),
              "The following characters in the search term are invalid:\r\n&");
}

TEST_F(RequestCheck, RestrictionPatternsAreCheckedWhenTheirBitIsSet) {
    SearchRec r = Request("house");
    r.LeftContext = "a @@ b";
    r.RightContext = "page,";
    r.HeadingPattern = "chapter.";
    // Faulty restriction patterns pass while no option bit is set.
    EXPECT_EQ(Check(r), "accepted");
    r.SearchOptions = SearchOption::Context;
    auto fault = CheckRequest(S, r, T.Ui);
    ASSERT_TRUE(fault);
    // With Context set, the fault points to the right context through Place, and its message names
    // that pattern.
    EXPECT_EQ(fault->Place, PatternPlace::RightContext);
    EXPECT_EQ(fault->Message,
              "The following characters in the right context pattern are invalid:\r\n,");
    r.SearchOptions = SearchOption::Heading;
    fault = CheckRequest(S, r, T.Ui);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->Place, PatternPlace::Heading);
}

TEST_F(RequestCheck, SkippingCharactersAskAndNoRefusesSilently) {
    SearchRec r = Request("e-mail");
    EXPECT_EQ(Check(r), "accepted");
    EXPECT_TRUE(T.Ui.Questions.empty());
    // With SkipEqual set, the hyphen in "e-mail" causes exactly one question. No refuses with an
    // empty message, and Yes accepts.
    r.SearchOptions = SearchOption::SkipEqual;
    T.Ui.Answers = {Answer::No};
    EXPECT_EQ(Check(r), "");
    ASSERT_EQ(T.Ui.Questions.size(), 1u);
    EXPECT_EQ(T.Ui.Questions[0],
              "There are skipping characters in the search term:\r\n-\r\nContinue anyway?");
    T.Ui.Answers = {Answer::Yes};
    EXPECT_EQ(Check(r), "accepted");
}

TEST_F(RequestCheck, ALanguageWithoutFilesIsRefused) {
    S.AddLanguage();
    SearchRec r = Request("house");
    // Language 1 exists after AddLanguage but has no files, so a request for it is refused.
    r.LanguageIndex = 1;
    EXPECT_EQ(Check(r), "You must have loaded corpora for this language.");
}

} // namespace
} // namespace tavrinel
