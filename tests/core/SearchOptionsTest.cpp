#include "search/search_options.h"

#include "session/session.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

TEST(SearchOptions, MaximumHitsIsBroughtIntoRange) {
    struct Case {
        const char* text;
        std::int32_t stored;
    } cases[] = {{"0", 1},
                 {"1", 1},
                 {"750", 750},
                 {"2147483647", 2147483647},
                 {"9999999999", 2147483647},
                 {"", 42},
                 {"12a", 42},
                 {"99999999999999999999999", 2147483647}};
    for (const Case& c : cases)
        EXPECT_EQ(NormaliseMaximumHits(c.text, 42), c.stored) << c.text;
}

struct SearchOptionsDialogModel : ::testing::Test {
    test::TestSession t;
    Session& s = t.session;
    SearchOptionsForm form;

    SearchOptionsDialogModel() {
        t.AddFile(0, "en.txt", "The house.");
        test::BuildAllIndexes(s, false);
        form = CurrentSearchOptions(s, 0);
    }
    OptionsOutcome Ok() { return ApplySearchOptions(s, 0, form, t.ui); }
};

TEST_F(SearchOptionsDialogModel, StoresNumbersInRangeAndCharacters) {
    form.MaximumHits = "0";
    form.ContextType = ContextKind::Words;
    form.ContextSizes[Index(ContextKind::Words)] = 99;
    form.FrequencyOfHits = 0;
    form.MatchWordsLo = 3;
    form.MatchWordsHi = 2;
    form.WildCard0or1 = "";
    form.WildCardMatchWords = "";
    form.TagSearchSeparator = "/";
    form.Equal = " a = b ";
    ASSERT_EQ(Ok(), OptionsOutcome::Stored);
    const CommonConcordConfig& c = s.CommonConfig;
    EXPECT_EQ(c.MaximumHits, 1);
    EXPECT_EQ(c.FrequencyOfHits, 1);
    EXPECT_EQ(c.ContextType, ContextKind::Words);
    EXPECT_EQ(c.ContextSizes[Index(ContextKind::Words)], 40);
    EXPECT_EQ(c.ContextSizes[Index(ContextKind::Characters)], 40);
    EXPECT_EQ(c.MatchWordsLo, 3);
    EXPECT_EQ(c.MatchWordsHi, 2);
    EXPECT_EQ(c.WildCard0or1, '\0');
    EXPECT_EQ(c.WildCardMatchWords, '@');
    EXPECT_EQ(c.TagSearchSeparator, '/');
    EXPECT_EQ(s.Language(0).EqualChars, "a = b");
    ASSERT_EQ(s.Language(0).EqualCharClasses.size(), 1u);
    EXPECT_EQ(s.Language(0).EqualHistory, std::vector<std::string>{"a = b"});
    // Only special characters changed: no question, and the scanned data stay.
    EXPECT_TRUE(t.ui.Questions.empty());
    EXPECT_TRUE(s.Language(0).FreqList);
}

TEST_F(SearchOptionsDialogModel, WrongEqualCharactersStoreNothing) {
    form.Equal = "a==b";
    form.MaximumHits = "7";
    form.Delimiters = ".,";
    EXPECT_EQ(Ok(), OptionsOutcome::EqualCharsWrong);
    EXPECT_EQ(t.ui.Texts(MessageKind::Error),
              std::vector<std::string>{"Wrong \"equal characters\" syntax."});
    EXPECT_TRUE(t.ui.Questions.empty());
    EXPECT_EQ(s.CommonConfig.MaximumHits, 500);
    EXPECT_EQ(s.Language(0).EqualChars, "");
}

TEST_F(SearchOptionsDialogModel, ChangedDelimitersAskBeforeClearingTheScan) {
    form.Delimiters = ".,;";
    form.Equal = "a=b";
    form.MaximumHits = "7";
    t.ui.Answers = {Answer::No};
    EXPECT_EQ(Ok(), OptionsOutcome::Declined);
    ASSERT_EQ(t.ui.Questions.size(), 1u);
    EXPECT_EQ(t.ui.Questions[0],
              "Word delimiters are changed. This will clear all scanned information. Continue?");
    EXPECT_NE(s.Language(0).NonWordChars, ".,;");
    EXPECT_EQ(s.Language(0).EqualChars, "");
    EXPECT_EQ(s.CommonConfig.MaximumHits, 500);
    EXPECT_TRUE(s.Language(0).FreqList);

    t.ui.Answers = {Answer::Yes};
    EXPECT_EQ(Ok(), OptionsOutcome::Stored);
    EXPECT_EQ(s.Language(0).NonWordChars, ".,;");
    EXPECT_EQ(s.CommonConfig.MaximumHits, 7);
    EXPECT_FALSE(s.Language(0).FreqList);
    EXPECT_FALSE(s.Language(0).Files[0].Indexes.Sentences);
    EXPECT_EQ(s.Language(0).DelimiterHistory, std::vector<std::string>{".,;"});
}

TEST_F(SearchOptionsDialogModel, TagDelimiterIsNoWordDelimiter) {
    s.CommonConfig.WordTag = WordTagMode::Delimited;
    form.Delimiters = ".,_;_";
    ASSERT_EQ(Ok(), OptionsOutcome::Stored);
    EXPECT_EQ(s.Language(0).NonWordChars, ".,;_");
    EXPECT_EQ(t.ui.Texts(MessageKind::Information),
              std::vector<std::string>{"\"_\" is tag delimiter and can't be a word "
                                       "delimiter.\rSymbol will be deleted from word delimiters."});
}

TEST_F(SearchOptionsDialogModel, RevertKeepsFrequencyAndSizes) {
    form.MaximumHits = "9";
    form.FrequencyOfHits = 4;
    form.ContextType = ContextKind::Lines;
    form.ContextSizes = {10, 2, 2, 1, 1};
    form.WildCard0orMore = "+";
    form.WildCardMatchWords = "~";
    form.MatchWordsLo = 1;
    form.TagSearchSeparator = "/";
    form.Delimiters = ".";
    form.Skipping = "-";
    form.Equal = "a=b";
    SearchOptionsForm reverted = form;
    RevertSearchOptions(reverted);
    SearchOptionsForm expected = CurrentSearchOptions(s, 0);
    expected.FrequencyOfHits = 4;
    expected.ContextSizes = {10, 2, 2, 1, 1};
    expected.Skipping = "";
    EXPECT_EQ(reverted, expected);
}

} // namespace
} // namespace tavrinel
