#include "base/align_index.h"

#include "base/stream_io.h"
#include "platform/error.h"
#include "platform/scripted_ui.h"
#include "session/session.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <utility>

using namespace tavrinel;

namespace {

/// Spans [start, end) of ten positions each, with gaps of `gap` positions.
std::unique_ptr<AlignIndex> Spans(int count, std::int32_t first, std::int32_t gap = 0) {
    auto index = std::make_unique<AlignIndex>();
    for (int i = 0; i < count; ++i) {
        std::int32_t start = first + i * (10 + gap);
        index->AddItem({start, start + 10, i + 1});
    }
    return index;
}

/// A pair of ten spans, the pivot from 0 and the other file from 1000.
std::unique_ptr<DoubleAlignIndex> Pair() {
    auto pair = std::make_unique<DoubleAlignIndex>();
    pair->PivotIndex = Spans(10, 0);
    pair->OtherIndex = Spans(10, 1000);
    return pair;
}

/// The collections saved one after the other into one stream.
std::string Saved(const auto&... collections) {
    std::string bytes;
    MemoryOutStream out(bytes);
    (collections.SaveToStream(out), ...);
    return bytes;
}

std::string ErrorOf(auto&& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST(AlignIndex, LooksUpSpansAroundPositions) {
    auto index = Spans(3, 0, 5);             // [0,10) [15,25) [30,40)
    EXPECT_EQ(index->FirstAtOrAfter(10), 1); // a span's end belongs to the next one
    EXPECT_EQ(index->FirstAtOrAfter(12), 1); // in a gap: the span after it
    EXPECT_EQ(index->FirstAtOrAfter(20), 1);
    EXPECT_EQ(index->FirstAtOrAfter(45), 3);
    EXPECT_EQ(index->LastBefore(15), 0);
    EXPECT_EQ(index->LastBefore(16), 1);
    EXPECT_EQ(index->LastBefore(0), -1);
    EXPECT_EQ(index->Span(5, 31), (AlignRec{0, 40, 6}));
    EXPECT_EQ(index->Span(12, 14), (AlignRec{15, 10, 0})); // inside a gap: no span
    EXPECT_EQ(ErrorOf([&] { index->Span(45, 50); }), kIndexOutOfBounds);
}

TEST(AlignIndex, ItemsKeepTheirRecordsThroughInsertAndDelete) {
    AlignIndex index;
    index.AddItem({20, 30, 2});
    index.AddItem({0, 10, 1});
    index.AddItem({20, 25, 3}); // after the equal start
    index.SetMarked(1, true);
    index.Delete(0);
    EXPECT_EQ(index.GetItem(0), (AlignRec{20, 30, 2}));
    EXPECT_TRUE(index.Marked(0));
    EXPECT_EQ(index.GetItem(1), (AlignRec{20, 25, 3}));
    index.InsertItem({5, 6, 7}, 1);
    EXPECT_EQ(index.GetItem(1), (AlignRec{5, 6, 7}));
    EXPECT_FALSE(index.Marked(1));
    index.ClearMarks();
    EXPECT_FALSE(index.Marked(0));
    EXPECT_EQ(ErrorOf([&] { index.GetItem(3); }), kIndexOutOfBounds);
    EXPECT_EQ(ErrorOf([&] { index.SetMarked(-1, true); }), kIndexOutOfBounds);
}

TEST(AlignIndex, AnImageReadInPlaceReadsAsLoadedAndTakesACopyBeforeItChanges) {
    auto spans = Spans(3, 0, 5); // [0,10) [15,25) [30,40)
    auto image = std::make_shared<std::string>(Saved(*spans));
    const std::string stored = *image;
    AlignIndex index;
    ASSERT_TRUE(index.ViewChecked(*image, image, 40));
    EXPECT_TRUE(index.InPlace());
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(index.GetItem(i), spans->GetItem(i));
    EXPECT_EQ(index.FirstAtOrAfter(12), 1);
    EXPECT_EQ(index.UpperBound(15), 2);
    EXPECT_EQ(index.LowerBound(15), 1);
    EXPECT_FALSE(index.Marked(0));

    // Marking or inserting works on a copy; the stored bytes stay as they were.
    index.SetMarked(2, true);
    EXPECT_FALSE(index.InPlace());
    index.InsertItem({40, 45, 9}, 3);
    EXPECT_TRUE(index.Marked(2));
    EXPECT_EQ(index.GetItem(1), spans->GetItem(1));
    EXPECT_EQ(index.GetItem(3), (AlignRec{40, 45, 9}));
    EXPECT_EQ(*image, stored);

    // Read in place, a damaged image is refused as one loaded from a stream is.
    AlignIndex unordered;
    unordered.AddItem({0, 10, 1});
    unordered.InsertItem({20, 30, 1}, 0);
    const struct {
        std::string Image;
        std::int32_t Size;
    } refused[] = {{stored, 39}, {Saved(unordered), 40}, {stored.substr(0, 20), 40}};
    for (const auto& [bytes, size] : refused) {
        bool read = true;
        try {
            read = index.ViewChecked(bytes, nullptr, size);
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), kStreamReadError);
            read = false;
        }
        EXPECT_FALSE(read) << size;
        EXPECT_EQ(index.Count(), 0);
        EXPECT_FALSE(index.InPlace());
    }
}

