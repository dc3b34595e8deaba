#pragma once
// A log-in through the social stand-in as a player's taps make it: the first
// LogIn only initialises, the second logs in, and the log-in's own requests
// (the score submitted, the game's rows) are answered. `answer` runs the
// frames one stand-in answer takes.
#include "services/social/FBManager.h"

#include <functional>

namespace testing_support {

inline void LogInThroughStandIn(const std::function<void()>& answer) {
    FBManager::LogIn();
    answer();
    FBManager::LogIn();
    answer();
    answer();
}

}  // namespace testing_support
