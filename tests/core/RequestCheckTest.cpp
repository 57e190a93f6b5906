#include "search/request_check.h"

#include "session/session.h"
#include "settings/languages.h"
#include "test_corpus.h"
#include "text/equivalence.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

struct RequestCheck : ::testing::Test {
    test::TestSession t;
    Session& s = t.session;

    RequestCheck() {
        s.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        t.AddFile(0, "en.txt", "The house is red.");
    }
    SearchRec Request(const std::string& term, std::uint8_t syntax = synText) {
        SearchRec r;
        r.Syntax = syntax;
        r.Patterns = {term};
        r.Terms = {term};
        return r;
    }
    /// The refusal's message, "" for a silent refusal, "accepted" when it passes.
    std::string Check(const SearchRec& request) {
        auto fault = CheckRequest(s, request, t.ui);
        return fault ? fault->Message : "accepted";
    }
};

TEST_F(RequestCheck, SearchTermsAsTheQueryDialogJudgesThem) {
    struct Case {
        std::string term;
        std::uint8_t syntax;
        std::string verdict;
    } cases[] = {
        {"house", synText, "accepted"},
        {"colo*r thr?w", synText, "accepted"},
        {"house,", synText, "The following characters in the search term are invalid:\r\n,"},
        {"(a).b", synText, "The following characters in the search term are invalid:\r\n.()"},
        {"@ house", synText, "You cannot begin or end a search term with @"},
        {"house @", synText, "You cannot begin or end a search term with @"},
        {"made @ mind", synText, "accepted"},
        {"a @@ b", synText, "You cannot specify @@ in the search term."},
        {"", synText, ""},
        {"(a.b", synRegex, "Unmatched ( or \\("},
        {"a@@(b)", synRegex, "accepted"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(Request(c.term, c.syntax)), c.verdict) << c.term;
}

TEST_F(RequestCheck, TagSyntaxNeedsSpecialTagsAndAllowsTheSeparator) {
    EXPECT_EQ(Check(Request("house&NN", synTag)),
              "You cannot use \"Tag Search\". Define \"Special Tags\" first.");
    s.CommonConfig.WordTag = wtDelimited;
    EXPECT_EQ(Check(Request("house&NN", synTag)), "accepted");
    EXPECT_EQ(Check(Request("house&NN", synText)),
              "The following characters in the search term are invalid:\r\n&");
}

TEST_F(RequestCheck, RestrictionPatternsAreCheckedWhenTheirBitIsSet) {
    SearchRec r = Request("house");
    r.LeftContext = "a @@ b";
    r.RightContext = "page,";
    r.HeadingPattern = "chapter.";
    EXPECT_EQ(Check(r), "accepted");
    r.SearchOptions = soContext;
    auto fault = CheckRequest(s, r, t.ui);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->Place, PatternPlace::RightContext);
    EXPECT_EQ(fault->Message,
              "The following characters in the right context pattern are invalid:\r\n,");
    r.SearchOptions = soHeading;
    fault = CheckRequest(s, r, t.ui);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->Place, PatternPlace::Heading);
}

TEST_F(RequestCheck, SkippingCharactersAskAndNoRefusesSilently) {
    SearchRec r = Request("e-mail");
    EXPECT_EQ(Check(r), "accepted");
    EXPECT_TRUE(t.ui.questions.empty());
    r.SearchOptions = soSkipEqual;
    t.ui.answers = {Answer::No};
    EXPECT_EQ(Check(r), "");
    ASSERT_EQ(t.ui.questions.size(), 1u);
    EXPECT_EQ(t.ui.questions[0],
              "There are skipping characters in the search term:\r\n-\r\nContinue anyway?");
    t.ui.answers = {Answer::Yes};
    EXPECT_EQ(Check(r), "accepted");
}

TEST_F(RequestCheck, ALanguageWithoutFilesIsRefused) {
    s.AddLanguage();
    SearchRec r = Request("house");
    r.LanguageIndex = 1;
    EXPECT_EQ(Check(r), "You must have loaded corpora for this language.");
}

} // namespace
} // namespace tavrinel
