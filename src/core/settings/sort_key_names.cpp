#include "settings/sort_key_names.h"

#include <algorithm>

namespace tavrinel {
namespace {

constexpr SortKeyName kSortTable[] = {
    {"4L", "4l", SortKey::Left4},
    {"3L", "3l", SortKey::Left3},
    {"2L", "2l", SortKey::Left2},
    {"1L", "1l", SortKey::Left1},
    {"Search term", "0", SortKey::KeyWord},
    {"1R", "1r", SortKey::Right1},
    {"2R", "2r", SortKey::Right2},
    {"3R", "3r", SortKey::Right3},
    {"4R", "4r", SortKey::Right4},
    {"Defined", "def", SortKey::Letter},
    {"Tracked tag", "tag", SortKey::TrackedTag},
    {"Original order", "orig", SortKey::OriginalOrder},
    {"Unsorted", "", SortKey::None},
};

/// The word positions of the sort table, then "None".
constexpr SortKeyName kCollocationTable[] = {
    kSortTable[0], kSortTable[1], kSortTable[2], kSortTable[3], kSortTable[4],
    kSortTable[5], kSortTable[6], kSortTable[7], kSortTable[8], {"None", "", SortKey::None},
};

} // namespace

std::span<const SortKeyName> SortKeyTable(bool collocation) {
    if (collocation)
        return kCollocationTable;
    return kSortTable;
}

std::string_view SortKeyDisplayName(SortKey key, bool collocation) {
    auto table = SortKeyTable(collocation);
    auto row = std::ranges::find(table, key, &SortKeyName::Key);
    if (row == table.end())
        row = std::ranges::find(table, SortKey::None, &SortKeyName::Key);
    return row->DisplayName;
}

std::optional<SortKey> SortKeyFromDisplayName(std::string_view name, bool collocation) {
    auto table = SortKeyTable(collocation);
    auto row = std::ranges::find(table, name, &SortKeyName::DisplayName);
    if (row == table.end())
        return std::nullopt;
    return row->Key;
}

} // namespace tavrinel
