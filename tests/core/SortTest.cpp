/*
 * Tests for ordering concordance results. They cover ItemOrder's key comparisons and its
 * precomputed entries, and the parsing of customised sort texts with the offset of each fault.
 * They cover dialog checks of chosen keys, and SortResults over a two-language result, where every
 * language's items must follow the sorted one. The last tests cover KwicSort and tracked-tag
 * sorting, including how tag texts are cleared and read again.
 */
#include "results/concordance.h"
#include "results/item_order.h"
#include "results/sort_results.h"
#include "settings/custom_sort.h"
#include "settings/languages.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tavrinel {
namespace {

// Maps a comparison to -1, 0 or 1, so the tests check only its direction.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

/// An item with `word` in `slot` (no word: missing).
ConcordItem WordItem(int slot, const std::string& word) {
    // The item's remaining word slots stay empty, which ItemOrder treats as a missing word.
    ConcordItem item(0);
    item.Words[static_cast<std::size_t>(slot)] = word;
    return item;
}

struct CompareCase {
    const char* A;
    const char* B;
    bool Reverse;
    bool IgnoreCase;
    const char* Skipped;
    int Expected;
};

TEST(ItemOrder, ComparesWordsForwardAndFromTheirEnd) {
    // An identity table with only A-Z lowered, passed when case is ignored; null means case
    // counts.
    std::array<unsigned char, 256> lower{};
    std::iota(lower.begin(), lower.end(), 0);
    for (int c = 'A'; c <= 'Z'; ++c)
        lower[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'A' + 'a');
    const CompareCase cases[] = {
        {"house", "houses", false, true, "", -1}, // a word before its extensions
        {"houses", "house", false, true, "", 1},
        {"House", "house", false, true, "", 0},   // case ignored
        {"House", "house", false, false, "", -1}, // 'H' before 'h'
        {"\xE9t\xE9", "zoo", false, true, "", 1}, // bytes compare unsigned
        {"walked", "talked", true, true, "", 1},  // from the end: w after t
        {"ked", "walked", true, true, "", -1},    // the word that runs out first
        {"walked", "ked", true, true, "", 1},
        {"Walked", "walked", true, true, "", 0},
        {"co-op", "coop", false, true, "-", 0}, // skipped characters dropped
        {"co-op", "coop", false, true, "", -1}, // and kept without skipping
        {"re=do", "redo", true, true, "=-", 0},
        {"", "a", false, true, "", 1}, // missing words last ...
        {"", "a", true, true, "", 1},  // ... whatever the flag
        {"", "", true, true, "", 0},
        {"Understanding", "understands", false, true, "", -1}, // beyond seven bytes
        {"misunderstanding", "understanding", true, true, "", 1},
        {"under-standing", "understandinG", false, true, "-", 0},
    };
    for (const CompareCase& c : cases) {
        // One Right1 key per case, with the case's reverse flag as its second field.
        ItemOrder order({{SortKey::Right1, static_cast<std::uint8_t>(c.Reverse)}},
                        c.IgnoreCase ? &lower : nullptr, c.Skipped);
        const int slot = Underlying(SortKey::Right1);
        const ConcordItem a = WordItem(slot, c.A), b = WordItem(slot, c.B);
        EXPECT_EQ(Sign(order.Compare(a, b)), c.Expected)
            << c.A << " / " << c.B << (c.Reverse ? " reverse" : "");
        // The sort's entries decide alike by their prefixes.
        EXPECT_EQ(Sign(order.Compare(order.Entry(a), order.Entry(b))), c.Expected) << c.A;
    }
}

TEST(ItemOrder, OrdersByLetterOriginalOrderAndTagText) {
    ConcordItem a(0), b(0), none(0);
    a.Letter = 'a';
    b.Letter = 'b';
    // Letter order, where an item without a letter sorts after lettered ones.
    ItemOrder byLetter({{SortKey::Letter, 0}}, nullptr, "");
    EXPECT_LT(byLetter.Compare(a, b), 0);
    EXPECT_LT(byLetter.Compare(b, none), 0); // unlettered last

    a.OrderNo = 7;
    b.OrderNo = 3;
    // OriginalOrder compares OrderNo, so 7 sorts after 3.
    EXPECT_GT(ItemOrder({{SortKey::OriginalOrder, 0}}, nullptr, "").Compare(a, b), 0);

    a.SortText = "<S Zed>";
    b.SortText = "<S Amy>";
    // TrackedTag compares SortText; its flag of 1 does not reverse it, and an empty text sorts
    // last.
    ItemOrder byTag({{SortKey::TrackedTag, 1}}, nullptr, "");
    EXPECT_GT(byTag.Compare(a, b), 0); // tag texts always forward
    EXPECT_LT(byTag.Compare(a, none), 0);

    // Keys in priority order: the second decides between equal first keys.
    ItemOrder twoKeys({{SortKey::Letter, 0}, {SortKey::OriginalOrder, 0}}, nullptr, "");
    b.Letter = 'a';
    EXPECT_GT(twoKeys.Compare(a, b), 0);
}

struct ParseCase {
    const char* Text;
    bool Collocation;
    SortColumnList Expected;
    const char* Message; // null: parsed
    int Place;
};

// The reverse flag as it appears in parsed columns.
constexpr std::uint8_t R = 1;

TEST(CustomSort, ParsesItemsRangesAndReverseMarks) {
    using enum SortKey;
    // Ranges expand in either direction, and a trailing r marks an item reversed. In "2lr-0" the
    // mark applies to the whole range. On a fault, Place is the character offset where parsing
    // stopped, and blank text fails with an empty message at -1.
    const ParseCase cases[] = {
        {"4l-1l", false, {{Left4, 0}, {Left3, 0}, {Left2, 0}, {Left1, 0}}, nullptr, -1},
        {"1l-4l", false, {{Left1, 0}, {Left2, 0}, {Left3, 0}, {Left4, 0}}, nullptr, -1},
        {"0r,1rr", false, {{KeyWord, R}, {Right1, R}}, nullptr, -1},
        {" 1R , 1L ", false, {{Right1, 0}, {Left1, 0}}, nullptr, -1},
        {"2lr-0", false, {{Left2, R}, {Left1, R}, {KeyWord, R}}, nullptr, -1},
        {"def,tag,orig", false, {{Letter, 0}, {TrackedTag, 0}, {OriginalOrder, 0}}, nullptr, -1},
        {"4l-1l", true, {{Left4, 0}, {Left3, 0}, {Left2, 0}, {Left1, 0}}, nullptr, -1},
        {"", false, {}, "", -1},
        {"   ", true, {}, "", -1},
        {"-1l", false, {}, "Unknown item in Customised Sort.", 0},
        {"1l,,2l", false, {}, "Unknown item in Customised Sort.", 3},
        {"4l-", false, {}, "Unknown item in Customised Sort.", 3},
        {"1l, xyz", false, {}, "Unknown item in Customised Sort.", 4},
        {"1l,\x01", false, {}, "Unknown item in Customised Sort.", 3},
        {"0r", true, {}, "Unknown item in Customised Collocation.", 0},
        {"orig", true, {}, "Unknown item in Customised Collocation.", 0},
        {"0,0", false, {}, "Duplicated Item in Customised Sort.", 2},
        {"4l-1l,2l", false, {}, "Duplicated Item in Customised Sort.", 6},
        {"1r,1l", true, {}, "Invalid order in Customised Collocation.", 3},
        {"1l-4l", true, {}, "Invalid order in Customised Collocation.", 3},
    };
    for (const ParseCase& c : cases) {
        SortChoiceResult result = ParseCustomSort(c.Text, c.Collocation);
        if (!c.Message) {
            EXPECT_TRUE(result.Ok()) << c.Text;
            EXPECT_EQ(result.Columns, c.Expected) << c.Text;
            continue;
        }
        ASSERT_FALSE(result.Ok()) << c.Text;
        EXPECT_EQ(result.Fault->Message, c.Message) << c.Text;
        EXPECT_EQ(result.Fault->Place, c.Place) << c.Text;
        // Parser faults never beep; CheckSortChoice's faults below always do.
        EXPECT_FALSE(result.Fault->Beep);
    }
}

TEST(CustomSort, LongTextsFailAtTheirFirstFault) {
    std::string text;
    // About 3,300 copies of "1l,". Parsing stops at the first duplicate, offset 3, instead of
    // reporting later ones.
    while (text.size() < 10000)
        text += "1l,";
    SortChoiceResult result = ParseCustomSort(text, false);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Fault->Place, 3);
}

