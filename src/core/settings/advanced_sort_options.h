#pragma once
/// \file
/// The sort choices of a results window and the collocate positions of a collocation table.

#include <cstdint>
#include <string>

namespace tavrinel {

/// Sort keys: 0 key word; 1..4 fourth to first word on the left; 5..8 first to fourth word on
/// the right; 9 original order; 10 none; 11 assigned letter; 12 tracked tag text.
enum SortKey : std::uint8_t {
    skKeyWord = 0,
    skLeft4 = 1,
    skLeft3 = 2,
    skLeft2 = 3,
    skLeft1 = 4,
    skRight1 = 5,
    skRight2 = 6,
    skRight3 = 7,
    skRight4 = 8,
    skOriginalOrder = 9,
    skNone = 10,
    skLetter = 11,
    skTrackedTag = 12,
};

struct AdvancedSortColOptions {
    std::uint8_t Key1 = skNone, Reverse1 = 0;
    std::uint8_t Key2 = skNone, Reverse2 = 0;
    std::uint8_t Key3 = skNone, Reverse3 = 0;
    bool Customised = false;
    std::string CustomText;
    std::string TrackedTagName;
    std::int32_t ShowFirst = 0;
    bool SpanOn = false;
    std::int32_t Span = 0;

    bool operator==(const AdvancedSortColOptions&) const = default;
};

} // namespace tavrinel
