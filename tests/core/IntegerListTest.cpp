/*
 * Tests IntegerList, a sorted list of 32-bit keys. Its searches (floor, bounds and Find) are
 * checked against the standard library, with and without repeated keys. The test also covers
 * ordered insertion, capacity growth in steps of 8192, and a stream image that can be loaded as a
 * copy or read in place. A list read in place has empty Items and copies its keys only when it is
 * changed.
 */
#include "base/integer_list.h"

#include "base/stream_io.h"
#include "platform/error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavrinel;

namespace {

// A list read in place returns empty Items, so this helper shows keys only after a load or a
// change.
std::vector<std::int32_t> Values(const IntegerList& list) {
    return {list.Items().begin(), list.Items().end()};
}

void Fill(IntegerList& list, std::initializer_list<std::int32_t> keys) {
    for (std::int32_t k : keys)
        list.Add(k);
}

} // namespace

// IndexOfFloor gives the last index whose key is at or below the given key, or -1 below the first
// key and on an empty list.
TEST(IntegerList, IndexOfFloorFindsTheEntryAtOrBelow) {
    IntegerList list;
    EXPECT_EQ(list.IndexOfFloor(5), -1);
    Fill(list, {10, 20, 30});
    struct {
        std::int32_t Key, Floor;
    } cases[] = {{5, -1}, {10, 0}, {15, 0}, {20, 1}, {29, 1}, {30, 2}, {99, 2}};
    for (auto c : cases)
        EXPECT_EQ(list.IndexOfFloor(c.Key), c.Floor) << c.Key;
    std::int32_t index = 0;
    // A miss leaves the insertion point in index: 25 would go at 2, before 30.
    EXPECT_FALSE(list.Find(25, index));
    EXPECT_EQ(index, 2);
}

TEST(IntegerList, SearchesAnswerAsTheStandardLibraryForEveryLengthWithAndWithoutRepeats) {
    for (int length = 0; length <= 33; ++length)
        for (int repeat : {1, 3}) {
            std::vector<std::int32_t> keys;
            for (int i = 0; i < length; ++i)
                keys.push_back(10 * (i / repeat));
            IntegerList owned;
            for (std::int32_t key : keys)
                owned.Add(key);
            // A list read in place searches from where its last search ended: the keys are
            // asked for upwards, downwards and by leaps, so that it starts from everywhere.
            std::string image;
            MemoryOutStream out(image);
            owned.SaveToStream(out);
            IntegerList viewed;
            // The last argument is an upper limit on the keys, and 10·length is above the largest
            // key, 10·((length − 1) / repeat).
            ASSERT_TRUE(viewed.ViewChecked(image, nullptr, 10 * length));
            std::vector<std::int32_t> asked;
            // Steps of 5 from below the first key to above the last hit both stored keys and the
            // gaps between them.
            for (std::int32_t key = -5; key <= 10 * length + 5; key += 5)
                asked.push_back(key);
            const std::size_t upwards = asked.size();
            asked.insert(asked.end(), asked.rbegin(), asked.rend());
            for (std::size_t i = 0; i < upwards; ++i)
                asked.push_back(asked[(i * 7) % upwards]);
            SCOPED_TRACE(::testing::PrintToString(keys));
            for (const IntegerList* list : {&owned, &viewed})
                for (std::int32_t key : asked) {
                    const auto lower =
                        std::lower_bound(keys.begin(), keys.end(), key) - keys.begin();
                    const auto upper =
                        std::upper_bound(keys.begin(), keys.end(), key) - keys.begin();
                    EXPECT_EQ(list->LowerBound(key), lower) << key;
                    EXPECT_EQ(list->UpperBound(key), upper) << key;
                    std::int32_t index = -1;
                    const bool found = list->Find(key, index);
                    EXPECT_EQ(found, lower != upper) << key;
                    // On a hit, the index may be any place within the run of equal keys. On a
                    // miss, it must be the lower bound.
                    EXPECT_EQ(index,
                              found ? std::clamp<std::ptrdiff_t>(index, lower, upper - 1) : lower)
                        << key;
                }
            if (length > 2) {
                // The lower bound within positions 1 to length − 1 is still given as an index into
                // the whole list.
                EXPECT_EQ(owned.LowerBound(keys[1], 1, length - 1),
                          std::lower_bound(keys.begin() + 1, keys.end() - 1, keys[1]) -
                              keys.begin());
            }
        }
}