TEST(CustomSort, DialogChecksTheChosenKeys) {
    using enum SortKey;
    struct Case {
        SortChoice Choice;
        const char* Message; // null: accepted
        SortColumnList Columns;
    };
    // Duplicates are caught even with a None between them. A tracked-tag key, whether chosen or
    // given as custom text "tag", needs a tag selected. Collocations need left keys before right
    // ones and at least one key, and a span needs a row.
    const Case cases[] = {
        {{.Keys = {Right1, Left1, None}}, nullptr, {}},
        {{.Keys = {Right1, Right1, None}}, "Duplicated sort item.", {}},
        {{.Keys = {Right1, None, Right1}}, "Duplicated sort item.", {}},
        {{.Keys = {TrackedTag, None, None}}, "Please select a tracked tag.", {}},
        {{.Keys = {TrackedTag, None, None}, .TagSelected = true}, nullptr, {}},
        {{.Customised = true, .CustomText = "tag"}, "Please select a tracked tag.", {}},
        {{.Collocation = true, .Keys = {Left1, Right1, None}}, nullptr, {{Left1, 0}, {Right1, 0}}},
        {{.Collocation = true, .Keys = {Right1, Left1, None}},
         "Invalid order in Customised Collocation.",
         {}},
        {{.Collocation = true, .Keys = {None, None, None}},
         "Invalid order in Customised Collocation.",
         {}},
        {{.Collocation = true, .Keys = {Left1, Left1, None}}, "Duplicated collocation item.", {}},
        {{.Collocation = true, .SpanOn = true}, "Please select the span number.", {}},
        {{.Collocation = true, .SpanOn = true, .SpanRow = 1}, nullptr, {}},
    };
    for (const Case& c : cases) {
        SortChoiceResult result = CheckSortChoice(c.Choice);
        if (!c.Message) {
            EXPECT_TRUE(result.Ok()) << result.Fault->Message;
            EXPECT_EQ(result.Columns, c.Columns);
            continue;
        }
        ASSERT_FALSE(result.Ok()) << c.Message;
        EXPECT_EQ(result.Fault->Message, c.Message);
        EXPECT_TRUE(result.Fault->Beep);
    }
}

