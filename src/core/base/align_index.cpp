/*
 * Keeps aligned spans as a list of start positions in the IntegerList base plus one record of end
 * and length per item. The records live either in owned_ or, after ViewChecked, inside a stored
 * image read in place. records_ and recordStride_ let the same readers walk both layouts, and
 * marking an item first copies the image through MakeOwn. Stored images are checked against the
 * text size, four items at a time where SSE2 is available. DoubleAlignIndex pairs a pivot index
 * with an other index and maps ranges between them.
 */
#include "base/align_index.h"

#include "base/stream_io.h"
#include "platform/error.h"
#include "platform/huge_pages.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrinel {
namespace {

// A stored item holds start, end and length as three 4-byte integers, in that order.
constexpr std::size_t kItemBytes = 12;

/// Maps [start, end) of the file `from` indexes to the file `to` indexes.
PosRange MapAligned(const AlignIndex& from, const AlignIndex& to, std::int32_t start,
                    std::int32_t end) {
    std::int32_t c = from.IndexOfFloor(start);
    // d is taken from end - 1 and raised to c, so an empty or reversed range still maps through
    // item c alone.
    std::int32_t d = std::max(from.IndexOfFloor(end - 1), c);
    std::int32_t n = to.Count();
    if (c < 0 || n == 0)
        throw Error(kIndexOutOfBounds);
    PosRange mapped;
    // Indices past the end of to are clamped: with 2 items in to and c = 3, Start and End are both
    // item 1's end, which gives an empty range.
    mapped.Start = c < n ? to.GetItem(c).StartPos : to.GetItem(n - 1).EndPos;
    mapped.End = to.GetItem(std::min(d, n - 1)).EndPos;
    return mapped;
}

} // namespace

void AlignIndex::RecordsChanged() {
    // The records are read as the stored image lays them out: end, then length.
    static_assert(offsetof(Record, EndPos) == 0 && offsetof(Record, Length) == 4);
    // records_ must be refreshed after every change to owned_, because inserting or erasing items
    // may move its storage.
    records_ = reinterpret_cast<const unsigned char*>(owned_.data());
    recordStride_ = sizeof(Record);
}

void AlignIndex::RecordInserted(std::int32_t index) {
    owned_.insert(owned_.begin() + index, Record{});
    RecordsChanged();
}

void AlignIndex::RecordDeleted(std::int32_t index) {
    owned_.erase(owned_.begin() + index);
    RecordsChanged();
}

void AlignIndex::Clear() {
    std::vector<Record>().swap(owned_);
    RecordsChanged();
    anyMarked_ = false;
    IntegerList::Clear();
}

void AlignIndex::MakeOwn() {
    if (!InPlace())
        return;
    // The records are copied while records_ still points into the image, before
    // IntegerList::MakeOwn runs; each copied item starts unmarked.
    std::vector<Record> records(static_cast<std::size_t>(Count()));
    for (std::int32_t i = 0; i < Count(); ++i)
        records[static_cast<std::size_t>(i)] = Record{EndOf(i), LengthOf(i), false};
    IntegerList::MakeOwn();
    owned_ = std::move(records);
    RecordsChanged();
}

void AlignIndex::ThrowOutOfBounds() {
    throw Error(kIndexOutOfBounds);
}

bool AlignIndex::Marked(std::int32_t i) const {
    CheckIndex(i);
    // An image read in place holds no marks: marking an item takes a copy.
    return !InPlace() && owned_[static_cast<std::size_t>(i)].Marked;
}

void AlignIndex::SetMarked(std::int32_t i, bool marked) {
    CheckIndex(i);
    MakeOwn();
    owned_[static_cast<std::size_t>(i)].Marked = marked;
    // anyMarked_ only ever rises here, so unmarking every item still leaves ClearMarks one scan to
    // do.
    anyMarked_ = anyMarked_ || marked;
}

void AlignIndex::ClearMarks() {
    if (!std::exchange(anyMarked_, false))
        return;
    for (Record& r : owned_)
        r.Marked = false;
}

