#pragma once
/// \file
/// The order in which concordance lines are sorted: by the words around the hit (compared from
/// their start or their end), by the original order, by letter or by a tracked tag's text.

#include "settings/advanced_sort_options.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tavrinel {

class ConcordItem;

/// An item with the opening of its first key packed into a number, so that most comparisons
/// of a sort read the entries alone instead of the items all over memory.
struct SortEntry {
    std::uint64_t Prefix = 0;
    const ConcordItem* Item = nullptr;
};

/// Compares two items by a list of keys; nothing is allocated per comparison.
class ItemOrder {
public:
    /// Keys in priority order. Words are compared through `caseMap` (null: as they are); with
    /// `skipped` not empty the bytes it holds are left out of the words first.
    ItemOrder(SortColumnList keys, const std::array<unsigned char, 256>* caseMap,
              std::string_view skipped);

    /// Negative when `a` comes first, positive when `b` does, 0 when the keys do not tell.
    int Compare(const ConcordItem& a, const ConcordItem& b) const;
    /// The entry of `item`: entries whose prefixes differ compare as the items do.
    SortEntry Entry(const ConcordItem& item) const;
    /// As `Compare` of the entries' items, deciding by the prefixes where they differ.
    int Compare(const SortEntry& a, const SortEntry& b) const {
        if (a.Prefix != b.Prefix)
            return a.Prefix < b.Prefix ? -1 : 1;
        return Compare(*a.Item, *b.Item);
    }

    /// Words from their first byte: the first differing byte decides; a word comes before its
    /// own extensions.
    int CompareForward(std::string_view a, std::string_view b, bool skipping) const;
    /// Words from their last byte backwards: the first differing byte decides; a word that
    /// runs out first comes first.
    int CompareReverse(std::string_view a, std::string_view b, bool skipping) const;

private:
    /// The first seven (folded, not skipped) bytes of a text from its start or its end, high
    /// byte first, up to a byte that folds to 0; a missing (empty) text after every other.
    std::uint64_t TextPrefix(std::string_view text, bool reverse, bool skipping) const;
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
