// The refillable gauge: draws, increases, refills over game time, one routine
// per gauge, and guarded arithmetic for gauges without capacity or refill time.
#include "engine/scene/World.h"
#include "vehicles/modules/Barrel.h"
#include "vehicles/modules/ModuleRoutineRunner.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using grumbold::Car2DModuleBase;
using grumbold::ModuleRoutineRunner;
// One step of game time in seconds; 60 calls of RunFrame with it make one second, which is how the
// loop counts below are chosen.
constexpr double kFrame = 1.0 / 60;

// A row sets up a gauge, draws from it and then raises it at most once; expected is the value left
// at the end.
struct GaugeCase {
    const char* name;
    float max, value, usage;
    int draws;
    float increase;  // percent, applied after the draws (0: none)
    float expected;
};

TEST(Barrel, DrawsAndIncreasesStayWithinTheCapacity) {
    // The rows sit on the limits: 0.5 - 1 is held at 0, 75 plus 10 % of 80 would be 83 and is held
    // at 80, and 25 % of 200 lifts an empty gauge to 50.
    const GaugeCase cases[] = {
        {"a draw below zero ends at zero", 10, 0.5f, 1, 1, 0, 0},
        {"three draws", 10, 10, 1, 3, 0, 7},
        {"an increase stops at the capacity", 80, 75, 1, 0, 10, 80},
        {"an increase is a percentage of the capacity", 200, 0, 1, 0, 25, 50},
        {"a gauge without capacity stays at zero", 0, 0, 1, 2, 50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        Car2DModuleBase::Barrel b;
        b.MaxValue = c.max;
        b.Value = c.value;
        b.UsageValue = c.usage;
        int events = 0;
        b.OnValueChangedEvent.Add([&] { ++events; });
        for (int i = 0; i < c.draws; ++i) b.Use();
        if (c.increase != 0) b.Increase(c.increase);
        EXPECT_FLOAT_EQ(b.Value, c.expected);
        EXPECT_FALSE(std::isnan(b.Fraction()));
        // A call that changes nothing still counts: the gauge without capacity stays at 0 through
        // two draws and one increase, yet raises 3 events.
        EXPECT_EQ(events, c.draws + (c.increase != 0 ? 1 : 0)) << "every draw and increase raises the event";
    }
}

TEST(Barrel, DrainsPerFrameWhileDrawnAndNeverRefillsInTheSameFrame) {
    engine::World world;
    Car2DModuleBase::Barrel b;
    b.MaxValue = 100;
    b.Value = 100;
    b.Restore = true;
    b.RestoreTime = 0.01f;  // a refill this fast would hide any draw it shared a frame with
    b.Start();
    b.Use(true);
    world.RunFrame(kFrame);
    // Measuring starts after the first frame, so the result does not depend on how the routine
    // begins; the nine frames that follow take 1 each.
    float afterOne = b.Value;
    for (int i = 0; i < 9; ++i) world.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(afterOne - b.Value, 9.0f) << "one UsageValue per frame, no refill while drawn";
    b.Use(false);
    // One frame lasts about 0.0167 s, longer than the 0.01 s refill, so a single frame without
    // drawing fills the gauge.
    world.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(b.Value, 100);
}

TEST(Barrel, RefillsOverGameTimeAndNotAtTimeScaleZero) {
    engine::World world;
    Car2DModuleBase::Barrel b;
    b.MaxValue = 100;
    b.Value = 0;
    b.Restore = true;
    b.RestoreTime = 10;
    b.Start();
    // 300 frames are 5 s, and the refill runs at 100 / 10 = 10 units a second.
    for (int i = 0; i < 300; ++i) world.RunFrame(kFrame);
    EXPECT_NEAR(b.Value, 50, 1.0) << "five seconds of a ten-second refill";
    world.time().timeScale = 0;
    float frozen = b.Value;
    for (int i = 0; i < 120; ++i) world.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(b.Value, frozen);
}

TEST(Barrel, StartingTwiceRunsOneRoutine) {
    engine::World world;
    Car2DModuleBase::Barrel b;
    b.MaxValue = 100;
    b.Value = 100;
    b.Start();
    b.Start();
    b.Use(true);
    // One routine takes 10 from 100 in ten frames; two would take 20 and end at 80, far outside
    // the tolerance.
    for (int i = 0; i < 10; ++i) world.RunFrame(kFrame);
    EXPECT_NEAR(b.Value, 90, 1.0) << "a second start must not double the drain";
}

TEST(Barrel, ZeroRestoreTimeRefillsAtOnceWithoutDividingByZero) {
    engine::World world;
    Car2DModuleBase::Barrel b;
    b.Restore = true;
    b.RestoreTime = 0;
    b.MaxValue = 0;
    // Step is called directly, without Start, so no routine has a part in the result.
    b.Step(0.1f);
    EXPECT_FLOAT_EQ(b.Value, 0);
    b.MaxValue = 20;
    b.Step(0.1f);
    EXPECT_FLOAT_EQ(b.Value, 20);
}

TEST(ModuleRoutineRunner, ASceneChangeMakesAFreshRunner) {
    engine::World world;
    world.scenes().Register("A", [](engine::World&) {});
    world.scenes().Register("B", [](engine::World&) {});
    world.scenes().LoadScene("A");
    world.RunFrame(kFrame);
    auto* first = ModuleRoutineRunner::instance();
    ASSERT_NE(first, nullptr);
    // The runner dies with scene A, after which the plain pointer must not be followed; the handle
    // can still be asked whether its object is alive.
    engine::Handle<ModuleRoutineRunner> firstHandle = first;
    EXPECT_EQ(first->gameObject().name(), "_car2dModuleBase");
    EXPECT_EQ(ModuleRoutineRunner::instance(), first);
    Car2DModuleBase::Barrel b;
    b.Start();
    EXPECT_TRUE(b.Running());
    world.scenes().LoadScene("B");
    world.RunFrame(kFrame);
    EXPECT_FALSE(b.Running()) << "the gauge routine ends with its scene";
    auto* second = ModuleRoutineRunner::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(firstHandle.Alive()) << "the old runner went with its scene";
    b.Start();
    EXPECT_TRUE(b.Running()) << "a gauge can be started again in the new scene";
}

}  // namespace