void AlignIndex::SetRecord(std::int32_t index, const AlignRec& rec) {
    owned_[static_cast<std::size_t>(index)] = Record{rec.EndPos, rec.Length, false};
}

std::int32_t AlignIndex::AddItem(const AlignRec& rec) {
    // The record is written at the index Add reports for the key, so start, end and length stay
    // together.
    std::int32_t index = Add(rec.StartPos);
    SetRecord(index, rec);
    return index;
}

std::int32_t AlignIndex::InsertItem(const AlignRec& rec, std::int32_t index) {
    index = Insert(rec.StartPos, index);
    SetRecord(index, rec);
    return index;
}

std::int32_t AlignIndex::FirstAtOrAfter(std::int32_t pos) const {
    std::int32_t i = 0;
    bool found = Find(pos, i);
    // A position inside an earlier span returns that span. With spans [0, 10) and [20, 30), if
    // Find leaves i = 1 for 5, the result is 0 because 5 < 10.
    if (!found && i > 0 && pos < EndOf(i - 1))
        return i - 1;
    return i;
}

std::int32_t AlignIndex::LastBefore(std::int32_t pos) const {
    std::int32_t i = 0;
    Find(pos, i);
    // Returns the item before the slot Find reports, or -1 when that slot is 0.
    return i - 1;
}

AlignRec AlignIndex::Span(std::int32_t a, std::int32_t b) const {
    std::int32_t first = FirstAtOrAfter(a);
    std::int32_t last = LastBefore(b);
    // Throws when either end falls outside the items. If last < first, the loop adds nothing and
    // Length stays 0.
    CheckIndex(first);
    CheckIndex(last);
    AlignRec span{(*this)[first], EndOf(last), 0};
    for (std::int32_t i = first; i <= last; ++i)
        span.Length += LengthOf(i);
    return span;
}

bool AlignIndex::Disjoint() const {
    // An image read in place cannot change: its check found the answer.
    if (InPlace())
        return disjointAsRead_;
    std::int32_t reached = std::numeric_limits<std::int32_t>::min();
    for (std::int32_t i = 0; i < Count(); ++i)
        if (!StaysDisjoint((*this)[i], EndOf(i), reached))
            return false;
    return true;
}

bool AlignIndex::FitsText(std::int32_t size) const {
    if (!IntegerList::FitsText(size))
        return false;
    bool fits = true;
    for (std::int32_t i = 0; i < Count(); ++i) {
        FetchAhead(i);
        fits &= SpanFits((*this)[i], EndOf(i), LengthOf(i), size);
    }
    return fits;
}

void AlignIndex::CheckItem(const unsigned char* item, std::int32_t size, ImageCheck& check) {
    check.Fits &= ItemFits(item, check.Previous, size);
    check.Disjoint &= StaysDisjoint(DecodeInt(item), DecodeInt(item + 4), check.Reached);
}

#if defined(__SSE2__)
namespace {

/// Four stored spans as lanes.
struct FourSpans {
    __m128i Starts, Ends, Lengths;
};

/// The four spans stored from `items` (start, end and length each, little-endian as x86 reads
/// them), spread into lanes with two-source shuffles.
FourSpans LoadFourSpans(const unsigned char* items) {
    const auto load = [items](int at) {
        // Three unaligned 16-byte loads at 0, 16 and 32 cover exactly the 48 bytes of four items.
        // The float casts only allow the two-source shuffles and leave the bits unchanged.
        return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(items + at)));
    };
    const __m128 a = load(0);                                               // s0 e0 l0 s1
    const __m128 b = load(16);                                              // e1 l1 s2 e2
    const __m128 c = load(32);                                              // l2 s3 e3 l3
    const __m128 starts01 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 2, 3, 0));  // s0 s1 s2 s2
    const __m128 starts23 = _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2));  // s2 s2 s3 s3
    const __m128 ends01 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1));    // e0 e0 e1 e1
    const __m128 ends23 = _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3));    // e2 e2 e3 e3
    const __m128 lengths01 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2)); // l0 l0 l1 l1
    const __m128 lengths23 = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0)); // l2 l2 l3 l3
    // The starts take lanes 0 and 1 of starts01 and lanes 0 and 2 of starts23. The ends and
    // lengths take lanes 0 and 2 of each half, which yields s0 s1 s2 s3, e0 e1 e2 e3 and l0 l1 l2
    // l3.
    return {_mm_castps_si128(_mm_shuffle_ps(starts01, starts23, _MM_SHUFFLE(2, 0, 1, 0))),
            _mm_castps_si128(_mm_shuffle_ps(ends01, ends23, _MM_SHUFFLE(2, 0, 2, 0))),
            _mm_castps_si128(_mm_shuffle_ps(lengths01, lengths23, _MM_SHUFFLE(2, 0, 2, 0)))};
}

