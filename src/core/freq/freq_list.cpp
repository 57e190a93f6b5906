/*
 * Counts a language's words into 16384 hash buckets of owned items and keeps the display order
 * apart, as a list of 32-bit handles that pack a bucket and an index within it. Counting folds the
 * word through the case map when case is ignored, hashes it, and either raises the matching item's
 * count or inserts a new item and appends its handle to the order. When a top limit is set, each
 * single count change also moves the table of highest counts. Sorting and deletion rewrite the
 * handle list whole. Loading checks that each word sits in its hash's bucket and that the order
 * names each item exactly once.
 */
#include "freq/freq_list.h"

#include "base/index_collection.h"
#include "base/stream_io.h"
#include "platform/error.h"
#include "platform/ui.h"
#include "text/language_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tavrinel {
namespace {

// A handle is bucket + (index << 14): bucket 5, index 3 gives 5 + 3 x 16384 = 49157.
constexpr int kBucketBits = 14;
/// Items a bucket can hold before a handle would leave the signed 32-bit range.
constexpr std::int64_t kMaxBucketItems = (std::int64_t{1} << (31 - kBucketBits));

// Ties the shift width to the bucket count, so the masks and shifts below agree.
static_assert(kFreqBuckets == 1 << kBucketBits);
// The list's block has the layout of an index collection block whose entry count is the
// table size, so it is written by the same code.
static_assert(kFreqListVersion == kIndexVersion);

// The limit is 2^17 items per bucket; the largest handle, 16383 + 131071 x 16384, is exactly 2^31
// - 1.
std::int32_t HandleOf(std::int32_t bucket, std::size_t index) {
    if (static_cast<std::int64_t>(index) >= kMaxBucketItems)
        throw Error(kIndexOutOfBounds);
    return bucket + static_cast<std::int32_t>(index << kBucketBits);
}

// The low 14 bits: 49157 & 16383 = 5.
std::int32_t BucketOfHandle(std::int32_t handle) {
    return handle & (kFreqBuckets - 1);
}

// 49157 >> 14 = 3. A negative handle would give a huge index, so readers reject negative handles
// before using this.
std::size_t IndexOfHandle(std::int32_t handle) {
    return static_cast<std::size_t>(handle >> kBucketBits);
}

/// Position of `value` in the descending table, and whether it is there.
std::pair<int, bool> FindTop(std::span<const TopFreq> table, std::int32_t value) {
    // The table descends, so the comparison is reversed. For values {9, 7, 4}, value 7 gives (1,
    // true) and value 5 gives (2, false), the place where 5 would go.
    auto at = std::lower_bound(table.begin(), table.end(), value,
                               [](const TopFreq& e, std::int32_t v) { return e.Value > v; });
    return {static_cast<int>(at - table.begin()), at != table.end() && at->Value == value};
}

} // namespace

