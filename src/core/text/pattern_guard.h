#pragma once
/// \file
/// Guards against patterns that the C library would take minutes or gigabytes to compile. It
/// expands every interval and "+" into copies of what they repeat, so nested repetitions such as
/// "((a{1000}){1000}){1000}" grow without bound, and it spends time far beyond their size on
/// operators stacked directly on each other ("a+?+++++++++++++").

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrinel {

/// Expansions above this many nodes are refused.
constexpr std::size_t kMaxExpandedSize = std::size_t{1} << 17;

/// Groups nested deeper than this are refused: the library's parser recurses once per level and
/// would run past the stack of a search thread.
constexpr std::size_t kMaxGroupNesting = 250;
/// Patterns with more groups than this are refused: a long run of empty groups makes the
/// library's closure computation recurse past the stack.
constexpr std::size_t kMaxGroups = 1000;
/// Patterns with more anchors and word-boundary assertions ("^", "$", "\\b", "\\B") than this
/// are refused: the library copies its automaton for every combination of them.
constexpr std::size_t kMaxAssertions = 16;
/// Patterns with more alternatives than this are refused: the library's memory grows with the
/// square of their number.
constexpr std::size_t kMaxAlternatives = 1000;

/// Why the library must not be given `pattern` ("Regular expression too big: groups nested
/// deeper than 250 at character 251"), or nothing when the pattern keeps within the limits
/// above. Characters are counted from 1.
std::optional<std::string> PatternLimitProblem(std::string_view pattern);

/// An upper bound of the number of nodes the library builds for a pattern: one per atom or
/// operator, a repeated expression once per copy that its interval or "+" expands into, plus the
/// weight of the closure sets of an interval's copies. An interval stacked directly on another
/// interval or on "*", "+" or "?" counts as too big. Values above `kMaxExpandedSize` are cut
/// to `kMaxExpandedSize + 1`.
std::size_t ExpandedSize(std::string_view pattern);

/// The pattern with every run of directly stacked "*", "+" and "?" written as the single
/// operator that matches the same: "+" for a run of "+" only, "?" for a run of "?" only, else
/// "*". Escaped characters and bracket expressions are left as they are.
std::string CollapseRepetitions(std::string_view pattern);

} // namespace tavrinel