/// `lanes` moved up one lane, `first` in lane 0: what each lane's span follows.
__m128i AfterLane(__m128i lanes, std::int32_t first) {
    // The 4-byte shift moves lane k to lane k + 1 and zeroes lane 0, which the OR then fills: (a,
    // b, c, d) with first p becomes (p, a, b, c).
    return _mm_or_si128(_mm_slli_si128(lanes, 4), _mm_cvtsi32_si128(first));
}

} // namespace
#endif

std::int32_t AlignIndex::CheckFourAtATime(const unsigned char* items, std::int32_t size,
                                          ImageCheck& check) const {
    std::int32_t i = 0;
#if defined(__SSE2__)
    // Where every span of four holds something, each one must start at or after the end of the
    // one before it for the spans to be disjoint: the steps of `StaysDisjoint` are then
    // independent. Four that hold an empty span are checked one by one.
    const __m128i sizes = _mm_set1_epi32(size);
    __m128i wrong = _mm_setzero_si128();
    __m128i overlapping = _mm_setzero_si128();
    for (; i + 4 <= Count(); i += 4) {
        FetchAhead(i);
        const unsigned char* four = items + static_cast<std::size_t>(i) * kItemBytes;
        const FourSpans spans = LoadFourSpans(four);
        if (_mm_movemask_epi8(_mm_cmpgt_epi32(spans.Starts, spans.Ends))) {
            // CheckItem receives the same check, so these four items are judged in order by the
            // one-item rules.
            for (int k = 0; k < 4; ++k)
                CheckItem(four + static_cast<std::size_t>(k) * kItemBytes, size, check);
            continue;
        }
        wrong = _mm_or_si128(
            wrong, _mm_cmpgt_epi32(AfterLane(spans.Starts, check.Previous), spans.Starts));
        wrong = _mm_or_si128(wrong, _mm_cmpgt_epi32(spans.Ends, sizes));
        wrong = _mm_or_si128(wrong, _mm_cmpgt_epi32(_mm_setzero_si128(), spans.Lengths));
        // A span overlaps when the end before it, or Reached in lane 0, exceeds its start.
        overlapping = _mm_or_si128(
            overlapping, _mm_cmpgt_epi32(AfterLane(spans.Ends, check.Reached), spans.Starts));
        check.Previous =
            _mm_cvtsi128_si32(_mm_shuffle_epi32(spans.Starts, _MM_SHUFFLE(3, 3, 3, 3)));
        check.Reached = _mm_cvtsi128_si32(_mm_shuffle_epi32(spans.Ends, _MM_SHUFFLE(3, 3, 3, 3)));
    }
    check.Fits &= _mm_movemask_epi8(wrong) == 0;
    check.Disjoint &= _mm_movemask_epi8(overlapping) == 0;
#else
    (void)items;
    (void)size;
    (void)check;
#endif
    return i;
}

