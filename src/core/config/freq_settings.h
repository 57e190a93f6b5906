#pragma once
/// \file
/// Frequency settings of one language (word lists, collocation, stop list comparison).

#include <cstdint>

namespace tavrinel {

struct FreqSettings {
    std::int32_t MinimumFrequency = 0;
    std::int32_t MaximumFrequency = 0;
    std::int32_t MaximumLines = 0;
    std::int32_t CollocateSpan = 0;
    std::int32_t CollocHighLightTop = 0;
    bool IgnoreCase = false;
    bool SkipTags = false;
    bool CountAllWords = false;

    bool operator==(const FreqSettings&) const = default;
};

} // namespace tavrinel
