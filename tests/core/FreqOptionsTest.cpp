/*
 * Checks the frequency options. ReadNumberEdit turns edit text into a number within a rule's
 * range, and ApplyFreqOptions writes a form to the session and reports what changed through the
 * UI's notifications. The fixture sets up language 0 with a frequency list, and Apply returns only
 * the notifications sent by one call.
 */
#include "scan/freq_options.h"

#include "freq/stop_list_edit.h"
#include "scan/corpus_freq.h"
#include "session/session.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

using Sent = ScriptedUi::Sent;

TEST(FreqOptions, NumberEditsReadDigitsWithinTheirRange) {
    struct Case {
        const char* Text;
        NumberEditRule Rule;
        std::int32_t Value;
    };
    for (const Case& c : {
             // An empty edit gives the rule's default, and a number that is too large, even one
             // beyond any integer, gives its maximum. Too small a number gives the minimum, so 0
             // is kept for maximum lines but raised to 1 for minimum frequency.
             Case{"", kMaximumLinesRule, 100},
             Case{"999999", kMaximumLinesRule, 950000},
             Case{"99999999999999999999", kMaximumLinesRule, 950000},
             Case{"0", kMaximumLinesRule, 0},
             Case{"0", kMinimumFrequencyRule, 1},
             Case{"", kMinimumFrequencyRule, 3},
             Case{"40000", kMaximumFrequencyRule, 32000},
             Case{"7", kHighlightTopRule, 7},
         })
        EXPECT_EQ(ReadNumberEdit(c.Text, c.Rule), c.Value) << c.Text;
}

struct FreqOptionsApply : ::testing::Test {
    test::TestSession t;
    Session& s = t.Session;

    void SetUp() override {
        s.Language(0).SetLanguage(kEnglishUS, "English");
        s.Language(0).FreqList = NewFreqList(s, 0);
    }
    std::vector<Sent> Apply(const FreqOptionsForm& form, StopListEdit* list = nullptr) {
        // Clearing first means the returned list holds only this call's notifications.
        t.Ui.Notifications.clear();
        ApplyFreqOptions(s, 0, form, list);
        return t.Ui.Notifications;
    }
};

TEST_F(FreqOptionsApply, TellsTheWindowsWhatChangedAndRecountsOnlyForCaseTagsOrStopList) {
    FreqOptionsForm form = ShownFreqOptions(s, 0);
    // An unchanged form changes nothing and returns false.
    EXPECT_FALSE(ApplyFreqOptions(s, 0, form, nullptr));

    form.Settings.MaximumLines = 5;
    form.Settings.MinimumFrequency = 1;
    // Changing the limits and the line count sends two setting notices and keeps the frequency
    // list.
    EXPECT_EQ(Apply(form),
              (std::vector<Sent>{{false, FreqSettingChanged{0, FreqSetting::FrequencyLimits}},
                                 {false, FreqSettingChanged{0, FreqSetting::MaximumLines}}}));
    EXPECT_EQ(s.FreqSettings[0].MaximumLines, 5);
    EXPECT_NE(s.Language(0).FreqList, nullptr);

    form.Settings.SkipTags = false;
    // SkipTags changes what is counted, so the list is dropped and a list-changed notice is sent
    // twice, with false and then true as the first field.
    EXPECT_EQ(Apply(form), (std::vector<Sent>{{false, FreqListChanged{0, true}},
                                              {true, FreqListChanged{0, true}}}));
    EXPECT_EQ(s.Language(0).FreqList, nullptr);
}

TEST_F(FreqOptionsApply, ContentWordsOnlyAppliesTheEditedStopList) {
    StopListEdit edit(s.Language(0).StopList, s.Language(0).LowerCaseMap);
    // "the of" is split at spaces, which adds two stop words to the edit but not yet to the
    // language.
    edit.Add("the of", " ", t.Ui);
    FreqOptionsForm form = ShownFreqOptions(s, 0);
    EXPECT_FALSE(form.ContentWordsOnly);
    form.ContentWordsOnly = true;
    // Applying with the edit passes the stop list in and turns it on. The last notice reports the
    // case-or-count-all-words setting.
    const std::vector<Sent> sent = Apply(form, &edit);
    EXPECT_EQ(sent.back(), (Sent{false, FreqSettingChanged{0, FreqSetting::CaseOrCountAllWords}}));
    EXPECT_FALSE(s.FreqSettings[0].CountAllWords);
    EXPECT_TRUE(s.Language(0).StopList.Active);
    EXPECT_TRUE(ShownFreqOptions(s, 0).ContentWordsOnly);

    form.ContentWordsOnly = false; // "Count &all words": the words stay, unused
    // Without an edit, turning content words off makes the stop list inactive but keeps its two
    // words.
    Apply(form);
    EXPECT_TRUE(s.FreqSettings[0].CountAllWords);
    EXPECT_FALSE(s.Language(0).StopList.Active);
    EXPECT_EQ(s.Language(0).StopList.Words.size(), 2u);
}

} // namespace
} // namespace tavrinel
