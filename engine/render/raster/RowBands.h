#pragma once
#include <functional>

namespace engine {

/// A small fixed set of threads that share out a picture's bands of rows:
/// `Run(n, work)` calls work(0) .. work(n - 1), each once, on the threads
/// and the calling one, and returns when all have returned. The threads
/// are started on the first call that has work for them; those the system
/// refuses (its thread limit) are not asked for again, and the threads
/// that run, the caller's at least, take their bands.
class RowBands {
public:
    /// The shared set: as many threads as the machine has cores, at most four
    /// (the caller's among them).
    static RowBands& Shared();
    /// The sprite painter's set, for whole pictures a window waits for: as
    /// many threads as the machine has cores, at most eight.
    static RowBands& Painters();
    explicit RowBands(int threads);
    ~RowBands();
    RowBands(const RowBands&) = delete;
    RowBands& operator=(const RowBands&) = delete;

    /// How many threads draw, the caller's included.
    int threads() const { return threads_; }
    void Run(int n, const std::function<void(int)>& work);
    /// Whether this thread is doing a band of some Run now: work that would
    /// share itself out again must then be done where it is (a Run inside a
    /// Run would wait for itself).
    static bool InBand();

private:
    struct State;
    int threads_ = 1;
    State* state_ = nullptr;
};

}  // namespace engine
