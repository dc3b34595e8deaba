// The race scenes' breakable objects stand on their ground: left alone, not
// one breaks before a car comes, on a slope neither.
#include "race/world/objects/LevelObjects.h"

#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "race/scenes/RaceLayoutReader.h"
#include "race/scenes/RaceSceneBuilder.h"
#include "race/scenes/RaceScenes.h"
#include "race/world/LevelWorldTemplates.h"
#include "race/world/objects/ObjectActor.h"
#include "tests/race/scenes/SceneWorld.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Loads the race scenes and checks two things about them: that their breakable objects survive
// untouched, and that the ground height is found correctly. GroundHeightAt searches the layout's
// segments and serves as the reference. GroundProfile is built once from a layout and must give
// the same answers, first on a hand-made layout full of awkward lines, then around the spawns of
// the real scenes. The data folder has to be set before a scene's layout is loaded.
TEST(LevelObjects, NoScenesObjectBreaksBeforeACarComes) {
    engine::Resources::SetDataDir(GRUMBOLD_DATA);
    const auto names = grumbold::RaceSceneNames();
    // Pins the number of scenes, so a short or empty list cannot let the loop pass without testing
    // anything.
    ASSERT_EQ(names.size(), 30u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto layout = grumbold::LoadRaceLayout(name);
        ASSERT_TRUE(layout);
        race_test::SceneWorld scene(*layout);
        engine::World& world = scene.world;
        // The argument true brings in inactive objects as well, so objects that are switched off
        // are watched too.
        auto actors = world.FindObjectsOfType<grumbold::ObjectActor>(true);
        ASSERT_GE(actors.size(), 10u);
        // 90 frames of 0.02 s give the objects 1.8 s to settle, slide or fall on their ground.
        for (int i = 0; i < 90; ++i) world.RunFrame(0.02);
        for (std::size_t i = 0; i < actors.size(); ++i) {
            EXPECT_FALSE(actors[i]->broken()) << actors[i]->gameObject().name();
            EXPECT_TRUE(actors[i]->gameObject().activeSelf()) << actors[i]->gameObject().name();
        }
    }
}

TEST(LevelObjects, TheGroundHeightFollowsTheSolidSegments) {
    grumbold::RaceLayout layout;
    layout.segments.push_back({{{0, 0}, {10, 5}}, -60, true});
    layout.segments.push_back({{{10, 5}, {20, 5}}, -60, false});
    // At x = 4 the line from (0, 0) to (10, 5) has risen by 4 * 5 / 10 = 2. The last argument is
    // the fallback, returned at 15, where the segment is not solid, and at -3, where there is
    // none.
    EXPECT_FLOAT_EQ(grumbold::GroundHeightAt(layout, 4, -1), 2);
    EXPECT_FLOAT_EQ(grumbold::GroundHeightAt(layout, 15, -1), -1) << "decoration is not ground";
    EXPECT_FLOAT_EQ(grumbold::GroundHeightAt(layout, -3, -1), -1);
}

TEST(LevelObjects, TheGroundProfileAnswersAsTheSegmentsDo) {
    // Lines that rise, turn back, stand upright for a step, overlap and leave
    // gaps; the first one holding x answers, off them all the fallback.
    grumbold::RaceLayout layout;
    layout.segments.push_back({{{-5, 1}, {-2, 3}, {-2, 6}, {0, 2}, {3, 2.5f}, {3, 2.5f}, {7, -1}}, -60, true});
    layout.segments.push_back({{{2, 9}, {12, 4}}, -60, false});
    layout.segments.push_back({{{6, 0}, {9, 1}, {8, 3}, {11, 2}, {14, 7}}, -60, true});
    layout.segments.push_back({{{20, 1}}, -60, true});
    layout.segments.push_back({{{18, 2}, {25, 4}, {30, 0}}, -60, true});
    const grumbold::GroundProfile profile(layout);
    // A step of 0.125 is exact in binary, so x gathers no rounding error and lands precisely on
    // corners such as -2, 3 and 7.
    for (float x = -8; x <= 33; x += 0.125f) {
        SCOPED_TRACE(x);
        const float want = grumbold::GroundHeightAt(layout, x, -100);
        const float got = profile.HeightAt(x, -100);
        // Compares the bits, which is stricter than ==: even 0 and -0 would count as different.
        EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << want << " " << got;
    }
    for (float x : {-2.0f, 3.0f, 7.0f, 8.5f, 9.0f, 14.0f, 18.0f, 30.0f, 30.001f})
        EXPECT_EQ(profile.HeightAt(x, -100), grumbold::GroundHeightAt(layout, x, -100)) << x;
    EXPECT_EQ(grumbold::GroundProfile(grumbold::RaceLayout{}).HeightAt(1, 42), 42);
}

TEST(LevelObjects, TheGroundProfileOfEveryScene) {
    engine::Resources::SetDataDir(GRUMBOLD_DATA);
    for (const auto& name : grumbold::RaceSceneNames()) {
        SCOPED_TRACE(name);
        auto layout = grumbold::LoadRaceLayout(name);
        ASSERT_TRUE(layout);
        const grumbold::GroundProfile profile(*layout);
        for (const auto& group : layout->groups)
            for (const auto& s : group.spawns)
                for (float dx = -1; dx <= 6; dx += 0.5f)
                    ASSERT_EQ(profile.HeightAt(s.at.x + dx, s.at.y), grumbold::GroundHeightAt(*layout, s.at.x + dx, s.at.y));
    }
}

}  // namespace
