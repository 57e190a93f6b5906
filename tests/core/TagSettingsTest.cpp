/*
 * Tests the tag settings dialogs as plain functions over a Session. Current*Form takes a snapshot
 * and *Changed compares a form with the session. Apply* writes a form back with surrounding spaces
 * trimmed and reports what changed, and DropIndexesFor* drops the indexes that change makes stale.
 * The Check* functions return an optional FormFault holding the field, a message and, for
 * duplicate names, a warning kind.
 */
#include "session/tag_settings.h"

#include "test_corpus.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

// Helpers read through t, the fresh test session each test starts from.
class TagSettingsTest : public ::testing::Test {
protected:
    Session& session() { return t.Session; }
    CommonConcordConfig& common() { return t.Session.CommonConfig; }
    /// One file with every index built, so that drops can be seen.
    void LoadIndexedFile() {
        t.AddFile(0, "a.txt", "text");
        test::BuildAllIndexes(session(), false);
    }
    // Valid only after LoadIndexedFile, because it reads file 0 of language 0.
    const FileIndexes& indexes() { return session().Language(0).Files[0].Indexes; }

    test::TestSession t;
};

TEST_F(TagSettingsTest, OkWithoutChangeReportsNoChange) {
    session().WatchedTags = {{"speaker", "<sp>", "</sp>", false}};
    // The snapshot matches the session until its stop tag is edited.
    TagsForm form = CurrentTagsForm(session());
    EXPECT_FALSE(TagsFormChanged(session(), form));
    form.Tracked[0].StopTag = "</speaker>";
    EXPECT_TRUE(TagsFormChanged(session(), form));
}

TEST_F(TagSettingsTest, OnlyTagCharactersAndPageDelimiterAskForAScan) {
    LoadIndexedFile();
    TagsForm form = CurrentTagsForm(session());
    form.ShowLines = true;
    form.RelativeLines = true; // without page numbers it cannot stay on
    // Line display changes alone report no change, so nothing is dropped and no question is asked.
    TagChanges changes = ApplyTagsForm(session(), form);
    EXPECT_FALSE(changes.Any());
    EXPECT_TRUE(common().ShowLines);
    EXPECT_FALSE(common().RelativeLines);
    EXPECT_FALSE(DropIndexesForTagChange(session(), changes));
    EXPECT_TRUE(t.Ui.Questions.empty());
    EXPECT_TRUE(indexes().Tags && indexes().Pages);

    // The separator is trimmed on apply. A new separator drops page indexes even when the scan
    // question is answered No. The No makes the drop return false, and tag indexes stay.
    form.PageSeparator = " <pb> ";
    changes = ApplyTagsForm(session(), form);
    EXPECT_FALSE(changes.TagCharacters);
    EXPECT_TRUE(changes.PageSeparator);
    EXPECT_EQ(common().PageSeparator, "<pb>");
    t.Ui.Answers = {Answer::No};
    EXPECT_FALSE(DropIndexesForTagChange(session(), changes));
    EXPECT_EQ(t.Ui.Questions, std::vector<std::string>{kScanAfterTagChangeQuestion});
    EXPECT_FALSE(indexes().Pages);
    EXPECT_TRUE(indexes().Tags);

    // Apply keeps only the first character of "[x", because the one-character rule lives in
    // CheckTagsForm, which is not called here. A tag character change drops tag indexes and the
    // frequency list.
    form.TagStart = "[x";
    form.TagStop = "]";
    changes = ApplyTagsForm(session(), form);
    EXPECT_TRUE(changes.TagCharacters);
    EXPECT_EQ(common().TagStart, '[');
    EXPECT_TRUE(DropIndexesForTagChange(session(), changes)); // the scripted answer is Yes
    EXPECT_FALSE(indexes().Tags);
    EXPECT_FALSE(session().Language(0).FreqList);
}

TEST_F(TagSettingsTest, TagCharacterBoxesAreChecked) {
    struct Case {
        const char* Start;
        const char* Stop;
        std::optional<FormFault<TagsField>> Fault;
    };
    // A blank box gives a fault with an empty message, while a character outside ASCII gets a
    // message.
    const Case cases[] = {
        {"<", ">", std::nullopt},
        {"  ", ">", FormFault<TagsField>{TagsField::TagStart, ""}},
        {"<", "", FormFault<TagsField>{TagsField::TagStop, ""}},
        {"«", ">",
         FormFault<TagsField>{TagsField::TagStart, "\"Tag Start\" must be one ASCII character."}},
    };
    for (const Case& c : cases) {
        TagsForm form = CurrentTagsForm(session());
        form.TagStart = c.Start;
        form.TagStop = c.Stop;
        EXPECT_EQ(CheckTagsForm(form), c.Fault) << c.Start << " " << c.Stop;
    }
}

