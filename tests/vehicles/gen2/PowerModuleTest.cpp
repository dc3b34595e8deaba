// The second generation's turbo: its own gauge of 100 × the coefficient, a
// push per second that the frame rate does not change, an empty gauge, the
// difficulty steps, a switched-off turbo that stops at once, and the AI
// that fires from a full gauge.
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/gen2/NEWCar2DPowerModuleBase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using grumbold::NEWCar2DPowerModuleBase;
using vehicles_test::VehicleWorld;

// Drives the turbo on a body free of gravity and drag, so that a change of velocity can only come
// from its push. TurboRig hands the module its body, fills the gauge to 100 through
// UpdateModuleValue and switches the module on. The tests then adjust the gauge, ask for power
// with UsePower or leave that to the AI, run frames, and read the velocity, the content and
// isUsed. The rig's callback captures its address, so a rig must stay where it was built.
struct TurboRig : VehicleWorld {
    engine::Rigidbody* body = nullptr;
    NEWCar2DPowerModuleBase* power = nullptr;
    int changes = 0;

    explicit TurboRig(float rotation = 0) {
        physics->SetGravity({0, 0});
        auto* o = world.CreateObject("car");
        o->SetRotation(rotation);
        body = o->AddComponent<engine::Rigidbody>();
        // A mass other than 1 shows that the push is scaled by mass: an unscaled force would give
        // half the expected speed.
        body->SetMass(2);
        body->SetDrag(0);
        power = o->AddComponent<NEWCar2DPowerModuleBase>();
        power->Power = 300;
        power->Angle = 3;
        power->Init({body}, [this] { ++changes; });
        power->UpdateModuleValue(1);
        power->SetModuleEnabled(true);
    }
    grumbold::Barrel& gauge() { return power->_Barrel(); }
};

TEST(Gen2Power, ItsGaugeHoldsAHundredTimesTheCoefficientAndTellsTheOwner) {
    TurboRig t;
    // Forgets the notifications of the rig's own set-up, so that only the update below is counted.
    t.changes = 0;
    t.power->UpdateModuleValue(1.5f);
    EXPECT_FLOAT_EQ(t.gauge().MaxValue, 150);
    EXPECT_FLOAT_EQ(t.gauge().Value(), 150);
    EXPECT_EQ(t.changes, 1);
    EXPECT_EQ(t.power->_barrel.Get(), &t.gauge()) << "one gauge, kept";
    // Asking for the gauge repeatedly must not add another component to the car.
    EXPECT_EQ(t.body->gameObject().GetComponents<grumbold::Barrel>().size(), 1u);
}

