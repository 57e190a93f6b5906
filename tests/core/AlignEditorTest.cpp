/*
 * Tests AlignEditor on file pairs built from Layouts by the SpanLayoutTest fixture. The tests
 * cover which commands a click enables, how row text is cut, segment edits, the question before an
 * edit drops the alignment, AlignParagraphs and its undo, the paragraph limit, random edits undone
 * in full, the undo record cap, and refusal of files without span lists. Snapshot records every
 * list the editor can change, so a test can compare the state before and after. A last test checks
 * HighlightMarkers on its own.
 */
#include "align/align_editor.h"

#include "align/auto_align.h"
#include "platform/error.h"
#include "settings/language_settings.h"
#include "span_layout.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace tavrinel {
namespace {

using test::Items;
using test::Layout;
using enum EditCommand;
// Short names for the two editor sides, used in every call below.
constexpr EditorSide kPivot = EditorSide::Pivot;
constexpr EditorSide kOther = EditorSide::Other;

/// Pivot: section 0 holds paragraph [0,31) (sentences [0,10) and [11,31)) and paragraph
/// [32,62) (one sentence); section 1 holds one paragraph of three sentences from 63.
const Layout kTwoSections = {{{10, 20}, {30}}, {{15, 15, 15}}};
/// Five paragraphs of one sentence each, one section: aligned one to one.
const Layout kFiveVerses = {{{10}, {20}, {30}, {40}, {50}}};

class AlignEditorTest : public test::SpanLayoutTest {
protected:
    // AlignCorpus must complete, so that the pair's segment lists exist for Pair() and for
    // Segments mode.
    void AddAlignedPair(const Layout& pivot, const Layout& other) {
        AddFilePair(pivot, other);
        ASSERT_TRUE(AlignCorpus(s).Completed);
    }
    // A missing or empty first pair list gives nullptr, which is how tests see that the alignment
    // was dropped.
    DoubleAlignIndex* Pair() {
        return s.AlignPairs[0] && !s.AlignPairs[0]->empty() ? SpanLayoutTest::Pair(0) : nullptr;
    }
    AlignIndex& Paragraphs(int language) {
        return *s.Language(language).Files[0].Indexes.Paragraphs;
    }

