#pragma once
/// \file
/// An ascending list of signed 32-bit keys: line and page starts, tag positions, the keys of
/// span lists. Ascending keys are appended without a search; every lookup is a binary search.
/// A list may also read a stored image in place, in a mapped file, until something changes it.

#include "base/index_collection.h"
#include "base/stream_io.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tavrinel {

class IntegerList {
public:
    /// Capacity grows in steps of this many entries.
    static constexpr std::int32_t kCapacityStep = 8192;

    IntegerList() = default;
    virtual ~IntegerList() = default;
    IntegerList(const IntegerList&) = delete;
    IntegerList& operator=(const IntegerList&) = delete;

    /// Count, then the values. Loading replaces the contents; a short or damaged image raises
    /// "Stream read error." and leaves the list empty.
    void LoadFromStream(InStream& in) { LoadChecked(in, std::numeric_limits<std::int32_t>::max()); }
    virtual void SaveToStream(OutStream& out) const;
    /// Moves `in` past one stored list without decoding it, checking only that its entries are
    /// there: for a list that waits to be read later.
    static void SkipImage(InStream& in);
    /// Removes every entry; the capacity returns to one step.
    virtual void Clear();

    std::int32_t Count() const { return count_; }
    /// Entries the list can hold before it grows: always a multiple of `kCapacityStep`.
    std::int32_t Capacity() const { return capacity_; }
    /// Raises the capacity to `n` rounded up to a whole step; never lowers it.
    void SetCapacity(std::int32_t n);

    std::int32_t operator[](std::int32_t i) const {
        return DecodeInt(keys_ + static_cast<std::size_t>(i) * keyStride_);
    }
    /// The keys of a list that holds them itself: empty while it reads an image in place,
    /// which only the span and line lists of a workspace opened for a search do.
    std::span<const std::int32_t> Items() const { return items_; }

    /// The keys are positions in text order inside a text of `size` bytes: sorted, none below
    /// 0 or beyond `size`. Checks a stored list before it is trusted.
    bool FitsText(std::int32_t size) const;
    /// `LoadFromStream` and `FitsText` in one pass over the keys, while they are in the cache:
    /// false when the list does not fit a text of `size` bytes.
    virtual bool LoadChecked(InStream& in, std::int32_t size);
    /// `LoadChecked` of the image at the start of `image`, read in place: the list reads those
    /// bytes, which `keeper` keeps alive, until something changes it, when it takes a copy.
    /// False, with the list empty, when the image is short or does not fit.
    virtual bool ViewChecked(std::string_view image, std::shared_ptr<const void> keeper,
                             std::int32_t size);
    /// The list reads a stored image in place.
    bool InPlace() const { return inPlace_; }

    /// Binary search: true when `key` is present; `index` is then one of its entries,
    /// otherwise the place where it would be inserted.
    bool Find(std::int32_t key, std::int32_t& index) const;
    /// The entry equal to `key`, else the last entry below it, else -1.
    std::int32_t IndexOfFloor(std::int32_t key) const;
    /// The first entry not below `key` among the entries [from, to); `to` when none.
    std::int32_t LowerBound(std::int32_t key, std::int32_t from, std::int32_t to) const;
    /// The first entry not below `key`, or Count. In a list read in place the search starts
    /// where the last one ended: the hits of a search look up lines and segments in text order,
    /// a few entries apart, and a search from there touches a few cache lines, not the whole
    /// height of the list.
    std::int32_t LowerBound(std::int32_t key) const;
    /// The first entry above `key` among the entries [from, to); `to` when none.
    std::int32_t UpperBound(std::int32_t key, std::int32_t from, std::int32_t to) const;
    std::int32_t UpperBound(std::int32_t key) const { return UpperBound(key, 0, Count()); }
    /// Sorted insertion after all equal keys; a key not below the last one is appended.
    std::int32_t Add(std::int32_t key);
    /// Inserts at `index` regardless of order; at or beyond Count this is `Add`. A negative
    /// index raises "Index is out of bounds.".
    std::int32_t Insert(std::int32_t key, std::int32_t index);
    /// Removes entry `index`; nothing happens for an index outside the list.
    void Delete(std::int32_t index);

protected:
    /// Derived lists that keep a record per entry set this and follow the entries through
    /// `RecordInserted` and `RecordDeleted`.
    bool hasRecords_ = false;
    virtual void RecordInserted(std::int32_t) {}
    virtual void RecordDeleted(std::int32_t) {}
    /// Makes room for one more entry.
    void Grow();
    /// Takes a copy of an image read in place, before the list changes; derived lists copy
    /// their records first.
    virtual void MakeOwn();
    /// Checks the count at the start of `image` for records of `recordBytes` each and reads
    /// the keys, the first four bytes of each record, in place; 0 keys when the image is short.
    /// Returns the records' first byte.
    const unsigned char* AttachImage(std::string_view image, std::size_t recordBytes,
                                     std::shared_ptr<const void> keeper);
    /// Replaces the contents by `count` keys decoded from an image.
    void AssignKeys(std::vector<std::int32_t> keys);
    /// One step of the order check of `FitsText`: `key` is not below `previous`, which
    /// becomes `key`.
    static bool InOrder(std::int32_t& previous, std::int32_t key) {
        const bool inOrder = previous <= key;
        previous = key;
        return inOrder;
    }
    /// Asks for the bytes that a pass over the records reaches a little after record `i`. The
    /// hardware fetches ahead only within a page, and a list read in place lies in pages of the
    /// file cache that were never touched: without this a check of millions of records waits
    /// at every page and runs at a fraction of memory speed. Harmless past the end.
    void FetchAhead(std::int32_t i) const {
        __builtin_prefetch(keys_ + static_cast<std::size_t>(i) * keyStride_ + kFetchAheadBytes);
    }

private:
    /// `Find` of a key the list holds more than once.
    bool FindAmongEqual(std::int32_t key, std::int32_t& index) const;

    static constexpr std::size_t kFetchAheadBytes = 1024;

    /// `LowerBound` of a sorted list, searched outwards from the entry the last search found.
    std::int32_t LowerBoundFromLast(std::int32_t key) const;

    std::int32_t InsertAt(std::int32_t key, std::int32_t index);
    /// Points the key reads at `items_` after it changed.
    void KeysChanged();

    std::vector<std::int32_t> items_;
    /// The keys read: the bytes of `items_`, or those of an image read in place.
    const unsigned char* keys_ = nullptr;
    std::size_t keyStride_ = sizeof(std::int32_t);
    std::int32_t count_ = 0;
    /// Keeps an image read in place alive.
    std::shared_ptr<const void> image_;
    bool inPlace_ = false;
    std::int32_t capacity_ = kCapacityStep;
    /// Where `LowerBoundFromLast` ended last: only a guess, so any thread may move it.
    mutable std::atomic<std::int32_t> lastFound_{0};
};

/// One line or page index per corpus file; a null entry is an index not built yet.
using IntegerLists = IndexCollection<IntegerList>;

} // namespace tavrinel
