/*
 * Builds the collocation and cluster views of a concordance. Each context slot's words are counted
 * into frequency lists through `ConcordItems`, and those lists are merged into a table whose n-th
 * row holds the n-th most frequent passing word of each slot. Clusters are either every run of
 * `Span` adjacent places that contains the search term, or the chosen positions joined in order.
 * Long counts run under `StepProgress` and report failure when the user cancels.
 */
#include "results/collocation.h"

#include "platform/step_progress.h"
#include "results/concord_items.h"
#include "results/hot_words.h"
#include "scan/corpus_freq.h"
#include "session/session.h"
#include "settings/search_rec.h"
#include "settings/sort_key_names.h"

#include <algorithm>
#include <numeric>

namespace tavrinel {
namespace {

/// More items than this show a progress window while their clusters are counted, moved every
/// so many items.
constexpr int kClusterProgressFrom = 2048;
constexpr int kClusterProgressStep = 512;
/// More items than this show a progress window while they are counted.
constexpr int kCountProgressFrom = 512;
/// The counting progress moves after this many items.
constexpr int kCountProgressStep = 256;

/// A position's walk through its list: the next item that passes the filter.
class PositionCursor {
public:
    // The cursor keeps references to the list and the filter, so both must outlive it; in
    // `MakeCollocTable` they are locals of the caller and the session.
    PositionCursor(const FreqList& list, const WordFilter& filter) : list_(list), filter_(filter) {}

