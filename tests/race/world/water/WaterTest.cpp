// Water: the surface's nodes, splashes, and the drag on bodies inside.
#include "race/world/water/Water.h"
#include "race/world/water/WaterSurface.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using grumbold::WaterSurface;

// Build takes the left edge, the width, the rest height and the columns per unit. Width times
// detail is rounded with halves going to the even number, so in float 20.1 * 5 is 100.5 and
// becomes 100, while 20.3 * 5 is 101.5 and becomes 102.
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
        // A surface has one node more than it has columns, but with no columns it has no nodes at
        // all, not a single one.
        EXPECT_EQ(s.xpositions.size(), c.columns ? static_cast<std::size_t>(c.columns + 1) : 0u);
        if (c.columns) {
            // The columns are stretched to fit: the last node sits on the right edge even where
            // rounding changed the count, as with 100 columns over 20.1 units.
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
    // Compared exactly and not within a tolerance: at the rest height with no speed the forces are
    // zero, so even a tiny drift over 500 steps would be an error.
    for (float y : s.ypositions) ASSERT_EQ(y, 1.25f);
}

TEST(WaterSurface, ASplashPushesTheNearestNodeAndSpreadsAsWaves) {
    WaterSurface s;
    s.Build(0, 20, 0, 5);
    EXPECT_EQ(s.Splash(-0.5f, -1), -1) << "left of the surface";
    EXPECT_EQ(s.Splash(20.5f, -1), -1) << "right of it";
    // The nodes are 20 / 100 = 0.2 apart, so 10.05 lies 50.25 spacings in and the nearest node is
    // 50. Splash returns that index and gives the node the speed; its height changes only with the
    // next steps.
    EXPECT_EQ(s.Splash(10.05f, -0.05f), 50);
    EXPECT_FLOAT_EQ(s.velocities[50], -0.05f);
    for (int i = 0; i < 10; ++i) s.Step();
    EXPECT_LT(s.ypositions[50], 0);
    EXPECT_NE(s.ypositions[45], 0) << "the wave reached the neighbours";
    EXPECT_LT(std::abs(s.ypositions[0]), 1e-6f * std::abs(s.ypositions[50])) << "far weaker at the bank";
    for (int i = 0; i < 3000; ++i) s.Step();
    for (float y : s.ypositions) ASSERT_NEAR(y, 0, 1e-3) << "and dies down";
}

