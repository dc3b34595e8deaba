/*
 * Finds the challenge record the settings point to and works out the count to show for it. Both
 * record getters go through Running, so the order of day, week and month is kept in one place.
 * Nothing here writes to the settings.
 */
#include "race/windows/ChallengeProgress.h"

#include <algorithm>

namespace grumbold {
namespace {

const progress::ForChalenges* Running(const progress::Settings& s, bool monthOnlyWhenStarted) {
    // A daily challenge with an empty list falls through to the week's or month's record. With 5
    // entries, an index of 7 takes entry 4 and -1 takes entry 0.
    if (s.StartDailt && !s.dailyChal.empty())
        return &s.dailyChal[static_cast<std::size_t>(
            std::clamp(s.forDailyStart, 0, static_cast<int>(s.dailyChal.size()) - 1))];
    if (s.StartWeek) return &s.weekChal;
    if (s.StartMonth || !monthOnlyWhenStarted) return &s.monthChal;
    return nullptr;
}

}  // namespace

ChallengeKind ActiveChallengeKind(const progress::Settings& s) {
    if (s.StartMissionsCoin) return ChallengeKind::Coins;
    if (s.StartMissionsCups) return ChallengeKind::Cups;
    if (s.StartMissionsFlips) return ChallengeKind::Flips;
    if (s.StartMissionsKils) return ChallengeKind::Kills;
    return ChallengeKind::None;
}

// With false, Running ends at the month's record and never gives null, which this dereference
// relies on.
const progress::ForChalenges& ActiveChallenge(const progress::Settings& s) { return *Running(s, false); }

progress::ForChalenges* ChallengeForRaceCounters(progress::Settings& s) {
    if (!s.chalengesStart) return nullptr;
    // The cast takes back only the const added by Running's parameter; s itself is not const.
    return const_cast<progress::ForChalenges*>(Running(s, true));
}

std::optional<int> ChallengeProgress(const progress::Settings& s, const RaceCounts& race) {
    if (!s.chalengesStart) return std::nullopt;
    const auto& r = ActiveChallenge(s);
    switch (ActiveChallengeKind(s)) {
        case ChallengeKind::Coins: return r.collectedCoins + race.coins;
        case ChallengeKind::Cups: return r.collectedCup;
        case ChallengeKind::Flips: return r.makeFlip + race.flips;
        case ChallengeKind::Kills: return r.killEnemy + race.kills;
        case ChallengeKind::None: break;
    }
    return std::nullopt;
}

}  // namespace grumbold
