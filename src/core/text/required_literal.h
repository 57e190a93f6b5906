#pragma once
/// \file
/// The literal that every match of a search pattern must contain, read from the pattern's
/// syntax, so that a search can look for the literal first and run the expression only around
/// the places where it occurs.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrinel {

/// A run of pattern bytes that every match holds, and how far into a match the run may begin.
struct RequiredLiteral {
    /// The pattern's bytes as written (before any translate table).
    std::string Text;
    /// The fewest and the most bytes a match holds before the run; `MaxOffset` is
    /// `kUnboundedCount` when what comes first may repeat without bound.
    std::size_t MinOffset = 0;
    std::size_t MaxOffset = 0;
};

/// The longest (then the first) run of plain characters that stands outside every group and
/// repetition of `pattern`, read in the search dialect, with the bounds of its offset; nothing
/// when the pattern has an alternative at its outermost level, a back-reference, or anything
/// whose width is not certain.
std::optional<RequiredLiteral> FindRequiredLiteral(std::string_view pattern);

} // namespace tavrinel
