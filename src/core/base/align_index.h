#pragma once
/// \file
/// Span lists of one file (sections, paragraphs, sentences, aligned segments) and the pairwise
/// alignment of a pivot file with a file of another language, with the lookups that map a
/// range of one language to the aligned range of another.

#include "base/index_collection.h"
#include "base/integer_list.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace tavrinel {

/// A span [StartPos, EndPos) with its measure (counted characters, or 0).
struct AlignRec {
    std::int32_t StartPos = 0;
    std::int32_t EndPos = 0;
    std::int32_t Length = 0;
    bool operator==(const AlignRec&) const = default;
};

/// A range of positions, end exclusive.
struct PosRange {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    bool operator==(const PosRange&) const = default;
};

/// Spans in text order, keyed by their start; each item keeps its end, its length and a
/// transient mark that is never stored.
class AlignIndex : public IntegerList {
public:
    AlignIndex() { hasRecords_ = true; }

    /// The image: count, then start, end and length per item. Loading clears every mark.
    void SaveToStream(OutStream& out) const override;
    /// Moves `in` past one stored span list without decoding it (see `IntegerList`).
    static void SkipImage(InStream& in);
    void Clear() override;

    /// Spans in text order inside a text of `size` bytes, none measuring less than nothing;
    /// only the empty span at the very end of the text ends one byte before it starts.
    bool FitsText(std::int32_t size) const;
    bool LoadChecked(InStream& in, std::int32_t size) override;
    bool ViewChecked(std::string_view image, std::shared_ptr<const void> keeper,
                     std::int32_t size) override;

    /// Item i; raises "Index is out of bounds." outside the list.
    AlignRec GetItem(std::int32_t i) const {
        CheckIndex(i);
        return {(*this)[i], EndOf(i), LengthOf(i)};
    }
    bool Marked(std::int32_t i) const;
    void SetMarked(std::int32_t i, bool marked);
    void ClearMarks();

    /// Adds a span after all spans with the same start.
    std::int32_t AddItem(const AlignRec& rec);
    /// Inserts a span at `index` (sorted in when `index` is at or beyond Count).
    std::int32_t InsertItem(const AlignRec& rec, std::int32_t index);

