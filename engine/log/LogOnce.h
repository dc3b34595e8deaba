#pragma once
// A damaged file is told once a run, however often the game reads it: a
// gallery walk re-reads its sprites and words, a race plays the same sound
// thirty times. Every line about a file goes through here under the file's
// name (its subject); the first line a run writes for a subject is the one
// the player sees, and whatever the same file causes later stays quiet.
#include "engine/log/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::Log {

/// Writes `text` unless a line about `subject` was written in this run (the
/// world that is running); true when it was written. Without a world there
/// is no run to keep it for, and every line is written.
bool WriteOnceARun(LogLevel level, std::string_view subject, std::string_view text);

/// Whether a line about `subject` was written in this run.
bool ToldThisRun(std::string_view subject);

/// Faults in one line: the first few in full, then how many more.
std::string JoinFaults(const std::vector<std::string>& faults);

/// The faults found while one file is read, told together as one line
/// ("<subject>: a; b; and 3 more problems") once a run.
struct FileFaults {
    std::string subject;
    std::vector<std::string> faults;

    void Add(std::string fault) { faults.push_back(std::move(fault)); }
    bool empty() const { return faults.empty(); }
    /// Writes the line when there is a fault; `then` ends it ("; sprites skipped").
    void Tell(LogLevel level = LogLevel::Warning, std::string_view then = {}) const;
};

}  // namespace engine::Log