/// A result of two languages whose items are made by hand: the searched language's with a
/// first word on the right, the other's with its line number as key word.
struct SortedResult : ::testing::Test {
    test::TestSession T;
    Session& S = T.Session;
    std::unique_ptr<Concordance> Result;
    ResultSortState State;

    SortedResult() {
        // Language 0 is set to US English so the status text below has a known name. The second
        // language is added before the result is built.
        S.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        S.AddLanguage();
        Result = std::make_unique<Concordance>(S, 0);
    }
    // Adds one item per language with the same OrderNo. The other language's Right1 word is that
    // number as text, so a test can see it moved with its partner.
    void Add(const std::string& right1, std::uint8_t letter = kNoLetter) {
        for (int language = 0; language < 2; ++language) {
            auto item = std::make_unique<ConcordItem>(language);
            item->OrderNo = Result->Items(language).Count();
            item->Words[kKeyWordSlot] = "key";
            item->Words[Underlying(SortKey::Right1)] =
                language == 0 ? right1 : std::to_string(item->OrderNo);
            item->Letter = letter;
            Result->Items(language).AddHit(std::move(item));
        }
    }
    std::vector<std::string> Words(int language, SortKey slot = SortKey::Right1) const {
        std::vector<std::string> words;
        for (int i = 0; i < Result->Items(language).Count(); ++i)
            words.push_back(Result->Items(language).Item(i).Words[Underlying(slot)]);
        return words;
    }
    bool Sort(SortKey key1, SortKey key2 = SortKey::None) {
        // Returns whether a sort ran; it is false when nothing would change.
        return SortResults(*Result, State, 0, MenuSort(key1, key2), {});
    }
};

