#include "race/windows/ChallengeProgress.h"

#include <algorithm>

namespace grumbold {

const progress::ForChalenges& ActiveChallenge(const progress::Settings& s) {
    if (s.StartDailt && !s.dailyChal.empty())
        return s.dailyChal[static_cast<std::size_t>(
            std::clamp(s.forDailyStart, 0, static_cast<int>(s.dailyChal.size()) - 1))];
    if (s.StartWeek) return s.weekChal;
    return s.monthChal;
}

std::optional<int> ChallengeProgress(const progress::Settings& s, const RaceCounts& race) {
    if (!s.chalengesStart) return std::nullopt;
    const auto& r = ActiveChallenge(s);
    if (s.StartMissionsCoin) return r.collectedCoins + race.coins;
    if (s.StartMissionsCups) return r.collectedCup;
    if (s.StartMissionsFlips) return r.makeFlip + race.flips;
    if (s.StartMissionsKils) return r.killEnemy + race.kills;
    return std::nullopt;
}

}  // namespace grumbold
