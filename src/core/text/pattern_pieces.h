#pragma once
/// \file
/// The syntactic pieces of a search pattern (POSIX extended with GNU operators): atoms, group
/// brackets and repetitions, as the pattern checks and the literal prefilter read them.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace tavrinel {

enum class PieceKind : std::uint8_t { Atom, Open, Close, Repeat, Interval };

/// A repetition count without an upper bound ("{2,}").
constexpr std::size_t kUnboundedCount = std::numeric_limits<std::size_t>::max();
/// Interval bounds above this are read as this.
constexpr std::size_t kMaxIntervalBound = std::size_t{1} << 20;

/// One syntactic piece of a pattern: [begin, end) of its text; for an interval its bounds.
struct Piece {
    PieceKind Kind;
    std::size_t Begin, End;
    /// The fewest and the most copies of an interval; `Most` is `kUnboundedCount` for "{n,}".
    std::size_t Least = 0, Most = 0;
    /// The largest number written in an interval.
    std::size_t Largest = 0;
};

constexpr bool IsAsciiDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

/// An ASCII letter or digit: escaped, these are operators or back-references (or have no
/// meaning), while any other escaped byte stands for itself.
constexpr bool IsAsciiAlnum(unsigned char c) {
    const auto lower = static_cast<unsigned char>(c | 0x20);
    return IsAsciiDigit(c) || (lower >= 'a' && lower <= 'z');
}

/// The piece that begins at index `i` of `p`: an escaped character, a bracket expression, a
/// group bracket, "*", "+" or "?", an interval, or any other single character.
Piece PieceAt(std::string_view p, std::size_t i);

/// Calls `visit` with every piece of the pattern in order, while it returns true.
template <class Visit> void ForEachPiece(std::string_view p, Visit&& visit) {
    for (std::size_t i = 0; i < p.size();) {
        Piece piece = PieceAt(p, i);
        if (!visit(piece))
            return;
        i = piece.End;
    }
}

} // namespace tavrinel
