/*
 * Tests concordance items and the lines drawn from them: how a hit's neighbouring words fill the
 * word slots, how each context kind bounds a line, and how aligned languages show their segment or
 * N/A. It also covers how per-slot collocate lists are counted, ranked, coloured and kept in step
 * with deleted and added hits. ConcordCorpus builds a two-language session in memory and gives its
 * pivot files align indexes by hand. Hits are made through LoadHitWords as the engine makes them
 * and fed to a Concordance, whose Items and Lines the tests then inspect.
 */
#include "results/concordance.h"

#include "corpus/thread_readers.h"
#include "freq/freq_list.h"
#include "platform/error.h"
#include "results/collocation.h"
#include "results/hot_words.h"
#include "search/make_hit.h"
#include "search/search_engine.h"
#include "session/session.h"
#include "settings/languages.h"
#include "settings/search_rec.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavrinel {
namespace {

using Spans = std::vector<std::pair<std::int32_t, std::int32_t>>;

/// Two languages; each pivot file is aligned segment by segment with the file of the same
/// index in language 2, when that one exists.
struct ConcordCorpus : ::testing::Test {
    test::TestSession T;
    Session& S = T.Session;
    std::vector<std::string> Texts;

    // Language 0 is set to US English, a second language is added, and pair 0 gets an empty list
    // to which AddPivot appends one entry per pivot file.
    ConcordCorpus() {
        S.Language(0).SetLanguage(kEnglishUS, GetLanguageName(kEnglishUS));
        S.AddLanguage();
        S.AlignPairs[0] = std::make_unique<DoubleAlignIndexes>();
    }

    /// A pivot file split into `spans` (one segment when none), aligned with `other` split
    /// into `otherSpans`.
    void AddPivot(const std::string& text, Spans spans = {},
                  std::optional<std::string> other = std::nullopt, Spans otherSpans = {}) {
        // The count taken before AddFile is the new file's index, and it names both the pivot and
        // its aligned file.
        int file = S.Language(0).FileCount();
        T.AddFile(0, "p" + std::to_string(file) + ".txt", text);
        Texts.push_back(text);
        if (spans.empty())
            spans.push_back({0, static_cast<std::int32_t>(text.size())});
        auto pair = std::make_unique<DoubleAlignIndex>();
        // Each item's third value is the span's length here; for example, {8, 18} adds {8, 18,
        // 10}.
        for (auto [start, end] : spans)
            pair->PivotIndex->AddItem({start, end, end - start});
        // Without other text the pair's other index stays empty, so the pivot's hits have no
        // aligned segment.
        if (other) {
            T.AddFile(1, "o" + std::to_string(file) + ".txt", *other);
            if (otherSpans.empty())
                otherSpans.push_back({0, static_cast<std::int32_t>(other->size())});
            for (auto [start, end] : otherSpans)
                pair->OtherIndex->AddItem({start, end, end - start});
        }
        S.AlignPairs[0]->push_back(std::move(pair));
    }

    BufStream& Reader(int file) {
        BufStream& reader = *S.Language(0).Files[static_cast<std::size_t>(file)].Reader;
        reader.Configure(S.CommonConfig, S.Language(0).NonWordChars);
        return reader;
    }

    /// The hit on occurrence `nth` of `match` in pivot file `file`, as the engine makes it.
    SearchHit Hit(int file, const std::string& match, int nth = 0, bool characterHit = false) {
        const std::string& text = Texts[static_cast<std::size_t>(file)];
        // Each further search starts one byte past the previous match, so occurrence nth also
        // counts overlapping matches.
        std::size_t at = text.find(match);
        for (int i = 0; i < nth; ++i)
            at = text.find(match, at + 1);
        SearchHit hit;
        hit.FileIndex = file;
        hit.HitStart = static_cast<std::int32_t>(at);
        hit.HitEnd = static_cast<std::int32_t>(at + match.size());
        BufStream& reader = Reader(file);
        // The character class at the hit start is passed on, as the engine passes it.
        CharType startClass = ClassAt(reader, hit.HitStart);
        LoadHitWords(reader, hit.HitStart, hit.HitEnd, characterHit, startClass, hit);
        return hit;
    }