TEST(Gen2Power, ThePushPerSecondIsTheSameAtAnyFrameRateAndFollowsDirAndTheBody) {
    struct Case {
        const char* name;
        double frame;
        int dir;
        float rotation;
        engine::Vec2 along;
    };
    const Case cases[] = {
        {"60 frames a second, straight ahead", 1.0 / 60, 1, 0, {1, 0}},
        {"30 frames a second", 1.0 / 30, 1, 0, {1, 0}},
        {"Dir -1 pushes backwards", 1.0 / 60, -1, 0, {-1, 0}},
        {"a body turned up pushes up", 1.0 / 60, 1, 90, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TurboRig t(c.rotation);
        t.gauge().UsageValue = 0;  // a full gauge all the way
        t.power->Dir = c.dir;
        t.power->UsePower(true);
        ASSERT_TRUE(t.power->isUsed);
        // Rounded, because 1.0 / (1.0 / 60) may land just under a whole number and a plain cast
        // would lose a frame.
        const int frames = static_cast<int>(std::lround(1.0 / c.frame));
        for (int f = 0; f < frames; ++f) t.world.RunFrame(c.frame);
        const engine::Vec2 v = t.body->velocity();
        // Power per unit of mass, times the frame time, held over each physics step.
        EXPECT_NEAR(engine::Vec2::Dot(v, c.along), 300 * 0.02f, 0.25f);
        // The cross product with a unit vector is the speed sideways to the push.
        EXPECT_NEAR(std::fabs(v.x * c.along.y - v.y * c.along.x), 0, 0.05f) << "along the push only";
    }
}

TEST(Gen2Power, AGaugeBelowFiveHundredthsIsEmptiedAndTheTurboStaysOff) {
    TurboRig t;
    t.gauge().SetValue(0.04f);
    t.power->UsePower(true);
    EXPECT_FALSE(t.power->isUsed);
    EXPECT_FLOAT_EQ(t.gauge().Value(), 0);
    // Three frames last 0.05 seconds, long enough for a physics step to turn a stray push into
    // velocity.
    t.Frames(3);
    EXPECT_NEAR(t.body->velocity().Length(), 0, 1e-5);
}

TEST(Gen2Power, DifficultyStepsScalePowerCapacityAndRefill) {
    struct Case {
        const char* name;
        int dif;
        bool restore;
        float power, max, usage, minSpeed, restoreTime;
    };
    // Step 1 multiplies power, capacity and the AI's minimum speed by 1.1, step 2 by 1.2. Only
    // step 1 is expected to cap the usage, 150 to 110; in step 2 it stays at 150, above the
    // capacity of 120. With Restore set, step 1 also cuts the refill time from 10 to 8.
    const Case cases[] = {
        {"step 1 brings a usage above the capacity down to it", 1, false, 110, 110, 110, 6.6f, 10},
        {"step 2 leaves the usage", 2, false, 120, 120, 150, 7.2f, 10},
        {"a refilling gauge refills a fifth faster", 1, true, 110, 110, 110, 6.6f, 8},
        {"other steps change nothing", 3, true, 100, 100, 150, 6, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TurboRig t;
        t.power->Power = 100;
        t.gauge().MaxValue = 100;
        t.gauge().UsageValue = 150;
        t.gauge().Restore = c.restore;
        t.gauge().RestoreTime = 10;
        t.power->ChangeDifficult(c.dif);
        // Holds for step 3 as well, which changes none of the values.
        EXPECT_TRUE(t.power->IsConfigured);
        EXPECT_NEAR(t.power->Power, c.power, 1e-3);
        EXPECT_NEAR(t.gauge().MaxValue, c.max, 1e-3);
        EXPECT_NEAR(t.gauge().UsageValue, c.usage, 1e-3);
        EXPECT_NEAR(t.power->MinSpeedToUseAI, c.minSpeed, 1e-4);
        EXPECT_NEAR(t.gauge().RestoreTime, c.restoreTime, 1e-4);
    }
}

TEST(Gen2Power, SwitchedOffTheTurboStopsPushingAndItsGaugeRefills) {
    TurboRig t;
    t.gauge().UsageValue = 20;
    t.gauge().Restore = true;
    t.gauge().RestoreTime = 5;
    t.power->UsePower(true);
    t.Seconds(1);
    const float drained = t.gauge().Value();
    EXPECT_NEAR(drained, 80, 0.5f);
    t.power->SetModuleEnabled(false);
    EXPECT_FALSE(t.power->isUsed) << "switching off clears a running turbo";
    t.Frames(2);  // the push of the frame before lands at the next physics step
    const engine::Vec2 v = t.body->velocity();
    t.Seconds(1);
    EXPECT_NEAR(engine::Vec2::Distance(t.body->velocity(), v), 0, 1e-4) << "no push while off";
    // The refill is 100 / 5 = 20 a second, so the content gains about 20 and meets the capacity;
    // 15 leaves a margin.
    EXPECT_GT(t.gauge().Value(), drained + 15) << "the gauge refills instead of draining";
    t.power->UsePower(true);
    EXPECT_FALSE(t.power->isUsed) << "a switched-off turbo does not fire";
}

// Counts exact matches of the whole log line, so a reworded message makes the tests that expect
// one line fail.
int NoBodyLines(const VehicleWorld& w) {
    int n = 0;
    for (const auto& l : w.log.lines) n += l == "error: NEWCar2DPowerModuleBase no rigidBody!";
    return n;
}

TEST(Gen2Power, WithoutBodiesItSaysSoOnceAndStaysOff) {
    VehicleWorld w;
    auto* power = w.world.CreateObject("car")->AddComponent<NEWCar2DPowerModuleBase>();
    // A list that holds only a null counts as no bodies: the module stays uninitialised.
    power->Init({nullptr}, {});
    power->SetModuleEnabled(true);
    power->UsePower(true);
    w.Frames(5);
    EXPECT_EQ(NoBodyLines(w), 1);
    EXPECT_FALSE(power->moduleInited());
    EXPECT_FALSE(power->isUsed);
}

TEST(Gen2Power, ATurboWhoseBodiesAreTakenAwaySaysSoOnceHoweverOftenItIsAsked) {
    TurboRig t;
    // Emptied after a successful Init, so UsePower has to look at the list itself instead of
    // relying on the earlier check.
    t.power->Body.clear();
    for (int k = 0; k < 10; ++k) t.power->UsePower(true);
    EXPECT_FALSE(t.power->isUsed);
    EXPECT_EQ(NoBodyLines(t), 1);
}

TEST(Gen2Power, TheAIFiresFromAFullGaugeUntilLessThanASecondsUsageIsLeft) {
    TurboRig t;
    auto& gauge = t.gauge();
    gauge.UsageValue = 25;
    gauge.Restore = true;
    gauge.RestoreTime = 4;
    t.power->SetModuleEnabled(false);
    t.power->InitAI({t.body}, {}, 1);
    EXPECT_NEAR(t.power->Power, 330, 1e-3) << "Difficult 1 of the module";
    EXPECT_NEAR(gauge.MaxValue, 110, 1e-3);
    EXPECT_FALSE(t.power->isUsed) << "the routine ended at once: the module is off";
    // The difficulty step raised the capacity to 110 and the AI fires from a full gauge only, so
    // it is filled by hand.
    gauge.SetValue(gauge.MaxValue);
    t.power->SetModuleEnabled(true);
    t.world.RunFrame(0.02);
    EXPECT_TRUE(t.power->isUsed) << "a full gauge fires";
    // Applied a second time, the step would give 363.
    EXPECT_NEAR(t.power->Power, 330, 1e-3) << "the difficulty is applied once";

    int bursts = 0;
    // Starts true because the turbo is already firing, so the first burst is not counted. A cycle
    // takes about 3.4 seconds to drain from 110 to 25 and 3.1 to refill at 27.5 a second, which
    // fits two more bursts into 15 seconds.
    bool was = true;
    float lowest = gauge.MaxValue;
    for (int f = 0; f < 60 * 15; ++f) {
        t.world.RunFrame(vehicles_test::kFrame);
        if (t.power->isUsed && !was) ++bursts;
        if (!t.power->isUsed && was) {
            // The half unit above 25 allows for one frame of refill, 27.5 / 60 = 0.46, before the
            // stop is seen.
            EXPECT_LT(gauge.Value(), 25.5f) << "it stops below one second's usage";
            EXPECT_GT(gauge.Value(), 23) << "and not long after";
        }
        if (t.power->isUsed) EXPECT_GT(gauge.Value(), 0);
        was = t.power->isUsed;
        lowest = std::min(lowest, gauge.Value());
    }
    EXPECT_GE(bursts, 2) << "refilled, it fires again from full";
    EXPECT_GT(lowest, 20);
}

}  // namespace
