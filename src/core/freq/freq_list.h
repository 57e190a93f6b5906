#pragma once
/// \file
/// The hashed word-frequency list of a language: distinct words with their counts in 16384
/// buckets, a separate list of handles that gives the display order (so sorting moves only
/// 32-bit handles), a small table of the highest frequencies for highlighting, and a stream
/// format for the workspace.

#include "base/integer_list.h"
#include "freq/freq_bucket.h"
#include "freq/freq_item.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

class InStream;
class OutStream;
class Ui;

/// Number of hash buckets; a handle keeps the bucket in its low 14 bits.
inline constexpr std::int32_t kFreqBuckets = 16384;
inline constexpr std::int32_t kFreqListVersion = 65536;
/// Entries the table of highest frequencies can hold.
inline constexpr int kMaxTopFreqs = 32;
inline constexpr const char* kUnknownFreqListVersion = "Unknown frequency list version.";
inline constexpr const char* kFreqTableSizeDiffers = "Different hash table size in frequency list.";

/// Jenkins' one-at-a-time hash of the word's bytes.
std::uint32_t WordHash(std::string_view word);
/// The bucket of a hash: its low 14 bits.
constexpr std::int32_t BucketOf(std::uint32_t hash) {
    return static_cast<std::int32_t>(hash & (kFreqBuckets - 1));
}

/// One entry of the table of highest frequencies: a count and how many words have it.
struct TopFreq {
    std::int32_t Value = 0;
    std::int32_t Words = 0;
    bool operator==(const TopFreq&) const = default;
};

/// A byte-to-byte case table, as `ConcordConfig::LowerCaseMap`.
using CaseMap = std::array<unsigned char, 256>;

class FreqList {
public:
    /// An empty list for a language. With `ignoreCaseMap` words are lower-cased through it when
    /// counted and compared through it; without, bytes compare as they are. The map is copied.
    explicit FreqList(int languageIndex = 0, const CaseMap* ignoreCaseMap = nullptr);
    ~FreqList();
    FreqList(const FreqList&) = delete;
    FreqList& operator=(const FreqList&) = delete;

    int LanguageIndex() const { return languageIndex_; }
    bool IgnoresCase() const { return ignoreCase_; }

    /// Number of items.
    std::int32_t Count() const { return order_.Count(); }
    /// The item at display position i; raises "Index is out of bounds." outside the list.
    FreqItem& Items(std::int32_t i);
    const FreqItem& Items(std::int32_t i) const;
    /// Handles in display order: bucket + 16384 x index within the bucket.
    const IntegerList& Order() const { return order_; }

    /// The item of the word (lower-cased first when the list ignores case), or null.
    FreqItem* FindWord(std::string_view word) const;
    /// Counts one occurrence. The word is counted whole, whatever its length: readers cut
    /// corpus words at 255 bytes, and word clusters are kept whole.
    FreqItem& AddWord(std::string_view word);
    /// Counts `times` (at least 1) occurrences of a word at once, with the same result as
    /// that many `AddWord` calls.
    FreqItem& AddWord(std::string_view word, std::int32_t times);
    /// Takes back one occurrence counted before; an item counted 0 stays in the list.
    void RemoveWord(std::string_view word);
    /// Counts one occurrence and records where it was.
    FreqItem& AddWordAt(std::string_view word, const FreqItemPos& pos);
    /// Inserts an item built elsewhere under its word as it is; returns its display position
    /// (handles are inserted in ascending order).
    std::int32_t AddItem(std::unique_ptr<FreqItem> item);
    /// Removes and frees the item at display position i; every other item keeps its display
    /// position. Nothing happens outside the list.
    void DeleteItem(std::int32_t i);
    /// Frees every item and empties the display order and the top table.
    void Clear();

    /// Higher counts first, equal counts by word.
    void SortByFrequency();
    /// By word, equal words with the higher count first.
    void SortByWord();
    /// The last sort was by word.
    bool SortedByWord() const { return sortedByWord_; }
    /// The display order is that of the last sort: nothing was added or loaded since.
    bool IsSorted() const { return sorted_; }

    /// Keeps the highest n (0 to 32) distinct counts; a larger limit rebuilds the table.
    void SetTopLimit(int n);
    int TopLimit() const { return topLimit_; }
    /// The table, highest count first.
    std::span<const TopFreq> TopFreqs() const { return {top_.data(), std::size_t(topUsed_)}; }
    /// Index of `value` in the table (0 for the highest count), -1 when absent.
    int TopRank(std::int32_t value) const;

    /// Word comparison: byte-wise up to the first NUL, through the case map when ignoring case.
    int CompareWords(std::string_view a, std::string_view b) const;

    /// Appends the list as a versioned block: buckets with words and counts, then the order.
    void SaveToStream(OutStream& out) const;
    /// Replaces the list by a stored block. An unknown version or table size is shown as an
    /// error and yields false (empty list); a damaged block raises "Stream read error." (empty
    /// list). The stream ends after the block whenever its end offset is sound.
    bool LoadFromStream(InStream& in, Ui& ui);

private:
    /// The display order; sorting and deletion rewrite it whole.
    class HandleList : public IntegerList {
    public:
        void Assign(std::vector<std::int32_t> handles) { AssignKeys(std::move(handles)); }
    };
    using Bucket = FreqBucket;

    FreqItem& ItemOf(std::int32_t handle) const;
    /// The item of a word already lower-cased as the list wants it.
    FreqItem* Lookup(std::string_view word, std::uint32_t hash) const;
    bool SameWord(std::string_view a, std::string_view b) const;
    /// `word` lower-cased when ignoring case, in a buffer reused from word to word.
    std::string_view Folded(std::string_view word);
    FreqItem& Count(std::string_view word);
    std::int32_t Insert(std::unique_ptr<FreqItem> item, std::uint32_t hash);
    void UpdateTop(std::int32_t oldCount, std::int32_t newCount);
    template <class Less> void SortOrder(Less less);
    void ReadBuckets(InStream& in);
    void ReadOrder(InStream& in);

    int languageIndex_;
    bool ignoreCase_;
    CaseMap caseMap_{};
    std::vector<Bucket> buckets_;
    HandleList order_;
    std::string folded_;
    bool sortedByWord_ = false;
    bool sorted_ = false;
    std::array<TopFreq, kMaxTopFreqs> top_{};
    int topUsed_ = 0;
    int topLimit_ = 0;
};

} // namespace tavrinel
