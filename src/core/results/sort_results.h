#pragma once
/// \file
/// The sort commands of a result window: the "S&ort" menu's key pairs, the advanced sort and
/// "&KWIC Sort". One language's list is sorted and every other language's list follows it, so
/// that the lines of a hit stay together.

#include "results/result_window_rules.h"
#include "settings/advanced_sort_options.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace tavrinel {

class Concordance;

/// One item of a submenu of "S&ort": its caption and the second key.
struct SortMenuItem {
    std::string_view Caption;
    SortKey Key2;
};
/// A submenu of "S&ort": its caption and the first key.
struct SortSubmenu {
    std::string_view Caption;
    SortKey Key1;
};
/// A command of "S&ort" with a fixed key pair.
struct SortCommand {
    std::string_view Caption;
    std::string_view Shortcut; ///< empty for none
    SortKey Key1;
    SortKey Key2;
};

/// The five submenus of "S&ort", in menu order.
std::span<const SortSubmenu> SortSubmenus();
/// The items of the submenu of `key1`: "&No Second Sort", then every other key of the
/// submenus, in menu order.
std::vector<SortMenuItem> SortSubmenuItems(SortKey key1);
/// "&1st Right, 1st Left", "1s&t Left, 1st Right" and "&Original Order".
std::span<const SortCommand> SortCommands();

/// The options of a menu sort: reset, with the two keys set.
AdvancedSortColOptions MenuSort(SortKey key1, SortKey key2);

/// The sort asked for is the one in force, by the rule of repeats: the same keys and reverse
/// flags, no letter key (letters may have changed), and the same tracked tag when a key is one.
bool SameSort(const AdvancedSortColOptions& asked, const AdvancedSortColOptions& last);

/// Sorts every line of `result` by the items of `language`, with `options` or the customised
/// `columns` when not empty, and records the sort in `state`. A repeat of the sort in force
/// (without customised order) or a sort without any key changes nothing and answers false.
bool SortResults(Concordance& result, ResultSortState& state, int language,
                 const AdvancedSortColOptions& options, const SortColumnList& columns);

/// "&KWIC Sort": by the key word, then the first word on the right. When the sort ran, the
/// language shows its lines as words in context, 8 on each side; answers whether it ran.
bool KwicSort(Concordance& result, ResultSortState& state, int language);

} // namespace tavrinel
