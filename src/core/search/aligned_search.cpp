#include "search/aligned_search.h"

#include "platform/error.h"
#include "session/session.h"

#include <utility>

namespace tavrinel {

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
    }
    changed_.notify_all();
}

std::vector<SearchHit> AlignedSearch::Wait() {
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
    lock.unlock();
    changed_.notify_all();
    lock.lock();
}

std::int32_t AlignedSearch::NextSegment(int file) {
    if (handedOut_ && !pending_.Empty())
        return pending_.First++;
    std::unique_lock lock(mutex_);
    if (std::exchange(handedOut_, false))
        ReportDone(lock);
    while (true) {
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
    }
    changed_.notify_all();
}

} // namespace tavrinel
