#pragma once
/// \file
/// The heading and context restrictions of a search: the steps that narrow each segment to the
/// text of the headings whose header matches a pattern, and to the stretches between a match of
/// a left context and the next match of a right context.

#include "corpus/buf_stream.h"
#include "search/matcher.h"
#include "search/search_observer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavrinel {

struct SearchRec;

/// Byte-to-lower-case table of a language.
using FoldMap = std::array<unsigned char, 256>;

/// A heading marker as it is sought.
struct Marker {
    /// Every '#' made a blank, folded when `Fold` is set, a trailing blank removed.
    std::string Text;
    /// The marker ended in a blank: it counts only where a space, CR or LF follows it.
    bool WhiteSpaceAfter = false;
    /// Length before the trailing blank was removed, so that stepping over a found marker
    /// also steps over the blank after it.
    std::int32_t Length = 0;
    /// Text bytes are compared through this table (the search ignores case); null compares
    /// them as they are.
    const FoldMap* Fold = nullptr;
};

/// Prepares a marker as the user wrote it; `fold` is null for a case-sensitive search.
Marker PrepareMarker(std::string_view marker, const FoldMap* fold);

/// The next occurrence of `marker` from the reader's position within its range, or -1; the
/// reader is left at it. Between buffer refills the observer hears of the position reached
/// and the search ends with -1 once the observer is cancelled.
std::int32_t FindMarker(BufStream& reader, const Marker& marker, SearchObserver& observer);

/// A range to search, and where the search for the next restricted range goes on after it.
struct RestrictedRange {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::int32_t Resume = 0;
};

/// A step that finds the successive ranges to search within a larger range.
class Restriction {
public:
    virtual ~Restriction() = default;
    /// The next range from the reader's position up to `end`; the reader's range is set to
    /// it. Nothing when no further range is found or `observer` was cancelled.
    virtual std::optional<RestrictedRange> Next(BufStream& reader, std::int32_t end,
                                                SearchObserver& observer) = 0;
};

/// Calls `each` with every range `restriction` finds in [start, end) of the reader, going on
/// after each at its resume position, until none is left or `observer` is cancelled. Without
/// a restriction, `each` gets the whole range once.
template <class Each>
void ForEachRange(Restriction* restriction, BufStream& reader, std::int32_t start, std::int32_t end,
                  SearchObserver& observer, Each each) {
    if (restriction == nullptr) {
        each(RestrictedRange{start, end, end});
        return;
    }
    reader.SetWindow(start, end);
    while (!observer.Cancelled()) {
        std::optional<RestrictedRange> range = restriction->Next(reader, end, observer);
        if (!range)
            return;
        each(*range);
        reader.SetWindow(range->Resume, end);
    }
}

/// The heading restriction: four markers and the pattern a header must match.
class HeadingRestriction final : public Restriction {
public:
    /// Takes the markers of `request`; `fold` is null for a case-sensitive search.
    HeadingRestriction(const SearchRec& request, const FoldMap* fold,
                       std::unique_ptr<Matcher> pattern);

    /// The text range of the next heading, from the reader's position up to `segmentEnd`,
    /// whose header matches the pattern; the reader's range is set to it. Nothing when the
    /// segment holds no further such heading or the observer was cancelled.
    std::optional<RestrictedRange> Next(BufStream& reader, std::int32_t segmentEnd,
                                        SearchObserver& observer) override;

private:
    /// The first text start, the first text stop after it and the next header start, in one
    /// forward pass from the reader's position.
    FoundRange FindTextRange(BufStream& reader, SearchObserver& observer);

    Marker headStart_, headStop_, textStart_, textStop_;
    std::unique_ptr<Matcher> pattern_;
};

/// The context restriction: a left context pattern and an optional right one.
class ContextRestriction final : public Restriction {
public:
    /// `right` may be null: the range then runs to the end of the text range.
    ContextRestriction(std::unique_ptr<Matcher> left, std::unique_ptr<Matcher> right);

    /// The next stretch after a left context match and before the next right context match,
    /// from the reader's position within a text range ending at `textEnd`; the reader's range
    /// is set to it. Nothing when either match is missing or the observer was cancelled.
    std::optional<RestrictedRange> Next(BufStream& reader, std::int32_t textEnd,
                                        SearchObserver& observer) override;

private:
    std::unique_ptr<Matcher> left_, right_;
};

} // namespace tavrinel
