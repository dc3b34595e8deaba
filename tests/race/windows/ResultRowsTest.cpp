// The result window after a race: each row shows a coin figure the race
// paid (the trace's reward line), the kills row names the kills too, and the
// rows add up to the total the window counts, which is what the purse got:
// in a challenge race, nothing.
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "race/windows/CanvasWindows.h"
#include "vehicles/Car2DController.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using grumbold::CanvasWindows;
using race_test::RaceWorld;

std::string Field(const std::string& line, const std::string& name) {
    std::smatch m;
    return std::regex_search(line, m, std::regex("(^| )" + name + "=(-?[0-9]+)")) ? m[2].str() : "?";
}

int Number(const CanvasWindows::TextH& t) { return std::stoi(t.Get()->text); }

/// Jumps the player's car past the line first, the rivals far behind.
void FinishFirst(RaceWorld& w) {
    auto* car = w.race().carController.Get();
    const auto line = w.race().finish()->position();
    for (auto& t : w.race().carTransforms())
        if (t.Get() != &car->gameObject() && t.Get() != w.race().finish())
            t.Get()->SetPosition(engine::Vec2{-500, 200});
    car->gameObject().SetPosition(line + engine::Vec2{5, 4});
}

TEST(ResultWindow, TheRowsAreWhatTheRacePaidAndAddUpToTheTotal) {
    struct Case {
        const char* name;
        bool challenge;
    };
    for (const Case c : {Case{"a won race with kills", false}, Case{"a challenge race", true}}) {
        SCOPED_TRACE(c.name);
        RaceWorld w("1:2", "1_2");
        auto& s = ProgressManager::instance().settings();
        s.chalengesStart = s.StartDailt = s.StartMissionsCoin = c.challenge;
        s.forDailyStart = 0;
        s.dailyChal[0].kilkist = 300;
        ASSERT_TRUE(w.RunUntilStarted());
        // Kills and coins of the race's own count, whatever the autopilot reaches.
        w.race().enemiesKilled += 2;
        w.race().coins += 37;
        FinishFirst(w);
        ASSERT_TRUE(w.RunUntilState(gameState::Finish, 10));
        // The window opens a second later and counts up in real time.
        w.Seconds(6);
        ASSERT_EQ(w.Lines("outcome").size(), 1u);
        ASSERT_EQ(w.Lines("reward").size(), 1u);
        const std::string outcome = w.Lines("outcome")[0], reward = w.Lines("reward")[0];
        const int kills = std::stoi(Field(outcome, "kills"));
        ASSERT_GE(kills, 2);

        auto* windows = CanvasWindows::instance();
        ASSERT_NE(windows, nullptr);
        ASSERT_TRUE(windows->ResultResume.Get()->interactable) << "the count-up is over";
        EXPECT_EQ(windows->Collected.Get()->text, "Collected");
        EXPECT_EQ(windows->Killed.Get()->text, "Kills \xC3\x97" + std::to_string(kills));
        EXPECT_EQ(windows->FirstPlace.Get()->text, "1st place");
        EXPECT_EQ(windows->MissionDone.Get()->text, "Mission");
        EXPECT_EQ(std::to_string(Number(windows->CollectedCount)), Field(reward, "collected"));
        EXPECT_EQ(std::to_string(Number(windows->KilledCound)), Field(reward, "kills"));
        EXPECT_EQ(std::to_string(Number(windows->FirstPlaceCount)), Field(reward, "first"));
        EXPECT_EQ(std::to_string(Number(windows->MissionCount)), Field(reward, "mission"));
        EXPECT_EQ(windows->totalCount.Get()->text, Field(reward, "total"));
        EXPECT_EQ(Number(windows->CollectedCount) + Number(windows->KilledCound) + Number(windows->FirstPlaceCount) +
                      Number(windows->MissionCount),
                  Number(windows->totalCount));
        if (c.challenge) {
            EXPECT_EQ(Field(reward, "total"), "0") << "a challenge race pays nothing";
        } else {
            EXPECT_GT(Number(windows->KilledCound), kills) << "kills pay more than one coin each";
            EXPECT_GT(Number(windows->FirstPlaceCount), 0);
        }
    }
}

}  // namespace
