#pragma once
// A piece of the game run in a child process that is killed (SIGKILL) the
// moment it is about to write the store for the n-th time: the trace's
// "flush" line comes just before each write. What the store on disk then
// holds is what a player finds after a crash at that point; the child that
// is never killed shows the state after its last save.
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

enum class ChildEnd { Killed, Finished, Failed };

/// Forks; the child runs `body` with the trace on and is killed at its
/// `n`-th flush (from 1), or exits 0 when `body` returns first.
inline ChildEnd RunKilledAtSave(int n, const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return ChildEnd::Failed;
    if (child == 0) {
        int flushes = 0;
        engine::Trace::SetEnabled(true);
        engine::Trace::SetSink([&flushes, n](const std::string& line) {
            std::istringstream in(line);  // "trace FRAME KIND DETAILS"
            std::string word, frame, kind;
            in >> word >> frame >> kind;
            if (kind == "flush" && ++flushes == n) raise(SIGKILL);
        });
        body();
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return ChildEnd::Failed;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return ChildEnd::Killed;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ChildEnd::Finished;
    return ChildEnd::Failed;
}

/// The states a store is left in when `body` is killed at each of its saves
/// in turn: `reset` writes the starting store before every run, `read` says
/// what a store holds. The first entry is the starting state, the last the
/// one the run that is never killed leaves; empty when a child failed.
template <class State>
std::vector<State> StatesAtEverySave(const std::function<void()>& reset, const std::function<void()>& body,
                                     const std::function<State()>& read, int maxSaves = 40) {
    reset();
    std::vector<State> seen{read()};
    for (int n = 1; n <= maxSaves; ++n) {
        reset();
        const ChildEnd end = RunKilledAtSave(n, body);
        if (end == ChildEnd::Failed) return {};
        seen.push_back(read());
        if (end == ChildEnd::Finished) return seen;
    }
    return {};
}

/// Runs `act` with the store kept in `dir` (read first) as the game's
/// store, then gives the game `inMemory` back: a test's way to write the
/// starting store of a killed run, and to read what a killed run left.
inline void WithStoreIn(const std::filesystem::path& dir, engine::PrefsStore& inMemory,
                        const std::function<void()>& act) {
    engine::PrefsStore disk(dir);
    disk.Load();
    engine::Prefs::Install(&disk);
    act();
    engine::Prefs::Install(&inMemory);
}

}  // namespace testing_support
