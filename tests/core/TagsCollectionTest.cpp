/*
 * Tests TagsCollection, an index from tag names to positions in which names that differ only in
 * case are one name. It also tests TagsCollections, a list of such indexes that saves to a stream
 * and loads back. Sample builds an index from positions added out of order. The tests query the
 * last position at or before a point and round-trip a list through memory. They also feed damaged
 * images, each of which must throw and leave the index empty.
 */
#include "corpus/tags_collection.h"

#include "base/stream_io.h"
#include "platform/error.h"
#include "platform/scripted_ui.h"

#include <gtest/gtest.h>

using namespace tavrinel;

namespace {

// The positions 150, 10 and 50 go in unsorted, so the lookups show that the index orders them
// itself.
std::unique_ptr<TagsCollection> Sample() {
    auto tags = std::make_unique<TagsCollection>();
    for (std::int32_t pos : {150, 10, 50})
        tags->AddPosition("div", pos);
    tags->AddPosition("P", 3);
    tags->AddPosition("p", 1);
    return tags;
}

} // namespace

TEST(TagsCollection, FindAtOrBeforeAnswersTheLastOccurrenceNotAfter) {
    auto tags = Sample();
    // With div at 10, 50 and 150, a query at 100 answers 50. The value -1 means no occurrence at
    // or before the point.
    EXPECT_EQ(tags->FindAtOrBefore("div", 100), 50);
    EXPECT_EQ(tags->FindAtOrBefore("DIV", 150), 150);
    EXPECT_EQ(tags->FindAtOrBefore("div", 5), -1);
    EXPECT_EQ(tags->FindAtOrBefore("span", 100), -1);
    EXPECT_EQ(tags->Count(), 2); // "P" and "p" are one name
    EXPECT_EQ(tags->FindAtOrBefore("p", 2), 1);
}

TEST(TagsCollection, SavedIndexesLoadBackWithEmptyEntries) {
    ScriptedUi ui;
    TagsCollections collections;
    collections.push_back(Sample());
    // emplace_back adds a null entry, which must still be null after the save and load.
    collections.emplace_back();
    std::string bytes;
    MemoryOutStream out(bytes);
    collections.SaveToStream(out);

    TagsCollections loaded;
    MemoryInStream in(bytes);
    ASSERT_TRUE(loaded.LoadFromStream(in, ui));
    ASSERT_EQ(loaded.size(), 2u);
    ASSERT_TRUE(loaded[0]);
    EXPECT_EQ(loaded[0]->Name(0), "div");
    EXPECT_EQ(loaded[0]->FindAtOrBefore("div", 149), 50);
    EXPECT_EQ(loaded[0]->FindAtOrBefore("P", 5), 3);
    EXPECT_FALSE(loaded[1]);
}

TEST(TagsCollection, DamagedImagesLoadNothing) {
    auto image = [](auto write) {
        std::string bytes;
        MemoryOutStream out(bytes);
        write(out);
        return bytes;
    };
    // Two names equal but for case form a duplicate, which the loader must refuse.
    std::string duplicate = image([](OutStream& out) {
        WriteInt(out, 2);
        for (const char* name : {"a", "A"}) {
            WriteString(out, name);
            WriteInt(out, 0);
        }
    });
    // The name length field holds 0x7FFFFFFF, far more than the image contains.
    std::string hugeName = image([](OutStream& out) {
        WriteInt(out, 1);
        WriteInt(out, 0x7FFFFFFF);
    });
    std::string good = image([](OutStream& out) { Sample()->SaveToStream(out); });
    // The third image is a valid save cut short by two bytes.
    for (const std::string& bytes : {duplicate, hugeName, good.substr(0, good.size() - 2)}) {
        TagsCollection tags;
        // The entry added first shows that a failed load also clears what was already there.
        tags.AddPosition("old", 1);
        MemoryInStream in(bytes);
        EXPECT_THROW(tags.LoadFromStream(in), Error);
        EXPECT_EQ(tags.Count(), 0);
    }
}
