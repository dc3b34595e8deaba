// The race scenes' ships: a finish ship's trigger stands wholly past the
// "Finish" marker and reaches down to the ground the car drives on; a start
// ship hovers over the "Start".
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "race/scenes/RaceLayoutReader.h"
#include "race/scenes/RaceScenes.h"
#include "race/world/objects/LevelObjects.h"
#include "race/world/hazards/ShipAnimation.h"
#include "tests/race/scenes/SceneWorld.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

namespace {

// Each race scene gets a world of its own, and one frame runs before the markers and ships are
// read.
TEST(ShipPlacementContent, FinishShipsPickUpPastTheFinishAndStartShipsHoldOverTheStart) {
    engine::Resources::SetDataDir(GRUMBOLD_DATA);
    int finishShips = 0, startShips = 0;
    for (const auto& name : grumbold::RaceSceneNames()) {
        SCOPED_TRACE(name);
        auto layout = grumbold::LoadRaceLayout(name);
        ASSERT_TRUE(layout);
        race_test::SceneWorld scene(*layout);
        engine::World& world = scene.world;
        world.RunFrame(0.02);
        const float finish = world.FindWithTag("Finish")->position().x;
        const float start = world.FindWithTag("Start")->position().x;
        for (auto* ship : world.FindObjectsOfType<grumbold::ShipAnimation>(true)) {
            const float x = ship->transform().position().x;
            // A start ship is only held to the marker's x, within one unit; its trigger isn't
            // looked at.
            if (ship->isStart) {
                ++startShips;
                EXPECT_NEAR(x, start, 1.0f);
                continue;
            }
            ++finishShips;
            auto* trigger = ship->GetComponent<engine::Collider>();
            ASSERT_TRUE(trigger && trigger->isTrigger());
            const auto box = trigger->bounds();
            // The trigger's left edge counts, not its middle: with the finish at 500, a box from
            // 498 to 506 fails though its centre is past the line.
            EXPECT_GT(box.min.x, finish) << "picked up before the race's own finish";
            const float ground = grumbold::GroundHeightAt(*layout, x, 1000);
            // The box must straddle the ground under the ship: with ground at 3, it starts below 3
            // and ends above 5.
            EXPECT_LT(box.min.y, ground) << "the car on the ground passes under it";
            EXPECT_GT(box.max.y, ground + 2) << "and through it";
        }
    }
    // Without these counts the test would pass having checked nothing, should no scene or no ship
    // be found.
    EXPECT_GT(finishShips, 0);
    EXPECT_GT(startShips, 0);
}

}  // namespace
