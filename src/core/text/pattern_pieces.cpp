/*
 * Splits a pattern into pieces one at a time. `PieceAt` looks only at the byte at `i` and returns
 * the piece's kind and extent. `BracketEnd` gives the extent of a bracket expression and
 * `IntervalAt` reads the counts of "{...}". A "{" that does not open a complete interval is an
 * ordinary atom. Callers step from piece to piece through each piece's `End`.
 */
#include "text/pattern_pieces.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace tavrinel {
namespace {

/// The index past a bracket expression that begins at `i`, or the end of the pattern.
std::size_t BracketEnd(std::string_view p, std::size_t i) {
    // A "]" right after "[" or "[^" is a member, not the closer, so "[]a]" ends at index 4.
    std::size_t j = i + 1;
    if (j < p.size() && p[j] == '^')
        ++j;
    if (j < p.size() && p[j] == ']')
        ++j;
    for (; j < p.size(); ++j) {
        if (p[j] == ']')
            return j + 1;
        // Inside "[:", "[." or "[=" a "]" does not close the bracket; the scan jumps past the
        // matching ":]", ".]" or "=]".
        if (p[j] == '[' && j + 1 < p.size() && std::strchr(":.=", p[j + 1]) != nullptr) {
            const char closer[] = {p[j + 1], ']', '\0'};
            std::size_t close = p.find(closer, j + 2);
            if (close == std::string_view::npos)
                return p.size();
            j = close + 1;
        }
    }
    return p.size();
}

/// The interval "{n}", "{n,}", "{,m}" or "{n,m}" that begins at `i`, if one does.
std::optional<Piece> IntervalAt(std::string_view p, std::size_t i) {
    Piece interval{PieceKind::Interval, i, i};
    std::size_t value = 0;
    bool digits = false, comma = false, valueDigits = false;
    for (std::size_t j = i + 1; j < p.size(); ++j) {
        char c = p[j];
        if (c >= '0' && c <= '9') {
            // The clamp keeps `value * 10` from overflowing on long digit runs.
            value = std::min<std::size_t>(value * 10 + (c - '0'), kMaxIntervalBound);
            digits = valueDigits = true;
        } else if (c == ',' || c == '}') {
            interval.Largest = std::max(interval.Largest, value);
            if (!comma)
                interval.Least = value;
            // "{2,}" ends with `Least` 2 and `Most` unbounded. "{,5}" gives `Least` 0 and `Most`
            // 5, because `Least` is set only at the first "," or "}".
            interval.Most = comma && !valueDigits ? kUnboundedCount : value;
            comma = comma || c == ',';
            value = 0;
            valueDigits = false;
            // "{}" and "{,}" hold no digit and are not intervals.
            if (c == '}' && digits) {
                interval.End = j + 1;
                return interval;
            }
            if (c == '}')
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

Piece PieceAt(std::string_view p, std::size_t i) {
    switch (p[i]) {
    case '\\':
        // An escape takes the backslash and the next byte, or the backslash alone at the end of
        // the pattern.
        return {PieceKind::Atom, i, std::min(i + 2, p.size())};
    case '[':
        return {PieceKind::Atom, i, BracketEnd(p, i)};
    case '(':
        return {PieceKind::Open, i, i + 1};
    case ')':
        return {PieceKind::Close, i, i + 1};
    case '*':
    case '+':
    case '?':
        return {PieceKind::Repeat, i, i + 1};
    case '{':
        if (auto interval = IntervalAt(p, i))
            return *interval;
        break;
    }
    return {PieceKind::Atom, i, i + 1};
}

} // namespace tavrinel
