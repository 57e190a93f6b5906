/*
 * Keeps one language's result items together with a frequency list per collocate slot, counted
 * from every item's slot words. Adding or deleting an item updates those counts one item at a
 * time. A changed span rebuilds them, on two threads for long results. Ranking then marks in each
 * item the slot words counted at least twice.
 */
#include "results/concord_items.h"

#include "freq/freq_list.h"
#include "platform/error.h"
#include "session/session.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace tavrinel {

ConcordItems::ConcordItems(Session& session, int language)
    : CollocColor(session.Language(language).Fonts[Index(FontSlot::Collocates)].Color),
      HighlightColor(session.Language(language).Fonts[Index(FontSlot::Hilite)].Color),
      LangIndex(language), session_(session) {}

ConcordItems::~ConcordItems() = default;

int ConcordItems::AddHit(std::unique_ptr<ConcordItem> item) {
    items_.push_back(std::move(item));
    // Counting comes before ranking so that the new item's own words are part of the counts its
    // ranks come from.
    CountWords(*items_.back(), true);
    if (CollocatesOn)
        RankCollocates(*items_.back());
    return Count() - 1;
}

std::unique_ptr<ConcordItem> ConcordItems::MakeAlignedItem(const ConcordItem& hit, int from) const {
    auto item = std::make_unique<ConcordItem>(LangIndex);
    item->OrderNo = Count();
    if (hit.FileIndex < 0 || hit.FileIndex >= session_.Language(LangIndex).FileCount())
        return item;
    item->FileIndex = hit.FileIndex;
    if (!hit.HasSegment())
        return item;
    PosRange range;
    try {
        range = session_.MapRange(from, LangIndex, hit.FileIndex, hit.SegStart, hit.SegEnd);
    } catch (const Error&) {
        return item; // the file pair is not aligned: nothing maps to this language
    }
    // An inverted range is an empty mapping. The segment then stays at -1.
    if (range.End >= range.Start) {
        item->SegStart = range.Start;
        item->SegEnd = range.End;
    }
    return item;
}

void ConcordItems::DeleteHit(int i) {
    if (i < 0 || i >= Count())
        return;
    // The words are taken out of the counts before the item is erased, because they are read from
    // it.
    CountWords(Item(i), false);
    items_.erase(items_.begin() + i);
}

void ConcordItems::SetCollocates(bool on) {
    // The lists are rebuilt, when needed, before CollocatesOn changes. Ranking afterwards also
    // covers the case where the lists existed and only their top limit changed.
    if (on)
        EnsureCollocLists();
    CollocatesOn = on;
    if (on)
        RankAllCollocates();
}

bool ConcordItems::EnsureCollocLists(const ItemCountProgress& onItem) {
    const FreqSettings& settings = session_.FreqSettings[static_cast<std::size_t>(LangIndex)];
    // With four context words, span 2 gives first = 4 + 1 - 2 = 3 and last = 4 + 2 = 6, which is
    // two slots on each side. Span 9 is clamped to 4 and gives slots 1 to 8.
    int span = std::clamp(settings.CollocateSpan, 1, SearchHit::kContextWords);
    int first = kKeyWordSlot + SearchHit::kContextWords + 1 - span;
    int last = kKeyWordSlot + SearchHit::kContextWords + span;
    int top = std::clamp(settings.CollocHighLightTop, 0, kMaxCollocTop);
    if (HasListsForSlots(first, last)) {
        for (int j = first; j <= last; ++j)
            collocLists_[j]->SetTopLimit(top);
        return true;
    }
    // The new range is stored before rebuilding because CreateLists and CountWords read it through
    // InCollocSlots. After a cancel it stays with no lists, so the next call rebuilds.
    FirstCollocSlot = static_cast<std::uint8_t>(first);
    LastCollocSlot = static_cast<std::uint8_t>(last);
    if (!RebuildLists(top, onItem))
        return false;
    if (CollocatesOn)
        RankAllCollocates();
    return true;
}

bool ConcordItems::RebuildLists(int top, const ItemCountProgress& onItem) {
    try {
        CreateLists(top);
        if (CountAllWords(onItem))
            return true;
        // Cancelled: the partial counts are discarded, which also switches highlighting off.
        DropCollocates();
        return false;
    } catch (...) {
        // Half-counted lists would rank wrongly: none are kept, the items stay.
        DropCollocates();
        throw;
    }
}