// The full hash is stored beside each item, so a lookup compares words only on a hash match; its
// low 14 bits pick the bucket.
std::uint32_t WordHash(std::string_view word) {
    std::uint32_t h = 0;
    for (char c : word) {
        h += static_cast<unsigned char>(c);
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

// All buckets exist from the start. The fold buffer is reserved for words of up to 256 bytes.
FreqList::FreqList(int languageIndex, const CaseMap* ignoreCaseMap)
    : languageIndex_(languageIndex), ignoreCase_(ignoreCaseMap != nullptr), buckets_(kFreqBuckets) {
    if (ignoreCaseMap)
        caseMap_ = *ignoreCaseMap;
    folded_.reserve(256);
}

FreqList::~FreqList() = default;

// Unchecked: the handle must come from the order list or from a bucket's current size.
FreqItem& FreqList::ItemOf(std::int32_t handle) const {
    return buckets_[static_cast<std::size_t>(BucketOfHandle(handle))][IndexOfHandle(handle)];
}

FreqItem& FreqList::Items(std::int32_t i) {
    if (i < 0 || i >= Count())
        throw Error(kIndexOutOfBounds);
    return ItemOf(order_[i]);
}

const FreqItem& FreqList::Items(std::int32_t i) const {
    return const_cast<FreqList&>(*this).Items(i);
}

int FreqList::CompareWords(std::string_view a, std::string_view b) const {
    return CompareBytes(a, b, ignoreCase_ ? &caseMap_ : nullptr);
}

// Lengths must match first, because the case map folds byte by byte.
bool FreqList::SameWord(std::string_view a, std::string_view b) const {
    if (a.size() != b.size())
        return false;
    // Counted words are stored lower-cased, so equal bytes are the usual way to be equal.
    if (std::memcmp(a.data(), b.data(), a.size()) == 0)
        return true;
    if (!ignoreCase_)
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (caseMap_[static_cast<unsigned char>(a[i])] !=
            caseMap_[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

FreqItem* FreqList::Lookup(std::string_view word, std::uint32_t hash) const {
    return buckets_[static_cast<std::size_t>(BucketOf(hash))].Find(
        hash, [&](const std::string& candidate) { return SameWord(candidate, word); });
}

// The returned view points into the shared buffer and holds only until the next call; Count copies
// it into a new item before that.
std::string_view FreqList::Folded(std::string_view word) {
    if (!ignoreCase_)
        return word;
    folded_.resize(word.size());
    for (std::size_t i = 0; i < word.size(); ++i)
        folded_[i] = static_cast<char>(caseMap_[static_cast<unsigned char>(word[i])]);
    return folded_;
}

// Folds into a local copy, so it can stay const and leave the shared buffer alone.
FreqItem* FreqList::FindWord(std::string_view word) const {
    std::string folded(word);
    if (ignoreCase_)
        for (char& c : folded)
            c = static_cast<char>(caseMap_[static_cast<unsigned char>(c)]);
    return Lookup(folded, WordHash(folded));
}

FreqItem& FreqList::Count(std::string_view word) {
    std::string_view key = Folded(word);
    std::uint32_t hash = WordHash(key);
    // Any change in count can make the display order stale, not only an insertion.
    sorted_ = false;
    FreqItem* item = Lookup(key, hash);
    if (item) {
        ++item->Count;
    } else {
        auto fresh = std::make_unique<FreqItem>();
        fresh->Word = key;
        fresh->Count = 1;
        item = fresh.get();
        Insert(std::move(fresh), hash);
    }
    // A new item goes from 0 to 1, and an old count of 0 leaves no entry to take away.
    if (topLimit_ > 0)
        UpdateTop(item->Count - 1, item->Count);
    return *item;
}

FreqItem& FreqList::AddWord(std::string_view word) {
    return Count(word);
}

// With the top table on, each step is counted singly, so times 3 feeds 0→1, 1→2 and 2→3 through
// the table.
FreqItem& FreqList::AddWord(std::string_view word, std::int32_t times) {
    FreqItem& item = Count(word);
    if (topLimit_ > 0) {
        // The top table moves one count at a time; keep its exact history.
        for (std::int32_t k = 1; k < times; ++k)
            Count(word);
    } else if (times > 1) {
        item.Count += times - 1;
    }
    return item;
}

// The item stays even at 0, so display positions do not move.
void FreqList::RemoveWord(std::string_view word) {
    FreqItem* item = FindWord(word);
    if (!item || item->Count <= 0)
        return;
    --item->Count;
    if (topLimit_ > 0)
        UpdateTop(item->Count + 1, item->Count);
}

FreqItem& FreqList::AddWordAt(std::string_view word, const FreqItemPos& pos) {
    FreqItem& item = Count(word);
    item.Positions.push_back(pos);
    return item;
}

std::int32_t FreqList::Insert(std::unique_ptr<FreqItem> item, std::uint32_t hash) {
    Bucket& slots = buckets_[static_cast<std::size_t>(BucketOf(hash))];
    // The bucket's size before the push is the new slot's index.
    std::int32_t handle = HandleOf(BucketOf(hash), slots.size());
    slots.push_back({hash, std::move(item)});
    return order_.Add(handle);
}

// Hashes the word exactly as given; it is not folded.
std::int32_t FreqList::AddItem(std::unique_ptr<FreqItem> item) {
    sorted_ = false;
    std::uint32_t hash = WordHash(item->Word);
    return Insert(std::move(item), hash);
}

// Deleting index 1 of a bucket 5 holding handles 5, 16389 and 32773 moves the third item to index
// 1, so its handle drops to 16389.
void FreqList::DeleteItem(std::int32_t i) {
    if (i < 0 || i >= Count())
        return;
    std::int32_t removed = order_[i];
    std::int32_t bucket = BucketOfHandle(removed);
    Bucket& slots = buckets_[static_cast<std::size_t>(bucket)];
    slots.erase(IndexOfHandle(removed));
    // The later items of the bucket moved down one place: so do their handles.
    std::vector<std::int32_t> handles(order_.Items().begin(), order_.Items().end());
    handles.erase(handles.begin() + i);
    // Only handles of the same bucket above the removed one belong to items that moved down.
    for (std::int32_t& h : handles)
        if (BucketOfHandle(h) == bucket && h > removed)
            h -= kFreqBuckets;
    order_.Assign(std::move(handles));
}

// The top limit is kept; only the table's entries go.
void FreqList::Clear() {
    for (Bucket& slots : buckets_)
        slots.clear();
    order_.Clear();
    topUsed_ = 0;
    sorted_ = false;
}

// Only handles move; the items stay in their buckets.
template <class Less> void FreqList::SortOrder(Less less) {
    std::vector<std::int32_t> handles(order_.Items().begin(), order_.Items().end());
    std::sort(handles.begin(), handles.end(),
              [&](std::int32_t a, std::int32_t b) { return less(ItemOf(a), ItemOf(b)); });
    order_.Assign(std::move(handles));
    sorted_ = true;
}

void FreqList::SortByFrequency() {
    SortOrder([this](const FreqItem& a, const FreqItem& b) {
        if (a.Count != b.Count)
            return a.Count > b.Count;
        return CompareWords(a.Word, b.Word) < 0;
    });
    sortedByWord_ = false;
}

void FreqList::SortByWord() {
    SortOrder([this](const FreqItem& a, const FreqItem& b) {
        int order = CompareWords(a.Word, b.Word);
        return order != 0 ? order < 0 : a.Count > b.Count;
    });
    sortedByWord_ = true;
}

// An old count's entry loses one word and is removed when none is left; the new count then joins
// its entry or is inserted.
void FreqList::UpdateTop(std::int32_t oldCount, std::int32_t newCount) {
    if (oldCount != 0) {
        auto [i, found] = FindTop(TopFreqs(), oldCount);
        if (found && --top_[std::size_t(i)].Words == 0) {
            std::copy(top_.begin() + i + 1, top_.begin() + topUsed_, top_.begin() + i);
            --topUsed_;
        }
    }
    if (newCount == 0)
        return; // a word no longer counted: no lower count can have dropped off the table
    auto [i, found] = FindTop(TopFreqs(), newCount);
    if (found) {
        ++top_[std::size_t(i)].Words;
    } else if (i < topLimit_) {
        int last = std::min(topUsed_, topLimit_ - 1); // the entry at `last` drops off
        std::copy_backward(top_.begin() + i, top_.begin() + last, top_.begin() + last + 1);
        top_[std::size_t(i)] = {newCount, 1};
        topUsed_ = last + 1;
    }
}

void FreqList::SetTopLimit(int n) {
    n = std::clamp(n, 0, kMaxTopFreqs);
    // Counts below the old limit were never kept, so a higher limit rebuilds from every item;
    // items counted 0 add nothing. A lower limit only truncates.
    if (n > topLimit_) {
        topLimit_ = n;
        topUsed_ = 0;
        for (const Bucket& slots : buckets_)
            for (std::size_t k = 0; k < slots.size(); ++k)
                UpdateTop(0, slots[k].Count);
    } else {
        topLimit_ = n;
        topUsed_ = std::min(topUsed_, n);
    }
}

int FreqList::TopRank(std::int32_t value) const {
    auto [i, found] = FindTop(TopFreqs(), value);
    return found ? i : -1;
}

// Hashes are not written; loading recomputes them from the words.
void FreqList::SaveToStream(OutStream& out) const {
    WriteIndexBlock(out, kFreqBuckets, [this](OutStream& o) {
        for (const Bucket& slots : buckets_) {
            WriteInt(o, static_cast<std::int32_t>(slots.size()));
            for (std::size_t k = 0; k < slots.size(); ++k) {
                WriteString(o, slots[k].Word);
                WriteInt(o, slots[k].Count);
            }
        }
        order_.SaveToStream(o);
    });
}

bool FreqList::LoadFromStream(InStream& in, Ui& ui) {
    Clear();
    std::int64_t start = in.Position();
    std::int32_t endOffset = ReadInt(in);
    std::int32_t version = ReadInt(in);
    // The end offset and the version themselves take the first 8 bytes.
    if (endOffset < start + 8 || endOffset > in.Size())
        throw Error(kStreamReadError);
    // Seeking to the block's end lets the caller go on reading the stream after a refused block.
    auto refuse = [&](const char* text) {
        in.Seek(endOffset);
        ui.ShowError(text);
        return false;
    };
    if (version != kFreqListVersion)
        return refuse(kUnknownFreqListVersion);
    try {
        if (ReadInt(in) != kFreqBuckets)
            return refuse(kFreqTableSizeDiffers);
        ReadBuckets(in);
        ReadOrder(in);
        if (in.Position() > endOffset)
            throw Error(kStreamReadError);
    } catch (...) {
        Clear();
        in.Seek(endOffset);
        throw;
    }
    in.Seek(endOffset);
    return true;
}

void FreqList::ReadBuckets(InStream& in) {
    for (std::int32_t bucket = 0; bucket < kFreqBuckets; ++bucket) {
        std::int32_t count = ReadCount(in, 8); // each item: word length and count
        // Keeps every index a handle can hold.
        if (count > kMaxBucketItems)
            throw Error(kStreamReadError);
        Bucket& slots = buckets_[static_cast<std::size_t>(bucket)];
        slots.reserve(static_cast<std::size_t>(count));
        for (std::int32_t k = 0; k < count; ++k) {
            auto item = std::make_unique<FreqItem>();
            item->Word = ReadString(in);
            item->Count = ReadInt(in);
            // A word outside its hash bucket could never be found again.
            std::uint32_t hash = WordHash(item->Word);
            if (BucketOf(hash) != bucket)
                throw Error(kStreamReadError);
            slots.push_back({hash, std::move(item)});
        }
    }
}

void FreqList::ReadOrder(InStream& in) {
    HandleList order;
    order.LoadFromStream(in);
    // Every item must appear exactly once, or display positions would share or lose items.
    std::vector<std::size_t> firstOf(buckets_.size() + 1, 0);
    for (std::size_t b = 0; b < buckets_.size(); ++b)
        firstOf[b + 1] = firstOf[b] + buckets_[b].size();
    // With as many handles as items and no repeats, each item appears exactly once.
    if (static_cast<std::size_t>(order.Count()) != firstOf.back())
        throw Error(kStreamReadError);
    std::vector<bool> seen(firstOf.back(), false);
    for (std::int32_t handle : order.Items()) {
        auto bucket = static_cast<std::size_t>(BucketOfHandle(handle));
        std::size_t index = IndexOfHandle(handle);
        // The sign is tested before the index, which is meaningless for a negative handle.
        if (handle < 0 || index >= buckets_[bucket].size() || seen[firstOf[bucket] + index])
            throw Error(kStreamReadError);
        seen[firstOf[bucket] + index] = true;
    }
    order_.Assign(std::vector<std::int32_t>(order.Items().begin(), order.Items().end()));
}

} // namespace tavrinel
