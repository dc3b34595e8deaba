// Leaving a won race for the next screen: the level moves on only when that
// screen is there; when it is not, the store stays as it was and the player
// goes to the level gallery.
#include "engine/app/Application.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using race_test::RaceWorld;

std::vector<std::string> StoreLines(const engine::PrefsStore& store) {
    ProgressManager::SaveAll();
    std::ostringstream out;
    engine::Application::PrintPrefs(store, out);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The entries of `after` that `before` does not hold as they are.
std::vector<std::string> Changed(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::vector<std::string> out;
    for (const auto& line : after)
        if (std::find(before.begin(), before.end(), line) == before.end()) out.push_back(line.substr(0, 60));
    return out;
}

struct NextCase {
    const char* name;
    bool garageInBuild;
    const char* arrives;
    int activeLevel;
};

TEST(LeaveRace, NextAfterAWinMovesTheLevelOnOnlyWhenTheNextScreenIsThere) {
    const NextCase kCases[] = {
        {"the garage is there", true, "ShopNew 2", 2},
        {"no garage yet", false, "Levels", 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RaceWorld w("1:1", "1_1");
        // A new player's first win leads to the garage.
        ASSERT_EQ(ProgressManager::instance().tutorial().tutorShop(), 0);
        auto& scenes = w.world.scenes();
        scenes.Unregister("ShopNew 2");
        if (c.garageInBuild) scenes.Register("ShopNew 2", [](engine::World& world) { world.CreateObject("garage"); });
        ASSERT_TRUE(w.RunUntilStarted());
        auto& hud = w.hud();
        hud.T_first = true;
        hud.T_death = false;
        // As the result of a win has it: the level complete, the next open.
        ProgressManager::instance().levels().Pack(1).Level(1).isComplete = true;
        ProgressManager::OpenNextLevel();
        const auto before = StoreLines(w.store);

        hud.OnButtonLevelsClick();
        w.Frames(2);
        // What the button wrote, before the next screen does anything of its own.
        const auto changed = Changed(before, StoreLines(w.store));
        w.Seconds(1.5);

        const engine::Scene* active = scenes.GetActiveScene();
        EXPECT_EQ(active ? active->name : std::string(), c.arrives);
        EXPECT_EQ(ProgressManager::instance().levels().activeLevel, c.activeLevel);
        if (c.garageInBuild) {
            EXPECT_FALSE(changed.empty()) << "the level moved on";
        } else {
            EXPECT_TRUE(changed.empty()) << "nothing in the store changes: " << changed.front();
            EXPECT_TRUE(w.Logged("\"ShopNew 2\" is not in this build; going to \"Levels\""));
        }
    }
}

}  // namespace
