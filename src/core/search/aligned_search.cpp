#include "search/aligned_search.h"

#include "platform/error.h"
#include "session/session.h"

#include <chrono>
#include <thread>
#include <utility>

namespace tavrinel {
namespace {

/// How long a thread of the handshake spins before it sleeps. A range is searched, and the
/// next one posted, in a few microseconds, while waking a sleeping thread takes tens of them
/// on an idle machine: one wake-up per hit would cost more than the search.
constexpr auto kSpin = std::chrono::microseconds(50);

/// Waits without sleeping, for at most `kSpin`, until `signals` moves on from `seen`.
void SpinWhileUnchanged(const std::atomic<std::uint32_t>& signals, std::uint32_t seen) {
    // The clock is read every few rounds only: reading it costs more than a round.
    constexpr unsigned kRoundsPerClockRead = 16;
    const auto until = std::chrono::steady_clock::now() + kSpin;
    for (unsigned round = 1; signals.load(std::memory_order_acquire) == seen; ++round) {
        if (round % kRoundsPerClockRead == 0 && std::chrono::steady_clock::now() >= until)
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
    }
}

} // namespace

SegmentSpan SegmentsOverlapping(const AlignIndex& segments, PosRange range) {
    SegmentSpan span;
    if (range.End <= range.Start)
        return span;
    span.First = segments.FirstAtOrAfter(range.Start);
    span.Last = span.First - 1;
    for (std::int32_t i = span.First;
         i < segments.Count() && segments.GetItem(i).StartPos < range.End; ++i)
        span.Last = i;
    return span;
}

AlignedSearch::AlignedSearch(Session& session, const SearchRec& request)
    : session_(session), search_(session) {
    const PrepareError failure = search_.Prepare(request);
    if (failure.Place != ErrorPlace::None)
        throw Error(failure.Message);
    thread_ = std::thread(&AlignedSearch::Work, this);
}

AlignedSearch::~AlignedSearch() {
    {
        std::lock_guard lock(mutex_);
        terminate_ = true;
        Signal();
    }
    changed_.notify_all();
    thread_.join();
}

void AlignedSearch::Post(int file, PosRange range) {
    {
        std::lock_guard lock(mutex_);
        file_ = file;
        range_ = range;
        found_.clear();
        done_ = false;
        go_ = true;
        posted_ = Signal();
    }
    changed_.notify_all();
}

std::vector<SearchHit> AlignedSearch::Wait() {
    SpinWhileUnchanged(signals_, posted_);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return done_ || ended_; });
    if (!error_.empty())
        throw Error(error_);
    const bool answered = done_;
    done_ = false;
    go_ = false;
    std::vector<SearchHit> found = std::exchange(found_, {});
    if (!answered)
        found.clear();
    return found;
}

void AlignedSearch::ReportDone(std::unique_lock<std::mutex>& lock) {
    go_ = false;
    done_ = true;
    const std::uint32_t reported = Signal();
    lock.unlock();
    changed_.notify_all();
    // The caller takes the mutex as soon as it sees the answer, and posts the next range a
    // little later: waiting for that without the mutex keeps either thread from finding it
    // held, which would put it to sleep and cost a wake-up on each range.
    SpinWhileUnchanged(signals_, reported);
    lock.lock();
}

std::int32_t AlignedSearch::NextSegment(int file) {
    if (handedOut_ && !pending_.Empty())
        return pending_.First++;
    std::unique_lock lock(mutex_);
    if (std::exchange(handedOut_, false))
        ReportDone(lock);
    while (true) {
        if (!go_ && !terminate_) {
            const std::uint32_t seen = signals_.load(std::memory_order_relaxed);
            lock.unlock();
            SpinWhileUnchanged(signals_, seen);
            lock.lock();
        }
        changed_.wait(lock, [this] { return go_ || terminate_; });
        if (terminate_) {
            search_.Cancel();
            return -1;
        }
        // Hits come in file order: a later file means this one is done (the request stays for
        // the next file), an earlier one lies in a file this language skipped.
        if (file_ > file)
            return -1;
        if (file_ == file) {
            pending_ = SegmentsOverlapping(*session_.SegmentIndex(Language(), file), range_);
            current_ = range_;
            if (!pending_.Empty()) {
                handedOut_ = true;
                return pending_.First++;
            }
        }
        ReportDone(lock);
    }
}

HitAnswer AlignedSearch::Accept(SearchHit hit) {
    if (!Within(hit, current_))
        return HitAnswer::Skip;
    found_.push_back(std::move(hit));
    return HitAnswer::Keep;
}

void AlignedSearch::Work() {
    std::string error;
    try {
        search_.Run({.Segments = this, .RequestSentenceMode = true, .EveryMatch = true}, *this);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        // A silent abort ends the worker like running out of files: no match from now on.
    }
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
        error_ = std::move(error);
        Signal();
    }
    changed_.notify_all();
}

} // namespace tavrinel
