// The player car's running behaviour: the speed cap, input, traction, the
// ground countdown, smoke, hard hits, rams, the turbo, the health bar and the
// two kinds of death.
#include "core/audio/Audio.h"
#include "engine/physics/Collision.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "race/RaceManager.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/Car2DTurboModule.h"
#include "vehicles/interfaces/IRamTarget.h"
#include "vehicles/skin/NEWCar2DSkinerModule.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>

namespace {

using grumbold::Car2DController;
using vehicles_test::VehicleWorld;

/// Objects of that name on show (a pool's free copies are switched off).
int Count(engine::World& world, const std::string& name) {
    // Adds 1 for each match. Objects already destroyed but still listed are skipped, and a
    // switched-off parent hides its children too.
    int n = 0;
    for (auto* o : world.AllObjects()) n += o->name() == name && !o->destroyed() && o->activeInHierarchy();
    return n;
}

/// A car floating without gravity, set up as outside a race.
struct Floating : VehicleWorld {
    Car2DController* car = nullptr;
    engine::Rigidbody* root = nullptr;
    // Gravity is taken away before the car is made, so it never begins to fall and its velocities
    // come from the test or from the car alone.
    explicit Floating(int number = 0) {
        physics->SetGravity({0, 0});
        car = Car(number);
        root = car->gameObject().GetComponent<engine::Rigidbody>();
    }
};

// The limit looks at the horizontal speed: at 70 and a fall of 3 the full speed is about 70.06,
// yet nothing is capped. Once over, each body's velocity is scaled to length 70 and only its x is
// kept. For -75 and 3 that gives 70 × -75 / 75.06, about -69.94, with y still 3.
TEST(CarController, CapsTheSpeedAboveSeventyKeepingEachBodysFall) {
    struct Case {
        float vx;
        bool capped;
    };
    for (const Case c : {Case{70.0f, false}, Case{70.01f, true}, Case{-75.0f, true}}) {
        SCOPED_TRACE(c.vx);
        Floating w;
        w.Frames(1);
        auto bodies = w.car->BodyRegitBodyes();
        // The root and the other bodies get different vertical speeds, so copying one body's fall
        // to the rest would be noticed.
        for (auto* b : bodies) b->SetVelocity({c.vx, b == w.root ? 3.0f : -2.0f});
        // Update is called by hand, without a frame, so that no physics step alters the velocities
        // before they are compared.
        w.car->Update();
        for (auto* b : bodies) {
            float vy = b == w.root ? 3.0f : -2.0f;
            EXPECT_FLOAT_EQ(b->velocity().y, vy);
            float expected = c.capped ? 70.0f * c.vx / std::sqrt(c.vx * c.vx + vy * vy) : c.vx;
            EXPECT_NEAR(b->velocity().x, expected, 1e-3);
        }
    }
}

TEST(CarController, AtTimeScaleZeroNoInputIsRead) {
    Floating w;
    w.world.time().timeScale = 0;
    w.input->PushKey("Right", true);
    w.Frames(3);
    EXPECT_EQ(w.car->rotationUse, 0);
    w.world.time().timeScale = 1;
    // The key is still held from the frozen frames, and the first frame of running time picks it
    // up.
    w.Frames(1);
    EXPECT_EQ(w.car->rotationUse, 1);
}

TEST(CarController, IdleKeysClearTheRotationOnceAndLeaveATouchRequestAlone) {
    Floating w;
    w.input->PushKey("Left", true);
    w.Frames(2);
    EXPECT_EQ(w.car->rotationUse, -1);
    EXPECT_GT(w.root->angularVelocity(), 0) << "left turns the car counter-clockwise";
    w.input->PushKey("Left", false);
    // The release is the moment that clears the rotation. The frames after it must not clear it
    // again, or a request set from elsewhere would be lost, as the next lines check.
    w.Frames(1);
    EXPECT_EQ(w.car->rotationUse, 0);
    w.car->rotationUse = 1;  // a held touch button
    w.Frames(5);
    EXPECT_EQ(w.car->rotationUse, 1);
    EXPECT_LT(w.root->angularVelocity(), 0);
}

TEST(CarController, TractionWithoutATopSpeedStaysANumber) {
    Floating w;
    // Traction depends on the speed relative to the top speed, so a zero here would be a divisor;
    // the wheel keeps its full friction instead.
    w.car->EngineModule->MaxSpeed = 0;
    w.Frames(10);
    for (auto& wheel : w.car->Wheels) {
        ASSERT_TRUE(wheel.material);
        EXPECT_FALSE(std::isnan(wheel.material->friction()));
        EXPECT_FLOAT_EQ(wheel.material->friction(), wheel.MaxFriction);
    }
}

// A ground contact sets CollNum to 3 and each frame takes one away: after two frames 1 is left and
// the wheel still counts as grounded, after the third it is 0 and playedSound becomes 2.
TEST(CarController, AWheelCountsAsAirborneThreeFramesAfterItsLastGroundContact) {
    Floating w;
    w.Frames(1);
    EXPECT_EQ(w.car->playedSound, 2) << "never touched the ground";
    // The ground lies far below a car that does not fall, so the contacts made by hand are the
    // only ones the wheels get.
    engine::Object* ground = w.Ground(-50);
    engine::Object* crate = w.world.CreateObject("crate");
    engine::Collision onGround, onCrate;
    onGround.gameObject = ground;
    onGround.collider = ground->GetComponent<engine::Collider>();
    onGround.contactCount = 1;
    onGround.contacts[0].point = {1, 2};
    onCrate.gameObject = crate;
    onCrate.collider = crate->AddComponent<engine::BoxCollider>();
    for (auto& wheel : w.car->Wheels) wheel.SetPoint(onGround, true);
    EXPECT_EQ(w.car->Wheels[0].Point, (engine::Vec2{1, 2}));
    // A contact with something other than the ground clears the point but neither restarts nor
    // ends the countdown.
    w.car->Wheels[0].SetPoint(onCrate, true);
    EXPECT_EQ(w.car->Wheels[0].Point, (engine::Vec2{}));
    EXPECT_EQ(w.car->Wheels[0].CollNum, 3) << "another object leaves the countdown alone";
    // Reset by hand, so that a 2 seen later was set anew and is not left from the first frame.
    w.car->playedSound = 0;
    w.Frames(2);
    EXPECT_NE(w.car->playedSound, 2);
    w.Frames(1);
    EXPECT_EQ(w.car->playedSound, 2);
}

TEST(CarController, SmokeShowsAtThirtyPercentAndGoesWhenHealed) {
    Floating w;
    auto* smoke = w.car->particle.Get();
    ASSERT_NE(smoke, nullptr);
    EXPECT_FALSE(smoke->gameObject().activeSelf());
    float max = w.car->HealthModule->MaxValue;
    // 31 % is left after this, just above the limit; the next 1 % brings it to exactly 30 %, which
    // already smokes.
    w.car->HealthModule->ChangeHealth(-max * 0.69f);
    EXPECT_FALSE(w.car->isSmoking);
    w.car->HealthModule->ChangeHealth(-max * 0.01f);  // exactly 30 % left
    EXPECT_TRUE(w.car->isSmoking);
    EXPECT_TRUE(smoke->gameObject().activeSelf());
    w.car->HealthModule->IncreaseHealth(20);
    EXPECT_FALSE(w.car->isSmoking);
    EXPECT_FALSE(smoke->gameObject().activeSelf());
}

// The limit itself does not count: speed 10 gives no sparks, 10.5 with one point gives 3, and 30
// with two points gives 2 × 3 = 6. The speed decides only whether there are sparks, not how many.
TEST(CarController, HardHitsAboveTenThrowThreeSparksPerContactPoint) {
    struct Case {
        float speed;
        int points, sparks;
    };
    for (const Case c : {Case{10, 2, 0}, Case{10.5f, 1, 3}, Case{30, 2, 6}}) {
        SCOPED_TRACE(c.speed);
        Floating w;
        auto* rock = w.world.CreateObject("rock")->AddComponent<engine::BoxCollider>();
        engine::Collision hit;
        hit.collider = rock;
        hit.gameObject = &rock->gameObject();
        hit.relativeVelocity = {0, -c.speed};
        hit.contactCount = c.points;
        // The collision is handed over directly, so speed and number of points are exactly those
        // of the row and not what a physics step would yield.
        w.car->OnCollisionEnter(hit);
        EXPECT_EQ(Count(w.world, "Spark"), c.sparks);
        EXPECT_EQ(Audio::IsSoundPlaying("car_damage"), c.sparks > 0);
    }
}

struct Rival : engine::Component, grumbold::IRamTarget {
    float health = 0;
    std::vector<float> received;
    float RamTargetHealth() const override { return health; }
    bool OnMessage(std::string_view name, const std::any& argument) override {
        // Other messages are reported as not handled, and only ChangeHealth is expected to carry a
        // float.
        if (name != "ChangeHealth") return false;
        received.push_back(std::any_cast<float>(argument));
        return true;
    }
};

// With 10 damage a rival at 10 ends at exactly 0 and one at 9 below it, and both are kills; one at
// 10.5 keeps 0.5 and is not.
TEST(CarController, ARamThatLeavesTheRivalAtZeroCountsAsARamKill) {
    struct Case {
        float rivalHealth;
        bool kill;
    };
    for (const Case c : {Case{10, true}, Case{9, true}, Case{10.5f, false}}) {
        SCOPED_TRACE(c.rivalHealth);
        Floating w;
        auto* race = w.world.CreateObject("race")->AddComponent<grumbold::RaceManager>();
        auto* rivalRoot = w.world.CreateObject("rival");
        auto* rival = rivalRoot->AddComponent<Rival>();
        rival->health = c.rivalHealth;
        // The struck part lies two levels below the object that carries the rival, so the car has
        // to climb the parents to find its target.
        auto* door = w.world.CreateObject("door", w.world.CreateObject("body", rivalRoot));
        w.car->RamDamageBase = 5;
        w.car->RamDamageCoef = 1;
        w.root->SetVelocity({20, 0});  // damage 1 × (-20 × 5 / 10) = -10
        engine::Collision hit;
        hit.gameObject = door;
        hit.collider = door->AddComponent<engine::BoxCollider>();
        w.car->onRamCollide(hit);
        ASSERT_EQ(rival->received.size(), 1u);
        EXPECT_NEAR(rival->received[0], -10, 1e-3);
        // The profile's statistics and the race keep separate counts, and a kill has to raise
        // both.
        EXPECT_EQ(w.progress().game().statistics.killsByRam, c.kill ? 1 : 0);
        EXPECT_EQ(race->enemiesRammed, c.kill ? 1 : 0);
    }
}

TEST(CarController, TheTurboPushesWithAFlameAndItsSoundWhileTheGaugeLasts) {
    Floating w;
    float before = w.root->velocity().x;
    w.car->turboUse = true;
    w.Frames(10);
    EXPECT_GT(w.root->velocity().x, before + 1);
    EXPECT_GT(Count(w.world, "playrturbo"), 0);
    EXPECT_TRUE(Audio::IsSoundPlaying("car_nitro"));
    EXPECT_LT(w.car->TurboModule->barrel.Value, w.car->TurboModule->barrel.MaxValue);
    w.car->turboUse = false;
    // Letting go takes effect within two frames: the module reports itself unused and the sound
    // stops, though the gauge is not empty.
    w.Frames(2);
    EXPECT_FALSE(w.car->TurboModule->isUsed);
    EXPECT_FALSE(Audio::IsSoundPlaying("car_nitro"));
}

TEST(CarController, TheHealthBarFloatsAboveTheCarAndShowsTheHealthLeft) {
    Floating w;
    w.Frames(1);
    auto* bar = w.car->_healthLabel.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->position().y - w.car->gameObject().position().y, w.car->yOffset.y, 1e-3);
    EXPECT_GT(w.car->yOffset.y, 1);
    auto* line = w.car->_healthLine.Get();
    ASSERT_NE(line, nullptr);
    // A quarter of the health is taken, so the line is scaled to 0.75 of its width. No frame runs
    // in between: the change of health itself updates it.
    w.car->HealthModule->ChangeHealth(-w.car->HealthModule->MaxValue / 4);
    EXPECT_NEAR(line->localScale().x, 0.75f, 1e-4);
}

