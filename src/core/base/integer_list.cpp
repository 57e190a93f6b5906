#include "base/integer_list.h"

#include "base/stream_io.h"
#include "platform/error.h"
#include "platform/huge_pages.h"

#include <algorithm>
#include <limits>

namespace tavrinel {
namespace {

std::int32_t RoundUpToStep(std::int64_t n) {
    constexpr std::int64_t step = IntegerList::kCapacityStep;
    std::int64_t rounded = (n + step - 1) / step * step;
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max() / step * step;
    return static_cast<std::int32_t>(rounded > most ? most : rounded);
}

} // namespace

void IntegerList::Clear() {
    std::vector<std::int32_t>().swap(items_);
    capacity_ = kCapacityStep;
}

void IntegerList::SetCapacity(std::int32_t n) {
    if (capacity_ >= n)
        return;
    capacity_ = RoundUpToStep(n);
    items_.reserve(static_cast<std::size_t>(capacity_));
}

void IntegerList::Grow() {
    if (Count() < capacity_)
        return;
    std::int64_t wanted = std::max<std::int64_t>(Count() + 1, std::int64_t(capacity_) * 2);
    SetCapacity(static_cast<std::int32_t>(
        std::min<std::int64_t>(wanted, std::numeric_limits<std::int32_t>::max())));
}

bool IntegerList::Find(std::int32_t key, std::int32_t& index) const {
    std::int32_t lo = 0;
    std::int32_t hi = Count() - 1;
    bool found = false;
    while (hi >= lo) {
        auto mid = static_cast<std::int32_t>(
            (static_cast<std::uint32_t>(lo) + static_cast<std::uint32_t>(hi)) >> 1);
        if (items_[static_cast<std::size_t>(mid)] < key) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (items_[static_cast<std::size_t>(mid)] == key) {
                lo = mid;
                found = true;
            }
        }
    }
    index = lo;
    return found;
}

std::int32_t IntegerList::IndexOfFloor(std::int32_t key) const {
    std::int32_t index = 0;
    return Find(key, index) ? index : index - 1;
}

std::int32_t IntegerList::Add(std::int32_t key) {
    std::int32_t index = Count();
    if (index > 0 && key < items_.back()) {
        if (Find(key, index))
            while (index < Count() && items_[static_cast<std::size_t>(index)] == key)
                ++index;
    }
    return InsertAt(key, index);
}

std::int32_t IntegerList::Insert(std::int32_t key, std::int32_t index) {
    if (index < 0)
        throw Error(kIndexOutOfBounds);
    return index >= Count() ? Add(key) : InsertAt(key, index);
}

std::int32_t IntegerList::InsertAt(std::int32_t key, std::int32_t index) {
    Grow();
    if (index == Count())
        items_.push_back(key);
    else
        items_.insert(items_.begin() + index, key);
    if (hasRecords_)
        RecordInserted(index);
    return index;
}

void IntegerList::Delete(std::int32_t index) {
    if (index < 0 || index >= Count())
        return;
    items_.erase(items_.begin() + index);
    if (hasRecords_)
        RecordDeleted(index);
}

void IntegerList::AssignKeys(std::vector<std::int32_t> keys) {
    Clear();
    capacity_ = std::max(kCapacityStep, RoundUpToStep(static_cast<std::int64_t>(keys.size())));
    items_ = std::move(keys);
}

bool IntegerList::FitsText(std::int32_t size) const {
    // Sorted from 0 on and the last not beyond the size: then all fit. The loop has no branch
    // so that it runs over millions of positions at memory speed.
    std::int32_t previous = 0;
    bool sorted = true;
    for (std::int32_t key : items_)
        sorted &= InOrder(previous, key);
    return sorted && previous <= size;
}

bool IntegerList::LoadChecked(InStream& in, std::int32_t size) {
    Clear();
    std::int32_t count = ReadCount(in, 4);
    std::vector<std::int32_t> keys;
    keys.reserve(static_cast<std::size_t>(count));
    AdviseHugePages(keys.data(), keys.capacity() * sizeof(std::int32_t));
    std::int32_t previous = 0;
    bool sorted = true;
    ReadRecords(in, count, 4, [&](const unsigned char* bytes) {
        const std::int32_t key = DecodeInt(bytes);
        sorted &= InOrder(previous, key);
        keys.push_back(key);
    });
    AssignKeys(std::move(keys));
    return sorted && previous <= size;
}

void IntegerList::SkipImage(InStream& in) {
    std::int32_t count = ReadCount(in, 4);
    in.Seek(in.Position() + std::int64_t{count} * 4);
}

void IntegerList::SaveToStream(OutStream& out) const {
    WriteInt(out, Count());
    std::vector<unsigned char> bytes(items_.size() * 4);
    for (std::size_t i = 0; i < items_.size(); ++i)
        EncodeInt(items_[i], &bytes[i * 4]);
    out.Write(bytes.data(), bytes.size());
}

} // namespace tavrinel
