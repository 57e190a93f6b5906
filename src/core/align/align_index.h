#pragma once
/// \file
/// Span lists of one file (sections, paragraphs, sentences, aligned segments) and the pairwise
/// alignment of a pivot file with a file of another language. Stand-in until the index lists
/// land.

#include <memory>
#include <vector>

namespace tavrinel {

class AlignIndex {};

/// One span list per corpus file; a null entry is an index not built yet.
using AlignIndexes = std::vector<std::unique_ptr<AlignIndex>>;

/// Item k of `PivotIndex` is aligned with item k of `OtherIndex`.
class DoubleAlignIndex {
public:
    std::unique_ptr<AlignIndex> PivotIndex = std::make_unique<AlignIndex>();
    std::unique_ptr<AlignIndex> OtherIndex = std::make_unique<AlignIndex>();
};

/// One alignment per pivot file; a null entry means the file pair is not aligned.
using DoubleAlignIndexes = std::vector<std::unique_ptr<DoubleAlignIndex>>;

} // namespace tavrinel
