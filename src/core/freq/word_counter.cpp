/*
 * Counts words in an open-addressed hash table with linear probing. entries_ holds the hash,
 * offset, length and count of each distinct word in order of first appearance, words_ holds their
 * bytes back to back, and slots_ maps table positions to entry index + 1. Count only queues a
 * word; once kBatch words wait, CountPending prefetches for the whole batch and then counts each
 * word through CountOne, which first checks the small direct-mapped recent_ cache. FlushInto and
 * Distinct drain the batch first, so queued words are always included.
 */
#include "freq/word_counter.h"

#include "freq/freq_list.h"

namespace tavrinel {
namespace {

// Both sizes must be powers of two, because indexes are taken by masking hash bits.
constexpr std::size_t kInitialSlots = 1 << 12;
constexpr std::size_t kRecentSlots = 1 << 12;

} // namespace

std::uint32_t CounterHash::Of(std::string_view word) {
    CounterHash hash;
    for (unsigned char c : word)
        hash.Add(c);
    return hash.Value();
}

WordCounter::WordCounter() : recent_(kRecentSlots, 0), slots_(kInitialSlots, 0) {
    pending_.reserve(kBatch);
}

bool WordCounter::Holds(const Entry& e, std::uint32_t hash, std::string_view word) const {
    // Hash and length are checked first, so most mismatches never reach the byte comparison.
    if (e.Hash != hash || e.Length != word.size())
        return false;
    // Words are short: a plain loop beats a library call here.
    const char* stored = words_.data() + e.Offset;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (stored[k] != word[k])
            return false;
    return true;
}

void WordCounter::Count(std::string_view word, std::uint32_t hash) {
    if (pending_.size() == kBatch)
        CountPending();
    // The bytes are copied because the caller's view need not outlive the call. Offsets are stored
    // instead of pointers, since append may reallocate.
    pending_.push_back({hash, static_cast<std::uint32_t>(pendingBytes_.size()),
                        static_cast<std::uint32_t>(word.size())});
    pendingBytes_.append(word);
}

void WordCounter::CountPending() {
    // Ask for the table lines of the whole batch first, so that their cache misses overlap
    // instead of being waited for one word at a time.
    const std::size_t mask = slots_.size() - 1;
    for (const Pending& p : pending_)
        __builtin_prefetch(&slots_[p.Hash & mask]);
    for (const Pending& p : pending_)
        if (std::int32_t slot = slots_[p.Hash & mask]; slot != 0)
            __builtin_prefetch(&entries_[static_cast<std::size_t>(slot - 1)]);
    for (const Pending& p : pending_)
        if (std::int32_t slot = slots_[p.Hash & mask]; slot != 0)
            __builtin_prefetch(words_.data() + entries_[static_cast<std::size_t>(slot - 1)].Offset);
    for (const Pending& p : pending_)
        CountOne({pendingBytes_.data() + p.Offset, p.Length}, p.Hash);
    pending_.clear();
    pendingBytes_.clear();
}

void WordCounter::CountOne(std::string_view word, std::uint32_t hash) {
    // A reference into recent_, so later assignments update the cache in place.
    std::int32_t& recent = recent_[hash & (kRecentSlots - 1)];
    if (recent != 0) {
        Entry& e = entries_[static_cast<std::size_t>(recent - 1)];
        if (Holds(e, hash, word)) {
            ++e.Count;
            return;
        }
    }
    const std::size_t mask = slots_.size() - 1;
    // Probing always ends, because Grow keeps at most half the slots used, so a free slot always
    // exists.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        std::int32_t slot = slots_[i];
        if (slot == 0) {
            slots_[i] = static_cast<std::int32_t>(entries_.size()) + 1;
            // A new word takes the cache slot only when it is empty, so it never displaces an
            // existing occupant.
            if (recent == 0)
                recent = slots_[i];
            entries_.push_back({hash, static_cast<std::uint32_t>(words_.size()),
                                static_cast<std::uint32_t>(word.size()), 1});
            words_.append(word);
            // With 4096 slots, inserting the 2049th distinct word doubles the table to 8192 slots.
            if (entries_.size() * 2 > slots_.size())
                Grow();
            return;
        }
        Entry& e = entries_[static_cast<std::size_t>(slot - 1)];
        if (Holds(e, hash, word)) {
            ++e.Count;
            // The more frequent word keeps the recent slot, so rare words do not push out
            // the common ones that share its hash bits.
            if (recent == 0 || entries_[static_cast<std::size_t>(recent - 1)].Count < e.Count)
                recent = slot;
            return;
        }
    }
}

void WordCounter::Grow() {
    std::vector<std::int32_t> bigger(slots_.size() * 2, 0);
    const std::size_t mask = bigger.size() - 1;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        // Entries are re-placed by their stored hash, with no rehashing or comparing, since all of
        // them are distinct.
        std::size_t i = entries_[k].Hash & mask;
        while (bigger[i] != 0)
            i = (i + 1) & mask;
        bigger[i] = static_cast<std::int32_t>(k) + 1;
    }
    slots_.swap(bigger);
}

void WordCounter::FlushInto(FreqList& list) {
    CountPending();
    // Entries are in order of first appearance, which gives the list the same order as counting
    // word by word.
    for (const Entry& e : entries_)
        list.AddWord(WordOf(e), e.Count);
    entries_.clear();
    words_.clear();
    // The grown table keeps its size for the next pass; only its contents are cleared.
    std::fill(slots_.begin(), slots_.end(), 0);
    std::fill(recent_.begin(), recent_.end(), 0);
}

std::size_t WordCounter::Distinct() {
    CountPending();
    return entries_.size();
}

} // namespace tavrinel