TEST(IntegerList, AddSortsInAfterEqualKeysAndInsertBeyondTheEndSortsToo) {
    IntegerList list;
    Fill(list, {30, 10, 20, 20});
    // Add places a key after the keys equal to it: 20 goes after 10, 20, 20, at index 3.
    EXPECT_EQ(list.Add(20), 3);
    EXPECT_EQ(Values(list), (std::vector<std::int32_t>{10, 20, 20, 20, 30}));
    EXPECT_EQ(list.Insert(5, 1), 1);    // inside: placed as asked
    // An index past the end is not used as given: 15 is placed by key, landing at 2 between 5 and
    // 20.
    EXPECT_EQ(list.Insert(15, 100), 2); // beyond the end: sorted in
    EXPECT_EQ(Values(list), (std::vector<std::int32_t>{10, 5, 15, 20, 20, 20, 30}));
    // A negative insert index throws Error, while Delete ignores indexes out of range.
    EXPECT_THROW(list.Insert(1, -1), Error);
    list.Delete(1);
    list.Delete(99);
    list.Delete(-1);
    EXPECT_EQ(Values(list), (std::vector<std::int32_t>{10, 15, 20, 20, 20, 30}));
}

TEST(IntegerList, CapacityGrowsInStepsAndClearReturnsToOneStep) {
    IntegerList list;
    EXPECT_EQ(list.Capacity(), 8192);
    list.SetCapacity(8192);
    EXPECT_EQ(list.Capacity(), 8192);
    // Capacity rounds up to a whole step: 8193 becomes two steps, 16384.
    list.SetCapacity(8193);
    EXPECT_EQ(list.Capacity(), 16384);
    for (std::int32_t i = 0; i < 20000; ++i)
        list.Add(i);
    EXPECT_EQ(list.Capacity() % 8192, 0);
    EXPECT_GE(list.Capacity(), 20000);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 8192);
}

TEST(IntegerList, StreamImageRoundTripsAndDamageLeavesItEmpty) {
    IntegerList list;
    Fill(list, {3, 1, 2});
    std::string bytes;
    MemoryOutStream out(bytes);
    list.SaveToStream(out);
    // Three keys give an image of sixteen bytes.
    EXPECT_EQ(bytes.size(), 16u);

    IntegerList loaded;
    MemoryInStream in(bytes);
    loaded.LoadFromStream(in);
    EXPECT_EQ(Values(loaded), (std::vector<std::int32_t>{1, 2, 3}));

    // A cut image and two four-byte images must each be refused, whether loaded or read in place.
    for (std::string damaged : {bytes.substr(0, 10), std::string("\x00\x00\x00\x40", 4),
                                std::string("\xFF\xFF\xFF\xFF", 4)}) {
        MemoryInStream bad(damaged);
        EXPECT_THROW(loaded.LoadFromStream(bad), Error);
        // A failed load leaves the list empty, not holding keys from before.
        EXPECT_EQ(loaded.Count(), 0);
        // Read in place, the same image is refused the same way.
        EXPECT_THROW(loaded.ViewChecked(damaged, nullptr, 3), Error);
        EXPECT_EQ(loaded.Count(), 0);
    }

    // Read in place: the same keys, no copy until the list changes.
    IntegerList viewed;
    ASSERT_TRUE(viewed.ViewChecked(bytes, nullptr, 3));
    EXPECT_TRUE(viewed.InPlace());
    // Read in place, the keys stay in the image bytes, so Items is empty while searches still
    // work.
    EXPECT_TRUE(viewed.Items().empty());
    EXPECT_EQ(viewed.IndexOfFloor(2), 1);
    // The first change copies the keys out of the image, so the list is no longer in place.
    viewed.Add(0);
    EXPECT_FALSE(viewed.InPlace());
    EXPECT_EQ(Values(viewed), (std::vector<std::int32_t>{0, 1, 2, 3}));
    // A limit of two is below the key 3, so the image is refused with false instead of an
    // exception, and the list is left empty.
    EXPECT_FALSE(viewed.ViewChecked(bytes, nullptr, 2)); // beyond a text of two bytes
    EXPECT_EQ(viewed.Count(), 0);
}