    /// The span that holds `pos` or, failing that, the first one after it; Count when none.
    std::int32_t FirstAtOrAfter(std::int32_t pos) const;
    /// The last span that starts before `pos`; -1 when none.
    std::int32_t LastBefore(std::int32_t pos) const;
    /// No span starts before the one before it ends, so that a position lies in at most one
    /// span: the last that starts at or before it. Spans ending before they start hold nothing
    /// and are passed over.
    bool Disjoint() const;
    /// Summary of the spans that [a, b) touches: first start, last end, summed length.
    AlignRec Span(std::int32_t a, std::int32_t b) const;

private:
    struct Record {
        std::int32_t EndPos = 0;
        std::int32_t Length = 0;
        bool Marked = false;
    };
    std::int32_t EndOf(std::int32_t i) const {
        return DecodeInt(records_ + static_cast<std::size_t>(i) * recordStride_);
    }
    std::int32_t LengthOf(std::int32_t i) const {
        return DecodeInt(records_ + static_cast<std::size_t>(i) * recordStride_ + 4);
    }
    void RecordInserted(std::int32_t index) override;
    void RecordDeleted(std::int32_t index) override;
    void MakeOwn() override;
    /// Points the record reads at `owned_` after it changed.
    void RecordsChanged();
    void CheckIndex(std::int32_t i) const {
        if (i < 0 || i >= Count())
            ThrowOutOfBounds();
    }
    [[noreturn]] static void ThrowOutOfBounds();
    void SetRecord(std::int32_t index, const AlignRec& rec);
    /// What the check of an image read in place has found so far.
    struct ImageCheck {
        /// The start of the span checked last.
        std::int32_t Previous = 0;
        /// The end of the spans checked so far, for `StaysDisjoint`.
        std::int32_t Reached = std::numeric_limits<std::int32_t>::min();
        bool Fits = true;
        bool Disjoint = true;
    };
    /// Checks one stored item, as `ItemFits` and `StaysDisjoint` do.
    static void CheckItem(const unsigned char* item, std::int32_t size, ImageCheck& check);
    /// Checks the stored items four at a time where the processor allows (a check of a large
    /// image runs at memory speed); answers the first item left to `CheckItem`.
    std::int32_t CheckFourAtATime(const unsigned char* items, std::int32_t size,
                                  ImageCheck& check) const;
    /// The checks of `FitsText` for one stored item, without a branch; `previous` is the start
    /// of the item before it and becomes this one's.
    static bool ItemFits(const unsigned char* item, std::int32_t& previous, std::int32_t size) {
        const std::int32_t start = DecodeInt(item);
        const bool inOrder = InOrder(previous, start);
        const bool fits = SpanFits(start, DecodeInt(item + 4), DecodeInt(item + 8), size);
        return inOrder & fits;
    }
    /// One step of `Disjoint`, without a branch: the span from `start` to `end` begins at or
    /// after `reached`, the end of the spans before it, or holds nothing; `reached` moves to
    /// its end when it holds something.
    static bool StaysDisjoint(std::int32_t start, std::int32_t end, std::int32_t& reached) {
        const bool holds = end >= start;
        const bool after = start >= reached;
        reached = holds ? end : reached;
        return !holds | after;
    }
    /// The span check of `FitsText` for one span, without a branch.
    static bool SpanFits(std::int32_t start, std::int32_t end, std::int32_t length,
                         std::int32_t size) {
        const bool emptyAtEnd = (start == size) & (end == size - 1);
        return ((end >= start) | emptyAtEnd) & (end <= size) & (length >= 0);
    }

    std::vector<Record> owned_;
    /// The ends and lengths read: those of `owned_`, or those of an image read in place.
    const unsigned char* records_ = nullptr;
    std::size_t recordStride_ = sizeof(Record);
    /// Some item was marked since the marks were last cleared: clearing them after every
    /// search costs nothing when none was.
    bool anyMarked_ = false;
    /// `Disjoint` of an image read in place, found by its check.
    bool disjointAsRead_ = true;
};

/// Item k of `PivotIndex` (a file of language 1) is aligned with item k of `OtherIndex`.
class DoubleAlignIndex {
public:
    std::unique_ptr<AlignIndex> PivotIndex = std::make_unique<AlignIndex>();
    std::unique_ptr<AlignIndex> OtherIndex = std::make_unique<AlignIndex>();
    /// Where the pair's image waits in the workspace companion it was opened from, to be read
    /// when a search first needs it; -1 once it is read (or when it was never stored).
    std::int64_t StoredAt = -1;

    /// The range of the other file aligned with [start, end) of the pivot file: from the start
    /// of the item aligned with the one holding `start` to the end of the item aligned with the
    /// one holding end - 1 (clamped to the last other item). Raises "Index is out of bounds."
    /// when `start` lies before the first pivot span or the other side is empty.
    PosRange MapPivotToOther(std::int32_t start, std::int32_t end) const;
    /// The same from the other file to the pivot file.
    PosRange MapOtherToPivot(std::int32_t start, std::int32_t end) const;
};

/// One span list per corpus file.
using AlignIndexes = IndexCollection<AlignIndex>;

/// A pair streams as its pivot image then its other image (-1 for a missing side); a pair with
/// a missing side reads back as an empty entry.
template <> struct IndexEntryIo<DoubleAlignIndex> {
    static void Write(OutStream& out, const DoubleAlignIndex* entry);
    static std::unique_ptr<DoubleAlignIndex> Read(InStream& in);
};

/// One alignment per pivot file; a null entry means the file pair is not aligned.
using DoubleAlignIndexes = IndexCollection<DoubleAlignIndex>;

} // namespace tavrinel
