#pragma once
/// \file
/// The aligned corpus as rows: each segment of each pivot file beside the text of every other
/// language aligned with it, as translation-memory formats hold a corpus.

#include "base/align_index.h"
#include "session/session.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace tavrinel {

/// One segment of a pivot file with the span of every language aligned with it.
struct AlignedRow {
    int File = 0;
    std::int32_t Segment = 0; ///< counted from 0 in the pivot file's segment list
    /// Per language its span; none where the language has no file or no alignment there.
    std::array<std::optional<PosRange>, kMaxLanguages> Spans;
};

/// The segment list the rows of a pivot file follow: the pivot side of its first aligned pair;
/// null when no language is aligned with that file.
const AlignIndex* PivotSegments(const Session& session, int file);

/// Calls `visit` with every row, file by file and segment by segment in text order. Where the
/// pivot side of a language's pair has the row's segment as item k, item k of the other side
/// is that language's span; otherwise the span is the row's segment mapped through the pair.
/// Raises `Error` when a pivot file has no aligned segments.
void ForEachAlignedRow(const Session& session, const std::function<void(const AlignedRow&)>& visit);

} // namespace tavrinel
