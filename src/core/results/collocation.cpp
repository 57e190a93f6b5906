#include "results/collocation.h"

#include "platform/ui.h"
#include "results/concord_items.h"
#include "scan/corpus_freq.h"
#include "session/session.h"
#include "settings/sort_key_names.h"

namespace tavrinel {
namespace {

/// More items than this show a progress window while they are counted.
constexpr int kCountProgressFrom = 512;
/// The counting progress moves after this many items.
constexpr int kCountProgressStep = 256;

/// A position's walk through its list: the next item that passes the filter.
class PositionCursor {
public:
    PositionCursor(const FreqList& list, const WordFilter& filter) : list_(list), filter_(filter) {}

    /// The next passing item, or an empty cell when the list has run out.
    CollocCell Next() {
        for (; next_ < list_.Count(); ++next_) {
            const FreqItem& item = list_.Items(next_);
            if (filter_.Passes(item)) {
                ++next_;
                return {item.Count, item.Word};
            }
        }
        return {};
    }

private:
    const FreqList& list_;
    const WordFilter& filter_;
    std::int32_t next_ = 0;
};

} // namespace

std::string_view SlotName(int slot) {
    // The sort table lists 4L ... 1L, the search term, 1R ... 4R.
    int row = slot <= SearchHit::kContextWords ? slot - 1 : slot;
    return SortKeyTable(false)[static_cast<std::size_t>(row)].DisplayName;
}

bool CountCollocates(ConcordItems& items, Ui& ui) {
    std::unique_ptr<Progress> progress;
    if (items.Count() > kCountProgressFrom)
        progress =
            ui.CreateProgress(ProgressMode::Cancel, "Creating list...", "", items.Count(), 0, "");
    WaitCursor wait(ui);
    return items.EnsureCollocLists([&](int counted) {
        if (!progress || counted % kCountProgressStep != 0)
            return true;
        progress->SetProgress(counted);
        return progress->State() == ProgressState::Running;
    });
}

std::string CollocLanguageLabel(const Session& session, int language, const std::string& term) {
    return session.Language(language).LanguageName + " - [" + (term.empty() ? "N/A" : term) + "]";
}

std::string CollocCaption(const std::string& shown) {
    return "Frequency Statistics - " + shown;
}

bool CollocTablesStacked(const Session& session) {
    int positions = 0;
    for (int language = 0; language < session.LanguagesCount; ++language)
        positions += 2 * session.FreqSettings[language].CollocateSpan;
    return positions > 12;
}

CollocTable MakeCollocTable(ConcordItems& items) {
    Session& session = items.session();
    WordFilter filter(session, items.LangIndex);
    CollocTable table;
    std::vector<PositionCursor> cursors;
    for (int slot = items.FirstCollocSlot; slot <= items.LastCollocSlot; ++slot) {
        FreqList* list = items.CollocList(slot);
        if (!list)
            continue;
        list->SortByFrequency();
        table.Slots.push_back(slot);
        cursors.emplace_back(*list, filter);
    }
    std::int32_t maximumLines = session.FreqSettings[items.LangIndex].MaximumLines;
    while (maximumLines <= 0 || static_cast<std::int32_t>(table.Rows.size()) <= maximumLines) {
        std::vector<CollocCell> row;
        bool any = false;
        for (PositionCursor& cursor : cursors) {
            row.push_back(cursor.Next());
            any = any || !row.back().Word.empty();
        }
        if (!any)
            break;
        table.Rows.push_back(std::move(row));
    }
    return table;
}

} // namespace tavrinel