TEST_F(SortedResult, EveryLanguageFollowsTheSortedOne) {
    for (const char* word : {"dog", "", "cat", "Bee", "ant", "cat"})
        Add(word);
    // With case ignored, "Bee" falls between "ant" and "cat", and the empty word goes last.
    ASSERT_TRUE(Sort(SortKey::Right1));
    EXPECT_EQ(Words(0), (std::vector<std::string>{"ant", "Bee", "cat", "cat", "dog", ""}));
    for (int i = 0; i < Result->Count(); ++i) {
        const ConcordItem& other = Result->Items(1).Item(i);
        EXPECT_EQ(other.OrderNo, Result->Items(0).Item(i).OrderNo);
        // Each language-1 item still carries the OrderNo it was added with, proving it moved with
        // its partner.
        EXPECT_EQ(other.Words[Underlying(SortKey::Right1)], std::to_string(other.OrderNo));
    }
    EXPECT_EQ(State.SortedLanguage, 0);
    EXPECT_EQ(SortStatusText(S, 0, Result->Count(), State), "English (United States) - 1st right");

    // The same sort again changes nothing; the original order restores the text order.
    EXPECT_FALSE(Sort(SortKey::Right1));
    ASSERT_TRUE(Sort(SortKey::OriginalOrder));
    EXPECT_EQ(Words(0), (std::vector<std::string>{"dog", "", "cat", "Bee", "ant", "cat"}));
}

TEST_F(SortedResult, OriginalOrderAfterDeletionsHasNoGaps) {
    for (const char* word : {"e", "d", "c", "b", "a"})
        Add(word);
    ASSERT_TRUE(Sort(SortKey::Right1));
    Result->DeleteLine(1); // "b"
    Result->DeleteLine(2); // "d"
    ASSERT_TRUE(Sort(SortKey::OriginalOrder));
    EXPECT_EQ(Words(0), (std::vector<std::string>{"e", "c", "a"}));
    // Language 1 lost the same items, and the remaining OrderNos stay 0, 2 and 4 while the order
    // has no gaps.
    EXPECT_EQ(Words(1), (std::vector<std::string>{"0", "2", "4"}));
}

TEST_F(SortedResult, RequestsThatChangeNothingExchangeNothing) {
    Add("only");
    int exchanges = 0;
    Result->Items(0).SortItems(MenuSort(SortKey::Right1, SortKey::None), {},
                               [&](int, int) { ++exchanges; });
    EXPECT_EQ(exchanges, 0);

    Add("b");
    Add("a");
    EXPECT_FALSE(Sort(SortKey::None)); // every key "Unsorted": no sort at all
    EXPECT_FALSE(State.Sorted());
    EXPECT_EQ(Words(0), (std::vector<std::string>{"only", "b", "a"}));
}

// A letter sort runs again even when the keys are unchanged, because letters may have changed
// since: "z" now lettered 'a' moves before "x".
TEST_F(SortedResult, LetterSortsAndCustomOrdersAlwaysRunAgain) {
    Add("x", 'b');
    Add("y", 'a');
    Add("z");
    ASSERT_TRUE(Sort(SortKey::Letter));
    EXPECT_EQ(Words(0), (std::vector<std::string>{"y", "x", "z"}));
    Result->Items(0).Item(2).Letter = 'a';
    ASSERT_TRUE(Sort(SortKey::Letter));
    EXPECT_EQ(Words(0).back(), "x"); // "z" now lettered too

    const SortColumnList reverse = {{SortKey::Right1, 0}};
    AdvancedSortColOptions advanced;
    // Advanced sorts with custom columns also run every time, and the status names them Advanced
    // sort.
    ASSERT_TRUE(SortResults(*Result, State, 0, advanced, reverse));
    EXPECT_EQ(SortStatusText(S, 0, Result->Count(), State),
              "English (United States) - Advanced sort");
    ASSERT_TRUE(SortResults(*Result, State, 0, advanced, reverse));
}

