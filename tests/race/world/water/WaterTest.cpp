// Water: the surface's nodes, splashes, and the drag on bodies inside.
#include "race/world/water/Water.h"
#include "race/world/water/WaterSurface.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using grumbold::WaterSurface;

TEST(WaterSurface, ColumnsAreTheRoundedWidthTimesTheDetailHalvesToEven) {
    struct Case {
        const char* name;
        float width, detail;
        int columns;
    };
    const Case cases[] = {
        {"20 wide at 5: 100", 20, 5, 100},
        {"20.1 wide: 100.5 goes to the even 100", 20.1f, 5, 100},
        {"20.3 wide: 101.5 goes to the even 102", 20.3f, 5, 102},
        {"too narrow for one column", 0.05f, 5, 0},
        {"no width", 0, 5, 0},
        {"no detail", 20, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WaterSurface s;
        s.Build(-10, c.width, 2, c.detail);
        EXPECT_EQ(s.columns(), c.columns);
        EXPECT_EQ(s.xpositions.size(), c.columns ? static_cast<std::size_t>(c.columns + 1) : 0u);
        if (c.columns) {
            EXPECT_NEAR(s.xpositions.back(), -10 + c.width, 1e-4);
        }
    }
}

TEST(WaterSurface, WaterWithoutColumnsNeitherMovesNorSplashes) {
    WaterSurface s;
    s.Build(0, 0.05f, 1, 5);
    s.Step();
    EXPECT_EQ(s.Splash(0.02f, -5), -1);
    EXPECT_TRUE(s.ypositions.empty());
}

TEST(WaterSurface, AStillSurfaceStaysExactlyAtItsRestHeight) {
    WaterSurface s;
    s.Build(0, 20, 1.25f, 5);
    for (int i = 0; i < 500; ++i) s.Step();
    for (float y : s.ypositions) ASSERT_EQ(y, 1.25f);
}

TEST(WaterSurface, ASplashPushesTheNearestNodeAndSpreadsAsWaves) {
    WaterSurface s;
    s.Build(0, 20, 0, 5);
    EXPECT_EQ(s.Splash(-0.5f, -1), -1) << "left of the surface";
    EXPECT_EQ(s.Splash(20.5f, -1), -1) << "right of it";
    EXPECT_EQ(s.Splash(10.05f, -0.05f), 50);
    EXPECT_FLOAT_EQ(s.velocities[50], -0.05f);
    for (int i = 0; i < 10; ++i) s.Step();
    EXPECT_LT(s.ypositions[50], 0);
    EXPECT_NE(s.ypositions[45], 0) << "the wave reached the neighbours";
    EXPECT_LT(std::abs(s.ypositions[0]), 1e-6f * std::abs(s.ypositions[50])) << "far weaker at the bank";
    for (int i = 0; i < 3000; ++i) s.Step();
    for (float y : s.ypositions) ASSERT_NEAR(y, 0, 1e-3) << "and dies down";
}

TEST(Water, ABodyInsideIsSlowedByTenUnitsPerSecondSquaredAgainstItsMotion) {
    engine::World world;
    auto* physics = world.AddSubsystem<engine::Physics>();
    physics->SetGravity({0, 0});
    auto* pool = world.CreateObject("Water");
    auto* water = pool->AddComponent<grumbold::Water>();
    auto* box = world.CreateObject("box");
    box->SetPosition({0, -1.5f});
    auto* body = box->AddComponent<engine::Rigidbody>();
    body->SetMass(2);
    box->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f});
    box->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f});  // a second collider: still one drag
    body->SetVelocity({3, 0});
    for (int i = 0; i < 3; ++i) world.RunFrame(0.02);
    ASSERT_TRUE(water->Inited);
    EXPECT_EQ(water->surface().columns(), 100) << "no banks: the designed 20 units";
    const float before = body->velocity().x;
    for (int i = 0; i < 10; ++i) world.RunFrame(0.02);
    EXPECT_NEAR(before - body->velocity().x, 10 * 0.2f, 0.05f);
    EXPECT_NEAR(body->velocity().y, 0, 1e-4);
}

}  // namespace
