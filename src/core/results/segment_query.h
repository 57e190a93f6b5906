#pragma once
/// \file
/// Searching inside the aligned text of a result's lines: the segments of one language's items
/// as a search's segment source, the hits found there attached to the items as key words and
/// secondary hits, and their removal. "&Search Query" and "&Clear Search Query" of a result
/// window, the parallel search and the hot words all build on these.

#include "results/concord_items.h"
#include "search/aligned_search.h"
#include "search/search_engine.h"

#include <cstdint>
#include <vector>

namespace tavrinel {

class Concordance;

/// Names, item by item in list order, the segments that hold the aligned text of the items of
/// one language, file by file. Items without segment are passed over. With `mark` a segment is
/// named only once however many items share it (it is marked; the search clears the marks of
/// a file after it). Items flagged in `explained` (by item index) are passed over too.
class ResultSegments final : public SegmentSource {
public:
    ResultSegments(const Session& session, const ConcordItems& items, bool mark,
                   const std::vector<bool>* explained = nullptr);

    std::int32_t NextSegment(int file) override;
    /// The item whose aligned text holds the segment named last; -1 before the first.
    int CurrentItem() const { return item_; }

private:
    /// Moves to the next item of file `file` with a segment; false when none is left.
    bool NextItem(int file);

    const Session& session_;
    const ConcordItems& items_;
    bool mark_;
    const std::vector<bool>* explained_;
    int file_ = -1;
    int item_ = -1;
    /// The segments of the current item not named yet.
    SegmentSpan pending_;
};

/// Attaches `found`, a hit inside the aligned text of `target` (an item of `items`): without a
/// key word the item takes the hit's words; otherwise the earlier of the two becomes the key
/// word (its words read again within the segment) and the later a secondary hit.
void AttachHit(ConcordItems& items, ConcordItem& target, const SearchHit& found);

/// Removes the hits of `kind` (query or hot word) from every item: the secondary ones, and a
/// main hit of that kind, whose place the earliest remaining secondary hit takes.
void RemoveHits(ConcordItems& items, HitKind kind);

/// Some item carries a hot-word hit.
bool CarriesHotWords(const ConcordItems& items);

/// Searches `request` inside the aligned text of every line of language `language` (not the
/// searched one), with the hit limit and progress of `options`, and attaches each match to its
/// line; hits of an earlier query stay. Collocates of the language, when `collocatesWanted`,
/// take their font's colour and are highlighted while hot words are chosen, ranked again. A
/// pattern that does not compile and a failed run raise their message; hits attached so far
/// stay.
void RunSegmentQuery(Concordance& result, int language, const SearchRec& request,
                     const RunOptions& options, bool collocatesWanted);

/// Removes the query hits of language `language`, re-ranking its collocates when wanted.
void ClearSegmentQuery(Concordance& result, int language, bool collocatesWanted);

} // namespace tavrinel