    /// Runs a search of "cat" into `result`, stopping after `maxHits` hits.
    void SearchCat(Concordance& result, std::int32_t maxHits) {
        SearchRec request;
        request.Patterns = request.Terms = {"cat"};
        Search search(S);
        ASSERT_EQ(search.Prepare(request).Place, ErrorPlace::None);
        search.Run({.MaxHits = maxHits}, result);
    }

    /// Item of a hit loaded the way an item reloads its own hit.
    ConcordItem Loaded(int file, std::int32_t start, std::int32_t end, bool characterHit) {
        // The item belongs to language 0, and only its file index is set before its words are
        // loaded.
        ConcordItem item(0);
        item.FileIndex = file;
        item.LoadHitWords(Reader(file), start, end, characterHit);
        return item;
    }
};

TEST_F(ConcordCorpus, HitWordsFillTheSlotsNearestFirst) {
    AddPivot("one two three four five six seven eight nine ten");
    ConcordItem item = Loaded(0, 19, 23, false); // "five"
    EXPECT_TRUE(item.HasKeyWord());
    // "five" spans bytes 19 to 23. Slot 0 holds the hit, slots 1 to 4 hold one to four with four
    // nearest at slot 4 (bytes 14 to 18), and slot 5 holds six starting at byte 24.
    EXPECT_EQ(item.Words,
              (std::array<std::string, kItemWords>{"five", "one", "two", "three", "four", "six",
                                                   "seven", "eight", "nine"}));
    EXPECT_EQ(item.WordStart[4], 14);
    EXPECT_EQ(item.WordEnd[4], 18);
    EXPECT_EQ(item.WordStart[5], 24);

    // A hit on the first word has no left words, so slots 1 to 4 stay empty.
    ConcordItem first = Loaded(0, 0, 3, false);
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_EQ(first.Words[slot], "") << slot;
    EXPECT_EQ(first.Words[5], "two");

    // ClearWords also zeroes the offsets and drops the key word.
    first.ClearWords();
    EXPECT_FALSE(first.HasKeyWord());
    EXPECT_EQ(first.WordEnd[5], 0);
}

TEST_F(ConcordCorpus, LongHitsAreCutAroundAnEllipsis) {
    std::string sixty1;
    for (int i = 0; i < 61; ++i)
        sixty1 += static_cast<char>('a' + i % 26);
    std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda omega";
    AddPivot(sixty1 + " " + words);

    // A 60-byte character hit is kept whole. At 61 bytes it is cut to the first 27 bytes, " ... ",
    // and the last 28, giving 60 bytes.
    EXPECT_EQ(Loaded(0, 0, 60, true).Words[0], sixty1.substr(0, 60));
    EXPECT_EQ(Loaded(0, 0, 61, true).Words[0],
              sixty1.substr(0, 27) + " ... " + sixty1.substr(33, 28));
    // A word hit keeps its last word whole: here 49 leading bytes, " ... " and "omega", 59 bytes
    // in all.
    auto start = static_cast<std::int32_t>(sixty1.size() + 1);
    EXPECT_EQ(Loaded(0, start, start + static_cast<std::int32_t>(words.size()), false).Words[0],
              words.substr(0, 54 - 5) + " ... omega");
}

TEST_F(ConcordCorpus, LineNumberAndSegmentOfAHit) {
    // There are two segments and two lines, starting at 0 and 8. Occurrence 1 of "t" is the first
    // byte of "three" at 8, and its LineNo of 1 shows that lines count from 0.
    AddPivot("one two\nthree four", {{0, 8}, {8, 18}});
    S.Language(0).Files[0].Indexes.Lines = std::make_unique<IntegerList>();
    S.Language(0).Files[0].Indexes.Lines->Add(0);
    S.Language(0).Files[0].Indexes.Lines->Add(8);
    // A one-letter hit on the first byte of a segment belongs to that segment.
    auto item = ConcordItem::FromHit(Hit(0, "t", 1), S);
    EXPECT_EQ(item->HitStart, 8);
    EXPECT_EQ(item->LineNo, 1);
    EXPECT_EQ(item->SegStart, 8);
    EXPECT_EQ(item->SegEnd, 18);
}

TEST_F(ConcordCorpus, ContextTypesBoundTheLine) {
    std::string text = "One two three. Four five six seven.\nEight nine ten.";
    // Segments are 0 to 15 and 15 to the end, and sentences are 0 to 14 and 15 to 35, so the
    // second sentence stops before the line break.
    AddPivot(text, {{0, 15}, {15, static_cast<std::int32_t>(text.size())}});
    S.Language(0).Files[0].Indexes.Sentences = std::make_unique<AlignIndex>();
    S.Language(0).Files[0].Indexes.Sentences->AddItem({0, 14, 0});
    S.Language(0).Files[0].Indexes.Sentences->AddItem({15, 35, 0});
    Concordance result(S, 0);
    result.Accept(Hit(0, "six"));

    // Characters and Words take that many bytes or words on each side and mark cuts with "...".
    // Lines stops at the line break, and Sentences and Segments show their span around the hit. A
    // line break inside the span reads as a space.
    struct Case {
        ContextKind Type;
        std::int32_t Size;
        KwicColumns Columns;
    } cases[] = {
        {ContextKind::Characters, 5, {"... five ", "six", " seve ..."}},
        {ContextKind::Characters, 0, {"", "six", ""}},
        {ContextKind::Words, 2, {"... Four five ", "six", " seven. Eight  ..."}},
        {ContextKind::Lines, 1, {"One two three. Four five ", "six", " seven. "}},
        {ContextKind::Sentences, 1, {"Four five ", "six", " seven."}},
        {ContextKind::Segments, 1, {"Four five ", "six", " seven. Eight nine ten."}},
    };
    ConcordItems& items = result.Items(0);
    for (const Case& c : cases) {
        items.ContextType = c.Type;
        items.ContextSizes[Index(c.Type)] = c.Size;
        EXPECT_EQ(SplitAtKeyWord(result.Lines(0), 0), c.Columns) << int(c.Type);
        const FormatInfo& key = items.Item(0).Format.at(0);
        // Only Characters and Words anchor the key; this relies on those two coming first in
        // ContextKind.
        EXPECT_EQ(key.Anchor, c.Type <= ContextKind::Words);
        EXPECT_TRUE(key.Hit);
    }
}

TEST_F(ConcordCorpus, SuppressedClassesAreLeftOut) {
    AddPivot("a <t>cat</t> b");
    Concordance result(S, 0);
    result.Accept(Hit(0, "cat"));
    ConcordItems& items = result.Items(0);
    items.ContextType = ContextKind::Segments;
    items.SuppressNormalTags = true;
    // With tags suppressed, the tags drop out; with words suppressed, a and b drop out but their
    // spaces, the tags and the key stay.
    EXPECT_EQ(result.Lines(0).Get(0), "a cat b");
    items.SuppressNormalTags = false;
    items.SuppressWords = true;
    EXPECT_EQ(result.Lines(0).Get(0), " <t>cat</t> ");
}

TEST_F(ConcordCorpus, TabsAndRunsOfLineBreaksReadAsOneSpace) {
    // A leading or trailing break is dropped, and a run of CR or LF breaks reads as one space.
    // Each tab becomes a space of its own, so two tabs give two spaces.
    struct Case {
        const char* Text;
        const char* Line;
    } cases[] = {
        {"\na\tb\r\n\r\nx d\re", "a b x d e"},
        {"a\r\rx\t\t<t>y</t>", "a x  <t>y</t>"},
        {"a\n\nx\n", "a x"},
    };
    for (const Case& c : cases) {
        AddPivot(c.Text);
        // Each case adds a pivot, and its hit is in the file just added.
        const int file = S.Language(0).FileCount() - 1;
        Concordance result(S, 0);
        result.Accept(Hit(file, "x"));
        result.Items(0).ContextType = ContextKind::Segments;
        EXPECT_EQ(result.Lines(0).Get(0), c.Line) << c.Text;
    }
}

TEST_F(ConcordCorpus, AlignedItemsShowTheirSegmentOrNA) {
    // A 2000-byte aligned segment marked at both ends; its line keeps 634 bytes from the start and
    // 636 from the end around " ... ".
    std::string longSegment(2000, 'x');
    longSegment.replace(0, 3, "abc");
    longSegment.replace(1997, 3, "xyz");
    AddPivot("cat one. cat two.", {{0, 9}, {9, 17}}, "uno. " + longSegment, {{0, 5}, {5, 2005}});
    AddPivot("cat three");
    Concordance result(S, 0);
    // The first two hits fall in the first pivot's two segments, and the third falls in a pivot
    // with no aligned file.
    for (int nth = 0; nth < 2; ++nth)
        result.Accept(Hit(0, "cat", nth));
    result.Accept(Hit(1, "cat"));

    ASSERT_EQ(result.Items(1).Count(), 3);
    StringList& aligned = result.Lines(1);
    EXPECT_EQ(aligned.Get(0), "uno. ");
    // An aligned line carries no format runs.
    EXPECT_TRUE(aligned.Format(0).empty());
    std::string cut = aligned.Get(1);
    EXPECT_EQ(cut.size(), 634u + 5 + 636);
    EXPECT_EQ(cut.substr(0, 3), "abc");
    EXPECT_EQ(cut.substr(634, 5), " ... ");
    EXPECT_EQ(cut.substr(cut.size() - 3), "xyz");
    EXPECT_EQ(aligned.Get(2), "N/A");
    // A missing aligned item has FileIndex -1 yet keeps the order number of its hit.
    EXPECT_EQ(result.Items(1).Item(2).FileIndex, -1);
    EXPECT_EQ(result.Items(1).Item(2).OrderNo, 2);
}

/// Lines rendered on a thread with readers of its own are those the files' readers render, and
/// leave the files' readers where they were; also over more files than the readers kept.
TEST_F(ConcordCorpus, ReadersOfAThreadRenderTheLinesOfEveryFile) {
    const int files = 150;
    for (int file = 0; file < files; ++file)
        AddPivot("file " + std::to_string(file) + " has a cat in it.");
    Concordance result(S, 0);
    for (int file = 0; file < files; ++file)
        result.Accept(Hit(file, "cat"));
    std::vector<std::string> shared, own;
    for (int i = 0; i < files; ++i)
        shared.push_back(result.Lines(0).Get(i));
    BufStream& fileReader = Reader(0);
    // The file reader is moved to byte 3 to check that rendering through the thread's readers
    // leaves it there.
    fileReader.Seek(3);
    ThreadReaders readers;
    {
        const ThreadReaders::Use use(readers);
        // The second pass visits every other item, so own[files + 2] is item 4: 150 lines from
        // pass 0, then items 0, 2 and 4.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < files; i += pass + 1)
                own.push_back(result.Lines(0).Get(i));
    }
    EXPECT_EQ(fileReader.Position(), 3);
    for (int i = 0; i < files; ++i)
        EXPECT_EQ(own[static_cast<std::size_t>(i)], shared[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(own[static_cast<std::size_t>(files + 2)], shared[4]);
    EXPECT_NE(shared[0].find("file 0 has a cat"), std::string::npos) << shared[0];
}

TEST_F(ConcordCorpus, CollocatesSwitchOnAtTheHundredthHitOrAtTheEnd) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "cat dog ";
    AddPivot(text);
    for (int hits : {99, 100}) {
        Concordance result(S, 0);
        std::vector<int> switchedAt;
        // The callback runs on each added hit, and switched is true only on the hit that turns
        // collocates on.
        result.OnHitAdded = [&](bool switched) {
            if (switched)
                switchedAt.push_back(result.Count());
        };
        SearchCat(result, hits);
        ASSERT_EQ(result.Count(), hits);
        // With 99 hits the switch never comes during the run, and only Finish turns collocates on.
        EXPECT_EQ(result.Items(0).CollocatesOn, hits == 100);
        // Collocates switched on during the run are drawn in their font's colour at once.
        EXPECT_EQ(result.Items(0).CollocColor,
                  S.Language(0).Fonts[Index(FontSlot::Collocates)].Color);
        EXPECT_EQ(switchedAt, hits == 100 ? std::vector<int>{100} : std::vector<int>{});
        result.Finish();
        EXPECT_TRUE(result.Items(0).CollocatesOn);
        // Slot 5 is 1R, and "dog", the most frequent word there, ranks 0.
        EXPECT_EQ(result.Items(0).Item(0).CollocRank[5], 0); // "dog"
    }
}

/// Hits with "dog" three times, "fish" twice and "bird" once as first right word.
struct CollocateCorpus : ConcordCorpus {
    std::unique_ptr<Concordance> Result;
    CollocateCorpus() {
        AddPivot("cat dog. cat dog. cat dog. cat fish. cat fish. cat bird.");
        Result = std::make_unique<Concordance>(S, 0);
        for (int nth = 0; nth < 6; ++nth)
            Result->Accept(Hit(0, "cat", nth));
        Items().ContextType = ContextKind::Characters;
        Items().ContextSizes[Index(ContextKind::Characters)] = 5;
        Result->Finish();
    }
    ConcordItems& Items() { return Result->Items(0); }
};

TEST_F(CollocateCorpus, RanksFollowTheSlotFrequencies) {
    // The slot range 3 to 6 covers 2L to 2R.
    EXPECT_EQ(Items().FirstCollocSlot, 3);
    EXPECT_EQ(Items().LastCollocSlot, 6);
    // At 1R "dog" (3 hits) ranks 0 and "fish" (2) ranks 1, while "bird" gets kNoRank.
    EXPECT_EQ(Items().Item(0).CollocRank[5], 0);
    EXPECT_EQ(Items().Item(3).CollocRank[5], 1);
    EXPECT_EQ(Items().Item(5).CollocRank[5], kNoRank);

    // Once "dog" is stopped, the dog hits lose their rank and "fish" takes rank 0.
    S.Language(0).StopList.Words = {"dog"};
    S.Language(0).StopList.Active = true;
    Items().SetCollocates(false);
    S.FreqSettings[0].CollocateSpan = 1; // a new slot range counts again
    Items().SetCollocates(true);
    EXPECT_EQ(Items().Item(0).CollocRank[5], kNoRank);
    EXPECT_EQ(Items().Item(3).CollocRank[5], 0);
}

TEST_F(CollocateCorpus, CollocateRunsFadeWithTheRank) {
    S.Language(0).Fonts[Index(FontSlot::Collocates)].Color = 0x00FFFF;
    Result->Finish();
    std::string line = Result->Lines(0).Get(3);
    EXPECT_EQ(line, "... dog. cat fish ...");
    const FormatArray& runs = Items().Item(3).Format;
    ASSERT_EQ(runs.size(), 3u);
    // A run's Start is one-based, so it is reduced by one to index the line. Run 0 is "dog" at
    // full colour for rank 0.
    EXPECT_EQ(line.substr(static_cast<std::size_t>(runs[0].Start - 1),
                          static_cast<std::size_t>(runs[0].Length)),
              "dog");
    EXPECT_EQ(runs[0].Font.Color, 0x00FFFFu);
    EXPECT_EQ(line.substr(static_cast<std::size_t>(runs[2].Start - 1),
                          static_cast<std::size_t>(runs[2].Length)),
              "fish");
    // Rank 1 of 5: each channel loses round(1 * (255 - 25) / 5) = 46.
    EXPECT_EQ(runs[2].Font.Color, 0x00D1D1u);
}

TEST_F(CollocateCorpus, SecondaryHitsAreNavyAndNeverConcealed) {
    ConcordItem& item = Items().Item(5);
    // A secondary hit on "bird", the 4 bytes after a space past the key.
    item.SubItems.push_back({item.HitEnd + 1, item.HitEnd + 5, true}); // "bird"
    EXPECT_EQ(Result->Lines(0).Get(5), "... ish. cat bird ...");
    ASSERT_EQ(item.Format.size(), 3u);
    EXPECT_EQ(item.Format[2].Font.Color, kColorNavy);
    // In "... ish. cat bird ...", "bird" starts at byte index 13, which is 14 one-based.
    EXPECT_EQ(item.Format[2].Start, 14);
    EXPECT_EQ(item.Format[2].Length, 4);

    Items().ConcealHits = true;
    // ConcealHits hides only the key. ConcealCollocates hides the visible "ish" of the collocate
    // "fish" letter for letter, while the secondary hit stays shown.
    EXPECT_EQ(Result->Lines(0).Get(5), "... ish. --- bird ...");
    Items().ConcealHits = false;
    Items().ConcealCollocates = true;
    EXPECT_EQ(Result->Lines(0).Get(5), "... ---. cat bird ...");
}

TEST_F(CollocateCorpus, DeletingLinesAndRefusedChanges) {
    ConcordStrings& lines = Result->Lines(0);
    try {
        lines.Clear();
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "\"Clear\" is unsupported method for TConcordStrings");
    }
    try {
        lines.Insert(0, "x");
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "\"Insert\" is unsupported method for TConcordStrings");
    }
    EXPECT_EQ(lines.Count(), 6);

