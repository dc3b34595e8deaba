#pragma once
// Runs a piece of a test in a child process with a time limit and, where the
// build allows it, a memory limit: a read that waits for ever or grows
// without end fails the test instead of stalling or exhausting the runner.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <functional>
#include <thread>

namespace testing_support {

struct ChildOutcome {
    bool finished = false;  ///< false: still running at the time limit (killed)
    int exitCode = -1;      ///< the child's exit code when it finished normally
    int signal = 0;         ///< the signal that ended it, if any
};

/// True in a build with AddressSanitizer, whose shadow memory no address
/// space limit leaves room for.
constexpr bool kAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

/// `body` returns the child's exit code. `memoryMiB` limits the child's
/// address space (not under AddressSanitizer).
inline ChildOutcome RunBounded(const std::function<int()>& body, double seconds, std::size_t memoryMiB) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (!kAddressSanitizer) {
            rlimit limit{memoryMiB << 20, memoryMiB << 20};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        int code = 1;
        try {
            code = body();
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    ChildOutcome out;
    if (pid < 0) return out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return out;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    out.finished = true;
    if (WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
    return out;
}

}  // namespace testing_support
