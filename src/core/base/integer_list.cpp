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

void IntegerList::KeysChanged() {
    keys_ = reinterpret_cast<const unsigned char*>(items_.data());
    keyStride_ = sizeof(std::int32_t);
    count_ = static_cast<std::int32_t>(items_.size());
}

void IntegerList::Clear() {
    std::vector<std::int32_t>().swap(items_);
    image_.reset();
    inPlace_ = false;
    KeysChanged();
    capacity_ = kCapacityStep;
}

void IntegerList::MakeOwn() {
    if (!inPlace_)
        return;
    std::vector<std::int32_t> keys(static_cast<std::size_t>(count_));
    for (std::int32_t i = 0; i < count_; ++i)
        keys[static_cast<std::size_t>(i)] = (*this)[i];
    AssignKeys(std::move(keys));
}

const unsigned char* IntegerList::AttachImage(std::string_view image, std::size_t recordBytes,
                                              std::shared_ptr<const void> keeper) {
    Clear();
    const auto* first = reinterpret_cast<const unsigned char*>(image.data());
    const std::int64_t count = image.size() >= 4 ? DecodeInt(first) : -1;
    if (count < 0 || static_cast<std::uint64_t>(count) * recordBytes > image.size() - 4)
        throw Error(kStreamReadError);
    image_ = std::move(keeper);
    inPlace_ = true;
    keys_ = first + 4;
    keyStride_ = recordBytes;
    count_ = static_cast<std::int32_t>(count);
    capacity_ = std::max(kCapacityStep, RoundUpToStep(count));
    return keys_;
}

void IntegerList::SetCapacity(std::int32_t n) {
    MakeOwn();
    if (capacity_ >= n)
        return;
    capacity_ = RoundUpToStep(n);
    items_.reserve(static_cast<std::size_t>(capacity_));
    KeysChanged();
}

void IntegerList::Grow() {
    if (Count() < capacity_)
        return;
    std::int64_t wanted = std::max<std::int64_t>(Count() + 1, std::int64_t(capacity_) * 2);
    SetCapacity(static_cast<std::int32_t>(
        std::min<std::int64_t>(wanted, std::numeric_limits<std::int32_t>::max())));
}

bool IntegerList::Find(std::int32_t key, std::int32_t& index) const {
    index = LowerBound(key);
    const bool found = index < Count() && (*this)[index] == key;
    // Among equal keys the halving below has always answered the one it meets first, which
    // callers may rely on: a key held more than once is looked up that way still.
    if (found && index + 1 < Count() && (*this)[index + 1] == key)
        return FindAmongEqual(key, index);
    return found;
}

bool IntegerList::FindAmongEqual(std::int32_t key, std::int32_t& index) const {
    std::int32_t lo = 0;
    std::int32_t hi = Count() - 1;
    bool found = false;
    while (hi >= lo) {
        auto mid = static_cast<std::int32_t>(
            (static_cast<std::uint32_t>(lo) + static_cast<std::uint32_t>(hi)) >> 1);
        const std::int32_t at = (*this)[mid];
        if (at < key) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (at == key) {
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

std::int32_t IntegerList::LowerBound(std::int32_t key, std::int32_t from, std::int32_t to) const {
    // Without a branch per step: the hits of a search look up lines and segments anywhere in
    // the list, and a step whose way is mispredicted costs several times the step. The range
    // halves each step; its base moves only when the key lies beyond the middle.
    if (to <= from)
        return from;
    std::int32_t base = from;
    std::int32_t count = to - from;
    while (count > 1) {
        const std::int32_t half = count / 2;
        base = (*this)[base + half] < key ? base + half : base;
        count -= half;
    }
    return base + static_cast<std::int32_t>((*this)[base] < key);
}

std::int32_t IntegerList::LowerBound(std::int32_t key) const {
    // Only an image read in place is known to be sorted (its check saw to that); a list that
    // holds its keys may have had one inserted out of order, where the answer depends on the
    // way the search went.
    return inPlace_ ? LowerBoundFromLast(key) : LowerBound(key, 0, Count());
}

std::int32_t IntegerList::LowerBoundFromLast(std::int32_t key) const {
    const std::int32_t count = Count();
    const std::int32_t last = std::min(lastFound_.load(std::memory_order_relaxed), count);
    // Steps that double outwards from `last` find [lo, hi] with the answer in it: the entry
    // before lo lies below the key (or lo is 0), the one at hi does not (or hi is Count).
    std::int32_t lo = 0;
    std::int32_t hi = count;
    std::int64_t step = 1;
    if (last < count && (*this)[last] < key) {
        lo = last + 1;
        hi = lo;
        while (hi < count && (*this)[hi] < key) {
            lo = hi + 1;
            hi = static_cast<std::int32_t>(std::min<std::int64_t>(lo + step, count));
            step *= 2;
        }
    } else {
        hi = last;
        lo = hi;
        while (lo > 0 && (*this)[lo - 1] >= key) {
            hi = lo - 1;
            lo = static_cast<std::int32_t>(std::max<std::int64_t>(hi - step, 0));
            step *= 2;
        }
    }
    const std::int32_t found = LowerBound(key, lo, hi);
    if (found != last)
        lastFound_.store(found, std::memory_order_relaxed);
    return found;
}

std::int32_t IntegerList::UpperBound(std::int32_t key, std::int32_t from, std::int32_t to) const {
    return key == std::numeric_limits<std::int32_t>::max() ? to : LowerBound(key + 1, from, to);
}

std::int32_t IntegerList::Add(std::int32_t key) {
    MakeOwn();
    std::int32_t index = Count();
    if (index > 0 && key < items_.back()) {
        if (Find(key, index))
            while (index < Count() && items_[static_cast<std::size_t>(index)] == key)
                ++index;
    }
    return InsertAt(key, index);
}

std::int32_t IntegerList::Insert(std::int32_t key, std::int32_t index) {
    MakeOwn();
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
    KeysChanged();
    if (hasRecords_)
        RecordInserted(index);
    return index;
}

void IntegerList::Delete(std::int32_t index) {
    if (index < 0 || index >= Count())
        return;
    MakeOwn();
    items_.erase(items_.begin() + index);
    KeysChanged();
    if (hasRecords_)
        RecordDeleted(index);
}

void IntegerList::AssignKeys(std::vector<std::int32_t> keys) {
    Clear();
    capacity_ = std::max(kCapacityStep, RoundUpToStep(static_cast<std::int64_t>(keys.size())));
    items_ = std::move(keys);
    KeysChanged();
}

bool IntegerList::FitsText(std::int32_t size) const {
    // Sorted from 0 on and the last not beyond the size: then all fit. The loop has no branch
    // so that it runs over millions of positions at memory speed.
    std::int32_t previous = 0;
    bool sorted = true;
    for (std::int32_t i = 0; i < count_; ++i) {
        FetchAhead(i);
        sorted &= InOrder(previous, (*this)[i]);
    }
    return sorted && previous <= size;
}

bool IntegerList::ViewChecked(std::string_view image, std::shared_ptr<const void> keeper,
                              std::int32_t size) {
    AttachImage(image, sizeof(std::int32_t), std::move(keeper));
    if (FitsText(size))
        return true;
    Clear();
    return false;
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
    std::vector<unsigned char> bytes(static_cast<std::size_t>(Count()) * 4);
    for (std::int32_t i = 0; i < Count(); ++i)
        EncodeInt((*this)[i], &bytes[static_cast<std::size_t>(i) * 4]);
    out.Write(bytes.data(), bytes.size());
}

} // namespace tavrinel
