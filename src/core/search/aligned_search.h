#pragma once
/// \file
/// A search inside the aligned text of another language's hits, on a thread of its own: a
/// further request of a parallel search. The caller hands it one range of one file at a time
/// and waits for the matches found there; between ranges the worker's engine waits with its
/// readers open, so a run costs one handshake per range.

#include "base/align_index.h"
#include "search/hit_sink.h"
#include "search/search_engine.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavrinel {

/// The segments `First` to `Last` of a segment list; empty when `First` > `Last`.
struct SegmentSpan {
    std::int32_t First = 0;
    std::int32_t Last = -1;
    bool Empty() const { return First > Last; }
};

/// The segments that [range.Start, range.End) touches: from the one holding its start (or the
/// first after it) to the last one starting before its end. Empty for an empty range.
SegmentSpan SegmentsOverlapping(const AlignIndex& segments, PosRange range);

/// The match lies wholly inside `range`.
inline bool Within(const SearchHit& hit, PosRange range) {
    return hit.HitStart >= range.Start && hit.HitEnd <= range.End;
}

class AlignedSearch final : private SegmentSource, private HitSink {
public:
    /// Prepares `request` on the calling thread and starts the worker. A pattern that does not
    /// compile raises its message; nothing is started then.
    AlignedSearch(Session& session, const SearchRec& request);
    /// Stops the worker and waits for its thread to end.
    ~AlignedSearch() override;
    AlignedSearch(const AlignedSearch&) = delete;
    AlignedSearch& operator=(const AlignedSearch&) = delete;

    int Language() const { return search_.Request().LanguageIndex; }
    bool Negated() const { return search_.Request().Negated; }

    /// Hands the worker `range` of file `file`: it searches the segments the range touches.
    void Post(int file, PosRange range);
    /// Waits until the range posted last is searched and returns its matches that lie inside
    /// it, in text order. A worker that ran out of files answers with no match. Raises the
    /// error that ended the worker's search.
    std::vector<SearchHit> Wait();

private:
    /// The worker's segment source: waits for a range of file `file` and names its segments.
    std::int32_t NextSegment(int file) override;
    /// The worker's sink: keeps the matches inside the range being searched.
    HitAnswer Accept(SearchHit hit) override;
    /// The worker thread: one run over the language's files.
    void Work();
    /// Tells the caller the range is searched; `lock` holds the mutex.
    void ReportDone(std::unique_lock<std::mutex>& lock);
    /// Counts a change the other thread may be waiting for; called with the mutex held.
    std::uint32_t Signal() { return signals_.fetch_add(1, std::memory_order_release) + 1; }

    Session& session_;
    Search search_;

    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by the mutex.
    bool go_ = false;
    bool done_ = false;
    bool ended_ = false;
    bool terminate_ = false;
    std::string error_;
    int file_ = -1;
    PosRange range_;
    /// Written by the worker between go and done, read by the caller after done.
    std::vector<SearchHit> found_;
    /// Counts the changes of the flags above, so that either thread can spin on it for a
    /// moment before it sleeps on the condition variable.
    std::atomic<std::uint32_t> signals_{0};
    /// The caller's own: the count its last post left.
    std::uint32_t posted_ = 0;

    // The worker's own.
    /// The segments of the current range not named yet.
    SegmentSpan pending_;
    bool handedOut_ = false;
    PosRange current_;

    std::thread thread_;
};

} // namespace tavrinel
