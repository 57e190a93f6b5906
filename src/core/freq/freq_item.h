#pragma once
/// \file
/// One distinct word of a frequency list with its count, the scores and marks that translation
/// candidates use, and, when counting with positions, every place the word occurred.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrinel {

/// One occurrence of a word: the file, the aligned segment it lies in and the word's own range.
struct FreqItemPos {
    std::int32_t FileIndex = 0;
    std::int32_t StartPos = 0; ///< first position of the segment
    std::int32_t EndPos = 0;   ///< end of the segment (exclusive)
    std::int32_t Length = 0;   ///< the segment's measure
    std::int32_t WordStart = 0;
    std::int32_t WordEnd = 0; ///< position just after the word
    bool operator==(const FreqItemPos&) const = default;
};

/// Copying an item copies every field, its positions included. The fields a count touches come
/// first, so that they share one cache line.
struct FreqItem {
    std::string Word; ///< as counted: lower-cased when the list ignores case
    std::int32_t Count = 0;
    bool Flagged = false;
    bool Checked = false;
    /// Filled only when counting with positions; empty otherwise.
    std::vector<FreqItemPos> Positions;
    long double Score = 0;
    long double Score2 = 0;
};

} // namespace tavrinel