TEST_F(TagSettingsTest, ATrackedTagWithoutStopIsCocoaFormat) {
    TagsForm form = CurrentTagsForm(session());
    // The name is trimmed and, with the last field true, the stop text is emptied. The second tag
    // only has its stop trimmed.
    form.Tracked = {TrackedTagOf({" speaker ", "<S>", "ignored", true}),
                    TrackedTagOf({"title", "<title>", " </title> ", false})};
    ApplyTagsForm(session(), form);
    EXPECT_EQ(session().WatchedTags,
              (std::vector<WatchedTag>{{"speaker", "<S>", "", true},
                                       {"title", "<title>", "</title>", false}}));
    TrackedTagForm opened = TrackedTagFormOf(&session().WatchedTags[0]);
    EXPECT_TRUE(opened.Cocoa);
    EXPECT_FALSE(TrackedTagFormOf(&session().WatchedTags[1]).Cocoa);
}

TEST_F(TagSettingsTest, TheTrackedTagEditorChecksItsBoxes) {
    const std::vector<WatchedTag> rows = {{"Speaker", "<S>", "", true},
                                          {"title", "<t>", "</t>", false}};
    struct Case {
        TrackedTagForm Form;
        int EditedRow;
        std::optional<FormFault<TrackedTagField>> Fault;
    };
    // EditedRow -1 checks a new row, and a stop may be empty only when the last field is true.
    // "speaker" clashes with "Speaker" as a warning, but not when row 0 is the row being edited.
    const Case cases[] = {
        {{"date", "<d>", "</d>", false}, -1, std::nullopt},
        {{" ", "<d>", "</d>", false}, -1, FormFault<TrackedTagField>{TrackedTagField::Name, ""}},
        {{"date", "", "</d>", false}, -1, FormFault<TrackedTagField>{TrackedTagField::Start, ""}},
        {{"date", "<d>", "", false}, -1, FormFault<TrackedTagField>{TrackedTagField::Stop, ""}},
        {{"date", "<d>", "", true}, -1, std::nullopt},
        {{"speaker", "<d>", "", true},
         -1,
         FormFault<TrackedTagField>{TrackedTagField::Name,
                                    "There are already defined tag with name \"speaker\".",
                                    MessageKind::Warning}},
        {{"speaker", "<d>", "", true}, 0, std::nullopt}, // its own name
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckTrackedTag(c.Form, rows, c.EditedRow), c.Fault) << c.Form.Name;
    // Spaces around the texts do not count as a change, but the last field does.
    EXPECT_FALSE(TrackedTagChanged({"a", "<a>", "</a>", false}, {" a ", "<a>", "</a> ", false}));
    EXPECT_TRUE(TrackedTagChanged({"a", "<a>", "</a>", false}, {"a", "<a>", "</a>", true}));
}

