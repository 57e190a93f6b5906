/*
 * Checks the text, layout and state rules of a concordance result window. The fixture builds a
 * session in which language 0 is English and language 1 is Spanish, and adds two whole-file pairs.
 * SearchFor runs a real Search into a fresh Concordance and calls Finish before handing it back.
 * Most tests then change or read the per-language ConcordItems of that result and check what a
 * helper answers; the label and layout tests need no corpus.
 */
#include "results/result_window_rules.h"

#include "results/concordance.h"
#include "search/search_engine.h"
#include "session/session.h"
#include "settings/languages.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrinel {
namespace {

/// English aligned with Spanish, one segment per file, and the result of a search.
struct ResultCorpus : ::testing::Test {
    // T must stay declared before S, because S binds to T.Session while the fixture is built, and
    // members initialise in declaration order.
    test::TestSession T;
    Session& S = T.Session;
    std::unique_ptr<Concordance> Result;

    ResultCorpus() {
        T.EnglishWith(LanguageId{0x0C0A});
        AddPair("In the beginning was the word.", "En el principio era el verbo.");
        AddPair("The word became flesh.", "El verbo se hizo carne.");
    }

    void AddPair(const std::string& english, const std::string& spanish) {
        // The name comes from language 0's current file count, so the pairs get en0/es0, en1/es1
        // and so on, each pair sharing its number.
        const std::string file = std::to_string(S.Language(0).FileCount());
        test::AddWholeFilePair(T, "en" + file + ".txt", english, "es" + file + ".txt", spanish);
    }

