/*
 * Two fixed tables map each sort key to a display name and a code. The collocation table reuses
 * the nine word-position rows of the sort table and ends in its own "None" row. SortKeyTable picks
 * the table by mode, and both lookups search it linearly, by key or by display name.
 */
#include "settings/sort_key_names.h"

#include <algorithm>

namespace tavrinel {
namespace {

// The row order is the order the dialog lists the keys in. Only the final skNone row has an empty
// code.
constexpr SortKeyName kSortTable[] = {
    {"4L", "4l", skLeft4},
    {"3L", "3l", skLeft3},
    {"2L", "2l", skLeft2},
    {"1L", "1l", skLeft1},
    {"Search term", "0", skKeyWord},
    {"1R", "1r", skRight1},
    {"2R", "2r", skRight2},
    {"3R", "3r", skRight3},
    {"4R", "4r", skRight4},
    {"Defined", "def", skLetter},
    {"Tracked tag", "tag", skTrackedTag},
    {"Original order", "orig", skOriginalOrder},
    {"Unsorted", "", skNone},
};

/// The word positions of the sort table, then "None".
constexpr SortKeyName kCollocationTable[] = {
    kSortTable[0], kSortTable[1], kSortTable[2], kSortTable[3], kSortTable[4],
    kSortTable[5], kSortTable[6], kSortTable[7], kSortTable[8], {"None", "", skNone},
};

} // namespace

std::span<const SortKeyName> SortKeyTable(bool collocation) {
    if (collocation)
        return kCollocationTable;
    return kSortTable;
}

std::string_view SortKeyDisplayName(std::uint8_t key, bool collocation) {
    auto table = SortKeyTable(collocation);
    auto row = std::ranges::find(table, key, &SortKeyName::Key);
    if (row == table.end())
        row = std::ranges::find(table, skNone, &SortKeyName::Key);
    return row->DisplayName;
}

std::optional<SortKey> SortKeyFromDisplayName(std::string_view name, bool collocation) {
    auto table = SortKeyTable(collocation);
    // The match is on the exact display name, so a code such as "1l" is not found here.
    auto row = std::ranges::find(table, name, &SortKeyName::DisplayName);
    if (row == table.end())
        return std::nullopt;
    return row->Key;
}

} // namespace tavrinel
