#pragma once
/// \file
/// The larger context of a concordance line: several kilobytes of the corpus file on each side
/// of its hit, read with the tag state right at the start, and where the hit lies in it.

#include "results/concord_item.h"

#include <cstdint>
#include <string>

namespace tavrinel {

struct CommonConcordConfig;
class ConcordConfig;

/// Positions read on each side of the hit per unit of the context size.
constexpr std::int32_t kLargerContextUnit = 512;

/// The half-width K of the larger context: 10, 20 or 30; any other stored value reads as 10.
std::int32_t LargerContextSize(std::int32_t stored);

/// The text of a larger context and its hit, as byte offsets into the text (-1 without hit).
struct LargerContext {
    std::string Text;
    std::int32_t HitStart = -1;
    std::int32_t HitLength = -1;
};

/// The larger context of `item` with K = `size`: the admitted characters of the file from K
/// units before the hit to K units after it (around the segment start when the item has no
/// hit). Raises "This line has no corpus file." for an item without file.
LargerContext ReadLargerContext(const ConcordConfig& language, const CommonConcordConfig& common,
                                const ConcordItem& item, std::int32_t size,
                                const AdmittedClasses& admitted);

/// The text with the hit enclosed in "[[" and "]]".
std::string MarkedLargerContext(const LargerContext& context);

} // namespace tavrinel
