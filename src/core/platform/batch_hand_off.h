#pragma once
/// \file
/// A second thread that consumes batches as a producer hands them over, in the order handed,
/// so that making the next batch and consuming the last one overlap: a search that prints
/// every hit finds the next hits while the last ones are written out. Consumed batches go back
/// to the producer's thread to be freed there, where they were allocated: memory freed on
/// another thread makes the allocator lock on every call.
///
/// A batch may also be prepared before it is consumed (a printer renders its lines into
/// bytes, which consuming writes out). Preparing may run on both threads at once: a producer
/// that would wait for room prepares a waiting batch itself, so that neither thread idles
/// while the other has work. Batches are still consumed one at a time, in the order handed.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace tavrinel {

/// The thread that prepares a batch.
enum class PreparingThread { Consumer, Producer };

template <class Batch> class BatchHandOff {
public:
    using Consume = std::function<void(Batch&)>;
    using Prepare = std::function<void(Batch&, PreparingThread)>;

    /// At most `depth` handed batches wait, so that a fast producer runs in bounded memory.
    explicit BatchHandOff(Consume consume, std::size_t depth = 4)
        : BatchHandOff(Prepare(), std::move(consume), depth) {}
    /// Each batch is prepared by `prepare` on either thread, then consumed on the second one.
    /// `prepare` must be safe to run on both threads at once, for two different batches.
    BatchHandOff(Prepare prepare, Consume consume, std::size_t depth)
        : prepare_(std::move(prepare)), consume_(std::move(consume)),
          depth_(depth == 0 ? 1 : depth) {}
    BatchHandOff(const BatchHandOff&) = delete;
    BatchHandOff& operator=(const BatchHandOff&) = delete;
    /// Drops the batches still waiting and ends the thread: an error of the producer's is
    /// not held up by the consumer.
    ~BatchHandOff() {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
            dropping_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    /// Queues `batch` for the consumer, waiting while `depth` batches wait (preparing one of
    /// them meanwhile, when batches are prepared); false (the batch dropped) once the consumer
    /// has failed, so that the producer stops. The thread starts with the first batch: a
    /// producer that hands none costs no thread.
    bool Hand(Batch batch) {
        std::deque<Batch> consumed;
        std::unique_lock lock(mutex_);
        if (!thread_.joinable())
            thread_ = std::thread([this] { ConsumeAll(); });
        while (!failure_ && waiting_.size() >= depth_)
            if (!PrepareOneHere(lock))
                changed_.wait(lock);
        consumed.swap(consumed_);
        if (failure_)
            return false;
        waiting_.push_back({std::move(batch)});
        lock.unlock();
        changed_.notify_all();
        return true;
    }

    /// Waits until every handed batch is consumed, preparing waiting ones meanwhile, and ends
    /// the thread; raises the consumer's error when it failed.
    void Finish() {
        {
            std::unique_lock lock(mutex_);
            closed_ = true;
            changed_.notify_all();
            while (!failure_ && PrepareOneHere(lock)) {
            }
        }
        if (thread_.joinable())
            thread_.join();
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    enum class State { Waiting, Preparing, Prepared };
    struct Slot {
        Batch Value;
        State Progress = State::Waiting;
    };

    /// On the producer's thread, under `lock`: prepares the last waiting batch that no one
    /// prepares yet (the consumer takes them from the front). False when there is none.
    bool PrepareOneHere(std::unique_lock<std::mutex>& lock) {
        if (!prepare_)
            return false;
        for (auto slot = waiting_.rbegin(); slot != waiting_.rend(); ++slot)
            if (slot->Progress == State::Waiting) {
                PrepareSlot(*slot, PreparingThread::Producer, lock);
                return true;
            }
        return false;
    }

    /// Prepares `slot` outside the lock; the slot stays in place meanwhile, as the consumer
    /// waits for it before it consumes it. A failure is kept for the producer.
    void PrepareSlot(Slot& slot, PreparingThread thread, std::unique_lock<std::mutex>& lock) {
        slot.Progress = State::Preparing;
        lock.unlock();
        std::exception_ptr failure;
        try {
            prepare_(slot.Value, thread);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        slot.Progress = State::Prepared;
        if (failure && !failure_)
            failure_ = failure;
        changed_.notify_all();
    }

    /// Takes the batches in order: prepares each one no one prepared, waits for one the
    /// producer prepares, consumes it. Ends once closed and all are consumed, or at a failure.
    void ConsumeAll() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] {
                return failure_ || dropping_ || (closed_ && waiting_.empty()) ||
                       (!waiting_.empty() && waiting_.front().Progress != State::Preparing);
            });
            if (failure_ || dropping_ || waiting_.empty())
                return;
            Slot& slot = waiting_.front();
            if (prepare_ && slot.Progress == State::Waiting) {
                PrepareSlot(slot, PreparingThread::Consumer, lock);
                continue;
            }
            lock.unlock();
            try {
                consume_(slot.Value);
            } catch (...) {
                lock.lock();
                failure_ = std::current_exception();
                changed_.notify_all();
                return;
            }
            lock.lock();
            consumed_.push_back(std::move(slot.Value));
            waiting_.pop_front();
            changed_.notify_all();
        }
    }

    Prepare prepare_;
    Consume consume_;
    std::size_t depth_;
    std::mutex mutex_;
    std::condition_variable changed_;
    /// Handed batches not yet consumed, the oldest first; the consumer removes one only after
    /// consuming it, so no slot moves while a thread prepares it.
    std::deque<Slot> waiting_;
    /// Consumed batches, freed by the producer's next `Hand` or by the destructor.
    std::deque<Batch> consumed_;
    /// No more batches come: the thread ends once the waiting ones are consumed.
    bool closed_ = false;
    /// The producer left without `Finish`: the thread ends without consuming what waits.
    bool dropping_ = false;
    /// The error of `prepare` or `consume`; set under the mutex, read after the thread ended
    /// or under it.
    std::exception_ptr failure_;
    std::thread thread_;
};

} // namespace tavrinel
