/*
 * Turns the session's alignments into rows led by language 0, the pivot: each pivot segment is
 * paired with one span per other language. PivotSegments takes a file's segment list from its
 * first aligned pair. ForEachAlignedRow checks every pivot file for such a list before it visits
 * any row, then asks AlignedSpan for each other language's span.
 */
#include "workspace/aligned_rows.h"

#include "platform/error.h"
#include "workspace/export_corpus.h"

namespace tavrinel {
namespace {

PosRange RangeOf(const AlignRec& rec) {
    return {rec.StartPos, rec.EndPos};
}

// Item k of the other side is used only when item k of the pivot side equals this segment.
// Otherwise the pivot range is mapped through the pair, and a mapping that raises Error gives no
// span.
std::optional<PosRange> AlignedSpan(const Session& session, int language, int file, std::int32_t k,
                                    const AlignRec& pivot) {
    const DoubleAlignIndex* pair = session.AlignmentWith(language, file);
    if (!pair || file >= session.Language(language).FileCount())
        return std::nullopt;
    if (k < pair->PivotIndex->Count() && pair->PivotIndex->GetItem(k) == pivot)
        return k < pair->OtherIndex->Count() ? std::optional(RangeOf(pair->OtherIndex->GetItem(k)))
                                             : std::nullopt;
    try {
        return pair->MapPivotToOther(pivot.StartPos, pivot.EndPos);
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

const AlignIndex* PivotSegments(const Session& session, int file) {
    for (int language = 1; language < session.LanguagesCount; ++language)
        if (const DoubleAlignIndex* pair = session.AlignmentWith(language, file))
            return pair->PivotIndex.get();
    return nullptr;
}

void ForEachAlignedRow(const Session& session,
                       const std::function<void(const AlignedRow&)>& visit) {
    const ConcordConfig& pivot = session.Language(0);
    // This check runs over all pivot files first, so a file without segments raises before `visit`
    // sees any row.
    for (int file = 0; file < pivot.FileCount(); ++file)
        if (!PivotSegments(session, file))
            throw Error(NoSegmentsText(pivot.Files[file].Entry.Name));
    AlignedRow row;
    for (row.File = 0; row.File < pivot.FileCount(); ++row.File) {
        const AlignIndex& segments = *PivotSegments(session, row.File);
        for (row.Segment = 0; row.Segment < segments.Count(); ++row.Segment) {
            AlignRec item = segments.GetItem(row.Segment);
            row.Spans[0] = RangeOf(item);
            for (int language = 1; language < session.LanguagesCount; ++language)
                row.Spans[language] = AlignedSpan(session, language, row.File, row.Segment, item);
            visit(row);
        }
    }
}

} // namespace tavrinel