    Concordance& SearchFor(const std::string& pattern) {
        // Each call builds a new Concordance, so a reference returned by an earlier call no longer
        // refers to a live result.
        Result = std::make_unique<Concordance>(S, 0);
        SearchRec request;
        request.Patterns = request.Terms = {pattern};
        Search search(S);
        EXPECT_EQ(search.Prepare(request).Place, ErrorPlace::None);
        search.Run({}, *Result);
        Result->Finish();
        return *Result;
    }
};

TEST(ResultWindowTexts, CaptionAndStatusPanels) {
    // Zero hits gives a phrase, one hit is singular, and larger counts print without grouping
    // (12345); the search-text status starts with a space.
    EXPECT_EQ(ResultWindowCaption("word"), "Parallel Concordance - [word]");
    EXPECT_EQ(AppendedCaption("word", "flesh"), "word / flesh");
    EXPECT_EQ(HitCountText(0), "No matches");
    EXPECT_EQ(HitCountText(1), "1 match");
    EXPECT_EQ(HitCountText(12345), "12345 matches");
    EXPECT_EQ(SearchTextStatus("wo*"), " Strings matching: wo*");
}

TEST_F(ResultCorpus, SortStatusNamesTheLanguageAndTheKeys) {
    struct Case {
        AdvancedSortColOptions Sort;
        int Language;
        bool Custom;
        std::string Expected;
    };
    const auto keys = [](SortKey k1, SortKey k2, SortKey k3 = SortKey::None, std::uint8_t r1 = 0) {
        AdvancedSortColOptions o;
        o.Key1 = k1, o.Key2 = k2, o.Key3 = k3, o.Reverse1 = r1;
        return o;
    };
    // Language -1 gives the original order whatever the keys. One or two keys are named in order,
    // but a Right3 second key is left out of the name. A third key, a reversed first key or a
    // custom sort all read as Advanced sort.
    const std::vector<Case> cases = {
        {{}, -1, false, "English (United States) - Original text order"},
        {keys(SortKey::Right1, SortKey::Left1), 0, false,
         "English (United States) - 1st right, 1st left"},
        {keys(SortKey::KeyWord, SortKey::None), 1, false, "Spanish (Modern Sort) - Search word"},
        {keys(SortKey::Left2, SortKey::Right3), 0, false, "English (United States) - 2nd left"},
        {keys(SortKey::OriginalOrder, SortKey::None), 0, false,
         "English (United States) - Original text order"},
        {keys(SortKey::KeyWord, SortKey::Right1, SortKey::Right2), 0, false,
         "English (United States) - Advanced sort"},
        {keys(SortKey::KeyWord, SortKey::None, SortKey::None, 1), 0, false,
         "English (United States) - Advanced sort"},
        {keys(SortKey::KeyWord, SortKey::None), 0, true, "English (United States) - Advanced sort"},
    };
    for (const Case& c : cases) {
        ResultSortState sort{
            .SortedLanguage = c.Language, .LastSort = c.Sort, .CustomSortUsed = c.Custom};
        EXPECT_EQ(SortStatusText(S, 0, 3, sort), c.Expected);
    }
    // With 0 as the third argument the status is empty, even for a default state.
    EXPECT_EQ(SortStatusText(S, 0, 0, {}), "");

    // Appending lines to an unsorted result keeps Original text order. Appending to a sorted one
    // clears its language and keys yet reads Undefined, so the state tells these two cases apart
    // beyond those two fields.
    ResultSortState unsorted;
    unsorted.LinesAppended();
    EXPECT_EQ(SortStatusText(S, 0, 3, unsorted), "English (United States) - Original text order");
    ResultSortState sorted{.SortedLanguage = 1, .LastSort = keys(SortKey::KeyWord, SortKey::None)};
    sorted.LinesAppended();
    EXPECT_EQ(sorted.SortedLanguage, -1);
    EXPECT_EQ(sorted.LastSort, AdvancedSortColOptions{});
    EXPECT_EQ(SortStatusText(S, 0, 3, sorted), "Undefined");
}

TEST(ResultWindowLabels, NumbersLettersAndColumnWidth) {
    // The index counts from 0 but prints from 1. With no letter, padding stands in place of the
    // letter; with numbers off, only the letter and a space remain.
    EXPECT_EQ(LineLabel(0, kNoLetter, true), "1   ");
    EXPECT_EQ(LineLabel(41, 'c', true), "42 c ");
    EXPECT_EQ(LineLabel(41, 'c', false), "c ");
    EXPECT_EQ(LineLabel(41, kNoLetter, false), "");
    EXPECT_FALSE(LabelsShown(false, false));
    EXPECT_TRUE(LabelsShown(true, false) && LabelsShown(false, true));
    EXPECT_EQ(LabelColumnChars(9, false), 3);
    EXPECT_EQ(LabelColumnChars(100000, true), 9);
}

TEST(ResultWindowLayout, ViewHeightsAndLineLayout) {
    // Two views of 600 get 298 each. With three views the first gets 197 and the others 200. A
    // total of 2 split four ways gives 0, never a negative height.
    EXPECT_EQ(ResultViewHeights(600, 2, true), (std::vector<int>{298, 298}));
    EXPECT_EQ(ResultViewHeights(600, 3, false), (std::vector<int>{197, 200, 200}));
    EXPECT_EQ(ResultViewHeights(600, 1, false), (std::vector<int>{598}));
    EXPECT_EQ(ResultViewHeights(2, 4, false), (std::vector<int>{0, 0, 0, 0}));
    // Character and word contexts are centred and unwrapped when the flag is set; line, sentence
    // and segment contexts are never centred and wrap only with the flag.
    for (ContextKind type : {ContextKind::Characters, ContextKind::Words}) {
        ViewLayout layout = ViewLayoutFor(type, true);
        EXPECT_TRUE(layout.Centred && !layout.Wrapped);
    }
    for (ContextKind type : {ContextKind::Lines, ContextKind::Sentences, ContextKind::Segments}) {
        EXPECT_FALSE(ViewLayoutFor(type, false).Centred || ViewLayoutFor(type, false).Wrapped);
        EXPECT_TRUE(ViewLayoutFor(type, true).Wrapped);
    }
}

TEST_F(ResultCorpus, CopiedLinesEncloseTheKeyWordWithoutCollocates) {
    Concordance& found = SearchFor("word");
    ASSERT_EQ(found.Count(), 2);
    found.Items(0).ContextType = ContextKind::Segments;
    EXPECT_EQ(ClipboardText(found.Items(0), {0, 1}),
              "In the beginning was the [[word]].\r\nThe [[word]] became flesh.\r\n");
    EXPECT_TRUE(found.Items(0).CollocatesOn);
    // The Spanish line has no brackets, since the search ran on the English side.
    EXPECT_EQ(ClipboardText(found.Items(1), {1}), "El verbo se hizo carne.\r\n");
}

TEST_F(ResultCorpus, SuppressTogglesEveryLanguageButNeverAllThree) {
    Concordance& found = SearchFor("word");
    // The flags are set in both languages at once. The return value says whether a toggle
    // happened, so the third kind, which would turn all three on, is refused with false and stays
    // off.
    EXPECT_TRUE(ToggleSuppress(found, SuppressKind::NormalTags));
    EXPECT_TRUE(ToggleSuppress(found, SuppressKind::SpecialTags));
    EXPECT_FALSE(ToggleSuppress(found, SuppressKind::Words));
    for (int language : {0, 1}) {
        const ConcordItems& items = found.Items(language);
        EXPECT_TRUE(items.SuppressNormalTags && items.SuppressSpecialTags);
        EXPECT_FALSE(items.SuppressWords);
    }
    EXPECT_TRUE(ToggleSuppress(found, SuppressKind::NormalTags));
    EXPECT_FALSE(found.Items(1).SuppressNormalTags);
}

TEST_F(ResultCorpus, CurrentLineStatusAndMenuState) {
    // Only English file 1 gets a line index, holding one line that starts at 0, so only its status
    // can give a line number.
    S.Language(0).Files[1].Indexes.Lines = std::make_unique<IntegerList>();
    S.Language(0).Files[1].Indexes.Lines->Add(0);
    Concordance& found = SearchFor("flesh");
    ASSERT_EQ(found.Count(), 1);
    const std::string& english = S.Language(0).Files[1].Entry.Name;
    EXPECT_EQ(CurrentLineStatus(S, found.Items(0).Item(0)),
              "English (United States) - " + english + ", line: 1");
    EXPECT_EQ(CurrentLineStatus(S, found.Items(1).Item(0)),
              "Spanish (Modern Sort) - " + S.Language(1).Files[1].Entry.Name);
    found.Items(1).Item(0).FileIndex = -1;
    EXPECT_EQ(CurrentLineStatus(S, found.Items(1).Item(0)), "Spanish (Modern Sort)");

    // In the searched language sort and context are available. The other language gets them only
    // once it has highlights, and an empty result loses them in either language.
    ResultMenuState searched = EvaluateResultMenu(found.Items(0), true);
    EXPECT_TRUE(searched.SortAndContext && !searched.HotWordsFont && !searched.QueryItemsVisible);
    EXPECT_EQ(searched.KwicCaption, "&KWIC/Highlight");
    ResultMenuState other = EvaluateResultMenu(found.Items(1), false);
    EXPECT_TRUE(!other.SortAndContext && other.HotWordsFont && other.QueryItemsVisible);
    EXPECT_EQ(other.KwicCaption, "&KWIC");
    found.Items(1).HasHighlights = true;
    EXPECT_TRUE(EvaluateResultMenu(found.Items(1), false).SortAndContext);
    found.DeleteLine(0);
    EXPECT_FALSE(EvaluateResultMenu(found.Items(0), true).SortAndContext);
}

TEST_F(ResultCorpus, RemovedFileTakesItsLinesAndLaterFilesMoveDown) {
    AddPair("One more word here.", "Una palabra mas.");
    Concordance& found = SearchFor("word");
    ASSERT_EQ(found.Count(), 3);
    EXPECT_TRUE(HasItemsFromFile(found.Items(0), 2));
    // With both arguments 1, the line from file 1 leaves the result, so the count drops from 3 to
    // 2.
    RemoveFileLines(found, 1, 1);
    ASSERT_EQ(found.Count(), 2);
    // Only the removed file's language moves its file numbers down.
    EXPECT_EQ(found.Items(0).Item(1).FileIndex, 2);
    // Spanish file 2 is renumbered 1, and the remaining line's order number becomes 1.
    EXPECT_EQ(found.Items(1).Item(1).FileIndex, 1);
    EXPECT_EQ(found.Items(1).Item(1).OrderNo, 1);
    EXPECT_FALSE(HasItemsFromFile(found.Items(1), 2));
}

} // namespace
} // namespace tavrinel
