/*
 * Implements marker search and the two range restrictions. FindMarker wraps BufStream::FindString:
 * it installs the marker's fold table for the duration of the search and reports progress through
 * MarkerProgress. HeadingRestriction::Next works heading by heading, taking the header start, the
 * header stop, the header pattern over the header text, and then one forward pass for the text
 * start and stop. ContextRestriction::Next pairs a left-context match with the next right-context
 * match. Both set the reader's window to the range they return; ForEachRange calls `each` on it
 * and then moves the window to the resume position.
 */
#include "search/restrictions.h"

#include "settings/search_rec.h"

namespace tavrinel {
namespace {

/// Reports each buffer window of a marker search to the observer and stops once it is
/// cancelled.
FindProgress MarkerProgress(SearchObserver& observer) {
    // The callback holds the observer by reference, so it must not outlive it; the second argument
    // is ignored.
    return [&observer](BufStream& reader, std::int32_t, bool& stop) {
        observer.Tick();
        observer.Position(reader.Position());
        stop = observer.Cancelled();
    };
}

/// Compares the reader's bytes through `fold` for the lifetime of the guard.
class SearchFold {
public:
    // The destructor clears the table even when the search throws, so the fold does not stay in
    // effect for later reads of the reader.
    SearchFold(BufStream& reader, const FoldMap* fold) : reader_(reader) {
        reader_.SetSearchFold(fold);
    }
    ~SearchFold() { reader_.SetSearchFold(nullptr); }
    SearchFold(const SearchFold&) = delete;
    SearchFold& operator=(const SearchFold&) = delete;

private:
    BufStream& reader_;
};

} // namespace

Marker PrepareMarker(std::string_view marker, const FoldMap* fold) {
    Marker prepared;
    // Taken before a trailing blank is removed, so that stepping over a found marker also steps
    // over that blank.
    prepared.Length = static_cast<std::int32_t>(marker.size());
    prepared.Fold = fold;
    prepared.Text.reserve(marker.size());
    for (char c : marker) {
        auto byte = static_cast<unsigned char>(c);
        // '#' is replaced before folding, so the fold table is never applied to it.
        if (c == '#')
            byte = ' ';
        else if (fold != nullptr)
            byte = (*fold)[byte];
        prepared.Text += static_cast<char>(byte);
    }
    // Only one trailing blank is removed: "A##" gives the text "A " with WhiteSpaceAfter set and
    // Length 3.
    if (!prepared.Text.empty() && prepared.Text.back() == ' ') {
        prepared.Text.pop_back();
        prepared.WhiteSpaceAfter = true;
    }
    return prepared;
}

std::int32_t FindMarker(BufStream& reader, const Marker& marker, SearchObserver& observer) {
    SearchFold fold(reader, marker.Fold);
    std::int32_t found =
        reader.FindString(marker.Text, marker.WhiteSpaceAfter, MarkerProgress(observer));
    // Cancellation overrides any position that was found.
    return observer.Cancelled() ? -1 : found;
}

HeadingRestriction::HeadingRestriction(const SearchRec& request, const FoldMap* fold,
                                       std::unique_ptr<Matcher> pattern)
    : headStart_(PrepareMarker(request.HeadStart, fold)),
      headStop_(PrepareMarker(request.HeadStop, fold)),
      textStart_(PrepareMarker(request.TextStart, fold)),
      textStop_(PrepareMarker(request.TextStop, fold)), pattern_(std::move(pattern)) {}

std::optional<RestrictedRange> HeadingRestriction::Next(BufStream& reader, std::int32_t segmentEnd,
                                                        SearchObserver& observer) {
    observer.Step(SearchStep::Headings);
    while (!observer.Cancelled()) {
        observer.Tick();
        observer.Step(SearchStep::HeaderStart);
        std::int32_t head = FindMarker(reader, headStart_, observer);
        // A header start that is missing, or that would end past the segment, ends the search in
        // this segment.
        if (head < 0 || head + headStart_.Length > segmentEnd)
            return std::nullopt;
        std::int32_t textFrom = head + headStart_.Length;
        observer.Position(textFrom);
        observer.Step(SearchStep::HeaderEnd);
        // The header end is sought after the whole header start, so that a stop marker that
        // overlaps the start marker cannot end the header before it begins.
        reader.Seek(textFrom);
        std::int32_t stop = FindMarker(reader, headStop_, observer);
        if (stop < 0 || stop + headStop_.Length > segmentEnd)
            return std::nullopt;
        std::int32_t afterHead = stop + headStop_.Length;
        // The header pattern sees only the header text between the start and stop markers.
        reader.SetWindow(textFrom, stop);
        observer.Step(SearchStep::HeaderPattern);
        bool matched = pattern_->FindNext(reader, observer, false);
        observer.Position(afterHead);
        // The window reopens after the header stop whether or not the pattern matched, so the next
        // attempt begins past this header.
        reader.SetWindow(afterHead, segmentEnd);
        if (!matched)
            continue;
        observer.Step(SearchStep::TextRange);
        FoundRange text = FindTextRange(reader, observer);
        // The text range starts after the text start marker and ends at the text stop. Resume is
        // the next header start when the pass found one, else just past the text stop. Example:
        // text start at 100 with Length 6, stop at 400 and next header at 450 give the range [106,
        // 400) with resume 450.
        if (text.StartPos >= 0 && text.StopPos >= 0) {
            RestrictedRange range{text.StartPos + textStart_.Length, text.StopPos,
                                  text.ThirdPos >= 0 ? text.ThirdPos
                                                     : text.StopPos + textStop_.Length};
            reader.SetWindow(range.Start, range.End);
            observer.Position(range.Start);
            return range;
        }
        // With no complete text range, the search goes on at the next header start, provided that
        // header fits in the segment.
        if (text.ThirdPos < 0 || text.ThirdPos + headStart_.Length > segmentEnd)
            return std::nullopt;
        reader.SetWindow(text.ThirdPos, segmentEnd);
    }
    return std::nullopt;
}

FoundRange HeadingRestriction::FindTextRange(BufStream& reader, SearchObserver& observer) {
    // All three markers are compared through the header start's table; the constructor gave all
    // four markers the same fold.
    SearchFold fold(reader, headStart_.Fold);
    FoundRange found = reader.FindRange(textStart_.Text, textStop_.Text, headStart_.Text,
                                        textStart_.WhiteSpaceAfter, textStop_.WhiteSpaceAfter,
                                        headStart_.WhiteSpaceAfter, MarkerProgress(observer));
    // A cancelled search discards whatever was found.
    return observer.Cancelled() ? FoundRange{} : found;
}

ContextRestriction::ContextRestriction(std::unique_ptr<Matcher> left,
                                       std::unique_ptr<Matcher> right)
    : left_(std::move(left)), right_(std::move(right)) {}

std::optional<RestrictedRange> ContextRestriction::Next(BufStream& reader, std::int32_t textEnd,
                                                        SearchObserver& observer) {
    observer.Step(SearchStep::LeftContext);
    observer.Tick();
    if (!left_->FindNext(reader, observer, true))
        return std::nullopt;
    // The range starts at the end of the left match. Without a right pattern the range and its
    // resume both reach textEnd, so one left match covers the rest of the text range.
    RestrictedRange range{left_->HitEnd(), textEnd, textEnd};
    if (right_) {
        observer.Tick();
        observer.Step(SearchStep::RightContext);
        if (!right_->FindNext(reader, observer, true))
            return std::nullopt;
        // The range stops where the right match begins, and the next range is sought after the
        // right match.
        range.End = right_->HitStart();
        range.Resume = right_->HitEnd();
    }
    reader.SetWindow(range.Start, range.End);
    observer.Position(range.Start);
    return range;
}

} // namespace tavrinel
