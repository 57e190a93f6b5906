#pragma once
/// \file
/// How tavrinel-cli prints one hit: a tab-separated line, readable key-word-in-context
/// columns, or a JSON object.

#include "cli/cli_search.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tavrinel::cli {

/// The aligned segment of another language beside a hit.
struct AlignedText {
    int Language = 0; ///< 1-based
    std::int32_t SegStart = -1;
    std::int32_t SegEnd = -1;
    std::string Text; ///< the rendered aligned line, "N/A" when there is none
};

/// One hit as printed; texts in UTF-8 (or the corpus bytes with --raw).
struct HitRecord {
    std::int64_t N = 0; ///< 1-based
    int Language = 0;   ///< 1-based
    std::string File;
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::int32_t Line = 0; ///< 1-based; 0 when unknown
    std::string Left, Key, Right;
    std::vector<AlignedText> Aligned;
    /// With --tracked: the value of each tracked tag at the hit, "N/A" when there is none.
    std::optional<std::vector<std::string>> Tracked;
};

/// Writes `hit` in `format`, one record (kwic: a key-word line and one line per aligned
/// language).
void WriteHit(const HitRecord& hit, HitFormat format, std::ostream& out);

/// A hit found inside an aligned segment (by a parallel search).
struct AlignedHit {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::string Text;
    std::string Kind; ///< "query" or "hot"
};

/// The hits attached to one aligned segment, and its line with each of them in [[ ]].
struct AttachedHits {
    std::vector<AlignedHit> Hits;
    std::string MarkedText;
};

/// Writes `hit` as above with `attached[k]` beside aligned text k: kwic shows the marked
/// line, json adds "hits" to the aligned object, tsv is unchanged.
void WriteHit(const HitRecord& hit, HitFormat format, std::ostream& out,
              const std::vector<AttachedHits>& attached);

} // namespace tavrinel::cli
