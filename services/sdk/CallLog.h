#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

/// How many of a stand-in's latest calls its log keeps at least. A long
/// session makes calls without end (a progress report for every ram, a
/// banner hidden after every race): the log keeps the latest ones, between
/// this many and twice as many, so that it stays a bounded size.
inline constexpr std::size_t kKeptCalls = 512;

/// Appends a call to a stand-in's log; past twice `kKeptCalls` entries the
/// oldest ones go, down to `kKeptCalls`.
inline void RecordCall(std::vector<std::string>& log, std::string call) {
    log.push_back(std::move(call));
    if (log.size() > 2 * kKeptCalls)
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(log.size() - kKeptCalls));
}

}  // namespace sdk
