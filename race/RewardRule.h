#pragma once
#include "core/data/LevelData.h"

namespace grumbold {

/// Everything the reward rule reads when a race ends: the level's address
/// and record, its stored cups, and the race's counters.
struct RaceOutcome {
    int pack = 1;   ///< 1..5; 5 is the tournament
    int level = 1;  ///< 1..12; 9 is the boss level, 10..12 the arenas
    SerializableClasses::LevelData::Mission mission = SerializableClasses::LevelData::Mission::Coins;
    float target = 0;
    float reward = 0;
    bool firstBefore = false;    ///< the level's cup was already won
    bool missionBefore = false;  ///< the level's star was already won
    /// The player's car finished or still runs: a dead car is never alive,
    /// whatever place it was ranked at.
    bool alive = true;
    int position = 0;
    float timeElapsed = 0;
    float totalTime = 0;
    int coins = 0;
    int enemiesKilled = 0;
    int enemiesRammed = 0;
    int obstaclesCrashed = 0;
    int flipsCount = 0;
    bool challenge = false;  ///< a challenge race pays nothing into the purse
};

/// What the rule pays and decides. The four coin figures are what is paid
/// for each and add up to the total; in a challenge race all are 0.
struct RaceReward {
    bool firstNow = false;     ///< first place in this race, alive
    bool missionMet = false;   ///< the mission's condition holds (alive or not)
    bool first = false;        ///< `T_first`: first now or before
    bool missionWin = false;   ///< `T_missionWin`: met alive now, or before
    bool success = false;      ///< the level counts as won
    int firstPlaceCoins = 0;
    int killCoins = 0;
    int missionCoins = 0;
    int collectedCoins = 0;
    int total = 0;  ///< what goes into the purse
};

/// Whether the level's mission holds for these counters.
bool MissionMet(const RaceOutcome& in);
/// The reward rule over the race's counters. No side effects.
RaceReward CalculateReward(const RaceOutcome& in);
/// The result video's bonus: `percents` of the race's total, truncated.
int ResultBonus(int total, float percents);
/// Whether the results window shows a win.
inline bool IsWin(const RaceReward& r, bool alive) { return alive && (r.first || r.missionWin); }

}  // namespace grumbold
