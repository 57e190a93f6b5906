#pragma once
/// \file
/// The sort keys as the user sees and types them: display names for the sort dialog and the
/// settings file, and the codes of a customised order. The collocation mode offers only the
/// word positions and "None".

#include "settings/advanced_sort_options.h"

#include <optional>
#include <span>
#include <string_view>

namespace tavrinel {

struct SortKeyName {
    std::string_view DisplayName;
    std::string_view Code; ///< empty for the key that means "no sort"
    SortKey Key;
};

/// The key table of the sort mode (13 rows) or of the collocation mode (10 rows), in the order
/// the dialog lists them.
std::span<const SortKeyName> SortKeyTable(bool collocation);

/// The display name of a key in the mode's table; the name of the "no sort" row for a key the
/// table lacks.
std::string_view SortKeyDisplayName(std::uint8_t key, bool collocation);

/// The key whose display name is `name` in the mode's table; nothing for an unknown name.
std::optional<SortKey> SortKeyFromDisplayName(std::string_view name, bool collocation);

} // namespace tavrinel
