#include "search/heading_definitions.h"

#include "settings/languages.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

struct HeadingDefinitions : ::testing::Test {
    ConcordConfig config{0};
    HeadingDefinitions() {
        config.SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        config.HeadingDefinitions = {{"intro", {"<h>", "</h>", "<t>", "</t>"}},
                                     {"Chapter", {"chapter#", "#", "<p>", "</p>"}}};
    }
};

TEST_F(HeadingDefinitions, EditorNeedsFiveBoxesAndAFreeName) {
    HeadingEntry entry{" Intro ", {"a", "b", "c", " "}};
    EXPECT_FALSE(HeadingEntryComplete(entry));
    entry.Markers.TextStop = "d";
    EXPECT_TRUE(HeadingEntryComplete(entry));
    EXPECT_EQ(HeadingNameProblem(config, entry, -1), "Heading with name \"Intro\" already exists.");
    EXPECT_EQ(HeadingNameProblem(config, entry, 0), std::nullopt); // renaming itself
    EXPECT_TRUE(HeadingNameProblem(config, entry, 1));

    StoreHeading(config, entry, 0);
    EXPECT_EQ(config.HeadingDefinitions[0].first, "Intro");
    EXPECT_EQ(config.HeadingDefinitions[0].second, (HeadRecord{"a", "b", "c", "d"}));
    entry.Name = "Index ";
    StoreHeading(config, entry, -1);
    ASSERT_EQ(config.HeadingDefinitions.size(), 3u);
    EXPECT_EQ(config.HeadingDefinitions[2].first, "Index");
}

TEST_F(HeadingDefinitions, RestrictionsAreSetOrClearedTogether) {
    SearchRec r;
    r.SearchOptions = SearchOption::Append;
    RestrictionChoice choice{true, "  chapter * ", 1, true, " see ", ""};
    ApplyRestrictions(config, r, choice);
    EXPECT_EQ(r.SearchOptions,
              SearchOption::Append | SearchOption::Heading | SearchOption::Context);
    EXPECT_EQ(r.HeadingPattern, "chapter *");
    EXPECT_EQ(r.HeadStart, "chapter#");
    EXPECT_EQ(r.TextStop, "</p>");
    EXPECT_EQ(r.LeftContext, "see");
    EXPECT_EQ(r.RightContext, "");
    EXPECT_EQ(config.LastHeading, "Chapter");
    EXPECT_EQ(PreselectedHeading(config), 1);

    ApplyRestrictions(config, r, {false, "chapter", 1, false, "see", "page"});
    SearchRec cleared;
    cleared.SearchOptions = SearchOption::Append;
    EXPECT_EQ(r, cleared);

    config.LastHeading = "gone";
    EXPECT_EQ(PreselectedHeading(config), 0);
    config.HeadingDefinitions.clear();
    EXPECT_EQ(PreselectedHeading(config), -1);
    ApplyRestrictions(config, r, {true, "chapter", -1, false, "", ""});
    EXPECT_FALSE(r.Has(SearchOption::Heading));
}

} // namespace
} // namespace tavrinel
