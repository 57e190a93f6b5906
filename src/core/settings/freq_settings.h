#pragma once
/// \file
/// Frequency settings of one language (word lists, collocation, stop list comparison). The member
/// defaults are the defaults of the settings file.

#include <cstdint>

namespace tavrinel {

/// The most rows a word list or collocation table is limited to ("MaximumLines").
inline constexpr std::int32_t kMaximumLinesCap = 950000;

struct FreqSettings {
    std::int32_t MinimumFrequency = 3;
    std::int32_t MaximumFrequency = 0; ///< 0: no maximum
    std::int32_t MaximumLines = 100;
    std::int32_t CollocateSpan = 2;
    std::int32_t CollocHighLightTop = 5;
    bool IgnoreCase = true;
    bool SkipTags = true;
    bool CountAllWords = true;

    bool operator==(const FreqSettings&) const = default;
};

} // namespace tavrinel