bool ConcordItems::CountAllWords(const ItemCountProgress& onItem) {
    const int first = FirstCollocSlot;
    const int last = LastCollocSlot;
    // Each slot has a list of its own: for a long result a second thread counts the right
    // half of the slots while this one counts the rest and reports the progress.
    const bool twoThreads = Count() >= kCountOnTwoThreadsFrom && last > first;
    // Slots 1 to 8 give middle 5, so this thread counts 1 to 4 and the other counts 5 to 8. On one
    // thread middle is last + 1, so this thread counts every slot.
    const int middle = twoThreads ? first + (last - first + 1) / 2 : last + 1;
    std::atomic<bool> stop = false;
    std::exception_ptr failure;
    std::thread right;
    if (twoThreads)
        right = std::thread([&] {
            try {
                for (int i = 0; i < Count() && !stop.load(std::memory_order_relaxed); ++i)
                    CountWords(Item(i), true, middle, last);
            } catch (...) {
                failure = std::current_exception();
            }
        });
    // The other thread is joined before any return or rethrow, because it refers to this
    // function's locals and destroying a joinable std::thread terminates the program.
    const auto joinRight = [&](bool stopping) {
        stop = stopping;
        if (right.joinable())
            right.join();
    };
    bool counted = true;
    try {
        for (int i = 0; i < Count() && counted; ++i) {
            CountWords(Item(i), true, first, middle - 1);
            counted = !onItem || onItem(i + 1);
        }
    } catch (...) {
        joinRight(true);
        throw;
    }
    joinRight(!counted);
    if (failure)
        std::rethrow_exception(failure);
    return counted;
}

void ConcordItems::DropCollocates() {
    CollocatesOn = false;
    for (auto& list : collocLists_)
        list.reset();
}

bool ConcordItems::HasListsForSlots(int first, int last) const {
    if (first != FirstCollocSlot || last != LastCollocSlot)
        return false;
    for (int j = first; j <= last; ++j)
        if (InCollocSlots(j) && !collocLists_[j])
            return false;
    return true;
}

bool ConcordItems::InCollocSlots(int slot) const {
    return slot != kKeyWordSlot && slot >= FirstCollocSlot && slot <= LastCollocSlot;
}

void ConcordItems::CreateLists(int top) {
    const ConcordConfig& language = session_.Language(LangIndex);
    bool ignoreCase = session_.FreqSettings[static_cast<std::size_t>(LangIndex)].IgnoreCase;
    // All nine lists are reset, so lists of slots outside the new range are freed too.
    for (int j = 0; j < kItemWords; ++j) {
        collocLists_[j].reset();
        if (!InCollocSlots(j))
            continue;
        collocLists_[j] =
            std::make_unique<FreqList>(LangIndex, ignoreCase ? &language.LowerCaseMap : nullptr);
        collocLists_[j]->SetTopLimit(top);
    }
    // The stop words are built with the same case setting and map as the lists.
    stopWords_ = StopWordSet(language.StopList, ignoreCase, language.LowerCaseMap);
}

void ConcordItems::CountWords(const ConcordItem& item, bool add) {
    CountWords(item, add, FirstCollocSlot, LastCollocSlot);
}

void ConcordItems::CountWords(const ConcordItem& item, bool add, int first, int last) {
    for (int j = first; j <= last; ++j) {
        FreqList* list = CollocList(j);
        const std::string& word = item.Words[j];
        // Empty slots and stop words are never counted. Removal skips the same words, so it undoes
        // an earlier add.
        if (!list || word.empty() || stopWords_.Contains(word))
            continue;
        if (add)
            list->AddWord(word);
        else
            list->RemoveWord(word);
    }
}

void ConcordItems::RankCollocates(ConcordItem& item) const {
    item.CollocRank.fill(kNoRank);
    for (int j = FirstCollocSlot; j <= LastCollocSlot; ++j) {
        const FreqList* list = CollocList(j);
        const FreqItem* counted =
            list && !item.Words[j].empty() ? list->FindWord(item.Words[j]) : nullptr;
        // A word found only once in its slot gets no rank.
        if (counted && counted->Count >= 2)
            item.CollocRank[j] = static_cast<std::int8_t>(list->TopRank(counted->Count));
    }
}

void ConcordItems::RankAllCollocates() {
    for (const auto& item : items_)
        RankCollocates(*item);
}

const FreqList* ConcordItems::CollocList(int slot) const {
    return InCollocSlots(slot) ? collocLists_[static_cast<std::size_t>(slot)].get() : nullptr;
}

FreqList* ConcordItems::CollocList(int slot) {
    return InCollocSlots(slot) ? collocLists_[static_cast<std::size_t>(slot)].get() : nullptr;
}

LineOptions ConcordItems::Options() const {
    LineOptions options;
    // Types above Segments fall back to Segments, which keeps the index within the five
    // ContextSizes.
    options.ContextType = std::min(ContextType, ContextKind::Segments);
    options.ContextSize = ContextSizes[Index(options.ContextType)];
    options.ShowCollocates = CollocatesOn;
    options.FirstCollocSlot = FirstCollocSlot;
    options.LastCollocSlot = LastCollocSlot;
    const FreqList* first = CollocList(FirstCollocSlot);
    // The slot lists all get the same top limit, so the first one stands for all of them. The
    // value is 0 without lists.
    options.CollocTop = first ? first->TopLimit() : 0;
    options.CollocColor = CollocColor;
    options.HighlightColor = HighlightColor;
    options.Admitted = AdmittedUnless(SuppressNormalTags, SuppressSpecialTags, SuppressWords);
    return options;
}

std::string ConcordItems::RenderLine(int i) {
    std::string line;
    RenderLine(i, line);
    return line;
}

void ConcordItems::RenderLine(int i, std::string& line) {
    Item(i).BuildLine(session_.Language(LangIndex), session_.CommonConfig, Options(), line);
}

} // namespace tavrinel
