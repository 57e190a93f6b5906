#include "search/restrictions.h"

#include "settings/search_rec.h"

namespace tavrinel {
namespace {

/// Reports each buffer window of a marker search to the owner and stops once it is cancelled.
FindProgress MarkerProgress(RestrictionOwner& owner) {
    return [&owner](BufStream& reader, std::int32_t, bool& stop) {
        owner.ProgressTick();
        owner.ProgressUpdate(reader.Position());
        stop = owner.Cancelled();
    };
}

/// Compares the reader's bytes through `fold` for the lifetime of the guard.
class SearchFold {
public:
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
    prepared.Length = static_cast<std::int32_t>(marker.size());
    prepared.Fold = fold;
    prepared.Text.reserve(marker.size());
    for (char c : marker) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '#')
            byte = ' ';
        else if (fold != nullptr)
            byte = (*fold)[byte];
        prepared.Text += static_cast<char>(byte);
    }
    if (!prepared.Text.empty() && prepared.Text.back() == ' ') {
        prepared.Text.pop_back();
        prepared.WhiteSpaceAfter = true;
    }
    return prepared;
}

std::int32_t FindMarker(BufStream& reader, const Marker& marker, RestrictionOwner& owner) {
    SearchFold fold(reader, marker.Fold);
    std::int32_t found =
        reader.FindString(marker.Text, marker.WhiteSpaceAfter, MarkerProgress(owner));
    return owner.Cancelled() ? -1 : found;
}

HeadingRestriction::HeadingRestriction(RestrictionOwner& owner, const SearchRec& request,
                                       const FoldMap* fold, std::unique_ptr<SearchContext> pattern)
    : owner_(owner), headStart_(PrepareMarker(request.HeadStart, fold)),
      headStop_(PrepareMarker(request.HeadStop, fold)),
      textStart_(PrepareMarker(request.TextStart, fold)),
      textStop_(PrepareMarker(request.TextStop, fold)), pattern_(std::move(pattern)) {}

std::optional<RestrictedRange> HeadingRestriction::Next(BufStream& reader,
                                                        std::int32_t segmentEnd) {
    owner_.ShowCaption("Locating header and text");
    while (!owner_.Cancelled()) {
        owner_.ProgressTick();
        owner_.HoldMainBar(false);
        owner_.ShowAction("Locating header start...");
        std::int32_t head = FindMarker(reader, headStart_, owner_);
        if (head < 0 || head + headStart_.Length > segmentEnd)
            return std::nullopt;
        std::int32_t textFrom = head + headStart_.Length;
        owner_.ProgressUpdate(textFrom);
        // Until the next search range is searched, the main bar stands still.
        owner_.HoldMainBar(true);
        owner_.ShowAction("Locating header end...");
        // The header end is sought after the whole header start, so that a stop marker that
        // overlaps the start marker cannot end the header before it begins.
        reader.Seek(textFrom);
        std::int32_t stop = FindMarker(reader, headStop_, owner_);
        if (stop < 0 || stop + headStop_.Length > segmentEnd)
            return std::nullopt;
        std::int32_t afterHead = stop + headStop_.Length;
        reader.SetWindow(textFrom, stop);
        owner_.ShowAction("Searching header pattern...");
        owner_.RestartRate();
        bool matched = pattern_->FindNext(reader, false);
        owner_.ProgressUpdate(afterHead);
        reader.SetWindow(afterHead, segmentEnd);
        if (!matched)
            continue;
        owner_.ShowAction("Locating text range/next header...");
        FoundRange text = FindTextRange(reader);
        if (text.StartPos >= 0 && text.StopPos >= 0) {
            RestrictedRange range{text.StartPos + textStart_.Length, text.StopPos,
                                  text.ThirdPos >= 0 ? text.ThirdPos
                                                     : text.StopPos + textStop_.Length};
            reader.SetWindow(range.Start, range.End);
            owner_.ProgressUpdate(range.Start);
            return range;
        }
        if (text.ThirdPos < 0 || text.ThirdPos + headStart_.Length > segmentEnd)
            return std::nullopt;
        reader.SetWindow(text.ThirdPos, segmentEnd);
    }
    return std::nullopt;
}

FoundRange HeadingRestriction::FindTextRange(BufStream& reader) {
    SearchFold fold(reader, headStart_.Fold);
    FoundRange found = reader.FindRange(textStart_.Text, textStop_.Text, headStart_.Text,
                                        textStart_.WhiteSpaceAfter, textStop_.WhiteSpaceAfter,
                                        headStart_.WhiteSpaceAfter, MarkerProgress(owner_));
    return owner_.Cancelled() ? FoundRange{} : found;
}

ContextRestriction::ContextRestriction(RestrictionOwner& owner, std::unique_ptr<SearchContext> left,
                                       std::unique_ptr<SearchContext> right)
    : owner_(owner), left_(std::move(left)), right_(std::move(right)) {}

std::optional<RestrictedRange> ContextRestriction::Next(BufStream& reader, std::int32_t textEnd) {
    owner_.HoldMainBar(false);
    owner_.ShowCaption("Locating contexts");
    owner_.ShowAction("Searching left context...");
    owner_.ProgressTick();
    if (!left_->FindNext(reader, true))
        return std::nullopt;
    RestrictedRange range{left_->HitEnd(), textEnd, textEnd};
    if (right_) {
        owner_.ProgressTick();
        owner_.HoldMainBar(true);
        owner_.ShowAction("Searching right context...");
        if (!right_->FindNext(reader, true))
            return std::nullopt;
        range.End = right_->HitStart();
        range.Resume = right_->HitEnd();
    }
    reader.SetWindow(range.Start, range.End);
    owner_.ProgressUpdate(range.Start);
    return range;
}

} // namespace tavrinel
