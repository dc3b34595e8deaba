/*
 * Keeps log lines about one subject down to the first in a run. The memory is a process-wide set
 * of world id and subject pairs behind a mutex, so a world with another id starts afresh.
 */
#include "engine/log/LogOnce.h"

#include "engine/scene/World.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <utility>

namespace engine::Log {
namespace {

/// Faults written out in full in a joined line.
constexpr std::size_t kFaultsShown = 3;

struct Told {
    std::mutex lock;  // sprites are painted, and their faults found, off the main thread
    std::set<std::pair<std::uint64_t, std::string>, std::less<>> subjects;
};

Told& TheTold() {
    static Told told;
    return told;
}

}  // namespace

bool WriteOnceARun(LogLevel level, std::string_view subject, std::string_view text) {
    if (auto* world = World::Current()) {
        auto& told = TheTold();
        std::lock_guard<std::mutex> hold(told.lock);
        // Only the subject counts: a later line with other text or a higher level is dropped too.
        if (!told.subjects.emplace(world->id(), std::string(subject)).second) return false;
    }
    // The lock is released by now, so a log listener may call back into these functions without
    // deadlock.
    Write(level, text);
    return true;
}

bool ToldThisRun(std::string_view subject) {
    auto* world = World::Current();
    if (!world) return false;
    auto& told = TheTold();
    std::lock_guard<std::mutex> hold(told.lock);
    return told.subjects.count(std::make_pair(world->id(), std::string(subject))) > 0;
}

std::string JoinFaults(const std::vector<std::string>& faults) {
    std::string text;
    // Five faults a to e give "a; b; c; and 2 more problems".
    for (std::size_t i = 0; i < faults.size() && i < kFaultsShown; ++i) text += (i ? "; " : "") + faults[i];
    if (faults.size() > kFaultsShown) text += "; and " + std::to_string(faults.size() - kFaultsShown) + " more problems";
    return text;
}

void FileFaults::Tell(LogLevel level, std::string_view then) const {
    if (faults.empty()) return;
    WriteOnceARun(level, subject, subject + ": " + JoinFaults(faults) + std::string(then));
}

}  // namespace engine::Log
