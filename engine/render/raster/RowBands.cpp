/*
 * Hands the bands of one job to worker threads and to the thread that called Run. Run publishes
 * the job under a mutex, wakes the workers and then takes bands itself through the same Take loop
 * they use. It returns once the count of unfinished bands reaches zero, and the workers sleep
 * until the next job or the destructor.
 */
#include "engine/render/raster/RowBands.h"

#include "engine/log/Log.h"
#include "engine/render/RenderThreads.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

namespace {
// A depth rather than a flag: a one-band Run inside a band adds a second level, and leaving it
// must not clear the outer one.
thread_local int bandsUnderWay = 0;

struct InBandScope {
    InBandScope() { ++bandsUnderWay; }
    ~InBandScope() { --bandsUnderWay; }
};
}  // namespace

bool RowBands::InBand() { return bandsUnderWay > 0; }

struct RowBands::State {
    std::mutex running;  // one Run at a time
    std::mutex mutex;
    std::condition_variable start, done;
    std::vector<std::thread> workers;
    const std::function<void(int)>* work = nullptr;
    // `next` is the first band not handed out and `pending` counts those not yet returned, so
    // `next` can equal `count` while bands are still being drawn.
    int next = 0, count = 0, pending = 0;
    std::uint64_t generation = 0;
    bool quit = false;
    bool refused = false;  // the system would start no more threads

    // Up to `wanted` workers; at the system's thread limit the bands are
    // shared by those that run and the caller, and no more are asked for.
    void StartWorkers(int wanted) {
        while (!refused && static_cast<int>(workers.size()) < wanted) {
            try {
                workers.push_back(StartRenderThread([this] { Worker(); }));
            } catch (const std::system_error& e) {
                refused = true;
                Log::Warning(std::string("row bands: cannot start a drawing thread: ") + e.what() + "; " +
                             std::to_string(workers.size() + 1) + " of " + std::to_string(wanted + 1) +
                             " threads draw");
            }
        }
    }

    // Takes bands until none is left; the lock is held on entry and return.
    void Take(std::unique_lock<std::mutex>& lock) {
        while (next < count) {
            // The index is claimed under the lock, so no two threads get the same band; the lock
            // is dropped only while drawing.
            const int band = next++;
            const auto* w = work;
            lock.unlock();
            {
                InBandScope scope;
                (*w)(band);
            }
            lock.lock();
            if (--pending == 0) done.notify_all();
        }
    }
    void Worker() {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            // A worker waking after the bands are gone records the generation, finds nothing in
            // Take and sleeps again.
            start.wait(lock, [&] { return quit || generation != seen; });
            if (quit) return;
            seen = generation;
            Take(lock);
        }
    }
};

RowBands& RowBands::Shared() {
    // hardware_concurrency may report 0 when unknown; the clamp makes that 1, and Run then draws
    // on the caller alone.
    static RowBands bands(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)));
    return bands;
}

RowBands& RowBands::Painters() {
    static RowBands bands(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)));
    return bands;
}

RowBands::RowBands(int threads) : threads_(std::max(1, threads)), state_(new State) {}

RowBands::~RowBands() {
    {
        std::lock_guard lock(state_->mutex);
        // Set under the mutex so a worker about to wait cannot miss the wake-up.
        state_->quit = true;
    }
    state_->start.notify_all();
    for (auto& t : state_->workers) t.join();
    delete state_;
}

void RowBands::Run(int n, const std::function<void(int)>& work) {
    if (n <= 1 || threads_ <= 1) {
        InBandScope scope;
        for (int i = 0; i < n; ++i) work(i);
        return;
    }
    State& s = *state_;
    std::lock_guard one(s.running);
    std::unique_lock lock(s.mutex);
    s.StartWorkers(threads_ - 1);
    s.work = &work;
    s.next = 0;
    s.count = n;
    s.pending = n;
    ++s.generation;
    s.start.notify_all();
    s.Take(lock);
    // Workers may still be calling `work`, which belongs to the caller, so Run must not return
    // earlier.
    s.done.wait(lock, [&] { return s.pending == 0; });
    s.work = nullptr;
    s.count = 0;
}

}  // namespace engine
