// A bare event round trip between two threads: the handshake a parallel search makes with each
// worker per hit (go under a mutex, wait for done), without any search. bench/whole-program
// compares the parallel search's cost per hit with it.

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

void EventRoundTrip(benchmark::State& state) {
    std::mutex mutex;
    std::condition_variable changed;
    bool go = false, done = false, stop = false;
    std::thread worker([&] {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [&] { return go || stop; });
            if (stop)
                return;
            go = false;
            done = true;
            changed.notify_all();
        }
    });
    for (auto _ : state) {
        std::unique_lock lock(mutex);
        go = true;
        done = false;
        changed.notify_all();
        changed.wait(lock, [&] { return done; });
    }
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    changed.notify_all();
    worker.join();
}
BENCHMARK(EventRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