    // Deleting through the lines of language 0 shortens only that language's items.
    lines.Delete(5);
    EXPECT_EQ(lines.Count(), 5);
    // DeleteLine removes the line from every language, leaving 4 and 5 items, and renumbers
    // OrderNo to match the new positions.
    Result->DeleteLine(1);
    for (int language = 0; language < 2; ++language) {
        ASSERT_EQ(Result->Items(language).Count(), language == 0 ? 4 : 5);
        EXPECT_EQ(Result->Items(language).Item(1).OrderNo, 1);
        EXPECT_EQ(Result->Items(language).Item(3).OrderNo, 3);
    }
}

TEST_F(CollocateCorpus, DeletedAndAddedHitsChangeTheCountsAndRanks) {
    // The list is fetched before the deletion, and the same list must show the new count
    // afterwards.
    const FreqList& firstRight = *Items().CollocList(5);
    Result->DeleteLines({0, 1}); // two of the three "dog" hits
    EXPECT_EQ(firstRight.FindWord("dog")->Count, 1);
    // "fish" (twice) is now the most frequent right word, "dog" no longer highlighted.
    EXPECT_EQ(Items().Item(1).CollocRank[5], 0);
    EXPECT_EQ(Items().Item(0).CollocRank[5], kNoRank);

    Items().SetCollocates(false); // counted lists stay and follow new hits
    // Re-adding the first hit, a "dog" hit, raises the count back to 2 even though collocates are
    // switched off.
    Result->Accept(Hit(0, "cat", 0));
    EXPECT_EQ(firstRight.FindWord("dog")->Count, 2);
}

