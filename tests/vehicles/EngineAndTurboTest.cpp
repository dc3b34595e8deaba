// The engine module's drive rule, brakes and difficulty steps, and the turbo:
// its push direction, an empty gauge, the rivals' on/off rule and its
// difficulty steps. Bodies float in a world without gravity, so what a
// module did shows in their speeds after one physics step.
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/modules/Car2DEngineModuleBase.h"
#include "vehicles/modules/Car2DPowerModuleBase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using grumbold::Car2DEngineModuleBase;
using grumbold::Car2DPowerModuleBase;
using vehicles_test::VehicleWorld;

// The base world is built before this constructor body runs, so physics exists when gravity is
// turned off. With no gravity and no ground, a wheel or body keeps the speed it was given unless a
// module changes it, which is what the tests compare.
struct Floating : VehicleWorld {
    Floating() { physics->SetGravity({0, 0}); }
    // The collider has a radius of 0.5, so two wheels in one test need different places, such as x
    // 0 and x 3, or their contact would disturb the spins.
    engine::Rigidbody* Wheel(float spin = 0, engine::Vec2 at = {}) {
        auto* o = world.CreateObject("wheel");
        o->SetPosition(at);
        auto* b = o->AddComponent<engine::Rigidbody>();
        o->AddComponent<engine::CircleCollider>()->SetRadius(0.5f);
        // Without this the drag would slow a wheel set to 1500 by itself, and the cases that
        // expect no change would see one.
        b->SetAngularDrag(0);
        b->SetAngularVelocity(spin);
        return b;
    }
    /// One physics step (a 0.02 s frame).
    void Step() { world.RunFrame(0.02); }
};

