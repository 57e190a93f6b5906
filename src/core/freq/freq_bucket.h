#pragma once
/// \file
/// One hash bucket of a frequency list: its items in insertion order, each with the full hash
/// of its word so that a lookup compares only words whose hash matches. The first item lives in
/// the bucket itself: it is the first word counted into the bucket, in running text usually the
/// most frequent one, so most lookups reach their item without touching a second array.

#include "freq/freq_item.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavrinel {

class FreqBucket {
public:
    struct Slot {
        std::uint32_t Hash = 0;
        std::unique_ptr<FreqItem> Item;
    };

    std::size_t size() const { return first_.Item ? 1 + rest_.size() : 0; }
    FreqItem& operator[](std::size_t k) const { return *(k == 0 ? first_ : rest_[k - 1]).Item; }

    void push_back(Slot slot) {
        if (first_.Item)
            rest_.push_back(std::move(slot));
        else
            first_ = std::move(slot);
    }
    void reserve(std::size_t n) { rest_.reserve(n > 0 ? n - 1 : 0); }
    /// Frees item k; the later items move down one place.
    void erase(std::size_t k) {
        if (k == 0 && !rest_.empty()) {
            first_ = std::move(rest_.front());
            k = 1;
        }
        if (k == 0)
            first_ = {};
        else
            rest_.erase(rest_.begin() + static_cast<std::ptrdiff_t>(k - 1));
        if (rest_.empty())
            std::vector<Slot>().swap(rest_);
    }
    void clear() {
        first_ = {};
        std::vector<Slot>().swap(rest_);
    }

    /// The first item whose hash is `hash` and whose word `same` accepts, or null.
    template <class Same> FreqItem* Find(std::uint32_t hash, const Same& same) const {
        if (!first_.Item)
            return nullptr;
        if (first_.Hash == hash && same(first_.Item->Word))
            return first_.Item.get();
        for (const Slot& slot : rest_)
            if (slot.Hash == hash && same(slot.Item->Word))
                return slot.Item.get();
        return nullptr;
    }

private:
    Slot first_;
    std::vector<Slot> rest_;
};

} // namespace tavrinel
