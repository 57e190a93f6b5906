#include "base/align_index.h"

#include "base/stream_io.h"
#include "platform/error.h"
#include "platform/huge_pages.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace tavrinel {
namespace {

constexpr std::size_t kItemBytes = 12;

/// Maps [start, end) of the file `from` indexes to the file `to` indexes.
PosRange MapAligned(const AlignIndex& from, const AlignIndex& to, std::int32_t start,
                    std::int32_t end) {
    std::int32_t c = from.IndexOfFloor(start);
    std::int32_t d = std::max(from.IndexOfFloor(end - 1), c);
    std::int32_t n = to.Count();
    if (c < 0 || n == 0)
        throw Error(kIndexOutOfBounds);
    PosRange mapped;
    mapped.Start = c < n ? to.GetItem(c).StartPos : to.GetItem(n - 1).EndPos;
    mapped.End = to.GetItem(std::min(d, n - 1)).EndPos;
    return mapped;
}

} // namespace

void AlignIndex::RecordsChanged() {
    // The records are read as the stored image lays them out: end, then length.
    static_assert(offsetof(Record, EndPos) == 0 && offsetof(Record, Length) == 4);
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
    if (!found && i > 0 && pos < EndOf(i - 1))
        return i - 1;
    return i;
}

std::int32_t AlignIndex::LastBefore(std::int32_t pos) const {
    std::int32_t i = 0;
    Find(pos, i);
    return i - 1;
}

AlignRec AlignIndex::Span(std::int32_t a, std::int32_t b) const {
    std::int32_t first = FirstAtOrAfter(a);
    std::int32_t last = LastBefore(b);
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

bool AlignIndex::ViewChecked(std::string_view image, std::shared_ptr<const void> keeper,
                             std::int32_t size) {
    const unsigned char* items = AttachImage(image, kItemBytes, std::move(keeper));
    records_ = items + 4;
    recordStride_ = kItemBytes;
    std::int32_t previous = 0;
    std::int32_t reached = std::numeric_limits<std::int32_t>::min();
    bool fits = true;
    bool disjoint = true;
    for (std::int32_t i = 0; i < Count(); ++i) {
        FetchAhead(i);
        const unsigned char* item = items + static_cast<std::size_t>(i) * kItemBytes;
        fits &= ItemFits(item, previous, size);
        disjoint &= StaysDisjoint(DecodeInt(item), DecodeInt(item + 4), reached);
    }
    disjointAsRead_ = disjoint;
    if (fits && previous <= size)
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
    return fits && previous <= size;
}

void AlignIndex::SkipImage(InStream& in) {
    std::int32_t count = ReadCount(in, kItemBytes);
    in.Seek(in.Position() + std::int64_t{count} * static_cast<std::int64_t>(kItemBytes));
}

void AlignIndex::SaveToStream(OutStream& out) const {
    WriteInt(out, Count());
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
    WriteIndexImage(out, entry ? entry->PivotIndex.get() : nullptr);
    WriteIndexImage(out, entry ? entry->OtherIndex.get() : nullptr);
}

std::unique_ptr<DoubleAlignIndex> IndexEntryIo<DoubleAlignIndex>::Read(InStream& in) {
    auto pivot = ReadIndexImage<AlignIndex>(in);
    auto other = ReadIndexImage<AlignIndex>(in);
    if (!pivot || !other)
        return nullptr;
    auto pair = std::make_unique<DoubleAlignIndex>();
    pair->PivotIndex = std::move(pivot);
    pair->OtherIndex = std::move(other);
    return pair;
}

} // namespace tavrinel
