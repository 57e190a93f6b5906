#pragma once
/// \file
/// Counts the words of one pass over a file in a compact table before they go into a
/// frequency list. The table keeps each distinct word once, in one contiguous block, with its
/// count beside its hash, so counting a word already seen touches one or two cache lines; the
/// frequency list then takes each distinct word once, in the order the words first appeared,
/// which gives it the same items and the same order as counting word by word.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrinel {

class FreqList;

/// The hash a `WordCounter` files a word under (FNV-1a: cheap and well spread for short
/// words), built a byte at a time so that a reader can compute it while it collects the word.
class CounterHash {
public:
    void Add(unsigned char c) { value_ = (value_ ^ c) * 16777619u; }
    std::uint32_t Value() const { return value_; }
    /// The hash of a whole word.
    static std::uint32_t Of(std::string_view word);

private:
    std::uint32_t value_ = 2166136261u;
};

class WordCounter {
public:
    WordCounter();

    /// Counts one occurrence of `word` (its exact bytes; case folding is the list's business).
    void Count(std::string_view word) { Count(word, CounterHash::Of(word)); }
    /// The same, with the word's hash already computed (`CounterHash::Of(word)`).
    void Count(std::string_view word, std::uint32_t hash);
    /// Adds every counted word to `list`, in order of first appearance, and starts afresh.
    void FlushInto(FreqList& list);
    /// Distinct words counted since the last flush (words still waiting in the batch included).
    std::size_t Distinct();

private:
    struct Entry {
        std::uint32_t Hash;
        std::uint32_t Offset; ///< where the word's bytes start in `words_`
        std::uint32_t Length;
        std::int32_t Count;
    };

    /// A word waiting in the current batch: its hash and where its bytes are.
    struct Pending {
        std::uint32_t Hash;
        std::uint32_t Offset;
        std::uint32_t Length;
    };
    static constexpr std::size_t kBatch = 32;

    void CountPending();
    void CountOne(std::string_view word, std::uint32_t hash);
    std::string_view WordOf(const Entry& e) const { return {words_.data() + e.Offset, e.Length}; }
    bool Holds(const Entry& e, std::uint32_t hash, std::string_view word) const;
    void Grow();

    /// Entry index + 1 of the word last seen with each hash's low bits: small enough to stay in
    /// the first-level cache, so the frequent words of running text skip the big table.
    std::vector<std::int32_t> recent_;
    std::vector<std::int32_t> slots_; ///< entry index + 1 per slot, 0 for a free slot
    std::vector<Entry> entries_;      ///< in order of first appearance
    std::string words_;
    std::vector<Pending> pending_;
    std::string pendingBytes_;
};

} // namespace tavrinel