/// A step as a walk from the left bank hands the pulls out, node by node.
void WalkedStep(WaterSurface& s) {
    const std::size_t n = s.ypositions.size();
    // The order decides the last bits: the height moves by the old speed, and only then does the
    // speed take up the new acceleration, a spring towards the rest height plus damping against
    // the motion.
    for (std::size_t k = 0; k < n; ++k) {
        s.accelerations[k] = -(WaterSurface::springconstant * (s.ypositions[k] - s.baseheight) +
                               WaterSurface::damping * s.velocities[k]);
        s.ypositions[k] += s.velocities[k];
        s.velocities[k] += s.accelerations[k];
    }
    std::vector<float> left(n, 0), right(n, 0);
    for (int pass = 0; pass < WaterSurface::kSpreadPasses; ++pass) {
        // Heights are only read in this loop, so all the pulls of a pass come from the same state.
        // With node j at 1 and its neighbour at 0, the neighbour gains spread, and on its own turn
        // gives j minus spread. Float sums depend on their order, so the walk from left to right
        // is part of the result.
        for (std::size_t j = 0; j < n; ++j) {
            if (j > 0) {
                left[j] = WaterSurface::spread * (s.ypositions[j] - s.ypositions[j - 1]);
                s.velocities[j - 1] += left[j];
            }
            if (j + 1 < n) {
                right[j] = WaterSurface::spread * (s.ypositions[j] - s.ypositions[j + 1]);
                s.velocities[j + 1] += right[j];
            }
        }
        // The heights move only after every pull of the pass is known; moving them in the loop
        // above would let one node's change leak into the next node's pull.
        for (std::size_t j = 0; j < n; ++j) {
            if (j > 0) s.ypositions[j - 1] += left[j];
            if (j + 1 < n) s.ypositions[j + 1] += right[j];
        }
    }
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    // Comparing bytes tells 0 from -0, which == would not. The empty case is taken first because
    // data() of an empty vector may be null, which memcmp must not be given.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

TEST(WaterSurface, StepsGiveToTheBitTheNumbersOfAWalkFromTheLeftBankThroughRestAndSplashes) {
    // Sizes from one node up; splashes into a moving surface and into one
    // that has lain still a while (a step then is left out, so the next
    // splash must wake it).
    for (float width : {0.2f, 0.4f, 0.6f, 10.0f}) {
        SCOPED_TRACE(width);
        WaterSurface fast, walked;
        fast.Build(-5, width, -2.7f, 3);
        walked.Build(-5, width, -2.7f, 3);
        for (int step = 0; step < 400; ++step) {
            // Steps 40 and 45 splash into rest and into motion; 300 comes 255 steps after the last
            // splash. The one at 45 lands a fifth of the way along, off the middle: x = -3 for the
            // width of 10.
            if (step == 40 || step == 45 || step == 300) {
                const float x = -5 + width * (step == 45 ? 0.2f : 0.5f);
                ASSERT_EQ(fast.Splash(x, -0.8f), walked.Splash(x, -0.8f));
            }
            const bool moved = fast.Step();
            // Copied before the walk, so that the last check can work out for itself whether the
            // step changed anything.
            const std::vector<float> before = walked.ypositions, speeds = walked.velocities;
            WalkedStep(walked);
            ASSERT_TRUE(SameBits(fast.ypositions, walked.ypositions)) << "step " << step;
            ASSERT_TRUE(SameBits(fast.velocities, walked.velocities)) << "step " << step;
            ASSERT_TRUE(SameBits(fast.accelerations, walked.accelerations)) << "step " << step;
            // Step returns true exactly when a height or a speed changed by even one bit. During
            // the first 40 steps, before any splash, the answer has to agree with a surface at
            // rest.
            EXPECT_EQ(moved, !SameBits(before, walked.ypositions) || !SameBits(speeds, walked.velocities))
                << "step " << step;
        }
    }
}

TEST(Water, TheMeshAndTheLineFollowTheSurfaceThroughRestAndASplash) {
    engine::World world;
    world.AddSubsystem<engine::Physics>()->SetGravity({0, 0});
    auto* pool = world.CreateObject("Water");
    auto* water = pool->AddComponent<grumbold::Water>();
    // Set before the first frame, as the surface is built while the frames run. One column per
    // unit over the 20 units gives 20 columns and 21 nodes, so node 10 is the middle one, where
    // the splash at x = 0 lands.
    water->Detalization = 1;
    for (int i = 0; i < 3; ++i) world.RunFrame(0.02);
    ASSERT_TRUE(water->Inited);
    auto* mesh = pool->GetComponentInChildren<engine::MeshRenderer>();
    auto* line = pool->GetComponentInChildren<engine::LineRenderer>();
    ASSERT_TRUE(mesh && line);
    auto expectDrawn = [&](const char* when) {
        SCOPED_TRACE(when);
        const auto& s = water->surface();
        const auto& v = std::as_const(*mesh).mesh().vertices;
        // Each column is a quad with its own four vertices. The first is the top at its left node
        // and the second the top at its right node.
        ASSERT_EQ(v.size(), 4u * static_cast<std::size_t>(s.columns()));
        ASSERT_EQ(line->positionCount(), static_cast<int>(s.ypositions.size()));
        const std::size_t n = s.ypositions.size();
        for (std::size_t k = 0; k < n; ++k) {
            // No ground under the pool: the banks taper to the rest height, the rest reach its floor.
            const bool bank = k == 0 || k + 1 == n;
            // Drawn heights have a lower limit: a node that sinks below it is drawn at the limit
            // while the surface keeps its real height.
            const float top = std::max(s.ypositions[k], bank ? water->_Top : water->_Bottom);
            EXPECT_EQ(line->points()[k].y, top) << k;
            if (k + 1 < n) EXPECT_EQ(v[4 * k].y, top) << k;
            // An inner node is the right top of one quad and the left top of the next. Both are
            // checked, since a difference would open a gap between the columns.
            if (k > 0) EXPECT_EQ(v[4 * (k - 1) + 1].y, top) << k;
        }
    };
    expectDrawn("at rest");
    water->Splash(0, -4);
    for (int i = 0; i < 5; ++i) world.RunFrame(0.02);
    EXPECT_LT(water->surface().ypositions[10], 0) << "the splash moved the surface";
    expectDrawn("after the splash");
    const std::size_t triangles = std::as_const(*mesh).mesh().triangles.size();
    for (int i = 0; i < 5; ++i) world.RunFrame(0.02);
    expectDrawn("later");
    // Motion changes only where the vertices are, so the number of triangles must stay the same.
    EXPECT_EQ(std::as_const(*mesh).mesh().triangles.size(), triangles);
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
    // The mass of 2 tells a slowing of 10 from a force of 10, which would take off only half as
    // much speed.
    body->SetMass(2);
    box->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f});
    box->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f});  // a second collider: still one drag
    body->SetVelocity({3, 0});
    for (int i = 0; i < 3; ++i) world.RunFrame(0.02);
    ASSERT_TRUE(water->Inited);
    EXPECT_EQ(water->surface().columns(), 100) << "no banks: the designed 20 units";
    const float before = body->velocity().x;
    for (int i = 0; i < 10; ++i) world.RunFrame(0.02);
    // Each frame takes 10 * 0.02 = 0.2 off the speed, so ten frames take 2. After the three frames
    // before, at least 2.4 of the 3 is left, so the body never comes to a stop within the
    // measurement. A drag per collider would take 4.
    EXPECT_NEAR(before - body->velocity().x, 10 * 0.2f, 0.05f);
    EXPECT_NEAR(body->velocity().y, 0, 1e-4);
}

}  // namespace
