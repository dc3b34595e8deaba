/*
 * Checks the coins and the success flag worked out for a finished race against a table of
 * hand-computed rows. Each row starts from a default outcome, changes the few fields that matter
 * and is stored with its expected figures; one test then runs the whole table and checks that the
 * parts add up to the total. Rows in one block often reuse the same outcome variable, so a later
 * row inherits the earlier changes and their order matters. Two smaller tests cover a dead player
 * and the percentage bonus.
 */
#include "race/RewardRule.h"

#include <gtest/gtest.h>

using grumbold::CalculateReward;
using grumbold::RaceOutcome;
using grumbold::RaceReward;
using Mission = SerializableClasses::LevelData::Mission;

namespace {

RaceOutcome Race(int pack, int level, Mission mission, float target, float reward) {
    RaceOutcome o;
    o.pack = pack;
    o.level = level;
    o.mission = mission;
    o.target = target;
    o.reward = reward;
    // Second place is the default, so a row earns no first-place coins unless it sets the position
    // to 1 itself.
    o.position = 2;
    return o;
}

struct RewardCase {
    const char* name;
    RaceOutcome in;
    int first, kills, mission, total;
    bool success;
};

// The outcome is taken by value, so changing it afterwards for the next row leaves the rows
// already stored as they were.
RewardCase Case(const char* name, RaceOutcome in, int first, int kills, int mission, int total, bool success) {
    return {name, in, first, kills, mission, total, success};
}

std::vector<RewardCase> Cases() {
    std::vector<RewardCase> out;
    {   // Pack 2 level 3: first place and mission for the first time, 4 kills, 37 coins.
        auto o = Race(2, 3, Mission::Kills, 4, 150);
        o.position = 1;
        o.enemiesKilled = 4;
        o.coins = 37;
        // First place pays 9 * 2 * 3 + 60 * 2 = 174, four kills at 12 pay 48, and with the
        // mission's 150 and 37 coins the total is 409.
        out.push_back(Case("worked example: first time both cups", o, 174, 48, 150, 409, true));
        o.firstBefore = o.missionBefore = true;
        out.push_back(Case("same race with both cups already won", o, 0, 48, 0, 85, true));
        // Both flags are cleared again so that nothing won before can make this row a success;
        // being dead is then what fails it.
        o.firstBefore = o.missionBefore = false;
        o.alive = false;
        out.push_back(Case("same race but dead in first place: kills and coins only", o, 0, 48, 0, 85, false));
    }
    {
        auto o = Race(1, 9, Mission::KillBoss, 1, 300);
        o.enemiesKilled = 3;
        // A kill in pack 1 is worth 6, so three kills at 20 times that pay 360, and the mission
        // adds 300.
        out.push_back(Case("boss level pays 20 times per kill", o, 0, 360, 300, 660, true));
    }
    {
        auto o = Race(5, 11, Mission::Place, 1, 100);
        o.enemiesKilled = 2;
        o.position = 3;
        // Third place misses the target of 1, yet the kills still pay: 2 * 9 * 3 = 54.
        out.push_back(Case("tournament arena: 9 per kill, 3 times", o, 0, 54, 0, 54, false));
    }
    {
        auto o = Race(5, 1, Mission::Coins, 5, 80);
        o.position = 1;
        o.coins = 5;
        out.push_back(Case("tournament level 1 won", o, 9 * 1 * 5 + 300, 0, 80, 345 + 80 + 5, true));
    }
    {
        auto o = Race(2, 12, Mission::Kills, 2, 120);
        o.enemiesKilled = 2;
        // Success needs no first place when the mission is met. A kill in pack 2 pays 12, here
        // three times over.
        out.push_back(Case("bonus level, mission met in second place", o, 0, 2 * 12 * 3, 120, 72 + 120, true));
    }
    {
        auto o = Race(1, 1, Mission::Demolisher, 0, 90);
        o.obstaclesCrashed = 40;
        // Even a target of 0 with 40 obstacles crashed doesn't meet this mission; the next row
        // succeeds through first place, paying 9 + 60 = 69.
        out.push_back(Case("demolisher is never met", o, 0, 0, 0, 0, false));
        o.position = 1;
        out.push_back(Case("demolisher won by first place only", o, 69, 0, 0, 69, true));
    }
    {
        auto o = Race(1, 2, Mission::Coins, 10, 99.9f);
        o.coins = 10;
        // The fraction is dropped, not rounded: 99.9 becomes 99, and the 10 coins collected make
        // 109.
        out.push_back(Case("a reward of 99.9 pays 99", o, 0, 0, 99, 109, true));
        o.coins = 9;
        out.push_back(Case("coins one short", o, 0, 0, 0, 9, false));
    }
    // Pack 3 level 4 pays 18 a kill; the kill coins come whatever the mission.
    struct Met {
        const char* name;
        Mission mission;
        float target;
        // Each row sets the one field its mission counts. The lambdas capture nothing, which is
        // what lets them convert to this plain function pointer.
        void (*set)(RaceOutcome&, int);
        int below, at;
        int killsBelow, totalBelow, killsAt, totalAt;
    };
    const Met kinds[] = {
        {"coins", Mission::Coins, 5, [](RaceOutcome& o, int v) { o.coins = v; }, 4, 5, 0, 4, 0, 105},
        {"kills", Mission::Kills, 2, [](RaceOutcome& o, int v) { o.enemiesKilled = v; }, 1, 2, 18, 18, 36, 136},
        {"flips", Mission::Flips, 3, [](RaceOutcome& o, int v) { o.flipsCount = v; }, 2, 3, 0, 0, 0, 100},
        {"rams", Mission::Ram, 2, [](RaceOutcome& o, int v) { o.enemiesRammed = v; }, 1, 2, 0, 0, 0, 100},
        {"obstacles", Mission::Obstacles, 6, [](RaceOutcome& o, int v) { o.obstaclesCrashed = v; }, 5, 6, 0, 0, 0, 100},
    };
    for (const auto& k : kinds) {
        auto o = Race(3, 4, k.mission, k.target, 100);
        o.position = 3;
        // The value one below the target fails and the target itself passes. For kills, one pays
        // 18 and fails, while two pay 36 plus the mission's 100, so 136.
        k.set(o, k.below);
        out.push_back(Case(k.name, o, 0, k.killsBelow, 0, k.totalBelow, false));
        k.set(o, k.at);
        out.push_back(Case(k.name, o, 0, k.killsAt, 100, k.totalAt, true));
    }
    {
        auto o = Race(1, 4, Mission::Place, 3, 70);
        for (int place : {1, 2, 3}) {
            o.position = place;
            // Places 1 to 3 all meet a target of 3, but first place also pays its own 96, for a
            // total of 166.
            int first = place == 1 ? 9 * 4 + 60 : 0;
            out.push_back(Case("place mission target 3", o, first, 0, 70, first + 70, true));
        }
        o.position = 4;
        out.push_back(Case("place mission target 3 at place 4", o, 0, 0, 0, 0, false));
    }
    {
        auto o = Race(4, 6, Mission::Time, 0, 110);
        // The limit is totalTime, not the target, which stays 0 here.
        o.totalTime = 90;
        o.timeElapsed = 89.5f;
        out.push_back(Case("time mission within the limit", o, 0, 0, 110, 110, true));
        o.timeElapsed = 90.5f;
        out.push_back(Case("time mission over the limit", o, 0, 0, 0, 0, false));
        // A mission won earlier keeps the race a success although this run misses the limit and
        // pays nothing.
        o.missionBefore = true;
        out.push_back(Case("time mission over, star won before", o, 0, 0, 0, 0, true));
    }
    {
        auto o = Race(2, 3, Mission::Coins, 5, 150);
        o.position = 1;
        o.coins = 20;
        // The race is won with 20 coins collected, so success stays true while each paid part, the
        // collected coins included, is 0.
        o.challenge = true;
        out.push_back(Case("challenge race pays nothing into the purse", o, 0, 0, 0, 0, true));
        o.enemiesKilled = 3;
        out.push_back(Case("challenge race with kills pays nothing for them either", o, 0, 0, 0, 0, true));
    }
    return out;
}

TEST(RewardRule, PaysAsTheTableSays) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        RaceReward r = CalculateReward(c.in);
        EXPECT_EQ(r.firstPlaceCoins, c.first);
        EXPECT_EQ(r.killCoins, c.kills);
        EXPECT_EQ(r.missionCoins, c.mission);
        EXPECT_EQ(r.total, c.total);
        EXPECT_EQ(r.success, c.success);
        EXPECT_EQ(r.collectedCoins, c.in.challenge ? 0 : c.in.coins);
        EXPECT_EQ(r.firstPlaceCoins + r.killCoins + r.missionCoins + r.collectedCoins, r.total) << "the rows add up";
    }
}

TEST(RewardRule, ADeadPlayerIsNeverAWinner) {
    auto o = Race(1, 1, Mission::Coins, 1, 50);
    o.position = 1;
    o.coins = 3;
    o.alive = false;
    RaceReward r = CalculateReward(o);
    EXPECT_FALSE(r.firstNow);
    EXPECT_FALSE(r.missionWin);
    EXPECT_FALSE(grumbold::IsWin(r, o.alive));
    // The three collected coins are still paid; first place and the met mission are not.
    EXPECT_EQ(r.total, 3);
}

TEST(RewardRule, ResultBonusIsAPercentOfTheTotal) {
    // The result is cut to whole coins: 20 percent of 409 is 81.8 and gives 81, and half of 99
    // gives 49.
    EXPECT_EQ(grumbold::ResultBonus(409, 20), 81);
    EXPECT_EQ(grumbold::ResultBonus(0, 20), 0);
    EXPECT_EQ(grumbold::ResultBonus(99, 50), 49);
}

}  // namespace
