// Sorting the items of a list: the keys, the tracked-tag texts a key needs, and the
// quicksort whose exchanges the other languages' lists follow.

#include "corpus/tracked_tag_value.h"
#include "results/concord_items.h"
#include "results/item_order.h"
#include "session/session.h"

#include <algorithm>

namespace tavrinel {
namespace {

/// The keys a sort compares: the customised order, or the three keys without "none".
SortColumnList SortOrder(const AdvancedSortColOptions& options, const SortColumnList& columns) {
    // When a customised order is given it is used whole, and the three keys are ignored.
    if (!columns.empty())
        return columns;
    SortColumnList keys;
    // The keys keep the order 1, 2, 3 and each None is dropped. Key1=Left1, Key2=None, Key3=Right1
    // gives [Left1, Right1], so Right1 acts as the second key.
    for (AdvancedSortColItem key : {AdvancedSortColItem{options.Key1, options.Reverse1},
                                    AdvancedSortColItem{options.Key2, options.Reverse2},
                                    AdvancedSortColItem{options.Key3, options.Reverse3}})
        if (key.Key != SortKey::None)
            keys.push_back(key);
    return keys;
}

} // namespace

void ConcordItems::SortItems(const AdvancedSortColOptions& options, const SortColumnList& columns,
                             ExchangeCallback onExchange) {
    // With fewer than two items nothing is recorded: the sort settings and the callback stay as
    // they were.
    if (Count() < 2)
        return;
    // The settings are stored before the check for remaining keys, so a sort left with no key
    // still records them.
    SortKey1 = options.Key1;
    SortReverse1 = options.Reverse1;
    SortKey2 = options.Key2;
    SortReverse2 = options.Reverse2;
    SortKey3 = options.Key3;
    SortReverse3 = options.Reverse3;
    SortColumns = columns;
    // The callback is kept in a member so that QuickSort can call it on every exchange; it is not
    // cleared after the sort.
    OnExchange = std::move(onExchange);
    SortColumnList keys = SortOrder(options, columns);
    if (keys.empty())
        return;
    // Tracked-tag texts are read only when a key asks for them and a tag name is given.
    if (std::ranges::find(keys, SortKey::TrackedTag, &AdvancedSortColItem::Key) != keys.end() &&
        !options.TrackedTagName.empty())
        ReadTrackedTexts(options.TrackedTagName);
    const CommonConcordConfig& common = session_.CommonConfig;
    const ConcordConfig& language = session_.Language(LangIndex);
    // The case map and the skipped characters reach the order only when the common settings switch
    // them on.
    const ItemOrder order(std::move(keys), common.IgnoreCase ? &language.LowerCaseMap : nullptr,
                          common.UseSkipEqualChars ? language.SkippingChars : std::string());
    // Each item's sort entry is built once. entries[i] stays paired with items_[i] because every
    // exchange swaps both at the same positions.
    std::vector<SortEntry> entries;
    entries.reserve(items_.size());
    for (const auto& item : items_)
        entries.push_back(order.Entry(*item));
    QuickSort(entries, 0, Count() - 1, order);
}

void ConcordItems::QuickSort(std::vector<SortEntry>& entries, int left, int right,
                             const ItemOrder& order) {
    auto entry = [&entries](int i) -> SortEntry& { return entries[static_cast<std::size_t>(i)]; };
    while (left < right) {
        // The pivot is copied, because the swaps below can move the middle entry.
        const SortEntry pivot = entry((left + right) / 2);
        int i = left, j = right;
        do {
            while (order.Compare(entry(i), pivot) < 0)
                ++i;
            while (order.Compare(entry(j), pivot) > 0)
                --j;
            // The test includes i == j, so an item can be exchanged with itself, and that exchange
            // is still reported to OnExchange.
            if (i <= j) {
                // The other lists are told first, with the same indexes as the local exchange that
                // follows.
                if (OnExchange)
                    OnExchange(i, j);
                Exchange(i, j);
                std::swap(entry(i), entry(j));
                ++i;
                --j;
            }
        } while (i <= j);
        // The smaller part recursively, the larger one in this loop: the stack stays shallow
        // and the order comes out as with the left part always first.
        if (j - left < right - i) {
            QuickSort(entries, left, j, order);
            left = i;
        } else {
            QuickSort(entries, i, right, order);
            right = j;
        }
    }
}

void ConcordItems::Exchange(int i, int j) {
    std::swap(items_[static_cast<std::size_t>(i)], items_[static_cast<std::size_t>(j)]);
}

void ConcordItems::ReadTrackedTexts(const std::string& name) {
    const std::vector<WatchedTag>& tags = session_.WatchedTags;
    auto found = std::ranges::find(tags, name, &WatchedTag::Name);
    const auto index = static_cast<std::int32_t>(found - tags.begin());
    const std::int32_t tracked = found == tags.end() ? -1 : index;
    // When the tag is the one read last, the existing texts stay and nothing is read again.
    if (tracked == TrackedTag)
        return;
    TrackedTag = tracked;
    // A tag no longer defined leaves no texts: never those of the tag read before.
    for (const auto& item : items_)
        item->SortText = tracked < 0 ? std::string() : TrackedText(*item, *found);
}

std::string ConcordItems::TrackedText(const ConcordItem& item, const WatchedTag& tag) const {
    const ConcordConfig& language = session_.Language(LangIndex);
    // An item without a key word, or with a file index outside the language's files, gets an empty
    // text and sorts as empty.
    if (!item.HasKeyWord() || item.FileIndex < 0 || item.FileIndex >= language.FileCount())
        return {};
    const CorpusFile& file = language.Files[static_cast<std::size_t>(item.FileIndex)];
    if (!file.Indexes.Tags || !file.Reader)
        return {};
    const CommonConcordConfig& common = session_.CommonConfig;
    return TrackedTagValue(tag, *file.Indexes.Tags, *file.Reader, common.TagStart, common.TagStop,
                           item.HitStart);
}

void ConcordItems::ClearTrackedTagTexts() {
    // Resetting TrackedTag to -1 makes the next ReadTrackedTexts read again, even for the same
    // tag.
    TrackedTag = -1;
    for (const auto& item : items_)
        item->SortText.clear();
}

} // namespace tavrinel
