#pragma once
/// \file
/// The items of one language in a result, with how their lines are rendered (context, colours,
/// suppressed character classes) and the per-slot word counts that mark the frequent
/// collocates. The lists of all languages of a result have the same length; item i of each
/// belongs to the same hit.

#include "freq/stop_list.h"
#include "results/concord_item.h"
#include "settings/advanced_sort_options.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tavrinel {

class FreqList;
class ItemOrder;
struct SortEntry;
class Session;
struct WatchedTag;

/// Told how many items a count has passed; answers false to cancel it.
using ItemCountProgress = std::function<bool(int counted)>;

/// Called before items i and j of a list change places while it is sorted.
using ExchangeCallback = std::function<void(int i, int j)>;

/// Most collocate frequencies that are highlighted.
constexpr int kMaxCollocTop = 32;

class ConcordItems {
public:
    /// An empty list of `language`, coloured after the language's fonts.
    ConcordItems(Session& session, int language);
    ~ConcordItems();
    ConcordItems(const ConcordItems&) = delete;
    ConcordItems& operator=(const ConcordItems&) = delete;

    Session& session() const { return session_; }
    int Count() const { return static_cast<int>(items_.size()); }
    ConcordItem& Item(int i) { return *items_[static_cast<std::size_t>(i)]; }
    const ConcordItem& Item(int i) const { return *items_[static_cast<std::size_t>(i)]; }

    /// Appends `item`, counting its words into the slot lists that exist and, with collocates
    /// on, ranking them. Returns its index.
    int AddHit(std::unique_ptr<ConcordItem> item);
    /// The next item of this list for `hit` of language `from`: the segment mapped to this
    /// language, or no segment ("N/A") when this language lacks the file, the file pair is not
    /// aligned or the mapping is empty.
    std::unique_ptr<ConcordItem> MakeAlignedItem(const ConcordItem& hit, int from) const;
    /// Takes item i's words back out of the slot lists, frees the item and removes it. The
    /// ranks of the other items stay until `RankAllCollocates`.
    void DeleteHit(int i);

    /// Sorts the items by the keys of `options`, or by `columns` when it is not empty;
    /// `onExchange` is called before each exchange, so that other lists can follow. Texts of
    /// the tracked tag named in `options` are read first when a key needs them and that tag
    /// is not the one read last. A list of fewer than two items, or without any key, stays.
    void SortItems(const AdvancedSortColOptions& options, const SortColumnList& columns,
                   ExchangeCallback onExchange);
    /// Exchanges items i and j.
    void Exchange(int i, int j);
    /// Forgets every item's tracked-tag text, so that the next sort by a tag reads them again.
    void ClearTrackedTagTexts();

    /// Switches collocate highlighting on (counting the slot words when the slot range
    /// changed) or off.
    void SetCollocates(bool on);
    /// Makes sure the slot lists exist for the language's collocate span, counting every item
    /// into them when they do not (telling `onItem` after each item). False when `onItem`
    /// cancelled: no lists are left then and highlighting is off.
    bool EnsureCollocLists(const ItemCountProgress& onItem = {});
    /// Items from which the slot lists are counted on two threads, half of the slots each.
    static constexpr int kCountOnTwoThreadsFrom = 20000;
    /// Switches highlighting off and frees the slot lists (their counts went stale).
    void DropCollocates();
    /// Ranks the slot words of every item.
    void RankAllCollocates();
    /// The slot list, or null when slot `slot` (1..8) has none.
    const FreqList* CollocList(int slot) const;
    FreqList* CollocList(int slot);

    /// The rendering options of this list's fields.
    LineOptions Options() const;
    /// Renders item i with this list's options.
    std::string RenderLine(int i);
    /// The same into `line`, whose bytes it replaces.
    void RenderLine(int i, std::string& line);

    SortKey SortKey1 = SortKey::None;
    std::uint8_t SortReverse1 = 0;
    SortKey SortKey2 = SortKey::None;
    std::uint8_t SortReverse2 = 0;
    SortKey SortKey3 = SortKey::None;
    std::uint8_t SortReverse3 = 0;
    /// The customised order of the last sort; empty when its keys were used.
    SortColumnList SortColumns;
    /// Tag whose text fills `SortText`; -1 none.
    std::int32_t TrackedTag = -1;
    ExchangeCallback OnExchange;
    std::uint8_t FirstCollocSlot = 0;
    std::uint8_t LastCollocSlot = 0;
    bool CollocatesOn = false;
    /// Colour of highlighted collocates: their font's, from the first hit on, so that they
    /// stay readable while a search runs.
    std::uint32_t CollocColor;
    std::uint32_t HighlightColor = 0;
    ContextKind ContextType = ContextKind::Segments;
    std::array<std::int32_t, 5> ContextSizes = {40, 8, 3, 1, 1};
    bool ConcealHits = false;
    bool ConcealCollocates = false;
    bool SuppressNormalTags = false;
    bool SuppressSpecialTags = false;
    bool SuppressWords = false;
    std::int32_t LangIndex;
    /// Some item carries a query or hot-word hit.
    bool HasHighlights = false;
    /// A search query was applied to this list.
    bool HasQueryHits = false;

private:
    using SlotLists = std::array<std::unique_ptr<FreqList>, kItemWords>;

    /// Reads the text of watched tag `name` at every item's hit, unless it was read last.
    void ReadTrackedTexts(const std::string& name);
    /// The text of `tag` at the item's hit; empty for an item without hit or tag index.
    std::string TrackedText(const ConcordItem& item, const WatchedTag& tag) const;
    /// Hoare's quicksort of [left, right] with the middle item as pivot; `entries` are the
    /// items' sort entries, exchanged with them.
    void QuickSort(std::vector<SortEntry>& entries, int left, int right, const ItemOrder& order);

    bool HasListsForSlots(int first, int last) const;
    void CreateLists(int top);
    /// Creates the slot lists and counts every item; on failure or cancel no list is left.
    bool RebuildLists(int top, const ItemCountProgress& onItem);
    /// Counts every item's slot words into the fresh slot lists, reporting each item counted;
    /// false when the report cancels.
    bool CountAllWords(const ItemCountProgress& onItem);
    /// Counts the item's slot words into the slot lists that exist (`add`), or takes them back.
    void CountWords(const ConcordItem& item, bool add);
    /// The same for slots `first` to `last` only.
    void CountWords(const ConcordItem& item, bool add, int first, int last);

    void RankCollocates(ConcordItem& item) const;
    bool InCollocSlots(int slot) const;

    Session& session_;
    std::vector<std::unique_ptr<ConcordItem>> items_;
    SlotLists collocLists_;
    /// The stop words of the slot lists' count.
    StopWordSet stopWords_;
};

} // namespace tavrinel