TEST(CarController, TheCarRunsOnWhenItsPartsGoAway) {
    VehicleWorld w;
    w.Ground(0);
    auto* car = w.Car(0);
    w.Seconds(0.5);
    car->turboUse = true;
    // The parts are destroyed while the turbo is on and the car stands on the ground, so the
    // following second runs every per-frame step without them.
    w.world.Destroy(car->gameObject().FindChild("FrontWheel"));
    w.world.Destroy(&car->SkinerModule().BodySkin.BodySprites->gameObject());
    w.Seconds(1);
    // The lost wheel leaves the list instead of staying in it as an empty entry.
    EXPECT_EQ(car->WheelsRigitbodies().size(), 1u);
    car->HealthModule->ChangeHealth(-1000.0f);  // the wreck step finds no body and says so
    EXPECT_TRUE(w.log.Has("has been destroyed but you are still trying to access it"));
    w.Seconds(0.5);
}

TEST(CarController, AFirstDeathInARaceOnlyHidesTheCar) {
    VehicleWorld w;
    // With the revive not yet taken a death in a race is not final, so the car has to stay whole
    // for a possible return.
    w.world.CreateObject("race")->AddComponent<grumbold::RaceManager>()->TakeRevive = false;
    auto* car = w.Car(0);
    car->Enabled(true);
    w.Frames(2);
    car->HealthModule->ChangeHealth(-1000.0f);
    w.Frames(1);
    EXPECT_FALSE(car->gameObject().activeSelf());
    // A hidden car keeps its wheel and body as children, unlike the final death below, which moves
    // them out.
    EXPECT_EQ(car->gameObject().FindChild("RearWheel")->parent(), &car->gameObject()) << "nothing detached";
    EXPECT_EQ(car->SkinerModule().BodySkin.BodySprites->gameObject().parent(), &car->gameObject());
    EXPECT_EQ(Count(w.world, "CarExplodion"), 1);
}