    /// The next passing item, or an empty cell when the list has run out.
    CollocCell Next() {
        // `next_` persists across calls, so each call resumes after the last returned item.
        for (; next_ < list_.Count(); ++next_) {
            const FreqItem& item = list_.Items(next_);
            if (filter_.Passes(item)) {
                ++next_;
                return {item.Count, item.Word};
            }
        }
        // Once the list is exhausted, every later call also returns an empty cell.
        return {};
    }

private:
    const FreqList& list_;
    const WordFilter& filter_;
    std::int32_t next_ = 0;
};

/// Word places from left to right: 4L, 3L, 2L, 1L, the search term (place 4), 1R, 2R, 3R, 4R.
constexpr int kTermPlace = 4;

/// The item slot of place `place`.
std::size_t SlotAt(int place) {
    // Place 0 (4L) maps to slot 1, place 3 (1L) to slot 4, place 4 to `kKeyWordSlot`, and places 5
    // to 8 keep their number.
    return static_cast<std::size_t>(place < kTermPlace    ? place + 1
                                    : place == kTermPlace ? kKeyWordSlot
                                                          : place);
}

/// The place of item slot `slot`.
int PlaceOf(int slot) {
    // The search-term slot is checked first; the other slots invert `SlotAt`, so slot 2 gives
    // place 1 and slot 6 gives place 6.
    return slot == kKeyWordSlot ? kTermPlace : slot <= kTermPlace ? slot - 1 : slot;
}

} // namespace

std::string_view SlotName(int slot) {
    // The sort table lists 4L ... 1L, the search term, 1R ... 4R.
    int row = slot <= SearchHit::kContextWords ? slot - 1 : slot;
    return SortKeyTable(false)[static_cast<std::size_t>(row)].DisplayName;
}

bool CountCollocates(ConcordItems& items, Ui& ui) {
    // A window shows only above 512 items and moves every 256; its false result is what stops the
    // count.
    StepProgress progress(ui, ProgressMode::Cancel, "Creating list...", "", items.Count(),
                          kCountProgressFrom, kCountProgressStep);
    return items.EnsureCollocLists([&](int counted) { return progress.Done(counted); });
}

std::vector<std::string> ItemClusters(const ConcordItem& item, const ClusterChoice& choice) {
    std::vector<std::string> clusters;
    if (choice.Span > 0) {
        // The span is capped at 5 places, which is the term plus four words on one side.
        const int span = std::min(choice.Span, kTermPlace + 1);
        // With span 2, start 4 gives "term 1R" and start 3 gives "1L term".
        for (int start = kTermPlace; start > kTermPlace - span; --start) {
            std::string cluster;
            for (int place = start; place < start + span; ++place) {
                const std::string& word = item.Words[SlotAt(place)];
                // A run that reaches an empty slot is dropped whole rather than shortened.
                if (word.empty()) {
                    cluster.clear();
                    break;
                }
                cluster += (place > start ? " " : "") + word;
            }
            if (!cluster.empty())
                clusters.push_back(std::move(cluster));
        }
        return clusters;
    }
    std::string cluster;
    // No place can follow -2; the first word gets no separator anyway because the cluster is still
    // empty.
    int previous = -2;
    for (const AdvancedSortColItem& position : choice.Positions) {
        const int slot = static_cast<int>(position.Key);
        // Keys outside the item's word slots are skipped and leave `previous` unchanged.
        if (slot < 0 || slot >= kItemWords)
            continue;
        const int place = PlaceOf(slot);
        const std::string& word = item.Words[static_cast<std::size_t>(slot)];
        // Positions 2L, 1L, 1R give "a b ... c", because places 3 and 5 are not adjacent. An empty
        // word adds nothing but still updates `previous`.
        if (!word.empty())
            cluster += (cluster.empty() ? "" : place == previous + 1 ? " " : " ... ") + word;
        previous = place;
    }
    if (!cluster.empty())
        clusters.push_back(std::move(cluster));
    return clusters;
}

std::unique_ptr<FreqList> CountClusters(Session& session, const ConcordItems& items,
                                        const ClusterChoice& choice, Ui& ui) {
    auto list = NewFreqList(session, items.LangIndex);
    StepProgress progress(ui, ProgressMode::Cancel, "Creating list...", "", items.Count(),
                          kClusterProgressFrom, kClusterProgressStep);
    for (int i = 0; i < items.Count(); ++i) {
        for (const std::string& cluster : ItemClusters(items.Item(i), choice))
            list->AddWord(cluster);
        // On cancel the partly counted list is discarded.
        if (!progress.Done(i + 1))
            return nullptr;
    }
    // Sorting happens once, after every item has been counted.
    list->SortByFrequency();
    return list;
}

std::string ClusterCaption(const std::string& shown, const ClusterChoice& choice) {
    std::string what;
    if (choice.Span > 0) {
        // For example "Advanced Collocation - <shown> - Span 3", or the chosen positions' names
        // joined with ", ".
        what = "Span " + std::to_string(choice.Span);
    } else {
        for (const AdvancedSortColItem& position : choice.Positions)
            what +=
                (what.empty() ? "" : ", ") + std::string(SortKeyDisplayName(position.Key, true));
    }
    return "Advanced Collocation - " + shown + " - " + what;
}

std::string CollocClipboardText(const CollocTable& table, const std::vector<int>& selected) {
    std::vector<int> rows = selected;
    // A single selected row means the whole table is copied; with no selection nothing is copied.
    if (rows.size() == 1) {
        rows.resize(table.Rows.size());
        std::iota(rows.begin(), rows.end(), 0);
    }
    std::string text;
    for (int r : rows) {
        if (r < 0 || r >= static_cast<int>(table.Rows.size()))
            continue;
        std::string line;
        for (const CollocCell& cell : table.Rows[static_cast<std::size_t>(r)])
            line += (cell.Word.empty() ? std::string() : std::to_string(cell.Count)) + '\t' +
                    cell.Word + '\t';
        // Drops the tab left after the last cell.
        line.pop_back();
        text += line + "\r\n";
    }
    return text;
}

std::string ResultLanguageLabel(const ConcordItems& items, bool searched, const SearchRec* request,
                                const LanguageHotWords& hotWords) {
    // The first search term is used when there is a request with terms and either this run
    // searched or the items hold query hits.
    if (request && !request->Terms.empty() && (searched || items.HasQueryHits))
        return request->Terms.front();
    // Without highlights, with hot words off or with no hot-word list the label is empty;
    // otherwise the hot words are joined with " / ".
    if (!items.HasHighlights || !hotWords.HotWordsActive || !hotWords.HotWordList)
        return "";
    std::string label;
    for (std::int32_t i = 0; i < hotWords.HotWordList->Count(); ++i)
        label += (i ? " / " : "") + hotWords.HotWordList->Items(i).Word;
    return label;
}

std::string CollocLanguageLabel(const Session& session, int language, const std::string& term) {
    // An empty term shows as "N/A".
    return session.Language(language).LanguageName + " - [" + (term.empty() ? "N/A" : term) + "]";
}

std::string CollocCaption(const std::string& shown) {
    return "Frequency Statistics - " + shown;
}

bool CollocTablesStacked(const Session& session) {
    int positions = 0;
    for (int language = 0; language < session.LanguagesCount; ++language)
        positions += 2 * session.FreqSettings[language].CollocateSpan;
    // Each language shows 2 × span positions. Spans 4 and 3 give 8 + 6 = 14 positions, which is
    // more than 12, so the tables are stacked.
    return positions > 12;
}

CollocTable MakeCollocTable(ConcordItems& items) {
    Session& session = items.session();
    WordFilter filter(session, items.LangIndex);
    CollocTable table;
    std::vector<PositionCursor> cursors;
    // Slots without a list are skipped, and `table.Slots` records the slots kept, in the same
    // order as `cursors`.
    for (int slot = items.FirstCollocSlot; slot <= items.LastCollocSlot; ++slot) {
        FreqList* list = items.CollocList(slot);
        if (!list)
            continue;
        // Each list is sorted before its cursor reads it, so rows run from the most frequent word
        // down.
        list->SortByFrequency();
        table.Slots.push_back(slot);
        cursors.emplace_back(*list, filter);
    }
    // A maximum of 0 or less means rows are added until every column runs out.
    std::int32_t maximumLines = session.FreqSettings[items.LangIndex].MaximumLines;
    while (maximumLines <= 0 || static_cast<std::int32_t>(table.Rows.size()) <= maximumLines) {
        std::vector<CollocCell> row;
        bool any = false;
        for (PositionCursor& cursor : cursors) {
            row.push_back(cursor.Next());
            // A row is kept while at least one column still has a word; the columns that ran out
            // get empty cells.
            any = any || !row.back().Word.empty();
        }
        if (!any)
            break;
        table.Rows.push_back(std::move(row));
    }
    return table;
}

} // namespace tavrinel
