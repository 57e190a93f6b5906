/*
 * Runs a search confined to the aligned segments of one language's result items and attaches its
 * hits to those items. ResultSegments hands the search the segments overlapping each item of a
 * file, one item at a time. AttachingSink maps every hit back to the item the source is currently
 * on, and AttachHit merges it in as the main hit or as a sub-item. RemoveHits and
 * ClearSegmentQuery undo query or hot-word hits, promoting the earliest remaining sub-item to main
 * hit.
 */
#include "results/segment_query.h"

#include "platform/error.h"
#include "results/concordance.h"
#include "session/session.h"

#include <algorithm>

namespace tavrinel {

ResultSegments::ResultSegments(const Session& session, const ConcordItems& items, bool mark,
                               const std::vector<bool>* explained)
    : session_(session), items_(items), mark_(mark), explained_(explained) {}

// Moves past the current item, skipping items of other files, items without a segment, and items
// flagged in `explained`. That vector is indexed by item and must cover every item.
bool ResultSegments::NextItem(int file) {
    while (++item_ < items_.Count()) {
        const ConcordItem& item = items_.Item(item_);
        const bool isExplained = explained_ && (*explained_)[static_cast<std::size_t>(item_)];
        if (item.FileIndex == file && item.HasSegment() && !isExplained)
            return true;
    }
    return false;
}

// Moving to another file restarts the item scan, so returning to an earlier file starts its items
// over. Returns -1 when the file has no segment index or its items are used up.
std::int32_t ResultSegments::NextSegment(int file) {
    if (file != file_) {
        file_ = file;
        item_ = -1;
        pending_ = {};
    }
    AlignIndex* segments = session_.SegmentIndex(items_.LangIndex, file);
    if (segments == nullptr)
        return -1;
    while (true) {
        // pending_ holds the segments overlapping the current item. With mark_, each segment is
        // given once per file, because it is marked in the index on first use; e.g. items over
        // segments 3-5 and 4-6 yield 3, 4, 5, 6.
        while (!pending_.Empty()) {
            const std::int32_t segment = pending_.First++;
            if (!mark_)
                return segment;
            if (!segments->Marked(segment)) {
                segments->SetMarked(segment, true);
                return segment;
            }
        }
        if (!NextItem(file))
            return -1;
        const ConcordItem& item = items_.Item(item_);
        pending_ = SegmentsOverlapping(*segments, {item.SegStart, item.SegEnd});
    }
}

void AttachHit(ConcordItems& items, ConcordItem& target, const SearchHit& found) {
    const ConcordConfig& language = items.session().Language(items.LangIndex);
    // An item with no key word takes the found hit as its main hit and marks the list as
    // highlighted.
    if (!target.HasKeyWord()) {
        target.SetHitWords(found);
        target.UpdateLineNo(language);
        target.HitKind = HitKind::Query;
        items.HasHighlights = true;
        items.HasQueryHits = true;
        return;
    }
    // The earlier of the two hits becomes the main hit and the other is kept as a sub-item.
    // Example: a hot-word hit at 40 and a found hit at 12 give a main query hit at 12 and a
    // sub-item at 40 with IsHotWord true.
    SubItem secondary{found.HitStart, found.HitEnd, false};
    if (found.HitStart < target.HitStart) {
        secondary = {target.HitStart, target.HitEnd, target.HitKind == HitKind::HotWord};
        target.MoveHitTo(found.HitStart, found.HitEnd, language);
        target.HitKind = HitKind::Query;
    }
    target.SubItems.push_back(secondary);
    items.HasQueryHits = true;
}

namespace {

// A sub-item with IsHotWord false counts as a query hit. After the erase, the remaining sub-items
// are all of the other kind, so the promoted one takes the opposite kind.
void RemoveHitsOf(ConcordItem& item, HitKind kind, const ConcordConfig& language) {
    const bool hotWords = kind == HitKind::HotWord;
    std::erase_if(item.SubItems, [hotWords](const SubItem& s) { return s.IsHotWord == hotWords; });
    if (item.HitKind != kind)
        return;
    item.ClearWords();
    item.Format.clear();
    if (item.SubItems.empty()) {
        item.HitStart = item.HitEnd = 0;
        item.HitKind = HitKind::None;
        return;
    }
    auto earliest = std::ranges::min_element(item.SubItems, {}, &SubItem::HitStart);
    const SubItem promoted = *earliest;
    item.SubItems.erase(earliest);
    item.MoveHitTo(promoted.HitStart, promoted.HitEnd, language);
    item.HitKind = hotWords ? HitKind::Query : HitKind::HotWord;
}

} // namespace

// HasHighlights is recomputed from the main hits that remain; items without any hit are skipped.
void RemoveHits(ConcordItems& items, HitKind kind) {
    const ConcordConfig& language = items.session().Language(items.LangIndex);
    bool highlights = false;
    for (int i = 0; i < items.Count(); ++i) {
        ConcordItem& item = items.Item(i);
        if (item.HitKind == HitKind::None)
            continue;
        RemoveHitsOf(item, kind, language);
        highlights = highlights || item.HitKind != HitKind::None;
    }
    items.HasHighlights = highlights;
}

bool CarriesHotWords(const ConcordItems& items) {
    for (int i = 0; i < items.Count(); ++i) {
        const ConcordItem& item = items.Item(i);
        if (item.HitKind == HitKind::HotWord ||
            std::ranges::any_of(item.SubItems, &SubItem::IsHotWord))
            return true;
    }
    return false;
}

namespace {

/// Attaches each hit to the item whose segment the source named last, when it lies in that
/// item's aligned text.
class AttachingSink final : public HitSink {
public:
    AttachingSink(ConcordItems& items, const ResultSegments& source)
        : items_(items), source_(source) {}
    // CurrentItem is the item whose segments the source handed out last. A hit outside that item's
    // SegStart..SegEnd is skipped.
    HitAnswer Accept(SearchHit hit) override {
        ConcordItem& target = items_.Item(source_.CurrentItem());
        if (!Within(hit, {target.SegStart, target.SegEnd}))
            return HitAnswer::Skip;
        AttachHit(items_, target, hit);
        return HitAnswer::Keep;
    }

private:
    ConcordItems& items_;
    const ResultSegments& source_;
};

} // namespace

// A failed Prepare throws its message before any item is touched. The source runs without marking,
// and the run gets the item count. When collocates are wanted, the collocate colour comes from the
// language's collocate font, and collocates end switched on only if some hot word remains.
void RunSegmentQuery(Concordance& result, int language, const SearchRec& request,
                     const RunOptions& options, bool collocatesWanted) {
    Session& session = result.Items(language).session();
    Search search(session);
    const PrepareError failure = search.Prepare(request);
    if (failure.Place != ErrorPlace::None)
        throw Error(failure.Message);
    ConcordItems& items = result.Items(language);
    ResultSegments source(session, items, false);
    AttachingSink sink(items, source);
    RunOptions run = options;
    run.Segments = &source;
    run.ResultCount = items.Count();
    run.RequestSentenceMode = true;
    search.Run(run, sink);
    if (!collocatesWanted)
        return;
    items.CollocColor = session.Language(language).Fonts[Index(FontSlot::Collocates)].Color;
    items.SetCollocates(true);
    items.SetCollocates(CarriesHotWords(items));
}

// Removes only query hits and keeps hot words; HasQueryHits is reset afterwards.
void ClearSegmentQuery(Concordance& result, int language, bool collocatesWanted) {
    ConcordItems& items = result.Items(language);
    RemoveHits(items, HitKind::Query);
    if (collocatesWanted)
        items.RankAllCollocates();
    items.HasQueryHits = false;
}

} // namespace tavrinel
