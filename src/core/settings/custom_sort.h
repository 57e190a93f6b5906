#pragma once
/// \file
/// The customised order as the user types it ("1r,1l", "0r", "4l-1l"), and the checks of the
/// advanced sort dialog, shared by the dialog and tavrinel-cli.

#include "settings/advanced_sort_options.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tavrinel {

/// Collocation mode: the spans offered, and the most items a table shows (0: all).
constexpr int kMinCollocSpan = 2;
constexpr int kMaxCollocSpan = 5;
constexpr int kMaxShowFirst = 1000;

/// Where a check of the sort choices failed.
struct SortChoiceFault {
    /// The message; empty for a quiet refusal (an empty customised text).
    std::string Message;
    /// Byte offset in the customised text for the caret; -1 when the fault is not in it.
    int Place = -1;
    /// The message is preceded by a beep (every fault but the parser's).
    bool Beep = false;
};

/// What parsing or checking gives: the columns, or the fault.
struct SortChoiceResult {
    SortColumnList Columns;
    std::optional<SortChoiceFault> Fault;
    bool Ok() const { return !Fault; }
};

/// Parses a customised order of the sort mode or, with `collocation`, of the collocation mode:
/// items split at "," and "-" (a range of keys in table order, either way), each a code of the
/// mode's key table; in the sort mode a final "r" after a digit item (0r, 1lr, 2rr) compares
/// words from their end. Faults: "Unknown item in Customised %s.", "Duplicated Item in
/// Customised %s.", "Invalid order in Customised Collocation." with the item's place; an empty
/// text fails without a message.
SortChoiceResult ParseCustomSort(std::string_view text, bool collocation);

/// What the advanced sort dialog holds when OK is pressed.
struct SortChoice {
    bool Collocation = false;
    bool Customised = false;
    std::string CustomText = {};
    /// Collocation mode: "Span:" is checked, and the chosen span's row (-1 none).
    bool SpanOn = false;
    int SpanRow = -1;
    std::array<SortKey, 3> Keys{SortKey::None, SortKey::None, SortKey::None};
    /// Sort mode: a row of the tracked tags is selected.
    bool TagSelected = false;
};

/// The dialog's OK check: the customised text parsed, or the three keys checked for
/// duplicates, for their table order (collocation mode, where they form the columns) and for a
/// tracked tag to sort by (sort mode).
SortChoiceResult CheckSortChoice(const SortChoice& choice);

} // namespace tavrinel
