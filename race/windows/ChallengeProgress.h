#pragma once
#include "core/progress/Settings.h"

#include <optional>

namespace grumbold {

/// What the running challenge counts: the first set of the settings'
/// `StartMissionsCoin`, `StartMissionsCups`, `StartMissionsFlips`,
/// `StartMissionsKils`; None when no flag is set.
enum class ChallengeKind { None, Coins, Cups, Flips, Kills };
ChallengeKind ActiveChallengeKind(const progress::Settings& settings);

/// The challenge record that is running, as the HUD and the race windows
/// show it: the day's entry while a daily challenge runs (an index outside
/// the list takes its nearest entry), else the week's while a weekly one
/// runs, else the month's.
const progress::ForChalenges& ActiveChallenge(const progress::Settings& settings);

/// The record the race adds its counters to when it ends: the same, except
/// that the month's is taken only while a monthly challenge runs; none
/// outside a challenge.
progress::ForChalenges* ChallengeForRaceCounters(progress::Settings& settings);

/// The running race's counts not yet stored in the challenge record.
struct RaceCounts {
    int coins = 0, flips = 0, kills = 0;
};

/// A challenge's progress by its kind: the record's count plus the race's
/// (cups count the record alone: a cup is added at the finish). None
/// outside a challenge or when no kind is set.
std::optional<int> ChallengeProgress(const progress::Settings& settings, const RaceCounts& race);

}  // namespace grumbold
