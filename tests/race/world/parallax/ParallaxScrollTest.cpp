// The background's scrolling: offsets keep their fraction, the decor row
// leap-frogs, and a decor speed of 0 or a bad location are harmless.
#include "race/world/parallax/ParallaxScroll.h"
#include "race/world/parallax/ParallaxSystem.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace grumbold;

// Checks the arithmetic of the scrolling on plain numbers first, then the ParallaxSystem that
// follows a camera. ScrollOffset, DecorStep and LeapFrog return their result and leave it to the
// caller to store it. ParallaxSystem::Create takes the camera and the location before the
// component is added, and each frame then measures how far the camera has moved.
TEST(ParallaxScroll, TheOffsetKeepsOnlyItsFraction) {
    struct Case {
        const char* name;
        float offset, step, speed, expected;
    };
    const Case cases[] = {
        {"a step of 0.5 at speed 100 adds 0.05", 0.3f, 0.5f, 100, 0.35f},
        {"1.02 moving right becomes 0.02", 0.97f, 0.5f, 100, 0.02f},
        {"-1.01 moving left becomes -0.01", -0.96f, -0.5f, 100, -0.01f},
        {"a jump of many periods keeps the fraction", 0, 37, 100, 0.7f},
        {"standing still changes nothing", 0.4f, 0, 100, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The offset grows by step * speed / 1000 and loses its whole part but not its sign. A
        // step of 37 at speed 100 adds 3.7 and leaves 0.7.
        const float got = ScrollOffset(c.offset, c.step, c.speed);
        EXPECT_NEAR(got, c.expected, 1e-4);
        EXPECT_LT(std::abs(got), 1.0f);
    }
}

TEST(ParallaxScroll, ADecorSpeedOfZeroKeepsTheRowWithTheCamera) {
    // The step is divided by the speed, 3 / 2 = 1.5, so a speed of 0 needs an answer of its own.
    EXPECT_EQ(DecorStep(3, 0), 0);
    EXPECT_NEAR(DecorStep(3, 2), 1.5f, 1e-6);
}

TEST(ParallaxScroll, TwoDecorCopiesLeapFrogSoTheRowNeverEnds) {
    // Two copies 30 wide, origin in the middle; the screen from -10 to 10.
    DecorCopy a{-31, 15, -15}, b{-1, 15, -15};
    // The right edge of a is at -31 + 15 = -16, left of the screen's -10, so it moves one width
    // beyond b: -1 + 30 = 29.
    EXPECT_NEAR(LeapFrog(a, b, -10, 10, true), 29, 1e-4) << "wholly off the left: goes right after the other";
    DecorCopy c{45, 15, -15}, d{15, 15, -15};
    EXPECT_FLOAT_EQ(LeapFrog(c, d, -10, 10, false), -15) << "wholly off the right: goes right before the other";
    DecorCopy e{-20, 15, -15};
    // Here the right edge is at -20 + 15 = -5, still inside the screen.
    EXPECT_FLOAT_EQ(LeapFrog(e, b, -10, 10, true), -20) << "still partly on screen: stays";

    // Driving on for a long way, the copies keep covering the screen.
    for (int step = 0; step < 2000; ++step) {
        a.x -= 0.7f, b.x -= 0.7f;
        a.x = LeapFrog(a, b, -10, 10, true);
        // Uses the place a has just been given, so a copy that jumps is always set against the
        // other's current position.
        b.x = LeapFrog(b, a, -10, 10, true);
        const float lo = std::min(a.x, b.x) - 15, hi = std::max(a.x, b.x) + 15;
        ASSERT_LE(lo, -10) << step;
        ASSERT_GE(hi, 10) << step;
        // The copies are 30 wide, so a distance of 30 between them means neither a gap nor an
        // overlap.
        ASSERT_NEAR(std::abs(a.x - b.x), 30, 1e-2) << step;
    }
}

TEST(ParallaxSystem, ALocationOutOfRangeBuildsTheFirstLocation) {
    for (int location : {0, 6, -3, 99}) {
        ParallaxSystem::Create(nullptr, location);
        EXPECT_EQ(ParallaxSystem::location, 1);
    }
    // A valid location must be kept, which shows that the fallback to 1 is not applied to every
    // number.
    ParallaxSystem::Create(nullptr, 4);
    EXPECT_EQ(ParallaxSystem::location, 4);
}

TEST(ParallaxSystem, TheFirstStepIsMeasuredFromWhereItWasBuilt) {
    engine::World world;
    auto* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    // Far from the origin on purpose: a first step measured from (0, 0) would come out as 500
    // instead of 0.
    camera->SetPosition({500, 20});
    ParallaxSystem::Create(camera, 2);
    auto* root = world.CreateObject("Parallax");
    auto* system = root->AddComponent<ParallaxSystem>();
    world.RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(system->speedX, 0);
    EXPECT_FLOAT_EQ(system->speedY, 0);
    camera->Translate({2, 0});
    world.RunFrame(1.0 / 60);
    // The speed is the distance moved in the frame, not divided by the frame's time.
    EXPECT_FLOAT_EQ(system->speedX, 2);
}

}  // namespace