TEST_F(SortedResult, KwicSortShowsWordsInContext) {
    Add("b");
    Add("a");
    // KwicSort switches the result to a word context of 8.
    ASSERT_TRUE(KwicSort(*Result, State, 0));
    EXPECT_EQ(Result->Items(0).ContextType, ContextKind::Words);
    EXPECT_EQ(Result->Items(0).ContextSizes[Index(ContextKind::Words)], 8);
    Result->Items(0).ContextType = ContextKind::Lines;
    // A second KwicSort has nothing to do, returns false and leaves the changed context alone.
    EXPECT_FALSE(KwicSort(*Result, State, 0)); // nothing ran: the context stays
    EXPECT_EQ(Result->Items(0).ContextType, ContextKind::Lines);
}

TEST_F(SortedResult, TrackedTagTextsFollowTheWatchedTag) {
    const std::string text = "<S Zoe> one <S Al> two <S Bo> three";
    T.AddFile(0, "tags.txt", text);
    auto tags = std::make_unique<TagsCollection>();
    // Tag positions 0, 12 and 23 are where the three tags start in the text.
    for (std::int32_t at : {0, 12, 23})
        tags->AddPosition("S", at);
    S.Language(0).Files[0].Indexes.Tags = std::move(tags);
    S.WatchedTags = {{"Speaker", "<S>", "", true}, {"Other", "<T>", "", true}};
    for (const char* word : {"one", "two", "three"}) {
        Add(word);
        ConcordItem& item = Result->Items(0).Item(Result->Count() - 1);
        item.FileIndex = 0;
        // Each hit starts at its word's offset: "two" at 19 follows the tag at 12, so its text is
        // "<S Al>". The order Al, Bo, Zoe gives two, three, one.
        item.HitStart = static_cast<std::int32_t>(text.find(word));
    }
    Add("no hit"); // no file: no text, sorted last

    AdvancedSortColOptions byTag = MenuSort(SortKey::TrackedTag, SortKey::None);
    byTag.TrackedTagName = "Speaker";
    ASSERT_TRUE(SortResults(*Result, State, 0, byTag, {}));
    EXPECT_EQ(Words(0), (std::vector<std::string>{"two", "three", "one", "no hit"}));
    EXPECT_EQ(Result->Items(0).Item(0).SortText, "<S Al>");
    // TrackedTag is the tag's position in WatchedTags.
    EXPECT_EQ(Result->Items(0).TrackedTag, 0);

    // A tag no longer defined leaves no texts behind.
    byTag.TrackedTagName = "Gone";
    ASSERT_TRUE(SortResults(*Result, State, 0, byTag, {}));
    EXPECT_EQ(Result->Items(0).TrackedTag, -1);
    EXPECT_EQ(Result->Items(0).Item(0).SortText, "");

    // Cleared texts (the tag index dropped) are read again by the next sort of the same tag.
    byTag.TrackedTagName = "Speaker";
    ASSERT_TRUE(SortResults(*Result, State, 0, byTag, {}));
    // The texts are cleared and the tag index is dropped. The next sort by the same tag must read
    // the texts afresh, and with no index it finds nothing.
    ClearTrackedTagTexts(*Result);
    S.Language(0).Files[0].Indexes.Tags.reset();
    ASSERT_TRUE(
        SortResults(*Result, State, 0, MenuSort(SortKey::OriginalOrder, SortKey::None), {}));
    ASSERT_TRUE(SortResults(*Result, State, 0, byTag, {}));
    EXPECT_EQ(Result->Items(0).TrackedTag, 0);
    EXPECT_EQ(Result->Items(0).Item(0).SortText, ""); // no index: no stale text
}

} // namespace
} // namespace tavrinel