/// The table's rows as "count word" cells joined by " | ", an empty cell as "-".
std::vector<std::string> TableRows(const CollocTable& table) {
    std::vector<std::string> rows;
    for (const auto& row : table.Rows) {
        std::string text;
        for (const CollocCell& cell : row)
            text += (text.empty() ? "" : " | ") +
                    (cell.Word.empty() ? "-" : std::to_string(cell.Count) + " " + cell.Word);
        rows.push_back(text);
    }
    return rows;
}

TEST_F(CollocateCorpus, TableRowsFollowTheFilterAndTheRowLimit) {
    S.FreqSettings[0].CollocateSpan = 1;
    struct Case {
        std::int32_t Minimum, MaximumLines;
        const char* StopWord;
        std::vector<std::string> Rows;
    };
    // With span 1 the slots are 1L and 1R. Left of the cats are dog 3 and fish 2, and right of
    // them are dog 3, fish 2 and bird 1. A MaximumLines of 0 means no limit, and the stop word
    // "Dog" also stops "dog".
    for (const Case& c : {
             Case{3, 100, "", {"3 dog | 3 dog"}},
             Case{2, 100, "", {"3 dog | 3 dog", "2 fish | 2 fish"}},
             Case{1, 0, "", {"3 dog | 3 dog", "2 fish | 2 fish", "- | 1 bird"}},
             Case{1, 1, "", {"3 dog | 3 dog", "2 fish | 2 fish"}}, // limit + 1 rows
             Case{1, 100, "Dog", {"2 fish | 2 fish", "- | 1 bird"}},
         }) {
        S.FreqSettings[0].MinimumFrequency = c.Minimum;
        S.FreqSettings[0].MaximumLines = c.MaximumLines;
        S.Language(0).StopList.Words = {c.StopWord};
        S.Language(0).StopList.SetActive(*c.StopWord != 0);
        Items().DropCollocates(); // a stop list change recounts
        ASSERT_TRUE(CountCollocates(Items(), T.Ui));
        CollocTable table = MakeCollocTable(Items());
        EXPECT_EQ(table.Slots, (std::vector<int>{4, 5}));
        EXPECT_EQ(SlotName(table.Slots[0]), "1L");
        EXPECT_EQ(SlotName(table.Slots[1]), "1R");
        EXPECT_EQ(TableRows(table), c.Rows) << c.Minimum << " " << c.MaximumLines;
        // The stop word is not even counted: no filter setting can bring it back.
        const FreqItem* dog = Items().CollocList(5)->FindWord("dog");
        EXPECT_EQ(dog == nullptr, *c.StopWord != 0);
    }
}

