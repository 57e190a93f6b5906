/*
 * Turns search hits into result items and keeps them in step with the corpus. The hit's text and
 * context words fill the nine word slots, and the line number and aligned segment are then looked
 * up from the session's indexes. MoveHitTo reads the words again for a new hit inside the known
 * segment and drops those that lie outside it.
 */
#include "results/concord_item.h"

#include "search/make_hit.h"
#include "session/session.h"

#include <algorithm>

namespace tavrinel {

AdmittedClasses AdmittedUnless(bool suppressNormalTags, bool suppressSpecialTags,
                               bool suppressWords) {
    AdmittedClasses admitted;
    // Every class from Delimiter to POSTag is admitted first. The four lines below then override
    // only the flag-driven classes, and words share one flag with their delimiters.
    for (auto type = Index(CharType::Delimiter); type <= Index(CharType::POSTag); ++type)
        admitted.set(type);
    admitted.set(Index(CharType::Tag), !suppressNormalTags);
    admitted.set(Index(CharType::POSTag), !suppressSpecialTags);
    admitted.set(Index(CharType::Word), !suppressWords);
    admitted.set(Index(CharType::Delimiter), !suppressWords);
    return admitted;
}

ConcordItem::ConcordItem(int language) : LangIndex(language) {
    // CollocRank has no initializer of its own, so an item starts here with no highlighted
    // collocate.
    CollocRank.fill(kNoRank);
}

std::unique_ptr<ConcordItem> ConcordItem::FromHit(const SearchHit& hit, const Session& session) {
    auto item = std::make_unique<ConcordItem>(hit.Language);
    item->FileIndex = hit.FileIndex;
    // Words and positions come first because UpdateLineNo reads HitStart and the key word, and
    // UpdateSegment reads HitStart and HitEnd.
    item->SetHitWords(hit);
    item->UpdateLineNo(session.Language(hit.Language));
    item->UpdateSegment(session);
    return item;
}

void ConcordItem::SetHitWords(const SearchHit& hit) {
    HitStart = hit.HitStart;
    HitEnd = hit.HitEnd;
    Words[kKeyWordSlot] = hit.Text;
    WordStart[kKeyWordSlot] = hit.HitStart;
    WordEnd[kKeyWordSlot] = hit.HitEnd;
    for (int i = 0; i < SearchHit::kContextWords; ++i) {
        // Context word i counts outward from the hit. With four context words, i = 0 fills slots 4
        // and 5, and i = 3 fills slots 1 and 8.
        int left = SearchHit::kContextWords - i;
        int right = SearchHit::kContextWords + 1 + i;
        Words[left] = hit.Left[i].Text;
        WordStart[left] = hit.Left[i].Start;
        WordEnd[left] = hit.Left[i].End;
        Words[right] = hit.Right[i].Text;
        WordStart[right] = hit.Right[i].Start;
        WordEnd[right] = hit.Right[i].End;
    }
}

void ConcordItem::ClearWords() {
    for (std::string& word : Words)
        word.clear();
    WordStart.fill(0);
    WordEnd.fill(0);
    CollocRank.fill(kNoRank);
    LineNo = -1;
}

void ConcordItem::LoadHitWords(BufStream& reader, std::int32_t start, std::int32_t end,
                               bool characterHit) {
    SearchHit hit;
    hit.HitStart = start;
    hit.HitEnd = end;
    CharType startClass = ClassAt(reader, start);
    tavrinel::LoadHitWords(reader, start, end, characterHit, startClass, hit);
    SetHitWords(hit);
}

void ConcordItem::MoveHitTo(std::int32_t start, std::int32_t end, const ConcordConfig& language) {
    // Clearing first means no word of the old hit stays in a slot the new reading does not fill,
    // and it resets the ranks, which no longer fit.
    ClearWords();
    LoadHitWords(*language.Files[static_cast<std::size_t>(FileIndex)].Reader, start, end, false);
    // Slot 0, the key word, is kept as read. Each context word outside [SegStart, SegEnd] is
    // dropped together with its positions.
    for (int slot = 1; slot < kItemWords; ++slot) {
        if (WordStart[slot] >= SegStart && WordEnd[slot] <= SegEnd)
            continue;
        Words[slot].clear();
        WordStart[slot] = WordEnd[slot] = 0;
    }
    UpdateLineNo(language);
}

void ConcordItem::UpdateLineNo(const ConcordConfig& language) {
    const IntegerList* lines = FileIndex >= 0 && FileIndex < language.FileCount()
                                   ? language.Files[FileIndex].Indexes.Lines.get()
                                   : nullptr;
    LineNo = HasKeyWord() && lines ? lines->IndexOfFloor(HitStart) : -1;
}

void ConcordItem::UpdateSegment(const Session& session) {
    const AlignIndex* segments =
        FileIndex >= 0 ? session.SegmentIndex(LangIndex, FileIndex) : nullptr;
    // Without a segment index, or with an empty one, both ends become -1. HasSegment is then
    // false, and MakeAlignedItem gives other languages no segment for this item.
    if (!segments || segments->Count() == 0) {
        SegStart = SegEnd = -1;
        return;
    }
    // Span asks for the spans that start before its end, so the hit's own end (at least one
    // byte on) keeps a hit on a segment's first byte inside that segment.
    AlignRec span = segments->Span(HitStart, std::max(HitEnd, HitStart + 1));
    SegStart = span.StartPos;
    SegEnd = span.EndPos;
}

} // namespace tavrinel
