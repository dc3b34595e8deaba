// The result window after a whole race: each of its rows shows what the
// race counted (the trace's outcome and reward lines), "Kills" the rivals
// killed and not what they paid.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/windows/CanvasWindows.h"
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

TEST(ResultWindow, EveryRowShowsWhatTheRaceCounted) {
    RaceWorld w("1:2", "1_2");
    ASSERT_TRUE(w.RunUntilStarted());
    // Kills of the race's own count, whatever the autopilot's rockets reach.
    w.race().enemiesKilled += 2;
    ASSERT_TRUE(w.RunUntilState(gameState::Finish, 240));
    // The window opens a second later and counts up in real time.
    w.Seconds(6);
    ASSERT_EQ(w.Lines("outcome").size(), 1u);
    ASSERT_EQ(w.Lines("reward").size(), 1u);
    const std::string outcome = w.Lines("outcome")[0], reward = w.Lines("reward")[0];
    ASSERT_GE(std::stoi(Field(outcome, "kills")), 2);
    ASSERT_GT(std::stoi(Field(reward, "kills")), std::stoi(Field(outcome, "kills"))) << "kills pay more than one each";

    auto* windows = CanvasWindows::instance();
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(windows->Collected.Get()->text, "Collected");
    EXPECT_EQ(windows->CollectedCount.Get()->text, Field(outcome, "coins"));
    EXPECT_EQ(windows->Killed.Get()->text, "Kills");
    EXPECT_EQ(windows->KilledCound.Get()->text, Field(outcome, "kills"));
    EXPECT_EQ(windows->totalCount.Get()->text, Field(reward, "total"));
    EXPECT_EQ(Field(reward, "collected"), Field(outcome, "coins"));
}

}  // namespace