    /// Every list the editor can change, for comparing before and after.
    std::vector<std::vector<AlignRec>> Snapshot() {
        // Sections, paragraphs and sentences for both languages come first, then the two segment
        // lists only while aligned. A dropped alignment therefore also changes the number of lists
        // compared.
        std::vector<std::vector<AlignRec>> lists;
        for (int language = 0; language < 2; ++language) {
            const FileIndexes& f = s.Language(language).Files[0].Indexes;
            for (const AlignIndex* list : {f.Sections.get(), f.Paragraphs.get(), f.Sentences.get()})
                lists.push_back(Items(*list));
        }
        if (Pair()) {
            lists.push_back(Items(*Pair()->PivotIndex));
            lists.push_back(Items(*Pair()->OtherIndex));
        }
        return lists;
    }
};

// Gaps of one position separate the spans: in kTwoSections sentence 0 is [0,10), sentence 1 is
// [11,31) and paragraph 1 is [32,62). Position 10 is in the gap, so SplitSentence is off. Position
// 20 is in the paragraph's last sentence, so only MergePrevSentence is offered. Position 40 on row
// 1 is in the second and last paragraph of section 0.
TEST_F(AlignEditorTest, CommandsAreEnabledByThePlaceClicked) {
    AddFilePair(kTwoSections, kTwoSections);
    AlignEditor editor(s, 1, 0, EditorMode::Paragraphs, 0);
    struct Case {
        std::int32_t Position, Row;
        std::set<EditCommand> Enabled;
    };
    // These three commands are on for every click in the table below.
    const std::set<EditCommand> always = {InsertEmptyUnit, MergeSection, AlignParagraphs};
    auto with = [&](std::set<EditCommand> more) {
        more.insert(always.begin(), always.end());
        return more;
    };
    const Case cases[] = {
        // the first character of a sentence and of a paragraph splits nothing
        {0, 0, with({MergeNextSentence, MergeNextUnit})},
        {5, 0, with({SplitSentence, SplitUnit, MergeNextSentence, MergeNextUnit})},
        // the gap after a sentence's end lies in no sentence
        {10, 0, with({SplitUnit, MergeNextSentence, MergeNextUnit})},
        // the paragraph's last sentence does not merge with the next paragraph's first
        {20, 0, with({SplitSentence, SplitUnit, MergePrevSentence, MergeNextUnit})},
        {40, 1, with({SplitSentence, SplitUnit, MergePrevUnit, SplitSection})},
    };
    for (const Case& c : cases) {
        editor.Click(kPivot, c.Position, c.Row);
        std::set<EditCommand> enabled;
        for (EditCommand command :
             {SplitSentence, SplitUnit, MergeNextSentence, MergePrevSentence, MergeNextUnit,
              MergePrevUnit, InsertEmptyUnit, SplitSection, MergeSection, AlignParagraphs, Undo})
            if (editor.Enabled(command, kPivot))
                enabled.insert(command);
        EXPECT_EQ(enabled, c.Enabled) << "click at " << c.Position;
    }
    // In section 1, the last of the two, MergeSection is off.
    editor.SetSection(1);
    EXPECT_FALSE(editor.Enabled(MergeSection, kPivot));
    // AddFilePair does not align the files, so Segments mode is refused and the mode stays.
    editor.SetMode(EditorMode::Segments);
    EXPECT_EQ(editor.Mode(), EditorMode::Paragraphs) << "the pair is not aligned";
}

// With the cursor at 5, sentence 0 splits into [0,5), a one-character cursor piece [5,6) and
// [6,10). The gap [10,11) has sentence -1, and sentence 1 follows as one piece.
TEST_F(AlignEditorTest, RowTextIsCutBySentenceAndCursor) {
    AddFilePair(kTwoSections, kTwoSections);
    AlignEditor editor(s, 1, 0, EditorMode::Paragraphs, 0);
    editor.Click(kPivot, 5, 0);
    std::vector<std::tuple<std::int32_t, std::int32_t, int, bool>> pieces;
    for (const TextPiece& p : editor.RowText(kPivot, 0, {}, 1000)) {
        EXPECT_EQ(p.Text, std::string(static_cast<std::size_t>(p.End - p.Start), 'x'));
        pieces.emplace_back(p.Start, p.End, p.Sentence, p.Cursor);
    }
    EXPECT_EQ(pieces, (decltype(pieces){{0, 5, 0, false},
                                        {5, 6, 0, true},
                                        {6, 10, 0, false},
                                        {10, 11, -1, false},
                                        {11, 31, 1, false}}));
    // A limit of 8 ends the last piece at 8 instead of 10.
    EXPECT_EQ(editor.RowText(kPivot, 0, {}, 8).back().End, 8) << "reading stops at the limit";
}

// kFiveVerses spans are [0,10), [11,31), [32,62), [63,103) and [104,154), one per unit.
TEST_F(AlignEditorTest, SegmentEditsShiftThePairing) {
    AddAlignedPair(kFiveVerses, kFiveVerses);
    AlignEditor editor(s, 1, 0, EditorMode::Segments, 0);
    ASSERT_EQ(editor.Mode(), EditorMode::Segments);
    const AlignRec third = Pair()->OtherIndex->GetItem(3);

    ASSERT_TRUE(editor.PlaceAtUnit(kOther, 3));
    ASSERT_TRUE(editor.Run(InsertEmptyUnit, kOther));
    EXPECT_EQ(Pair()->OtherIndex->Count(), 6);
    // The inserted empty unit starts and ends where the old unit 3 starts and has length 0; the
    // old unit moves to index 4.
    EXPECT_EQ(Pair()->OtherIndex->GetItem(3), (AlignRec{third.StartPos, third.StartPos, 0}));
    EXPECT_EQ(Pair()->OtherIndex->GetItem(4), third);

    ASSERT_TRUE(editor.PlaceAtUnit(kPivot, 1));
    ASSERT_TRUE(editor.Run(MergeNextUnit, kPivot));
    EXPECT_EQ(Pair()->PivotIndex->Count(), 4);
    // Merging pivot units 1 and 2 gives start 11, end 62 and length 20+30=50, leaving the pivot
    // side four units. The row count stays 6, the other side's count.
    EXPECT_EQ(Pair()->PivotIndex->GetItem(1), (AlignRec{11, 62, 50}));
    EXPECT_EQ(editor.RowCount(), 6);
}

// Three inserted empty units plus a hand-made start/stop item at 11 leave four empty units on rows
// 1 to 4. Each one is at position 11, and the count is 5+3+1=9.
TEST_F(AlignEditorTest, EmptyUnitsAtOnePlaceAreEachShownAndSelectable) {
    AddAlignedPair(kFiveVerses, kFiveVerses);
    AlignEditor editor(s, 1, 0, EditorMode::Segments, 0);
    editor.PlaceAtUnit(kOther, 1);
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(editor.Run(InsertEmptyUnit, kOther));
    // an item of the start/stop format that ends before it starts
    Pair()->OtherIndex->InsertItem({11, 10, 0}, 1);
    // The item was inserted straight into the index, so the editor must be told the lists changed
    // before its rows are read again.
    editor.ListsChanged();
    ASSERT_EQ(editor.RowCount(), 9);
    for (std::int32_t row = 1; row <= 4; ++row) {
        EXPECT_TRUE(editor.RowText(kOther, row, {}, 100).empty()) << row;
        // Every row's click lands on position 11, yet the selection must follow the row clicked,
        // not the first unit there.
        editor.Click(kOther, 11, row);
        EXPECT_EQ(editor.Selected(kOther), row);
        EXPECT_TRUE(editor.Enabled(MergeNextUnit, kOther));
    }
    EXPECT_EQ(editor.RowText(kOther, 5, {}, 100).front().Start, 11);
}

// The InsertEmptyUnit run in Segments mode leaves an undo record tied to the segments. Merging
// paragraphs afterwards would destroy the alignment.
TEST_F(AlignEditorTest, GuardAsksBeforeDestroyingTheAlignment) {
    AddAlignedPair(kFiveVerses, kFiveVerses);
    AlignEditor editor(s, 1, 0, EditorMode::Segments, 0);
    editor.PlaceAtUnit(kPivot, 0);
    ASSERT_TRUE(editor.Run(InsertEmptyUnit, kPivot)); // an undo record of the segments
    editor.SetMode(EditorMode::Paragraphs);
    editor.Click(kPivot, 0, 0);
    auto before = Snapshot();

    // Answering No must leave every list unchanged, after exactly one question.
    ui.Answers = {Answer::No};
    EXPECT_FALSE(editor.Run(MergeNextUnit, kPivot));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(ui.Questions, std::vector<std::string>{kDestroyAlignment});

    ui.Answers = {Answer::Yes};
    ASSERT_TRUE(editor.Run(MergeNextUnit, kPivot));
    EXPECT_EQ(Pair(), nullptr);
    EXPECT_FALSE(editor.PairAligned());
    EXPECT_EQ(ui.SentOf<AlignmentDropped>(false), std::vector<AlignmentDropped>{{1}});
    // Undo restores the five paragraphs. The segment records from before are discarded together
    // with the alignment, so nothing is left to undo.
    ASSERT_TRUE(editor.Run(Undo, kPivot));
    EXPECT_FALSE(editor.CanUndo()) << "the discarded segments' records are gone";
    EXPECT_EQ(Paragraphs(0).Count(), 5);
}

// Pivot paragraphs of 10, 50, 50 and 80 are matched against other paragraphs of 10, 100 and 80.
// Pivot paragraphs 1 and 2, spanning [11,61) and [62,112), merge into {11,112,100} to match the
// other side's 100.
TEST_F(AlignEditorTest, AlignParagraphsAndItsUndo) {
    AddFilePair({{{10}, {50}, {50}, {80}}}, {{{10}, {100}, {80}}});
    auto before = Snapshot();
    AlignEditor editor(s, 1, 0, EditorMode::Paragraphs, 0);
    ASSERT_TRUE(editor.Run(AlignParagraphs, kPivot));
    EXPECT_EQ(Paragraphs(0).Count(), 3);
    EXPECT_EQ(Paragraphs(0).GetItem(1), (AlignRec{11, 112, 100}));
    EXPECT_EQ(editor.RowCount(), 3);
    ASSERT_TRUE(editor.Run(Undo, kPivot));
    EXPECT_EQ(Snapshot(), before);

    // one paragraph more than the other side: an empty one is inserted at the end
    ASSERT_TRUE(editor.Run(AlignParagraphs, kOther));
    ASSERT_TRUE(editor.Run(Undo, kOther));
    EXPECT_EQ(Snapshot(), before);
}

// 801 pivot and 640 other paragraphs are refused with kTooManyParagraphs. Nothing changes, the
// cursor is cleared to -1 and no undo record is kept.
TEST_F(AlignEditorTest, TooManyParagraphsChangeNothing) {
    AddFilePair({std::vector<std::vector<std::int32_t>>(801, {1})},
                {std::vector<std::vector<std::int32_t>>(640, {1})});
    auto before = Snapshot();
    AlignEditor editor(s, 1, 0, EditorMode::Paragraphs, 0);
    editor.Click(kPivot, 0, 0);
    EXPECT_FALSE(editor.Run(AlignParagraphs, kPivot));
    EXPECT_EQ(ui.Texts(MessageKind::Error), std::vector<std::string>{kTooManyParagraphs});
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(editor.Cursor(kPivot), -1);
    EXPECT_FALSE(editor.CanUndo());
}

/// Random clicks and commands on both sides, then as many undos: every list is as before.
void EditAndUndoAtRandom(AlignEditor& editor, unsigned seed) {
    // The seed fixes the sequence of actions, so a failure can be repeated. Confirmation::Given
    // runs commands without asking. Refused commands do not count as edits, and up to 20000
    // attempts are made to reach 200. Undoing 200 times and then finding nothing left checks that
    // each successful edit left exactly one undo record.
    std::mt19937 random(seed);
    const EditCommand commands[] = {
        SplitSentence, SplitUnit,       MergeNextSentence, MergePrevSentence, MergeNextUnit,
        MergePrevUnit, InsertEmptyUnit, SplitSection,      MergeSection,      AlignParagraphs};
    int edits = 0;
    for (int attempt = 0; edits < 200 && attempt < 20000; ++attempt) {
        EditorSide side = random() % 2 ? kPivot : kOther;
        if (random() % 10 == 0)
            editor.SetSection(static_cast<int>(random() % 3));
        AlignRec unit;
        std::int32_t row = static_cast<std::int32_t>(random() % 8);
        if (editor.UnitOfRow(side, row, unit))
            editor.Click(side, unit.StartPos + static_cast<std::int32_t>(random() % 40), row);
        if (editor.Run(commands[random() % std::size(commands)], side, Confirmation::Given))
            ++edits;
    }
    ASSERT_EQ(edits, 200);
    for (int k = 0; k < edits; ++k)
        ASSERT_TRUE(editor.Run(Undo, kPivot));
    EXPECT_FALSE(editor.CanUndo());
}

TEST_F(AlignEditorTest, RandomEditsThenAsManyUndosRestoreEveryList) {
    const Layout pivot = {{{12, 30, 7}, {25}, {40, 9}}, {{33, 18}, {21, 5, 14}}, {{60}}};
    const Layout other = {{{20, 25}, {30, 8, 11}, {9}}, {{15}, {36, 19, 12}}, {{28, 30}}};
    AddAlignedPair(pivot, other);
    auto before = Snapshot();
    AlignEditor segments(s, 1, 0, EditorMode::Segments, 0);
    EditAndUndoAtRandom(segments, 7);
    EXPECT_EQ(Snapshot(), before);

    (*s.AlignPairs[0])[0].reset();
    before = Snapshot();
    AlignEditor paragraphs(s, 1, 0, EditorMode::Paragraphs, 0);
    EditAndUndoAtRandom(paragraphs, 11);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(AlignEditorTest, UndoKeepsTheLatestRecords) {
    AddAlignedPair(kFiveVerses, kFiveVerses);
    AlignEditor editor(s, 1, 0, EditorMode::Segments, 0);
    editor.PlaceAtUnit(kOther, 0);
    // This makes kMaxUndoRecords+1 insertions. Only kMaxUndoRecords can be undone, so the first
    // insertion stays and the other side keeps 5+1=6 units.
    for (std::size_t k = 0; k <= kMaxUndoRecords; ++k)
        ASSERT_TRUE(editor.Run(InsertEmptyUnit, kOther));
    std::size_t undone = 0;
    while (editor.Run(Undo, kOther))
        ++undone;
    EXPECT_EQ(undone, kMaxUndoRecords);
    EXPECT_EQ(Pair()->OtherIndex->Count(), 6) << "the oldest insertion stays";
}

// Files added as plain text have no span lists, so constructing the editor throws.
TEST_F(AlignEditorTest, FilesWithoutSpanListsAreRefused) {
    t.AddFile(0, "a.txt", "text");
    t.AddFile(1, "b.txt", "text");
    EXPECT_THROW(AlignEditor(s, 1, 0, EditorMode::Segments, 0), tavrinel::Error);
}

TEST(HighlightMarkersTest, MarkersNeedDelimitersAroundThem) {
    // Upper-case ASCII letters are mapped to lower case, so the marker "page" matches "PAGE".
    std::array<unsigned char, 256> lower = LanguageSettings().LowerCaseMap;
    for (unsigned char c = 'A'; c <= 'Z'; ++c)
        lower[c] = static_cast<unsigned char>(c - 'A' + 'a');
    std::bitset<256> delimiters;
    for (unsigned char c : std::string(" .,"))
        delimiters.set(c);
    struct Case {
        std::string Line;
        bool Numbers;
        std::vector<std::string> Markers;
        std::optional<std::size_t> Cursor;
        std::vector<InverseRange> Expected;
    };
    // A marker inside a longer undelimited run, like the 12 in "1234", is not matched. The cursor
    // position is cut out of a range: [4,8) with the cursor at 5 becomes [4,5) and [6,8). In
    // "a1b22" the digit ranges [1,2) and [3,5) lose position 3.
    const Case cases[] = {
        {"page 12.", false, {"12"}, {}, {{5, 7}}},
        {"1234 12", false, {"12"}, {}, {{5, 7}}},
        {"12", false, {"12"}, {}, {{0, 2}}},
        {"See PAGE 3", false, {"page"}, {}, {{4, 8}}},
        {"See PAGE 3", false, {"page"}, 5, {{4, 5}, {6, 8}}},
        {"a1b22", true, {}, 3, {{1, 2}, {4, 5}}},
        {"page", false, {}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HighlightMarkers(c.Line, c.Numbers, c.Markers, lower, delimiters, c.Cursor),
                  c.Expected)
            << c.Line;
}

} // namespace
} // namespace tavrinel
