#pragma once
/// \file
/// The sort choices of a results window and the collocate positions of a collocation table.

#include "platform/enum_index.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavrinel {

/// Sort keys: 0 key word; 1..4 fourth to first word on the left; 5..8 first to fourth word on
/// the right; 9 original order; 10 none; 11 assigned letter; 12 tracked tag text.
enum class SortKey : std::uint8_t {
    KeyWord = 0,
    Left4 = 1,
    Left3 = 2,
    Left2 = 3,
    Left1 = 4,
    Right1 = 5,
    Right2 = 6,
    Right3 = 7,
    Right4 = 8,
    OriginalOrder = 9,
    None = 10,
    Letter = 11,
    TrackedTag = 12,
};

/// One key of a customised order: the key and whether words are compared from their end.
struct AdvancedSortColItem {
    SortKey Key = SortKey::None;
    std::uint8_t Reverse = 0;

    bool operator==(const AdvancedSortColItem&) const = default;
};

/// A customised order, in priority order.
using SortColumnList = std::vector<AdvancedSortColItem>;

struct AdvancedSortColOptions {
    SortKey Key1 = SortKey::None;
    std::uint8_t Reverse1 = 0;
    SortKey Key2 = SortKey::None;
    std::uint8_t Reverse2 = 0;
    SortKey Key3 = SortKey::None;
    std::uint8_t Reverse3 = 0;
    bool Customised = false;
    std::string CustomText;
    std::string TrackedTagName;
    std::int32_t ShowFirst = 0;
    bool SpanOn = false;
    std::int32_t Span = 0;

    /// Some of the three keys is set.
    bool AnyKey() const {
        return Key1 != SortKey::None || Key2 != SortKey::None || Key3 != SortKey::None;
    }
    bool operator==(const AdvancedSortColOptions&) const = default;
};

} // namespace tavrinel
