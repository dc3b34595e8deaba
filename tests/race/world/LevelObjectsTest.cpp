// The race scenes' breakable objects stand on their ground: left alone, not
// one breaks before a car comes, on a slope neither.
#include "race/world/LevelObjects.h"

#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "race/scenes/RaceLayoutReader.h"
#include "race/scenes/RaceSceneBuilder.h"
#include "race/scenes/RaceScenes.h"
#include "race/world/LevelWorldTemplates.h"
#include "race/world/ObjectActor.h"
#include "tests/race/scenes/SceneWorld.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

namespace {

// Runs each race scene for 90 frames of 0.02 s, or 1.8 s, with no car in it. An object placed
// above its ground or sunk into it would have that long to fall or be pushed until it breaks.
TEST(LevelObjects, NoScenesObjectBreaksBeforeACarComes) {
    engine::Resources::SetDataDir(GRUMBOLD_DATA);
    const auto names = grumbold::RaceSceneNames();
    ASSERT_EQ(names.size(), 30u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto layout = grumbold::LoadRaceLayout(name);
        ASSERT_TRUE(layout);
        race_test::SceneWorld scene(*layout);
        engine::World& world = scene.world;
        auto actors = world.FindObjectsOfType<grumbold::ObjectActor>(true);
        // Without a minimum, a scene that built no breakable objects would pass, as the loop below
        // would have nothing to check.
        ASSERT_GE(actors.size(), 10u);
        for (int i = 0; i < 90; ++i) world.RunFrame(0.02);
        for (std::size_t i = 0; i < actors.size(); ++i) {
            EXPECT_FALSE(actors[i]->broken()) << actors[i]->gameObject().name();
            EXPECT_TRUE(actors[i]->gameObject().activeSelf()) << actors[i]->gameObject().name();
        }
    }
}

// The last argument comes back where no solid segment lies under x. At x 4 the slope from (0, 0)
// to (10, 5) gives 4 * 5 / 10 = 2. At 15 the segment is there but flagged as not solid, and at -3
// there is none, so both give -1.
TEST(LevelObjects, TheGroundHeightFollowsTheSolidSegments) {
    grumbold::RaceLayout layout;
    layout.segments.push_back({{{0, 0}, {10, 5}}, -60, true});
    layout.segments.push_back({{{10, 5}, {20, 5}}, -60, false});
    EXPECT_FLOAT_EQ(grumbold::GroundHeightAt(layout, 4, -1), 2);
    EXPECT_FLOAT_EQ(grumbold::GroundHeightAt(layout, 15, -1), -1) << "decoration is not ground";
    EXPECT_FLOAT_EQ(grumbold::GroundHeightAt(layout, -3, -1), -1);
}

}  // namespace
