#pragma once
/// \file
/// The order in which concordance lines are sorted: by the words around the hit (compared from
/// their start or their end), by the original order, by letter or by a tracked tag's text.

#include "settings/advanced_sort_options.h"

#include <array>
#include <string_view>

namespace tavrinel {

class ConcordItem;

/// Compares two items by a list of keys; nothing is allocated per comparison.
class ItemOrder {
public:
    /// Keys in priority order. Words are compared through `caseMap` (null: as they are); with
    /// `skipped` not empty the bytes it holds are left out of the words first.
    ItemOrder(SortColumnList keys, const std::array<unsigned char, 256>* caseMap,
              std::string_view skipped);

    /// Negative when `a` comes first, positive when `b` does, 0 when the keys do not tell.
    int Compare(const ConcordItem& a, const ConcordItem& b) const;

    /// Words from their first byte: the first differing byte decides; a word comes before its
    /// own extensions.
    int CompareForward(std::string_view a, std::string_view b, bool skipping) const;
    /// Words from their last byte backwards: the first differing byte decides; a word that
    /// runs out first comes first.
    int CompareReverse(std::string_view a, std::string_view b, bool skipping) const;

private:
    int CompareKey(const AdvancedSortColItem& key, const ConcordItem& a,
                   const ConcordItem& b) const;
    /// Both texts present: forward or reverse; otherwise present texts before missing
    /// (empty) ones.
    int CompareTexts(std::string_view a, std::string_view b, bool reverse, bool skipping) const;

    SortColumnList keys_;
    std::array<unsigned char, 256> fold_;
    std::array<bool, 256> skipped_{};
    bool skipping_ = false;
};

} // namespace tavrinel