TEST_F(TagSettingsTest, SpecialTagsChecksFollowTheMode) {
    struct Case {
        const char* Name;
        SpecialTagsForm Form;
        std::optional<SpecialTagsFault> Fault;
    };
    using F = SpecialTagsField;
    // A fault in one start string carries its index, 1 here, and other faults carry -1. A box
    // holding only a space counts as empty.
    const Case cases[] = {
        {"no word tags, empty boxes", {WordTagMode::None, "", {}, "", false, {}}, std::nullopt},
        {"embedded without delimiter",
         {WordTagMode::Delimited, " ", {}, "", false, {}},
         SpecialTagsFault{{F::Delimiter, "\"Delimiter Character\" can not be empty."}, -1}},
        {"outside without stop",
         {WordTagMode::StartStrings, "_", {"<w"}, "", false, {}},
         SpecialTagsFault{{F::Stop, "\"Tag Stop\" can not be empty."}, -1}},
        {"outside with an empty start string",
         {WordTagMode::StartStrings, "_", {"<w", " "}, ">", false, {}},
         SpecialTagsFault{{F::Start, "Empty \"Tag Start\"."}, 1}},
        {"a stop that is not ASCII",
         {WordTagMode::StartStrings, "_", {"<w"}, "»", false, {}},
         SpecialTagsFault{{F::Stop, "\"Tag Stop\" must be one ASCII character."}, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSpecialTags(c.Form), c.Fault) << c.Name;
}

TEST_F(TagSettingsTest, OnlyWordTagChangesAreReported) {
    SpecialTagsForm form = CurrentSpecialTagsForm(session());
    form.MetaTags = {{" nouns ", "NN, NNS, NP*"}};
    EXPECT_TRUE(SpecialTagsFormChanged(session(), form));
    // Meta-tags alone are applied but not reported as a word tag change. The name is trimmed and
    // the contents are split on commas.
    EXPECT_FALSE(ApplySpecialTags(session(), form)); // meta-tags alone
    ASSERT_EQ(common().MetaTags.size(), 1u);
    EXPECT_EQ(common().MetaTags[0].first, "nouns");
    EXPECT_EQ(common().MetaTags[0].second, (std::vector<std::string>{"NN", "NNS", "NP*"}));
    EXPECT_FALSE(SpecialTagsFormChanged(session(), CurrentSpecialTagsForm(session())));

    // Outside mode with an empty delimiter box keeps the delimiter it had.
    form.Mode = WordTagMode::StartStrings;
    form.Delimiter = "";
    form.Starts = {" <w "};
    form.Stop = ">";
    // The start string is trimmed, and the empty delimiter box leaves the stored '_' in place.
    EXPECT_TRUE(ApplySpecialTags(session(), form));
    EXPECT_EQ(common().WordTagDelimiter, '_');
    EXPECT_EQ(common().WordTagStarts, std::vector<std::string>{"<w"});

    form = CurrentSpecialTagsForm(session());
    form.Before = true;
    EXPECT_TRUE(ApplySpecialTags(session(), form));
    form.Mode = WordTagMode::None;
    // Leaving outside mode counts as a change of word tags.
    EXPECT_TRUE(ApplySpecialTags(session(), form));
    form.Before = false; // outside mode is not in use: no change of word tags
    EXPECT_FALSE(ApplySpecialTags(session(), form));
}

TEST_F(TagSettingsTest, AWordTagChangeDropsTagsPagesAndFrequencyLists) {
    LoadIndexedFile();
    // Unlike a tag character change, no question is asked, and line indexes stay.
    DropIndexesForWordTagChange(session());
    EXPECT_FALSE(indexes().Tags);
    EXPECT_FALSE(indexes().Pages);
    EXPECT_TRUE(indexes().Lines);
    EXPECT_FALSE(session().Language(0).FreqList);
    EXPECT_TRUE(t.Ui.Questions.empty());
}

TEST_F(TagSettingsTest, TheMetaTagEditorChecksItsBoxes) {
    const std::vector<MetaTagRow> rows = {{"N", "NN"}, {"V", "VB"}};
    struct Case {
        MetaTagRow Form;
        int EditedRow;
        std::optional<FormFault<MetaTagField>> Fault;
    };
    // Names clash without regard to case, "n" against "N", unless the clash is with the edited row
    // itself.
    const Case cases[] = {
        {{"adj", "JJ"}, -1, std::nullopt},
        {{" ", "JJ"},
         -1,
         FormFault<MetaTagField>{MetaTagField::Name, "Meta-Tag name can not be empty."}},
        {{"n", "NN"},
         -1,
         FormFault<MetaTagField>{MetaTagField::Name, "Meta-Tag with name \"n\" already exists."}},
        {{"n", "NNS"}, 0, std::nullopt},
        {{"adj", "  "},
         -1,
         FormFault<MetaTagField>{MetaTagField::Contents, "Meta-Tag contents can not be empty."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckMetaTag(c.Form, rows, c.EditedRow), c.Fault) << c.Form.Name;
    // Spaces around the name and contents are not a change.
    EXPECT_FALSE(MetaTagChanged({"N", "NN"}, {" N", "NN "}));
}

TEST_F(TagSettingsTest, TheRemoveQuestionNamesTheTag) {
    EXPECT_EQ(RemoveTrackedTagQuestion("speaker"), "Are you sure want to delete \"speaker\" tag?");
}

} // namespace
} // namespace tavrinel
