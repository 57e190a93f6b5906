/*
 * Tests the heading editor rules and how a restriction choice fills a SearchRec from the
 * ConcordConfig headings. The fixture holds two named headings, "intro" and "Chapter", each with
 * four markers, which the tests rename, extend and look up.
 */
#include "search/heading_definitions.h"

#include "settings/languages.h"

#include <gtest/gtest.h>

namespace tavrinel {
namespace {

struct HeadingDefinitions : ::testing::Test {
    ConcordConfig Config{0};
    HeadingDefinitions() {
        Config.SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        Config.HeadingDefinitions = {{"intro", {"<h>", "</h>", "<t>", "</t>"}},
                                     {"Chapter", {"chapter#", "#", "<p>", "</p>"}}};
    }
};

TEST_F(HeadingDefinitions, EditorNeedsFiveBoxesAndAFreeName) {
    // The name and the four markers make the five boxes. The blank last marker counts as empty, so
    // the entry is incomplete until it gets "d".
    HeadingEntry entry{" Intro ", {"a", "b", "c", " "}};
    EXPECT_FALSE(HeadingEntryComplete(entry));
    entry.Markers.TextStop = "d";
    EXPECT_TRUE(HeadingEntryComplete(entry));
    // Names are trimmed and compared without regard to case, so " Intro " clashes with "intro".
    // Index -1 means a new entry, 0 is the entry itself, and 1 would rename "Chapter" onto intro's
    // name.
    EXPECT_EQ(HeadingNameProblem(Config, entry, -1), "Heading with name \"Intro\" already exists.");
    EXPECT_EQ(HeadingNameProblem(Config, entry, 0), std::nullopt); // renaming itself
    EXPECT_TRUE(HeadingNameProblem(Config, entry, 1));

    // Storing at 0 replaces that entry with the trimmed name, and storing at -1 appends, so
    // "Index" becomes the third entry.
    StoreHeading(Config, entry, 0);
    EXPECT_EQ(Config.HeadingDefinitions[0].first, "Intro");
    EXPECT_EQ(Config.HeadingDefinitions[0].second, (HeadRecord{"a", "b", "c", "d"}));
    entry.Name = "Index ";
    StoreHeading(Config, entry, -1);
    ASSERT_EQ(Config.HeadingDefinitions.size(), 3u);
    EXPECT_EQ(Config.HeadingDefinitions[2].first, "Index");
}

TEST_F(HeadingDefinitions, RestrictionsAreSetOrClearedTogether) {
    SearchRec r;
    r.SearchOptions = SearchOption::Append;
    // With heading 1 chosen, the markers of "Chapter" are copied into the request, the trimmed
    // pattern and left context are stored, and "Chapter" is remembered as the last heading.
    RestrictionChoice choice{true, "  chapter * ", 1, true, " see ", ""};
    ApplyRestrictions(Config, r, choice);
    EXPECT_EQ(r.SearchOptions,
              SearchOption::Append | SearchOption::Heading | SearchOption::Context);
    EXPECT_EQ(r.HeadingPattern, "chapter *");
    EXPECT_EQ(r.HeadStart, "chapter#");
    EXPECT_EQ(r.TextStop, "</p>");
    EXPECT_EQ(r.LeftContext, "see");
    EXPECT_EQ(r.RightContext, "");
    EXPECT_EQ(Config.LastHeading, "Chapter");
    EXPECT_EQ(PreselectedHeading(Config), 1);

    // With both flags off, every restriction field and option is cleared, so the request equals a
    // fresh one with only Append.
    ApplyRestrictions(Config, r, {false, "chapter", 1, false, "see", "page"});
    SearchRec cleared;
    cleared.SearchOptions = SearchOption::Append;
    EXPECT_EQ(r, cleared);

    // An unknown last heading preselects the first entry, and an empty list gives -1.
    Config.LastHeading = "gone";
    EXPECT_EQ(PreselectedHeading(Config), 0);
    Config.HeadingDefinitions.clear();
    EXPECT_EQ(PreselectedHeading(Config), -1);
    // Asking for a heading with index -1 leaves the Heading option unset.
    ApplyRestrictions(Config, r, {true, "chapter", -1, false, "", ""});
    EXPECT_FALSE(r.Has(SearchOption::Heading));
}

} // namespace
} // namespace tavrinel
