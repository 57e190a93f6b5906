#pragma once
/// \file
/// A second thread that consumes batches as a producer hands them over, in the order handed,
/// so that making the next batch and consuming the last one overlap: a search that prints
/// every hit finds the next hits while the last ones are written out. Consumed batches go back
/// to the producer's thread to be freed there, where they were allocated: memory freed on
/// another thread makes the allocator lock on every call.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace tavrinel {

template <class Batch> class BatchHandOff {
public:
    using Consume = std::function<void(Batch&)>;

    /// At most `depth` handed batches wait, so that a fast producer runs in bounded memory.
    explicit BatchHandOff(Consume consume, std::size_t depth = 4)
        : consume_(std::move(consume)), depth_(depth == 0 ? 1 : depth) {}
    BatchHandOff(const BatchHandOff&) = delete;
    BatchHandOff& operator=(const BatchHandOff&) = delete;
    /// Drops the batches still waiting and ends the thread: an error of the producer's is
    /// not held up by the consumer.
    ~BatchHandOff() {
        {
            std::lock_guard lock(mutex_);
            waiting_.clear();
            closed_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    /// Queues `batch` for the consumer, waiting while `depth` batches wait; false (the batch
    /// dropped) once the consumer has failed, so that the producer stops. The thread starts
    /// with the first batch: a producer that hands none costs no thread.
    bool Hand(Batch batch) {
        std::deque<Batch> consumed;
        std::unique_lock lock(mutex_);
        if (!thread_.joinable())
            thread_ = std::thread([this] { ConsumeAll(); });
        changed_.wait(lock, [this] { return failure_ || waiting_.size() < depth_; });
        consumed.swap(consumed_);
        if (failure_)
            return false;
        waiting_.push_back(std::move(batch));
        lock.unlock();
        changed_.notify_all();
        return true;
    }

    /// Waits until every handed batch is consumed and ends the thread; raises the consumer's
    /// error when it failed.
    void Finish() {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    void ConsumeAll() {
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return closed_ || !waiting_.empty(); });
            if (waiting_.empty())
                return;
            Batch batch = std::move(waiting_.front());
            waiting_.pop_front();
            lock.unlock();
            changed_.notify_all();
            try {
                consume_(batch);
            } catch (...) {
                lock.lock();
                failure_ = std::current_exception();
                waiting_.clear();
                lock.unlock();
                changed_.notify_all();
                return;
            }
            lock.lock();
            consumed_.push_back(std::move(batch));
        }
    }

    Consume consume_;
    std::size_t depth_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> waiting_;
    /// Consumed batches, freed by the producer's next `Hand` or by the destructor.
    std::deque<Batch> consumed_;
    /// No more batches come: the thread ends once the waiting ones are consumed.
    bool closed_ = false;
    /// The consumer's error; set under the mutex, read after the thread ended or under it.
    std::exception_ptr failure_;
    std::thread thread_;
};

} // namespace tavrinel
