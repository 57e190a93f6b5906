/*
 * Builds the tables of the "S&ort" menu and runs the sorts of a result. One language's items are
 * sorted, and the exchange callback handed to SortItems swaps the same two positions in every
 * other language's item list, so the items of each line stay together. SortResults compares the
 * asked options with those recorded in the ResultSortState to decide whether a sort must run, and
 * records the new sort there only after it ran. KwicSort runs SortResults with fixed keys and
 * changes the language's context display only when the sort ran.
 */
#include "results/sort_results.h"

#include "platform/ui.h"
#include "results/concordance.h"

namespace tavrinel {
namespace {

/// Words on each side of the key word after "&KWIC Sort".
constexpr std::int32_t kKwicContextWords = 8;

// The entries stand in menu order, and SortSubmenus hands them out in that order.
constexpr std::array<SortSubmenu, 5> kSortSubmenus = {{
    {"&2nd Left", SortKey::Left2},
    {"1st &Left", SortKey::Left1},
    {"&Search Term", SortKey::KeyWord},
    {"1st &Right", SortKey::Right1},
    {"2&nd Right", SortKey::Right2},
}};

/// The second keys of the submenus with their captions there.
constexpr std::array<SortMenuItem, 6> kSecondKeys = {{
    {"&No Second Sort", SortKey::None},
    {"&2nd Left", SortKey::Left2},
    {"&1st Left", SortKey::Left1},
    {"&Search Term", SortKey::KeyWord},
    {"1&st Right", SortKey::Right1},
    {"2n&d Right", SortKey::Right2},
}};

constexpr std::array<SortCommand, 3> kSortCommands = {{
    {"&1st Right, 1st Left", "Ctrl+F1", SortKey::Right1, SortKey::Left1},
    {"1s&t Left, 1st Right", "Ctrl+Shift+F1", SortKey::Left1, SortKey::Right1},
    {"&Original Order", "", SortKey::OriginalOrder, SortKey::None},
}};

bool HasKey(const AdvancedSortColOptions& options, SortKey key) {
    return options.Key1 == key || options.Key2 == key || options.Key3 == key;
}

} // namespace

std::span<const SortSubmenu> SortSubmenus() {
    return kSortSubmenus;
}

std::vector<SortMenuItem> SortSubmenuItems(SortKey key1) {
    std::vector<SortMenuItem> items;
    // The item whose second key equals the submenu's own key is dropped. For the "1st &Left"
    // submenu (Left1), "&1st Left" goes and five items remain. No submenu key is None, so "&No
    // Second Sort" always stays.
    for (const SortMenuItem& item : kSecondKeys)
        if (item.Key2 != key1)
            items.push_back(item);
    return items;
}

std::span<const SortCommand> SortCommands() {
    return kSortCommands;
}

AdvancedSortColOptions MenuSort(SortKey key1, SortKey key2) {
    // The options are default-constructed, so Key3, the reverse flags and the tracked tag name
    // keep their defaults.
    AdvancedSortColOptions options;
    options.Key1 = key1;
    options.Key2 = key2;
    return options;
}

bool SameSort(const AdvancedSortColOptions& asked, const AdvancedSortColOptions& last) {
    // A Letter key makes the result false every time, so a sort with that key always runs again. A
    // tracked tag name is compared only when some key is TrackedTag.
    return asked.Key1 == last.Key1 && asked.Key2 == last.Key2 && asked.Key3 == last.Key3 &&
           asked.Reverse1 == last.Reverse1 && asked.Reverse2 == last.Reverse2 &&
           asked.Reverse3 == last.Reverse3 && !HasKey(asked, SortKey::Letter) &&
           (!HasKey(asked, SortKey::TrackedTag) || asked.TrackedTagName == last.TrackedTagName);
}

bool SortResults(Concordance& result, ResultSortState& state, int language,
                 const AdvancedSortColOptions& options, const SortColumnList& columns) {
    const bool custom = !columns.empty();
    // A repeat counts only after a sort by keys: after a customised order the same keys
    // still change the lines.
    const bool repeat = !state.CustomSortUsed && SameSort(options, state.LastSort);
    // With customised columns the sort runs even when it repeats the last one or the options hold
    // no key.
    if (!custom && (repeat || !options.AnyKey()))
        return false;
    ConcordItems& sorted = result.Items(language);
    WaitCursor wait(sorted.session().ui());
    // The lambda captures the result by reference and runs inside SortItems for each exchange,
    // with the same i and j as the sorted list.
    sorted.SortItems(options, columns, [&result, language](int i, int j) {
        for (int other = 0; other < result.LanguageCount(); ++other)
            if (other != language)
                result.Items(other).Exchange(i, j);
    });
    // The state changes only here, after the sort ran, so an answer of false leaves the last sort
    // on record.
    state.SortedLanguage = language;
    state.LastSort = options;
    state.CustomSortUsed = custom;
    state.SortUndefined = false;
    return true;
}

bool KwicSort(Concordance& result, ResultSortState& state, int language) {
    // A repeated KWIC sort answers false and leaves the context type and size as they are.
    if (!SortResults(result, state, language, MenuSort(SortKey::KeyWord, SortKey::Right1), {}))
        return false;
    ConcordItems& items = result.Items(language);
    items.ContextType = ContextKind::Words;
    items.ContextSizes[Index(ContextKind::Words)] = kKwicContextWords;
    return true;
}

} // namespace tavrinel
