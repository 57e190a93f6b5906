#pragma once
/// \file
/// Guards against patterns that the C library would take minutes or gigabytes to compile. It
/// expands every interval and "+" into copies of what they repeat, so nested repetitions such as
/// "((a{1000}){1000}){1000}" grow without bound, and it spends time far beyond their size on
/// operators stacked directly on each other ("a+?+++++++++++++").

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrinel {

/// Expansions above this many nodes are refused.
constexpr std::size_t kMaxExpandedSize = std::size_t{1} << 17;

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
