// A race scene as drawn: every location's sky across the top of the view,
// its ground filling the bottom, and the sky's far hills drifting slowly as
// the camera moves, in the location's own colours.
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "race/scenes/RaceLayoutReader.h"
#include "race/scenes/RaceSceneBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

struct Drawn {
    int width = 0;
    std::vector<std::uint8_t> rgba;
    bool Near(int x, int y, engine::Color c, int tolerance) const {
        const std::uint8_t* px = &rgba[(std::size_t(y) * width + x) * 4];
        const float want[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i)
            if (std::abs(int(px[i]) - int(want[i] * 255 + 0.5f)) > tolerance) return false;
        return true;
    }
};

Drawn Draw(engine::World& world) {
    world.RunFrame(1.0 / 60);
    auto* render = world.GetSubsystem<engine::RenderSystem>();
    auto* g = render->Offscreen(world);
    render->DrawWorld(world, *g);
    return {g->width(), g->ReadPixels()};
}

/// The scene's world and camera, drawn on a small screen; no race runs in it.
struct LookWorld {
    engine::World world;
    explicit LookWorld(const grumbold::RaceLayout& layout) {
        world.screen() = {320, 180};
        world.AddSubsystem<engine::Physics>();
        world.AddSubsystem<engine::RenderSystem>();
        grumbold::BuildRaceScene(world, layout, {.raceManager = false, .camera = true});
    }
};

TEST(RaceSceneLook, EachLocationShowsItsSkyAboveAndItsGroundBelow) {
    for (const char* scene : {"1_1", "2_1", "3_1", "4_1", "5_1", "3_4"}) {
        SCOPED_TRACE(scene);
        auto layout = grumbold::LoadRaceLayout(scene);
        ASSERT_TRUE(layout.has_value());
        LookWorld look(*layout);
        Drawn shot = Draw(look.world);
        EXPECT_TRUE(shot.Near(160, 0, layout->look.skyTop, 16)) << "the sky's top colour";
        EXPECT_TRUE(shot.Near(160, 179, layout->look.deep, 16)) << "deep earth under the start";
        EXPECT_FALSE(shot.Near(160, 179, layout->look.skyBottom, 40)) << "no sky under the ground";
    }
}

TEST(RaceSceneLook, TheFarHillsDriftSlowerThanTheGround) {
    auto layout = grumbold::LoadRaceLayout("1_2");
    ASSERT_TRUE(layout.has_value());
    LookWorld look(*layout);
    engine::World& world = look.world;
    auto* camera = engine::Camera::main(world);
    ASSERT_NE(camera, nullptr);
    // A row just under the horizon, where only the far hills and the sky meet.
    auto hillsAt = [&](float cameraX) {
        camera->gameObject().SetPosition({cameraX, 200});
        Drawn shot = Draw(world);
        std::vector<bool> row;
        for (int x = 0; x < 320; ++x) row.push_back(shot.Near(x, 100, layout->look.hills, 10));
        return row;
    };
    auto before = hillsAt(0), nearby = hillsAt(1), far = hillsAt(400);
    EXPECT_NE(std::count(before.begin(), before.end(), true), 0) << "no hills under the horizon";
    int changedNearby = 0, changedFar = 0;
    for (int x = 0; x < 320; ++x) {
        changedNearby += before[x] != nearby[x];
        changedFar += before[x] != far[x];
    }
    EXPECT_LE(changedNearby, 2) << "a metre's move barely shifts them";
    EXPECT_GT(changedFar, 10) << "but they do drift";
}

}  // namespace