TEST_F(CollocateCorpus, ACancelledCountKeepsNoLists) {
    Items().DropCollocates();
    S.FreqSettings[0].CollocateSpan = 4;
    int told = 0;
    // Progress is reported with the count so far, and returning false at 3 cancels the counting.
    EXPECT_FALSE(Items().EnsureCollocLists([&](int counted) {
        told = counted;
        return counted < 3;
    }));
    EXPECT_EQ(told, 3);
    // The cancel drops every slot list and leaves collocates off.
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(Items().CollocList(slot), nullptr) << slot;
    EXPECT_FALSE(Items().CollocatesOn);
    ASSERT_TRUE(Items().EnsureCollocLists());
    // With span 4 and no cancel, all eight slots are listed.
    EXPECT_EQ(MakeCollocTable(Items()).Slots, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

/// A long result counts its slot lists on two threads, half of the slots each: the counts are
/// those of the words around each hit, and a cancel there keeps no list either.
TEST_F(ConcordCorpus, ALongResultCountsEverySlotOnTwoThreads) {
    const std::vector<std::string> after = {"dog", "fish", "fish", "bird"};
    std::string text;
    // Four more hits than kCountOnTwoThreadsFrom, so the counting takes the two-thread path.
    const int hits = ConcordItems::kCountOnTwoThreadsFrom + 4;
    for (int i = 0; i < hits; ++i)
        text += "red cat " + after[static_cast<std::size_t>(i) % after.size()] + ". ";
    AddPivot(text);
    Concordance result(S, 0);
    SearchCat(result, kNoHitLimit);
    ASSERT_EQ(result.Count(), hits);
    ConcordItems& items = result.Items(0);
    S.FreqSettings[0].CollocateSpan = 2;
    items.DropCollocates();
    // A cancel after 100 counted items leaves no list on either thread.
    EXPECT_FALSE(items.EnsureCollocLists([](int counted) { return counted < 100; }));
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(items.CollocList(slot), nullptr) << slot;
    ASSERT_TRUE(items.EnsureCollocLists());
    const auto count = [&](int slot, const char* word) {
        const FreqItem* counted = items.CollocList(slot)->FindWord(word);
        return counted ? counted->Count : 0;
    };
    // Hit i has "red" at 1L and 2R (but the last), after[i] at 1R and after[i - 1] at 2L.
    EXPECT_EQ(count(4, "red"), hits);
    EXPECT_EQ(count(6, "red"), hits - 1);
    EXPECT_EQ(count(5, "fish"), hits / 2);
    EXPECT_EQ(count(5, "dog"), hits / 4);
    EXPECT_EQ(count(3, "fish"), hits / 2);
    EXPECT_EQ(count(3, "bird"), hits / 4 - 1); // the last hit's "bird" is no one's 2L
}

TEST(AdvancedCollocation, ClustersOfSpansAndChosenPositions) {
    ConcordItem item(0);
    // Slots 1..4 are 4L..1L, 0 the search term, 5..8 1R..4R; 3L (slot 2) holds no word.
    item.Words = {"term", "w4", "", "alpha", "w1", "beta", "r2", "r3", "r4"};
    using Words = std::vector<std::string>;
    auto positions = [](std::initializer_list<SortKey> keys) {
        SortColumnList columns;
        for (SortKey key : keys)
            columns.push_back({key, 0});
        return ClusterChoice{0, columns};
    };
    struct Case {
        ClusterChoice Choice;
        Words Clusters;
        std::string Caption;
    };
    // Span N takes each window of N neighbouring slots through the term, and a window holding an
    // empty slot is skipped. Chosen positions that are not next to each other are joined by "...",
    // an empty chosen slot is left out, and a choice with nothing left gives no cluster. The
    // caption lists the positions in the order given.
    const Case cases[] = {
        {{2, {}}, {"term beta", "w1 term"}, "Span 2"},
        // The windows through 3L are skipped.
        {{4, {}}, {"term beta r2 r3", "w1 term beta r2", "alpha w1 term beta"}, "Span 4"},
        {positions({SortKey::Left2, SortKey::Right1}), {"alpha ... beta"}, "2L, 1R"},
        {positions({SortKey::Left1, SortKey::KeyWord}), {"w1 term"}, "1L, Search term"},
        {positions({SortKey::Left3, SortKey::Left4}), {"w4"}, "3L, 4L"},
        {positions({SortKey::Left3}), {}, "3L"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemClusters(item, c.Choice), c.Clusters) << c.Caption;
        EXPECT_EQ(ClusterCaption("All", c.Choice), "Advanced Collocation - All - " + c.Caption);
    }
}

TEST_F(CollocateCorpus, ClusterCountsAreUnfilteredAndACancelLeavesNone) {
    S.FreqSettings[0].MinimumFrequency = 3;
    // Span 2 gives "cat dog" 3 times as the first item, and a minimum frequency of 3 does not stop
    // "cat bird", which occurs once, from being counted.
    std::unique_ptr<FreqList> list = CountClusters(S, Items(), {2, {}}, T.Ui);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Items(0).Word, "cat dog");
    EXPECT_EQ(list->Items(0).Count, 3);
    EXPECT_NE(list->FindWord("cat bird"), nullptr); // counted once: no filter here
}

TEST_F(ConcordCorpus, ALanguageIsLabelledByItsTermItsHotWordsOrNothing) {
    ConcordItems items(S, 1);
    SearchRec request;
    request.Terms = {"house", "home"};
    LanguageHotWords hot;
    hot.HotWordList = std::make_unique<FreqList>(1);
    hot.HotWordList->AddWord("casa");
    hot.HotWordList->AddWord("hogar");
    struct Case {
        bool Searched, QueryHits, Highlights, Active;
        const SearchRec* Request;
        std::string Label;
    };
    // A searched language, or one with query hits, shows the request's first term. A language with
    // only highlights shows its hot words joined by " / " while they are active, and without a
    // request the label is empty.
    for (const Case& c : {Case{true, false, false, false, &request, "house"},
                          Case{false, true, true, false, &request, "house"},
                          Case{false, false, true, true, &request, "casa / hogar"},
                          Case{false, false, true, false, nullptr, ""},
                          Case{false, false, false, true, nullptr, ""}}) {
        items.HasQueryHits = c.QueryHits;
        items.HasHighlights = c.Highlights;
        hot.HotWordsActive = c.Active;
        EXPECT_EQ(ResultLanguageLabel(items, c.Searched, c.Request, hot), c.Label);
    }
    // An empty pattern gives the language name followed by " - [N/A]".
    EXPECT_EQ(CollocLanguageLabel(S, 1, ""), S.Language(1).LanguageName + " - [N/A]");
}

} // namespace
} // namespace tavrinel