TEST(AlignIndex, AnImageReadInPlaceKnowsWhetherItsSpansOverlapAsALoadedOneDoes) {
    const struct {
        std::vector<AlignRec> Spans;
        bool Disjoint;
    } cases[] = {
        {{{0, 10, 10}, {10, 20, 10}, {25, 30, 5}}, true},
        {{{0, 10, 10}, {5, 20, 15}}, false},
        // The empty span at the text's end holds nothing and is passed over.
        {{{0, 10, 10}, {12, 40, 28}, {40, 39, 0}}, true},
        {{}, true},
    };
    for (const auto& c : cases) {
        AlignIndex owned;
        for (const AlignRec& span : c.Spans)
            owned.AddItem(span);
        SCOPED_TRACE(::testing::PrintToString(owned.Count()) + (c.Disjoint ? " disjoint" : ""));
        auto image = std::make_shared<std::string>(Saved(owned));
        AlignIndex inPlace;
        ASSERT_TRUE(inPlace.ViewChecked(*image, image, 40));
        EXPECT_EQ(owned.Disjoint(), c.Disjoint);
        EXPECT_EQ(inPlace.Disjoint(), c.Disjoint);
        // A change takes a copy, whose answer follows the change.
        inPlace.AddItem({0, 40, 40});
        EXPECT_EQ(inPlace.Disjoint(), c.Spans.empty());
    }
}

/// An image read in place is checked four spans at a time where it can be: on lists of every
/// length with spans out of order, overlapping, empty at the end, too long or of a negative
/// length here and there, it is refused and known disjoint exactly as a loaded copy is.
TEST(AlignIndex, AnImageReadInPlaceIsCheckedAsALoadedOne) {
    constexpr std::int32_t kSize = 1000;
    std::mt19937 random(7);
    const auto chance = [&random](int percent) {
        return static_cast<int>(random() % 100) < percent;
    };
    int refused = 0, overlapping = 0;
    for (int round = 0; round < 3000; ++round) {
        const auto count = static_cast<std::int32_t>(random() % 41);
        std::string image(4 + 12 * static_cast<std::size_t>(count), '\0');
        auto* bytes = reinterpret_cast<unsigned char*>(image.data());
        EncodeInt(count, bytes);
        std::int32_t start = 0;
        const int flaws = static_cast<int>(random() % 3);
        for (std::int32_t i = 0; i < count; ++i) {
            start += static_cast<std::int32_t>(random() % 20);
            std::int32_t end = start + static_cast<std::int32_t>(random() % 30);
            std::int32_t length = end - start;
            if (flaws > 0 && chance(4))
                start -= 25; // before the span before, or overlapping it
            if (flaws > 0 && chance(3))
                std::tie(start, end) = std::pair(kSize, kSize - 1); // empty at the end
            if (flaws > 1 && chance(2))
                end = start - 1 - static_cast<std::int32_t>(random() % 3);
            if (flaws > 1 && chance(2))
                length = -1;
            if (flaws > 1 && chance(1))
                end = kSize + 1;
            unsigned char* item = bytes + 4 + 12 * static_cast<std::size_t>(i);
            EncodeInt(start, item);
            EncodeInt(end, item + 4);
            EncodeInt(length, item + 8);
        }
        AlignIndex loaded;
        MemoryInStream in(image);
        const bool sound = loaded.LoadChecked(in, kSize);
        AlignIndex inPlace;
        ASSERT_EQ(inPlace.ViewChecked(image, nullptr, kSize), sound) << round;
        refused += !sound;
        if (sound) {
            ASSERT_EQ(inPlace.Disjoint(), loaded.Disjoint()) << round;
            overlapping += !loaded.Disjoint();
        }
    }
    // Both answers were met often.
    EXPECT_GT(refused, 300);
    EXPECT_GT(overlapping, 100);
}

TEST(AlignIndex, MapsPivotRangesToTheAlignedOtherRange) {
    auto pair = Pair();
    EXPECT_EQ(pair->MapPivotToOther(53, 54), (PosRange{1050, 1060})); // inside item 5
    EXPECT_EQ(pair->MapPivotToOther(52, 78), (PosRange{1050, 1080})); // items 5 to 7
    EXPECT_EQ(pair->MapOtherToPivot(1050, 1080), (PosRange{50, 80}));
    pair->OtherIndex = Spans(3, 1000); // shorter other side: clamped to its last item
    EXPECT_EQ(pair->MapPivotToOther(52, 78), (PosRange{1030, 1030}));
    EXPECT_EQ(ErrorOf([&] { pair->MapPivotToOther(-5, 3); }), kIndexOutOfBounds);
}

