#pragma once
/// \file
/// How tavrinel-cli prints one hit: a tab-separated line, readable key-word-in-context
/// columns, or a JSON object.

#include "cli/cli_search.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tavrinel::cli {

/// The aligned segment of another language beside a hit.
struct AlignedText {
    int language = 0; ///< 1-based
    std::int32_t segStart = -1;
    std::int32_t segEnd = -1;
    std::string text; ///< the rendered aligned line, "N/A" when there is none
};

/// One hit as printed; texts in UTF-8 (or the corpus bytes with --raw).
struct HitRecord {
    std::int64_t n = 0; ///< 1-based
    int language = 0;   ///< 1-based
    std::string file;
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t line = 0; ///< 1-based; 0 when unknown
    std::string left, key, right;
    std::vector<AlignedText> aligned;
};

/// Writes `hit` in `format`, one record (kwic: a key-word line and one line per aligned
/// language).
void WriteHit(const HitRecord& hit, HitFormat format, std::ostream& out);

} // namespace tavrinel::cli
