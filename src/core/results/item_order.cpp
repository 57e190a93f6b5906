/*
 * Orders concordance items by a list of sort keys, comparing words through a 256-entry fold table
 * and optionally passing over a set of skipped bytes. The constructor builds both tables once.
 * Compare tries each key in turn until one differs: CompareKey handles the fixed keys itself and
 * sends word keys through CompareTexts to a forward or backward byte walk. Entry packs up to seven
 * folded bytes of the first key into a 64-bit prefix, so a sort can settle most pairs from the
 * entries alone and call Compare only when prefixes are equal.
 */
#include "results/item_order.h"

#include "results/concord_item.h"

#include <numeric>

namespace tavrinel {
namespace {

int Sign(std::int64_t difference) {
    // Gives -1, 0 or 1. The 64-bit difference of two OrderNo values is reduced to its sign rather
    // than narrowed to int.
    return (difference > 0) - (difference < 0);
}

unsigned char Byte(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

} // namespace

ItemOrder::ItemOrder(SortColumnList keys, const std::array<unsigned char, 256>* caseMap,
                     std::string_view skipped)
    : keys_(std::move(keys)) {
    if (caseMap)
        fold_ = *caseMap;
    else
        std::iota(fold_.begin(), fold_.end(), 0);
    for (char c : skipped)
        skipped_[static_cast<unsigned char>(c)] = true;
    // The word comparisons check skipping_ first, so an empty skip set costs no table lookups.
    skipping_ = !skipped.empty();
}

int ItemOrder::Compare(const ConcordItem& a, const ConcordItem& b) const {
    for (const AdvancedSortColItem& key : keys_)
        if (int result = CompareKey(key, a, b))
            return result;
    return 0;
}

SortEntry ItemOrder::Entry(const ConcordItem& item) const {
    SortEntry entry{0, &item};
    if (keys_.empty())
        return entry;
    const AdvancedSortColItem& key = keys_.front();
    switch (key.Key) {
    case SortKey::OriginalOrder:
        // Adding 2^31 maps a 32-bit signed OrderNo onto unsigned values in the same order: -1
        // becomes 0x7FFFFFFF and 0 becomes 0x80000000.
        entry.Prefix = static_cast<std::uint64_t>(static_cast<std::int64_t>(item.OrderNo) +
                                                  (std::int64_t{1} << 31));
        break;
    case SortKey::Letter:
        entry.Prefix = item.Letter;
        break;
    case SortKey::TrackedTag:
        // Tag text is never reversed or skipped here, the same as in CompareKey, so the prefixes
        // agree with the full comparison.
        entry.Prefix = TextPrefix(item.SortText, false, false);
        break;
    case SortKey::None:
        break;
    default:
        // Word keys index Words by the key's enum value, the same slot CompareKey reads.
        entry.Prefix =
            TextPrefix(item.Words[static_cast<std::size_t>(key.Key)], key.Reverse != 0, skipping_);
    }
    return entry;
}

std::uint64_t ItemOrder::TextPrefix(std::string_view text, bool reverse, bool skipping) const {
    if (text.empty())
        return ~std::uint64_t{0};
    std::uint64_t prefix = 0;
    int taken = 0;
    // Seven bytes fill bits 63..8. For example, "ab" with the identity fold gives
    // 0x6162000000000000, and a shorter text leaves zeros below its last byte.
    for (std::size_t n = 0; n < text.size() && taken < 7; ++n) {
        const unsigned char c = Byte(text, reverse ? text.size() - 1 - n : n);
        if (skipping && skipped_[c])
            continue;
        // A byte that folds to 0 ends the prefix, leaving the lower bits zero.
        if (fold_[c] == 0)
            break;
        prefix |= std::uint64_t{fold_[c]} << (56 - 8 * taken);
        ++taken;
    }
    return prefix;
}

int ItemOrder::CompareTexts(std::string_view a, std::string_view b, bool reverse,
                            bool skipping) const {
    if (a.empty() || b.empty())
        return static_cast<int>(a.empty()) - static_cast<int>(b.empty());
    return reverse ? CompareReverse(a, b, skipping) : CompareForward(a, b, skipping);
}

int ItemOrder::CompareKey(const AdvancedSortColItem& key, const ConcordItem& a,
                          const ConcordItem& b) const {
    switch (key.Key) {
    case SortKey::OriginalOrder:
        // Widening before subtracting keeps the difference from overflowing int.
        return Sign(static_cast<std::int64_t>(a.OrderNo) - b.OrderNo);
    case SortKey::Letter:
        return static_cast<int>(a.Letter) - static_cast<int>(b.Letter);
    case SortKey::TrackedTag:
        return CompareTexts(a.SortText, b.SortText, false, false);
    case SortKey::None:
        return 0;
    default:
        break;
    }
    const auto slot = static_cast<std::size_t>(key.Key);
    // Only word keys honour Reverse and the skip set.
    return CompareTexts(a.Words[slot], b.Words[slot], key.Reverse != 0, skipping_);
}

int ItemOrder::CompareForward(std::string_view a, std::string_view b, bool skipping) const {
    std::size_t i = 0, j = 0;
    for (;;) {
        if (skipping) {
            while (i < a.size() && skipped_[Byte(a, i)])
                ++i;
            while (j < b.size() && skipped_[Byte(b, j)])
                ++j;
        }
        // When either word runs out, the raw unfolded byte at the other word's position decides,
        // and a missing byte counts as 0. A word that is a prefix of a longer word therefore gives
        // a negative result.
        if (i == a.size() || j == b.size())
            return (i < a.size() ? Byte(a, i) : 0) - (j < b.size() ? Byte(b, j) : 0);
        if (int d = fold_[Byte(a, i)] - fold_[Byte(b, j)])
            return d;
        ++i;
        ++j;
    }
}

int ItemOrder::CompareReverse(std::string_view a, std::string_view b, bool skipping) const {
    std::size_t i = a.size(), j = b.size();
    for (;;) {
        if (skipping) {
            while (i > 0 && skipped_[Byte(a, i - 1)])
                --i;
            while (j > 0 && skipped_[Byte(b, j - 1)])
                --j;
        }
        if (i == 0 || j == 0)
            return static_cast<int>(j == 0) - static_cast<int>(i == 0);
        if (int d = fold_[Byte(a, i - 1)] - fold_[Byte(b, j - 1)])
            return d;
        --i;
        --j;
    }
}

} // namespace tavrinel
