/*
 * Checks automatic alignment over a corpus in two languages. Each test builds file pairs from
 * nested layouts (sections, then paragraphs, then sentence lengths), runs AlignCorpus on the
 * shared session, and reads each pair's pivot and other alignment indexes through Pair. Mismatched
 * file, section or paragraph counts go through the scripted UI, whose queued Answers pick a dialog
 * button. The run result tells whether the run completed and where a fix is wanted. PadAlignPairs
 * must size the pair lists before a test plants an index in them by hand.
 */
#include "align/auto_align.h"

#include "span_layout.h"
#include "test_corpus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrinel {
namespace {

using test::Items;
using test::Layout;
using test::SetSpans;

using AutoAlignTest = test::SpanLayoutTest;

TEST_F(AutoAlignTest, AlignsSentencesOfEachParagraphPair) {
    // Pivot sections hold 50+50+80 and 30 bytes, then 40+40; the other side holds 100+80 and 31,
    // then 41+39, so sentence counts differ only in the first paragraph.
    AddFilePair({{{50, 50, 80}, {30}}, {{40, 40}}}, {{{100, 80}, {31}}, {{41, 39}}});
    EXPECT_EQ(AlignCorpus(s), AlignRunResult{});
    ASSERT_NE(Pair(0), nullptr);
    // Paragraph 1: 2-1 then 1-1; paragraph 2: 1-1; section 2: 1-1 twice. Lengths are sums.
    EXPECT_EQ(Items(*Pair(0)->PivotIndex),
              (std::vector<AlignRec>{
                  {0, 101, 100}, {102, 182, 80}, {183, 213, 30}, {214, 254, 40}, {255, 295, 40}}));
    // Records leave one byte between sentences: the pivot's 2-1 bead spans 0 to 101 over both
    // 50-byte sentences yet counts 100, while its other counterpart spans 0 to 100.
    EXPECT_EQ(Items(*Pair(0)->OtherIndex),
              (std::vector<AlignRec>{
                  {0, 100, 100}, {101, 181, 80}, {182, 213, 31}, {214, 255, 41}, {256, 295, 39}}));
    // No dialog was raised because all section and paragraph counts agree.
    EXPECT_TRUE(ui.AlignErrors.empty());
}

TEST_F(AutoAlignTest, EmptyBeadSidesTakeTheNextSentenceOrTheParagraphEnd) {
    // The pivot's single sentence takes two other sentences, the third is left over: its
    // empty pivot counterpart lies at the paragraph's end since no sentence follows.
    AddFilePair({{{100}}}, {{{100, 100, 100}}});
    // The run result is not checked here; only the records matter.
    AlignCorpus(s);
    ASSERT_NE(Pair(0), nullptr);
    // The left-over other sentence gets an empty pivot record {100, 100, 0}, which starts and ends
    // at 100, the end of the pivot's only sentence.
    EXPECT_EQ(Items(*Pair(0)->PivotIndex), (std::vector<AlignRec>{{0, 100, 100}, {100, 100, 0}}));
    // The 2-1 bead covers the other sentences at 0 and 101 (0 to 201, 200 bytes); the third
    // sentence, 202 to 302, forms its own record.
    EXPECT_EQ(Items(*Pair(0)->OtherIndex), (std::vector<AlignRec>{{0, 201, 200}, {202, 302, 100}}));
}

TEST_F(AutoAlignTest, ParagraphsWithoutSentencesBecomeOneSegment) {
    // An empty paragraph on one side is paired whole with the other side's paragraph.
    AddFilePair({{{20, 20}, {30}}}, {{{}, {30}}});
    AlignCorpus(s);
    ASSERT_NE(Pair(0), nullptr);
    // Both pivot sentences of the first paragraph merge into one record, 0 to 41 with length 40,
    // because the other paragraph has no sentence.
    EXPECT_EQ(Items(*Pair(0)->PivotIndex), (std::vector<AlignRec>{{0, 41, 40}, {42, 72, 30}}));
    // The empty paragraph still yields a zero-length record {0, 1, 0}, and the next paragraph
    // starts at 2.
    EXPECT_EQ(Items(*Pair(0)->OtherIndex), (std::vector<AlignRec>{{0, 1, 0}, {2, 32, 30}}));
}

TEST_F(AutoAlignTest, DifferentFileCountsStopTheRun) {
    AddFilePair({{{10}}}, {{{10}}});
    // A second file only for language 0 makes the file counts differ.
    t.AddFile(0, "extra.txt", "x");
    AlignRunResult result = AlignCorpus(s);
    EXPECT_FALSE(result.Completed);
    EXPECT_EQ(ui.Texts(MessageKind::Error),
              std::vector<std::string>{"The number of files for English and French is "
                                       "different.\r\nThe automatic alignment is not possible."});
    // The file-count check stops the run before any pair index is built.
    EXPECT_EQ(Pair(0), nullptr);
}

TEST_F(AutoAlignTest, IgnoreSectionsCollapsesBothFilesAndContinues) {
    // The pivot has two one-paragraph sections, and the other side has one section of two
    // paragraphs, so the paragraph totals agree.
    AddFilePair({{{10}}, {{20}}}, {{{10}, {20}}});
    ui.Answers = {Answer::No}; // the second button
    EXPECT_TRUE(AlignCorpus(s).Completed);
    ASSERT_EQ(ui.AlignErrors.size(), 1u);
    // The section mismatch dialog offers "Fix" and "Ignore Sections".
    EXPECT_EQ(ui.AlignErrors[0],
              (ScriptedUi::AlignError{"f00.txt", "f10.txt", "Different number of sections.", "Fix",
                                      "Ignore Sections"}));
    // Ignoring sections rewrites each file's section index as a single section, here 0 to 31 with
    // length 30 (10 + 20).
    EXPECT_EQ(Items(*s.Language(0).Files[0].Indexes.Sections),
              (std::vector<AlignRec>{{0, 31, 30}}));
    EXPECT_EQ(Items(*s.Language(1).Files[0].Indexes.Sections),
              (std::vector<AlignRec>{{0, 31, 30}}));
    ASSERT_NE(Pair(0), nullptr);
    // After the collapse, the two paragraphs on each side align 1-1, which gives two pivot
    // records.
    EXPECT_EQ(Pair(0)->PivotIndex->Count(), 2);
}

// Each case puts its mismatch in the second file pair and names the fix place the run result must
// report.
TEST_F(AutoAlignTest, FixStopsAtTheMismatch) {
    struct Case {
        Layout Pivot, Other;
        std::string Message;
        AlignFixPlace Place;
    };
    const Case cases[] = {
        {{{{10}}, {{20}}, {{30}}},
         {{{10}}, {{20, 30}}},
         "Different number of sections.",
         {1, 1, 1, -1}},
        {{{{10}}, {{20}, {30}, {40}}},
         {{{10}}, {{20}, {30}}},
         "Different number of paragraphs in section 2.",
         {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh session, so errors and pairs from one case do not carry into the
        // next.
        test::TestSession fresh;
        Session& session = fresh.Session;
        session.ResetLanguages(2);
        // File 0 gets the same one-sentence layout in both languages; only file 1 carries the
        // case's mismatch.
        for (int file = 0; file < 2; ++file)
            for (int language = 0; language < 2; ++language) {
                fresh.AddFile(language, "g" + std::to_string(language) + std::to_string(file),
                              std::string(200, 'x'));
                SetSpans(session.Language(language), file,
                         file == 0 ? Layout{{{5}}} : (language == 0 ? c.Pivot : c.Other));
            }
        AlignRunResult result = AlignCorpus(session);
        EXPECT_FALSE(result.Completed);
        // The message is printed with a failed comparison to tell the cases apart.
        EXPECT_EQ(result.Fix, c.Place) << c.Message;
        ASSERT_EQ(fresh.Ui.AlignErrors.size(), 1u);
        EXPECT_EQ(fresh.Ui.AlignErrors[0].Message, c.Message);
        // Sections and paragraphs are checked for every file before any is aligned.
        EXPECT_EQ((*session.AlignPairs[0])[0], nullptr);
        EXPECT_EQ((*session.AlignPairs[0])[1], nullptr);
    }
}

TEST_F(AutoAlignTest, CancelOnParagraphsStopsWithoutFix) {
    AddFilePair({{{10}, {20}}}, {{{10}}});
    ui.Answers = {Answer::Cancel};
    // Cancelling gives a result that is not completed and has no fix place.
    EXPECT_EQ(AlignCorpus(s), (AlignRunResult{false, std::nullopt}));
    // For a paragraph mismatch the second button is "Cancel" rather than "Ignore Sections".
    EXPECT_EQ(ui.AlignErrors[0].SecondButton, "Cancel");
}

TEST_F(AutoAlignTest, SentenceTableLimit) {
    // 800 x 640 sentences are aligned; 801 x 640 stop with the mismatch dialog, keeping the
    // file pair aligned before.
    AddFilePair({{{7}}}, {{{7}}});
    // One paragraph of 800 pivot sentences against 640 other sentences stays within the sentence
    // table.
    AddFilePair({{std::vector<std::int32_t>(800, 30)}}, {{std::vector<std::int32_t>(640, 37)}});
    // 801 pivot sentences exceed the table, so this third pair stops the run.
    AddFilePair({{std::vector<std::int32_t>(801, 30)}}, {{std::vector<std::int32_t>(640, 37)}});
    AlignRunResult result = AlignCorpus(s);
    // The result carries a fix place instead of completing.
    EXPECT_EQ(result.Fix, (AlignFixPlace{1, 2, 0, 0}));
    EXPECT_NE(Pair(0), nullptr);
    ASSERT_NE(Pair(1), nullptr);
    // The large aligned pair has equal record counts on both sides, at least 640.
    EXPECT_GE(Pair(1)->PivotIndex->Count(), 640);
    EXPECT_EQ(Pair(1)->PivotIndex->Count(), Pair(1)->OtherIndex->Count());
    // The overflowing pair gets no index.
    EXPECT_EQ(Pair(2), nullptr);
    EXPECT_EQ(ui.AlignErrors.at(0).Message,
              "Too many sentences in section 1, paragraph 1. Please split the paragraphs.");
}

TEST_F(AutoAlignTest, RerunLeavesAlignedPairsAlone) {
    AddFilePair({{{10}}}, {{{10}}});
    AddFilePair({{{10}}}, {{{10}}});
    // Sizes the pair lists so that an index can be planted in slot 0 before the run.
    PadAlignPairs(s);
    auto kept = std::make_unique<DoubleAlignIndex>();
    DoubleAlignIndex* keptPointer = kept.get();
    (*s.AlignPairs[0])[0] = std::move(kept);
    EXPECT_TRUE(AlignCorpus(s).Completed);
    EXPECT_EQ(Pair(0), keptPointer);
    // The planted index stays empty: the run neither rebuilt nor replaced it.
    EXPECT_EQ(Pair(0)->PivotIndex->Count(), 0);
    ASSERT_NE(Pair(1), nullptr);
    DoubleAlignIndex* second = Pair(1);
    // A second run keeps the pair built by the first one at the same address.
    EXPECT_TRUE(AlignCorpus(s).Completed);
    EXPECT_EQ(Pair(1), second);
}

TEST_F(AutoAlignTest, FilesWithoutSentencesOrIndexes) {
    // A file without any sentence has no section: after "Ignore Sections" the paragraph counts
    // differ. A file pair whose indexes are not built stays unaligned without a question.
    AddFilePair({{{10}}}, {});
    AddFilePair({{{10}}}, {{{10}}});
    // Removing the sentence index of the second pair's other file leaves that pair without
    // indexes.
    s.Language(1).Files[1].Indexes.Sentences.reset();
    // The first No picks "Ignore Sections"; the second answers the paragraph dialog that follows.
    ui.Answers = {Answer::No, Answer::No};
    AlignRunResult result = AlignCorpus(s);
    EXPECT_FALSE(result.Completed);
    ASSERT_EQ(ui.AlignErrors.size(), 2u);
    EXPECT_EQ(ui.AlignErrors[1].Message, "Different number of paragraphs in section 1.");
    // The sentence-less other file now has one section record from 0 to 20000 with zero length.
    EXPECT_EQ(Items(*s.Language(1).Files[0].Indexes.Sections),
              (std::vector<AlignRec>{{0, 20000, 0}}));
}

TEST_F(AutoAlignTest, PaddingKeepsEntriesAndCreatesLists) {
    s.AddLanguage();
    AddFilePair({{{10}}}, {{{10}}});
    AddFilePair({{{10}}}, {{{10}}});
    s.AlignPairs[0] = std::make_unique<DoubleAlignIndexes>();
    s.AlignPairs[0]->push_back(std::make_unique<DoubleAlignIndex>());
    // After padding, list 0 keeps its planted entry and gains a null slot, list 1 is created with
    // one slot per file pair, and list 2 stays null.
    PadAlignPairs(s);
    ASSERT_EQ(s.AlignPairs[0]->size(), 2u);
    EXPECT_NE((*s.AlignPairs[0])[0], nullptr);
    EXPECT_EQ((*s.AlignPairs[0])[1], nullptr);
    ASSERT_NE(s.AlignPairs[1], nullptr);
    EXPECT_EQ(s.AlignPairs[1]->size(), 2u);
    EXPECT_EQ(s.AlignPairs[2], nullptr);
}

} // namespace
} // namespace tavrinel
