/*
 * Checks the search options dialog model: how hit-limit text is normalised, and how a form filled
 * from the session, edited and applied through a scripted UI changes the session. Tests read the
 * session's common config and language 0 to see what was stored, which messages or questions
 * appeared, and whether scanned data survived. Each form is taken after indexes are built, so
 * applying it is compared against real stored values. RevertSearchOptions is checked on a copy of
 * the form, with no session involved.
 */
#include "search/search_options.h"

#include "session/session.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

// Traced from the cases: text below 1 becomes 1, anything above the int32 maximum is clamped to
// 2147483647 however many digits it has, and empty or partly numeric text falls back to the
// default passed in, here 42.
TEST(SearchOptions, MaximumHitsIsBroughtIntoRange) {
    struct Case {
        const char* Text;
        std::int32_t Stored;
    } cases[] = {{"0", 1},
                 {"1", 1},
                 {"750", 750},
                 {"2147483647", 2147483647},
                 {"9999999999", 2147483647},
                 {"", 42},
                 {"12a", 42},
                 {"99999999999999999999999", 2147483647}};
    for (const Case& c : cases)
        EXPECT_EQ(NormaliseMaximumHits(c.Text, 42), c.Stored) << c.Text;
}

struct SearchOptionsDialogModel : ::testing::Test {
    test::TestSession T;
    Session& S = T.Session;
    SearchOptionsForm Form;

    // Adds one file to language 0 and builds its indexes before taking Form, so every test starts
    // from the stored values and changes only the fields it names.
    SearchOptionsDialogModel() {
        T.AddFile(0, "en.txt", "The house.");
        test::BuildAllIndexes(S, false);
        Form = CurrentSearchOptions(S, 0);
    }
    // Applies to language 0 through T.Ui, whose Answers script the replies to confirmations and
    // whose Questions record what was asked.
    OptionsOutcome Ok() { return ApplySearchOptions(S, 0, Form, T.Ui); }
};

// Traced: MaximumHits "0" is stored as 1 and FrequencyOfHits 0 as 1, the word context size 99
// falls back to 40, Lo 3 and Hi 2 are kept even though Lo exceeds Hi, an empty 0-or-1 wildcard
// becomes '\0' while an empty match-words wildcard becomes '@', and Equal text is trimmed.
TEST_F(SearchOptionsDialogModel, StoresNumbersInRangeAndCharacters) {
    Form.MaximumHits = "0";
    Form.ContextType = ContextKind::Words;
    Form.ContextSizes[Index(ContextKind::Words)] = 99;
    Form.FrequencyOfHits = 0;
    Form.MatchWordsLo = 3;
    Form.MatchWordsHi = 2;
    Form.WildCard0or1 = "";
    Form.WildCardMatchWords = "";
    Form.TagSearchSeparator = "/";
    Form.Equal = " a = b ";
    ASSERT_EQ(Ok(), OptionsOutcome::Stored);
    const CommonConcordConfig& c = S.CommonConfig;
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
    EXPECT_EQ(S.Language(0).EqualChars, "a = b");
    ASSERT_EQ(S.Language(0).EqualCharClasses.size(), 1u);
    EXPECT_EQ(S.Language(0).EqualHistory, std::vector<std::string>{"a = b"});
    // Only special characters changed: no question, and the scanned data stay.
    EXPECT_TRUE(T.Ui.Questions.empty());
    EXPECT_TRUE(S.Language(0).FreqList);
}

// One bad equal-characters string rejects the whole form: the error is shown, no question is
// asked, and MaximumHits keeps its earlier 500 although it was edited.
TEST_F(SearchOptionsDialogModel, WrongEqualCharactersStoreNothing) {
    Form.Equal = "a==b";
    Form.MaximumHits = "7";
    Form.Delimiters = ".,";
    EXPECT_EQ(Ok(), OptionsOutcome::EqualCharsWrong);
    EXPECT_EQ(T.Ui.Texts(MessageKind::Error),
              std::vector<std::string>{"Wrong \"equal characters\" syntax."});
    EXPECT_TRUE(T.Ui.Questions.empty());
    EXPECT_EQ(S.CommonConfig.MaximumHits, 500);
    EXPECT_EQ(S.Language(0).EqualChars, "");
}

// The first pass answers No, so nothing is stored, not even unrelated fields. The second pass
// answers Yes, so the delimiters are stored, the frequency list and sentence index are cleared,
// and the history records the text.
TEST_F(SearchOptionsDialogModel, ChangedDelimitersAskBeforeClearingTheScan) {
    Form.Delimiters = ".,;";
    Form.Equal = "a=b";
    Form.MaximumHits = "7";
    T.Ui.Answers = {Answer::No};
    EXPECT_EQ(Ok(), OptionsOutcome::Declined);
    ASSERT_EQ(T.Ui.Questions.size(), 1u);
    EXPECT_EQ(T.Ui.Questions[0],
              "Word delimiters are changed. This will clear all scanned information. Continue?");
    EXPECT_NE(S.Language(0).NonWordChars, ".,;");
    EXPECT_EQ(S.Language(0).EqualChars, "");
    EXPECT_EQ(S.CommonConfig.MaximumHits, 500);
    EXPECT_TRUE(S.Language(0).FreqList);

    T.Ui.Answers = {Answer::Yes};
    EXPECT_EQ(Ok(), OptionsOutcome::Stored);
    EXPECT_EQ(S.Language(0).NonWordChars, ".,;");
    EXPECT_EQ(S.CommonConfig.MaximumHits, 7);
    EXPECT_FALSE(S.Language(0).FreqList);
    EXPECT_FALSE(S.Language(0).Files[0].Indexes.Sentences);
    EXPECT_EQ(S.Language(0).DelimiterHistory, std::vector<std::string>{".,;"});
}

TEST_F(SearchOptionsDialogModel, TagDelimiterIsNoWordDelimiter) {
    // Word tag mode is set in the config before applying, so the form's underscores raise one
    // information message.
    S.CommonConfig.WordTag = WordTagMode::Delimited;
    Form.Delimiters = ".,_;_";
    ASSERT_EQ(Ok(), OptionsOutcome::Stored);
    EXPECT_EQ(S.Language(0).NonWordChars, ".,;_");
    EXPECT_EQ(T.Ui.Texts(MessageKind::Information),
              std::vector<std::string>{"\"_\" is tag delimiter and can't be a word "
                                       "delimiter.\rSymbol will be deleted from word delimiters."});
}

// Revert restores the stored value for each field except FrequencyOfHits and ContextSizes, which
// keep their edits, and Skipping, which becomes empty.
TEST_F(SearchOptionsDialogModel, RevertKeepsFrequencyAndSizes) {
    Form.MaximumHits = "9";
    Form.FrequencyOfHits = 4;
    Form.ContextType = ContextKind::Lines;
    Form.ContextSizes = {10, 2, 2, 1, 1};
    Form.WildCard0orMore = "+";
    Form.WildCardMatchWords = "~";
    Form.MatchWordsLo = 1;
    Form.TagSearchSeparator = "/";
    Form.Delimiters = ".";
    Form.Skipping = "-";
    Form.Equal = "a=b";
    SearchOptionsForm reverted = Form;
    RevertSearchOptions(reverted);
    SearchOptionsForm expected = CurrentSearchOptions(S, 0);
    expected.FrequencyOfHits = 4;
    expected.ContextSizes = {10, 2, 2, 1, 1};
    expected.Skipping = "";
    EXPECT_EQ(reverted, expected);
}

} // namespace
} // namespace tavrinel