// Each case gives one wheel a spin, makes one Move request and compares the spin before and after
// a single step. Forward is clockwise, which is a negative angular velocity.
TEST(EngineModule, DrivesEachWheelUntilItTurnsAtTopSpeedInTheDrivenSense) {
    struct Case {
        const char* name;
        float spin, direction;
        bool pushed;
    };
    // The limit looks at the signed spin, not its size. Forward stops at -1500, yet a wheel
    // turning at +3000, twice the top speed the wrong way, still gets the full forward torque.
    const Case cases[] = {
        {"at rest, forward", 0, 1, true},
        {"exactly at top speed clockwise: no more forward torque", -1500, 1, false},
        {"spinning backwards at any speed: full forward torque", 3000, 1, true},
        {"a request of 0 adds nothing", 0, 0, false},
        {"reverse at rest", 0, -1, true},
        {"reverse at top speed", 1500, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Floating w;
        auto* wheel = w.Wheel(c.spin);
        Car2DEngineModuleBase engine;
        engine.MaxSpeed = 1500;
        engine.Torque = 0.01f;
        engine.Enabled = true;
        engine.Init({wheel});
        engine.Move(c.direction);
        // This is read before the physics step, so it is the spin Move itself found, without its
        // sign: both -1500 and 1500 give 1500.
        EXPECT_FLOAT_EQ(engine.Speed, std::fabs(c.spin));
        w.Step();
        // Forward makes the change negative and reverse makes it positive. Multiplied by the
        // direction both come out negative, so one bound serves for both.
        float change = wheel->angularVelocity() - c.spin;
        if (c.pushed)
            EXPECT_LT(change * c.direction, -1.0f) << "forward (+1) turns the wheel clockwise";
        else
            EXPECT_NEAR(change, 0, 1.0f);
    }
}

// The calls build on each other: a brake before Init, then on the first wheel, then on both, then
// a release. Their order matters, because each expectation depends on the state the calls before
// it left.
TEST(EngineModule, BrakesLockTheFirstWheelOrBothAndNothingBeforeInit) {
    Floating w;
    auto* first = w.Wheel(0, {0, 0});
    auto* second = w.Wheel(0, {3, 0});
    Car2DEngineModuleBase engine;
    engine.Break(true);
    EXPECT_FALSE(first->freezeRotation()) << "not set up yet";
    engine.Init({first, second});
    engine.Break(true);
    EXPECT_TRUE(first->freezeRotation());
    EXPECT_FALSE(second->freezeRotation());
    // The setting is followed by a new Break(true) before the second wheel is checked, and it
    // stays on for the release, which has to free both wheels.
    engine.SetBreak2Wheels(true);
    engine.Break(true);
    EXPECT_TRUE(second->freezeRotation());
    engine.Break(false);
    EXPECT_FALSE(first->freezeRotation());
    EXPECT_FALSE(second->freezeRotation());
}

TEST(EngineModule, DifficultyStepsRaiseSpeedAndTorqueByATenthOrAFifth) {
    struct Case {
        std::vector<int> steps;
        float factor;
    };
    // Steps multiply instead of adding up: two steps of 1 take 1000 to 1100 and then to 1210, not
    // 1200. Steps 0 and 3 leave the figures alone.
    const Case cases[] = {{{3}, 1.0f}, {{0}, 1.0f}, {{1}, 1.1f}, {{1, 1}, 1.21f}, {{2}, 1.2f}};
    for (const auto& c : cases) {
        Car2DEngineModuleBase engine;
        engine.MaxSpeed = 1000;
        engine.Torque = 10;
        for (int s : c.steps) engine.ChangeDifficult(s);
        EXPECT_NEAR(engine.MaxSpeed, 1000 * c.factor, 1e-2);
        EXPECT_NEAR(engine.Torque, 10 * c.factor, 1e-4);
    }
}

// No Move is called here. After InitAI the wheel has to gain its spin from the module's own
// routine as the frames run.
TEST(EngineModule, ARivalsEngineRunsAtItsDifficultyFromTheFirstStepAndStopsWithItsWheel) {
    Floating w;
    auto* wheel = w.Wheel();
    Car2DEngineModuleBase engine;
    engine.MaxSpeed = 1000;
    engine.Torque = 0.01f;
    engine.Enabled = true;
    // The 0 passed here adds nothing, so the expected 1100 is 1000 raised once by a tenth.
    engine.InitAI({wheel}, 0);
    EXPECT_NEAR(engine.MaxSpeed, 1100, 1e-2) << "Difficult 1 from the constructor";
    w.Step();
    w.Step();
    EXPECT_LT(wheel->angularVelocity(), -1.0f) << "the routine drives on every physics step";
    // The module was given this wheel and is not told that it goes. The local pointer is dead from
    // here on too, so nothing below may read it.
    w.world.DestroyImmediate(&wheel->gameObject());
    w.Step();
    w.Step();  // the routine ends instead of touching a dead wheel
}

// An empty list is a valid setup: Move and Break have to return without reaching for a first
// wheel, and Speed stays 0.
TEST(EngineModule, NothingDrivesWithoutWheels) {
    Car2DEngineModuleBase engine;
    engine.Enabled = true;
    engine.Init({});
    engine.Move(1);
    engine.Break(true);
    EXPECT_EQ(engine.Speed, 0);
}

// -- the turbo --

struct Turbo : Floating {
    engine::Rigidbody* body = nullptr;
    Car2DPowerModuleBase power;
    // The rotation is set before the body is added, and Init comes last, after the figures it
    // works with. The push test sets no gauge value of its own, so it relies on the gauge holding
    // a charge once this is done.
    Turbo(float rotation = 0) {
        auto* o = world.CreateObject("car");
        o->SetRotation(rotation);
        body = o->AddComponent<engine::Rigidbody>();
        // A mass other than 1 tells an acceleration from a plain force: Power 10 over 0.02 s gives
        // 0.2 at any mass, while a force of 10 on mass 2 would give only 0.1.
        body->SetMass(2);
        power.Power = 10;
        power.Angle = 3;
        power.barrel.MaxValue = 100;
        power.Enabled = true;
        power.Init({body});
    }
};

// The direction is checked twice, first as PowerDirection reports it and then as the velocity the
// body really gains. The second has the wider tolerance because it passes through a physics step.
TEST(PowerModule, PushesAlongTheBodyTurnedWithIt) {
    struct Case {
        float rotation;
        float expectedDegrees;
    };
    for (const Case c : {Case{0, 0}, Case{30, 30}, Case{-45, -45}, Case{90, 90}}) {
        SCOPED_TRACE(c.rotation);
        Turbo t(c.rotation);
        engine::Vec2 d = t.power.PowerDirection();
        EXPECT_NEAR(std::atan2(d.y, d.x) * engine::kRadToDeg, c.expectedDegrees, 0.01);
        t.power.UsePower(true);
        t.Step();
        engine::Vec2 v = t.body->velocity();
        EXPECT_NEAR(std::atan2(v.y, v.x) * engine::kRadToDeg, c.expectedDegrees, 0.5);
        EXPECT_NEAR(v.Length(), 10 * 0.02f, 0.02f) << "Power per unit of mass over one step";
    }
}

TEST(PowerModule, AnEmptyGaugeIsClearedAndGivesNoPush) {
    Turbo t;
    // It is set after Init, so it replaces the charge. A rest of 0.04 out of 100 counts as empty,
    // and UsePower itself drops it to exactly 0 before a step runs.
    t.power.barrel.Value = 0.04f;
    t.power.UsePower(true);
    EXPECT_EQ(t.power.barrel.Value, 0);
    t.Step();
    EXPECT_NEAR(t.body->velocity().Length(), 0, 1e-4);
}

TEST(PowerModule, WithoutBodiesItWarnsAndPushesNothing) {
    VehicleWorld w;
    Car2DPowerModuleBase power;
    power.barrel.MaxValue = 10;
    power.Enabled = true;
    power.Init({});
    power.UsePower(true);
    EXPECT_TRUE(w.log.Has("Car2DPowerModuleBase no rigidBody!"));
}

TEST(PowerModule, DifficultyStepsScalePowerCapacityAndRefill) {
    struct Case {
        const char* name;
        std::vector<int> steps;
        float max, usage;
        bool restore;
        float power, expectedMax, expectedUsage, restoreTime;
    };
    // Steps 1 and 2 together give 10 * 1.1 * 1.2 = 13.2 for power and capacity. In the first row
    // the capacity grows only to 0.55, so a usage of 1 is cut to that, and without Restore the
    // refill time stays at 10.
    const Case cases[] = {
        {"step 1 on a small gauge brings the usage down to the capacity", {1}, 0.5f, 1, false, 11, 0.55f, 0.55f, 10},
        {"a rival of race difficulty 3", {1, 2}, 10, 1, true, 13.2f, 13.2f, 1, 6.4f},
        {"other steps change nothing", {3}, 10, 1, true, 10, 10, 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Car2DPowerModuleBase power;
        power.Power = 10;
        power.barrel.MaxValue = c.max;
        power.barrel.Value = 0.3f;
        power.barrel.UsageValue = c.usage;
        power.barrel.Restore = c.restore;
        power.barrel.RestoreTime = 10;
        for (int s : c.steps) power.ChangeDifficult(s);
        EXPECT_NEAR(power.Power, c.power, 1e-4);
        EXPECT_NEAR(power.barrel.MaxValue, c.expectedMax, 1e-4);
        EXPECT_NEAR(power.barrel.UsageValue, c.expectedUsage, 1e-4);
        EXPECT_NEAR(power.barrel.RestoreTime, c.restoreTime, 1e-4);
        EXPECT_FLOAT_EQ(power.barrel.Value, 0.3f) << "the content is never changed here";
    }
}

// The rule has two thresholds: on at a full gauge, off below one usage. In between it keeps its
// state, so 5 of 10 leaves a firing rival firing and a waiting one waiting.
TEST(PowerModule, ARivalFiresFromAFullGaugeUntilItRunsDry) {
    // One physics step and one frame each: the rival's rule decides on the
    // step, then the gauge draws one unit in the frame while in use.
    Floating w;
    auto* body = w.world.CreateObject("rival")->AddComponent<engine::Rigidbody>();
    Car2DPowerModuleBase power;
    power.Power = 1;
    power.Angle = 3;
    power.barrel.MaxValue = 10;
    power.barrel.Value = 10;
    power.barrel.UsageValue = 1;
    power.Enabled = true;
    power.InitAI({body}, 0);  // difficulty 0 keeps the figures
    EXPECT_TRUE(power.isUsed) << "a full gauge fires at once";
    // Each round draws one unit, so the gauge reads 9 after the first and 1 after the ninth.
    for (int k = 1; k <= 9; ++k) {
        w.Step();
        EXPECT_TRUE(power.isUsed) << "k=" << k;
        EXPECT_FLOAT_EQ(power.barrel.Value, 10.0f - k);
    }
    w.Step();  // exactly 1 left: the rule changes nothing, the draw goes on
    EXPECT_TRUE(power.isUsed);
    EXPECT_FLOAT_EQ(power.barrel.Value, 0);
    w.Step();  // below one step's usage: off
    EXPECT_FALSE(power.isUsed);
    power.barrel.Value = 5;
    w.Step();
    EXPECT_FALSE(power.isUsed) << "it waits for a full gauge";
    power.barrel.Value = 10;
    w.Step();
    EXPECT_TRUE(power.isUsed);
}

}  // namespace