TEST(CarController, AFinalDeathBreaksTheCarApart) {
    VehicleWorld w;
    w.Ground(0);
    auto* car = w.Car(0);  // outside a race: every death is final
    w.Seconds(1);
    auto* rear = car->gameObject().FindChild("RearWheel");
    auto* pilot = car->Player();
    ASSERT_NE(pilot, nullptr);
    EXPECT_FALSE(pilot->activeSelf());
    // Body, wheel and pilot are looked up while the car is whole, because the break-up takes them
    // away from under it.
    auto* body = &car->SkinerModule().BodySkin.BodySprites->gameObject();
    car->HealthModule->ChangeHealth(-1000.0f);
    // No frame has run since the blow, so all of the break-up happens inside the call that takes
    // the last health.
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_FALSE(car->enabled());
    EXPECT_FALSE(car->Enabled());
    EXPECT_EQ(rear->parent(), nullptr) << "the wheels fly off";
    // The car itself is switched off, so a part can be active only because it no longer hangs
    // under it.
    EXPECT_TRUE(rear->activeInHierarchy());
    ASSERT_NE(body->parent(), nullptr);
    EXPECT_EQ(body->parent()->name(), "DestroyedComponent") << "the body is a wreck";
    EXPECT_TRUE(body->activeInHierarchy());
    EXPECT_EQ(pilot->parent(), nullptr);
    EXPECT_TRUE(pilot->activeSelf());
    EXPECT_EQ(Count(w.world, "CarExplodion"), 1);
    EXPECT_EQ(Count(w.world, "Skull"), 1);
    // The heights are taken right after the break-up; half a second later wheel and pilot must be
    // higher despite gravity, so both were thrown upwards.
    float y0 = rear->position().y, p0 = pilot->position().y;
    w.Seconds(0.5);
    EXPECT_GT(rear->position().y, y0 + 0.5f);
    EXPECT_GT(pilot->position().y, p0 + 1);
    // Together with the half second before, 4.5 s have gone since the death, which is past the
    // pilot's 4 s.
    w.Seconds(4);
    EXPECT_FALSE(pilot->activeSelf()) << "the pilot goes 4 s later";
    car->HealthModule->ChangeHealth(-10.0f);  // a dead car takes nothing more
}

}  // namespace
