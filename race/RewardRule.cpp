/*
 * Turns a race's counters into coins and win flags. CalculateReward asks MissionMet about the
 * mission, then grants place and mission coins only to a living car that had not won them before.
 * ResultBonus works separately, on a total its caller passes.
 */
#include "race/RewardRule.h"

namespace grumbold {

using Mission = SerializableClasses::LevelData::Mission;

bool MissionMet(const RaceOutcome& in) {
    switch (in.mission) {
        case Mission::Coins: return in.target <= static_cast<float>(in.coins);
        case Mission::Kills:
        case Mission::KillBoss: return in.target <= static_cast<float>(in.enemiesKilled);
        case Mission::Flips: return in.target <= static_cast<float>(in.flipsCount);
        case Mission::Time: return in.timeElapsed <= in.totalTime;
        case Mission::Demolisher: return false;
        // Smaller is better here: target 3 is met at position 2 but not at 4.
        case Mission::Place: return in.target >= static_cast<float>(in.position);
        case Mission::Ram: return in.target <= static_cast<float>(in.enemiesRammed);
        case Mission::Obstacles: return in.target <= static_cast<float>(in.obstaclesCrashed);
    }
    return false;
}

RaceReward CalculateReward(const RaceOutcome& in) {
    RaceReward r;
    r.firstNow = in.position == 1 && in.alive;
    if (r.firstNow && !in.firstBefore) r.firstPlaceCoins = 9 * in.level * in.pack + 60 * in.pack;

    const int perKill = in.pack == 5 ? 9 : 6 * in.pack;
    const int levelFactor = in.level == 9 ? 20 : (in.level >= 10 && in.level <= 12 ? 3 : 1);
    // Not gated by alive, so a dead car's kills still count. Pack 2, level 9, 3 kills: 3 * 12 * 20
    // = 720.
    r.killCoins = in.enemiesKilled * perKill * levelFactor;

    r.missionMet = MissionMet(in);
    if (r.missionMet && in.alive && !in.missionBefore) r.missionCoins = static_cast<int>(in.reward);

    r.first = r.firstNow || in.firstBefore;
    r.missionWin = (r.missionMet && in.alive) || in.missionBefore;
    r.success = r.first || r.missionWin;
    r.collectedCoins = in.coins;
    // A challenge race pays nothing: none of its figures is owed.
    if (in.challenge) r.firstPlaceCoins = r.killCoins = r.missionCoins = r.collectedCoins = 0;
    // Summed after the challenge zeroing, so the total is 0 there too.
    r.total = r.firstPlaceCoins + r.killCoins + r.missionCoins + r.collectedCoins;
    return r;
}

int ResultBonus(int total, float percents) {
    // Computed in double, since float cannot hold every int above 16777216 exactly.
    return static_cast<int>(static_cast<double>(total) * static_cast<double>(percents) / 100.0);
}

}  // namespace grumbold
