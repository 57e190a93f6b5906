#include "text/pattern_guard.h"

#include "text/pattern_pieces.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tavrinel {
namespace {

/// The library's closure sets of an interval's copies grow with the square of their number when
/// the copies may match emptily ("(a?){9000}"); this many set entries weigh as much as a node.
constexpr std::size_t kClosureEntriesPerNode = 25;

std::size_t SaturatingMultiply(std::size_t a, std::size_t b) {
    return b != 0 && a > kMaxExpandedSize / b ? kMaxExpandedSize + 1 : a * b;
}

/// One limit of `PatternLimitProblem`: how many pieces of a kind it allows, and how its
/// message names them around the number.
struct Limit {
    std::size_t Max;
    const char* Before;
    const char* After;
};

constexpr Limit kNesting{kMaxGroupNesting, "groups nested deeper than ", ""};
constexpr Limit kGroups{kMaxGroups, "more than ", " groups"};
constexpr Limit kAssertions{kMaxAssertions, "more than ", " anchors and word boundaries"};
constexpr Limit kAlternatives{kMaxAlternatives, "more than ", " alternatives"};

bool IsAssertion(std::string_view piece) {
    return piece == "^" || piece == "$" || piece == "\\b" || piece == "\\B";
}

} // namespace

std::optional<std::string> PatternLimitProblem(std::string_view pattern) {
    std::optional<std::string> problem;
    std::size_t depth = 0, groups = 0, assertions = 0, alternatives = 1;
    auto count = [&](std::size_t& counter, const Limit& limit, const Piece& piece) {
        if (!problem && ++counter > limit.Max)
            problem = "Regular expression too big: " + (limit.Before + std::to_string(limit.Max)) +
                      limit.After + " at character " + std::to_string(piece.Begin + 1);
    };
    ForEachPiece(pattern, [&](const Piece& piece) {
        std::string_view text = pattern.substr(piece.Begin, piece.End - piece.Begin);
        if (piece.Kind == PieceKind::Open) {
            count(depth, kNesting, piece);
            count(groups, kGroups, piece);
        } else if (piece.Kind == PieceKind::Close && depth > 0) {
            --depth;
        } else if (text == "|") {
            count(alternatives, kAlternatives, piece);
        } else if (IsAssertion(text)) {
            count(assertions, kAssertions, piece);
        }
        return !problem;
    });
    return problem;
}

bool HasBackReference(std::string_view pattern) {
    bool found = false;
    ForEachPiece(pattern, [&](const Piece& piece) {
        found = piece.End == piece.Begin + 2 && pattern[piece.Begin] == '\\' &&
                pattern[piece.Begin + 1] >= '1' && pattern[piece.Begin + 1] <= '9';
        return !found;
    });
    return found;
}

std::size_t ExpandedSize(std::string_view pattern) {
    std::vector<std::size_t> enclosing; // sizes before each open group
    std::size_t size = 0, last = 0;     // size so far in this group, what a repetition repeats
    PieceKind previous = PieceKind::Open;
    ForEachPiece(pattern, [&](const Piece& piece) {
        std::size_t added = 1, repeated = 1;
        // An interval stacked on another repetition ("(){2,3}{180}") makes the library build
        // closure sets far beyond any size counted here: refuse it outright.
        bool stacked = piece.Kind == PieceKind::Interval &&
                       (previous == PieceKind::Interval || previous == PieceKind::Repeat);
        previous = piece.Kind;
        if (stacked) {
            size = kMaxExpandedSize + 1;
            return false;
        }
        if (piece.Kind == PieceKind::Open) {
            enclosing.push_back(size);
            size = last = 0;
            return true;
        }
        if (piece.Kind == PieceKind::Close && !enclosing.empty()) {
            added = repeated = size;
            size = enclosing.back();
            enclosing.pop_back();
        } else if (piece.Kind == PieceKind::Repeat) {
            bool copies = pattern[piece.Begin] == '+'; // "x+" is built as "xx*"
            added = copies ? SaturatingMultiply(last, 2) : 1;
            repeated = copies ? added : last + 1;
        } else if (piece.Kind == PieceKind::Interval) {
            std::size_t copies =
                SaturatingMultiply(std::max<std::size_t>(last, 1), piece.Largest + 1);
            added = repeated =
                copies + std::min(copies * copies / kClosureEntriesPerNode, kMaxExpandedSize + 1);
        }
        size = std::min(size + added, kMaxExpandedSize + 1);
        last = repeated;
        return size <= kMaxExpandedSize;
    });
    for (std::size_t outer : enclosing)
        size = std::min(size + outer, kMaxExpandedSize + 1);
    return size;
}

std::string CollapseRepetitions(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size());
    bool inRun = false;
    ForEachPiece(pattern, [&](const Piece& piece) {
        std::string_view text = pattern.substr(piece.Begin, piece.End - piece.Begin);
        bool repeat = piece.Kind == PieceKind::Repeat;
        if (!(repeat && inRun))
            out += text;
        else if (out.back() != text[0])
            out.back() = '*';
        inRun = repeat;
        return true;
    });
    return out;
}

} // namespace tavrinel