TEST(AlignIndexCollections, RoundTripWithEmptyEntries) {
    ScriptedUi ui;
    DoubleAlignIndexes pairs;
    pairs.push_back(Pair());
    pairs.emplace_back();
    pairs.push_back(Pair());
    pairs.back()->OtherIndex.reset(); // one side missing: reads back as an empty entry
    AlignIndexes spans;
    spans.push_back(Spans(2, 7));
    spans.emplace_back();
    std::string bytes = Saved(pairs, spans);

    MemoryInStream in(bytes);
    DoubleAlignIndexes pairsBack;
    AlignIndexes spansBack;
    ASSERT_TRUE(pairsBack.LoadFromStream(in, ui));
    ASSERT_TRUE(spansBack.LoadFromStream(in, ui));
    EXPECT_EQ(in.Remaining(), 0);
    ASSERT_EQ(pairsBack.size(), 3u);
    ASSERT_TRUE(pairsBack[0]);
    EXPECT_EQ(pairsBack[0]->OtherIndex->GetItem(9), (AlignRec{1090, 1100, 10}));
    EXPECT_FALSE(pairsBack[1]);
    EXPECT_FALSE(pairsBack[2]);
    ASSERT_EQ(spansBack.size(), 2u);
    EXPECT_EQ(spansBack[0]->GetItem(1), (AlignRec{17, 27, 2}));
    EXPECT_FALSE(spansBack[1]);
    EXPECT_TRUE(ui.Messages.empty());
}

TEST(AlignIndexCollections, ABlockOfAnotherVersionIsSkippedWhole) {
    ScriptedUi ui;
    AlignIndexes spans;
    spans.push_back(Spans(3, 0));
    IntegerLists lines;
    lines.push_back(std::make_unique<IntegerList>());
    lines[0]->Add(42);
    std::string bytes = Saved(spans, lines);
    bytes[4] = 2; // version 65536 of the first block becomes 2
    bytes[6] = 0;

    MemoryInStream in(bytes);
    AlignIndexes spansBack;
    spansBack.push_back(Spans(1, 0));
    EXPECT_FALSE(spansBack.LoadFromStream(in, ui));
    EXPECT_TRUE(spansBack.empty());
    EXPECT_EQ(ui.Texts(MessageKind::Error), std::vector<std::string>{kUnknownIndexVersion});
    IntegerLists linesBack;
    ASSERT_TRUE(linesBack.LoadFromStream(in, ui));
    EXPECT_EQ((*linesBack[0])[0], 42);
}

TEST(AlignIndexCollections, ADamagedBlockRaisesAnErrorAndLoadsNothing) {
    ScriptedUi ui;
    AlignIndexes spans;
    spans.push_back(Spans(3, 0));
    std::string good = Saved(spans);
    std::string wrongCount = good;
    wrongCount[12] = 100; // more items than bytes
    std::string badEnd = good;
    badEnd[3] = 0x7F; // end offset beyond the stream
    for (const std::string& bytes : {good.substr(0, good.size() - 1), wrongCount, badEnd}) {
        MemoryInStream in(bytes);
        AlignIndexes loaded;
        EXPECT_EQ(ErrorOf([&] { loaded.LoadFromStream(in, ui); }), kStreamReadError);
        EXPECT_TRUE(loaded.empty());
    }
    MemoryInStream in(wrongCount); // a sound end offset: positioned after the block
    AlignIndexes loaded;
    EXPECT_THROW(loaded.LoadFromStream(in, ui), Error);
    EXPECT_EQ(in.Remaining(), 0);
}

TEST(SessionAlignment, SegmentIndexAndMapRangeGoThroughThePairs) {
    ScriptedUi ui;
    Session session(ui, {"/tmp/", "/tmp/", "/tmp/"});
    for (int p = 0; p < 2; ++p) {
        session.AlignPairs[p] = std::make_unique<DoubleAlignIndexes>();
        session.AlignPairs[p]->push_back(Pair());
    }
    session.AlignPairs[1]->at(0)->OtherIndex = Spans(10, 5000, 10); // language 3: 20 apart

    EXPECT_EQ(session.SegmentIndex(0, 0), session.AlignPairs[0]->at(0)->PivotIndex.get());
    EXPECT_EQ(session.SegmentIndex(2, 0), session.AlignPairs[1]->at(0)->OtherIndex.get());
    EXPECT_EQ(session.SegmentIndex(3, 0), nullptr);
    EXPECT_EQ(session.SegmentIndex(1, 1), nullptr);

    EXPECT_EQ(session.MapRange(0, 1, 0, 53, 54), (PosRange{1050, 1060}));
    EXPECT_EQ(session.MapRange(1, 0, 0, 1050, 1060), (PosRange{50, 60}));
    EXPECT_EQ(session.MapRange(1, 2, 0, 1052, 1078), (PosRange{5100, 5150}));
    EXPECT_EQ(session.MapRange(0, 7, 0, 3, 4), (PosRange{3, 4}));
    EXPECT_EQ(ErrorOf([&] { session.MapRange(0, 3, 0, 3, 4); }), kIndexOutOfBounds);
    EXPECT_EQ(ErrorOf([&] { session.MapRange(1, 0, 1, 3, 4); }), kIndexOutOfBounds);
}