bool AlignIndex::ViewChecked(std::string_view image, std::shared_ptr<const void> keeper,
                             std::int32_t size) {
    const unsigned char* items = AttachImage(image, kItemBytes, std::move(keeper));
    // Skipping the 4-byte start puts records_ at each item's end, with the length 4 bytes further
    // on. These are the same offsets as Record, so the readers need only the stride of 12.
    records_ = items + 4;
    recordStride_ = kItemBytes;
    ImageCheck check;
    for (std::int32_t i = CheckFourAtATime(items, size, check); i < Count(); ++i)
        CheckItem(items + static_cast<std::size_t>(i) * kItemBytes, size, check);
    disjointAsRead_ = check.Disjoint;
    // The last start must also lie within the text. A failed check clears the view and returns
    // false.
    if (check.Fits && check.Previous <= size)
        return true;
    Clear();
    return false;
}

bool AlignIndex::LoadChecked(InStream& in, std::int32_t size) {
    Clear();
    std::int32_t count = ReadCount(in, kItemBytes);
    std::vector<std::int32_t> keys;
    std::vector<Record> records;
    keys.reserve(static_cast<std::size_t>(count));
    records.reserve(keys.capacity());
    AdviseHugePages(keys.data(), keys.capacity() * sizeof(std::int32_t));
    AdviseHugePages(records.data(), records.capacity() * sizeof(Record));
    std::int32_t previous = 0;
    bool fits = true;
    ReadRecords(in, count, kItemBytes, [&](const unsigned char* item) {
        fits &= ItemFits(item, previous, size);
        keys.push_back(DecodeInt(item));
        records.push_back(Record{DecodeInt(item + 4), DecodeInt(item + 8), false});
    });
    AssignKeys(std::move(keys));
    owned_ = std::move(records);
    RecordsChanged();
    // Unlike ViewChecked, a failed check keeps the loaded items; only the return value reports the
    // failure.
    return fits && previous <= size;
}

void AlignIndex::SkipImage(InStream& in) {
    std::int32_t count = ReadCount(in, kItemBytes);
    // The offset is computed in 64 bits: 1000 items skip 12000 bytes past the count without
    // reading them.
    in.Seek(in.Position() + std::int64_t{count} * static_cast<std::int64_t>(kItemBytes));
}

void AlignIndex::SaveToStream(OutStream& out) const {
    WriteInt(out, Count());
    // Items are written in the layout that ViewChecked and LoadChecked read, built in one buffer
    // and sent in one write.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(Count()) * kItemBytes);
    for (std::int32_t i = 0; i < Count(); ++i) {
        unsigned char* item = &bytes[static_cast<std::size_t>(i) * kItemBytes];
        EncodeInt((*this)[i], item);
        EncodeInt(EndOf(i), item + 4);
        EncodeInt(LengthOf(i), item + 8);
    }
    out.Write(bytes.data(), bytes.size());
}

PosRange DoubleAlignIndex::MapPivotToOther(std::int32_t start, std::int32_t end) const {
    return MapAligned(*PivotIndex, *OtherIndex, start, end);
}

PosRange DoubleAlignIndex::MapOtherToPivot(std::int32_t start, std::int32_t end) const {
    return MapAligned(*OtherIndex, *PivotIndex, start, end);
}

void IndexEntryIo<DoubleAlignIndex>::Write(OutStream& out, const DoubleAlignIndex* entry) {
    // A null entry writes a null image for each side, pivot first, in the order Read expects.
    WriteIndexImage(out, entry ? entry->PivotIndex.get() : nullptr);
    WriteIndexImage(out, entry ? entry->OtherIndex.get() : nullptr);
}

std::unique_ptr<DoubleAlignIndex> IndexEntryIo<DoubleAlignIndex>::Read(InStream& in) {
    auto pivot = ReadIndexImage<AlignIndex>(in);
    auto other = ReadIndexImage<AlignIndex>(in);
    // If either side fails to read, the whole pair comes back null.
    if (!pivot || !other)
        return nullptr;
    auto pair = std::make_unique<DoubleAlignIndex>();
    pair->PivotIndex = std::move(pivot);
    pair->OtherIndex = std::move(other);
    return pair;
}

} // namespace tavrinel
