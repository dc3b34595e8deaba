// The challenge counter of the pause and result windows and the HUD: the
// running record by the period, the kind by the first set flag, and no
// counter at all outside a challenge.
#include "race/windows/ChallengeProgress.h"

#include <gtest/gtest.h>

namespace {

using grumbold::ChallengeProgress;
using grumbold::RaceCounts;

// Baseline for both tests: a running challenge with no period and no kind flag set, so each case
// switches on just the flags it is about. The records hold different numbers, so a sum tells which
// record and which field were read: 112 can only be the month's 100 coins plus the race's 12.
progress::Settings Challenge() {
    progress::Settings s;
    s.chalengesStart = true;
    s.monthChal.collectedCoins = 100;
    s.monthChal.makeFlip = 4;
    s.weekChal.killEnemy = 7;
    s.weekChal.collectedCup = 2;
    s.dailyChal[2].collectedCoins = 30;
    return s;
}

struct ProgressCase {
    const char* name;
    progress::Settings settings;
    // Empty means that no counter is shown, which is a different result from a counter standing at
    // 0.
    std::optional<int> expected;
};

// Applies one change to a fresh baseline, so no case sees another's flags. The parameter is a
// plain function pointer, so the lambdas passed here must not capture anything.
progress::Settings With(void (*change)(progress::Settings&)) {
    auto s = Challenge();
    change(s);
    return s;
}

// In the order coins, flips, kills, as the cases bear out: 100 + 12 coins, 4 + 3 flips and 7 + 5
// kills.
const RaceCounts kRace{12, 3, 5};

TEST(ChallengeProgress, CountsByPeriodAndKind) {
    // With neither the weekly nor the daily flag set, the monthly record is counted. The daily
    // index 9 still gives 42, the 30 coins of entry 2 plus 12, because an index past the end is
    // brought back to the last entry.
    const ProgressCase kCases[] = {
        {"monthly coins add the race's coins",
         With([](auto& s) { s.StartMissionsCoin = true; }), 112},
        {"monthly flips add the race's flips", With([](auto& s) { s.StartMissionsFlips = true; }), 7},
        {"weekly kills add the race's kills",
         With([](auto& s) { s.StartWeek = true; s.StartMissionsKils = true; }), 12},
        {"cups count the record alone",
         With([](auto& s) { s.StartWeek = true; s.StartMissionsCups = true; }), 2},
        {"daily entry 2 with coins",
         With([](auto& s) { s.StartDailt = true; s.forDailyStart = 2; s.StartMissionsCoin = true; }), 42},
        {"the day's entry out of range takes the last",
         With([](auto& s) { s.StartDailt = true; s.forDailyStart = 9; s.StartMissionsCoin = true; }), 42},
        {"coins come before kills", With([](auto& s) { s.StartMissionsCoin = s.StartMissionsKils = true; }), 112},
        {"no kind set: no counter", Challenge(), std::nullopt},
        {"outside a challenge: no counter",
         With([](auto& s) { s.chalengesStart = false; s.StartMissionsCoin = true; }), std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChallengeProgress(c.settings, kRace), c.expected);
    }
}

// The race adds its counters to the same record the windows show, except
// that the month's takes them only while a monthly challenge runs.
TEST(ChallengeProgress, TheRaceCountsIntoTheRecordTheWindowsShow) {
    struct Case {
        const char* name;
        progress::Settings settings;
        // A function rather than a stored pointer, because the expected address has to lie inside
        // the very settings object under test, and that copy is made only in the loop.
        const progress::ForChalenges* (*expected)(const progress::Settings&);
    };
    const Case kCases[] = {
        {"daily entry 1", With([](auto& s) { s.StartDailt = true; s.forDailyStart = 1; }),
         [](const progress::Settings& s) { return &s.dailyChal[1]; }},
        {"a daily index past the list takes the last entry, as the windows do",
         With([](auto& s) { s.StartDailt = true; s.forDailyStart = 4; }),
         [](const progress::Settings& s) { return &s.dailyChal[2]; }},
        {"a negative daily index takes the first",
         With([](auto& s) { s.StartDailt = true; s.forDailyStart = -1; }),
         [](const progress::Settings& s) { return &s.dailyChal[0]; }},
        {"weekly", With([](auto& s) { s.StartWeek = true; }),
         [](const progress::Settings& s) { return &s.weekChal; }},
        {"monthly", With([](auto& s) { s.StartMonth = true; }),
         [](const progress::Settings& s) { return &s.monthChal; }},
        {"no period set: the windows show the month, the race counts nowhere", Challenge(),
         [](const progress::Settings&) -> const progress::ForChalenges* { return nullptr; }},
        {"outside a challenge", With([](auto& s) { s.chalengesStart = false; s.StartWeek = true; }),
         [](const progress::Settings&) -> const progress::ForChalenges* { return nullptr; }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Both lookups and the expectation must work on this one copy, since they are compared by
        // address and not by content.
        auto s = c.settings;
        const progress::ForChalenges* counted = grumbold::ChallengeForRaceCounters(s);
        EXPECT_EQ(counted, c.expected(s));
        // Null is a valid answer here: with no period set the windows still show the month while
        // the race counts nowhere, so the two agree only when a record is returned.
        if (counted) {
            EXPECT_EQ(counted, &grumbold::ActiveChallenge(s));
        }
    }
}

}  // namespace
