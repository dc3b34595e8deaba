#pragma once
#include "core/progress/Settings.h"

#include <optional>

namespace grumbold {

/// The challenge record that is running: the day's entry while a daily
/// challenge runs, else the week's while a weekly one runs, else the month's.
const progress::ForChalenges& ActiveChallenge(const progress::Settings& settings);

/// The running race's counts not yet stored in the challenge record.
struct RaceCounts {
    int coins = 0, flips = 0, kills = 0;
};

/// A challenge's progress by its kind (coins, cups, flips, kills, the first
/// set flag): the record's count plus the race's. None outside a challenge
/// or when no kind is set.
std::optional<int> ChallengeProgress(const progress::Settings& settings, const RaceCounts& race);

}  // namespace grumbold
