#pragma once
#include <string_view>

namespace engine {

/// The process exit codes, the same for every flag and every run.
enum ExitCode : int {
    kExitSuccess = 0,
    kExitRunFailed = 1,  ///< the run started and something it had to do failed
    kExitBadUsage = 2,   ///< the command line asked for something that cannot be done; nothing ran
};

/// Prints the one line "grumbold: TEXT" on stderr; returns kExitBadUsage.
int BadUsage(std::string_view text);

}  // namespace engine
