// The rival car: catch-up, difficulty, health against the rockets, the
// refused template and the kills it reports.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "tests/vehicles/rivals/RivalWorld.h"
#include "vehicles/templates/RivalCarDesign.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using grumbold::Car2DAIController;
using rivals_test::RivalWorld;

// Catch-up looks only at which side of the player's x the rival is on. The player stands at 50, so
// 49.9 gets factor 1.15 while exactly 50 counts as not behind and gets 1. At -100 the factor is
// still 1.15: the raise does not grow with the gap.
TEST(RivalCatchUp, ARivalBehindThePlayerGetsFifteenPercentMoreTopSpeed) {
    struct Case {
        float rivalX;
        float factor;
    };
    for (const Case c : {Case{49.9f, 1.15f}, Case{50, 1}, Case{80, 1}, Case{-100, 1.15f}}) {
        SCOPED_TRACE(c.rivalX);
        RivalWorld w;
        w.Ground(0, 300);
        // Without gravity the car does not drop or roll during the frame, so the 0.1 between 49.9
        // and 50 still holds when its place is compared.
        w.physics->SetGravity({0, 0});
        w.Race(50);
        auto* rival = w.Rival("Car_Enemy_1_b", {c.rivalX, 2.2f});
        w.Frames(1);
        EXPECT_NEAR(rival->EngineModule->MaxSpeed, rival->basicSpeed * c.factor, 1e-3);
    }
}

// Two cars of one template, 600 behind and 30 ahead of the player at 600, so that catch-up is what
// sets their speeds apart.
TEST(RivalCatchUp, BehindThePlayerARivalDrivesFasterThanOneAhead) {
    RivalWorld w;
    w.Ground(0, 1200);
    w.Race(600);
    auto* behind = w.Rival("Car_Enemy_1_a", {0, 2.2f});
    auto* ahead = w.Rival("Car_Enemy_1_a", {630, 2.2f});
    // The race is set up but not started, so both rivals are switched on by hand.
    behind->Enabled(true);
    ahead->Enabled(true);
    // The engines alone: no turbo bursts.
    for (auto* r : {behind, ahead}) {
        // Emptying the barrel is not enough while it can refill, so Restore goes off as well.
        r->Turbo->barrel.Restore = false;
        r->Turbo->barrel.MaxValue = r->Turbo->barrel.Value = 0;
    }
    w.Seconds(10);
    float behindGone = behind->gameObject().position().x - 0;
    float aheadGone = ahead->gameObject().position().x - 630;
    // If the car ahead hardly moved, the ratio below would prove nothing.
    ASSERT_GT(aheadGone, 40) << "the rivals should drive";
    // A car that reached the player would lose its raise part of the way, and the distances would
    // no longer compare like with like.
    ASSERT_LT(behind->gameObject().position().x, 600) << "still behind at the end";
    // The bound is 1.08 and not 1.15 because a higher top speed does not count in full while the
    // cars are still gathering speed. If the car ahead covers 100, the one behind must cover more
    // than 108.
    EXPECT_GT(behindGone, aheadGone * 1.08f);
}

// Neither Race() nor Enabled(true) is called here: with no race to wait for, the rival has to
// switch itself on.
TEST(RivalCatchUp, OutsideARaceARivalDrivesForwardByItself) {
    RivalWorld w;
    w.Ground(0, 300);
    auto* rival = w.Rival("Car_Enemy_3_c", {0, 2.5f});
    w.Seconds(4);
    EXPECT_TRUE(rival->Enabled());
    EXPECT_GT(rival->gameObject().position().x, 30);
}

// Digit 1 is the baseline. Torque, rotation and turbo power are multiplied, health is added to:
// digit 3 gives 1.2 times the torque but 6 more health, whatever the template's own health is.
TEST(RivalDifficulty, DigitsTwoAndThreeRaiseTorqueRotationAndTurboAndEveryDigitTheHealth) {
    struct Case {
        int digit;
        float factor;
        float extraHealth;
    };
    for (const Case c : {Case{1, 1, 0}, Case{2, 1.1f, 3}, Case{3, 1.2f, 6}}) {
        SCOPED_TRACE(c.digit);
        RivalWorld w;
        auto* plain = w.Rival("Car_Enemy_2_c", {0, 2.5f}, 1);
        auto* raised = w.Rival("Car_Enemy_2_c", {20, 2.5f}, c.digit);
        EXPECT_NEAR(raised->EngineModule->Torque, plain->EngineModule->Torque * c.factor, 1e-3);
        EXPECT_NEAR(raised->SuspensionModule->RotationAcceleration,
                    plain->SuspensionModule->RotationAcceleration * c.factor, 1e-3);
        EXPECT_NEAR(raised->Turbo->Power, plain->Turbo->Power * c.factor, 1e-3);
        EXPECT_NEAR(raised->HealthModule->MaxValue, plain->HealthModule->MaxValue + c.extraHealth, 1e-3);
        // The current health must rise along with the maximum, or a harder rival would start out
        // already damaged.
        EXPECT_FLOAT_EQ(raised->HealthModule->Value, raised->HealthModule->MaxValue);
    }
}

TEST(RivalDifficulty, EveryDamageElementGetsTheCarsWholeTotal) {
    // A rival whose hull is a second damage element (1) beside its body (0).
    RivalWorld w;
    auto* o = w.world.templates().Instantiate("Car_Enemy_1_a", {0, 2.5f});
    // Damage elements are found by name, so the hull has to be renamed before Init() collects
    // them.
    o->FindChild("Hull")->SetName("Body1");
    auto* rival = o->GetComponent<Car2DAIController>();
    rival->HealthModule->MaxValue = 50;
    ASSERT_TRUE(rival->Init());
    // Two elements of 50 each make a total of 100.
    ASSERT_FLOAT_EQ(rival->HealthModule->MaxValue, 100);
    rival->Difficuld(2, 2, 2);
    ASSERT_EQ(rival->HealthModule->LivingElements(), 2);
    // Each element receives the whole raised total, 106, and not its half of 53. The car's maximum
    // is then the sum over both elements, 2 * 106 = 212.
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(rival->HealthModule->ElementHealth[i]->MaxValue, 106);
    EXPECT_FLOAT_EQ(rival->HealthModule->MaxValue, 212);
}

// Difficulty adds up to 6 health, yet the number of rockets needed must stay at the design's
// rocketHits. A change to the health figures or to the rocket's damage that tips one template over
// to another hit fails here.
TEST(RivalHealth, EachTemplateDiesFromItsNumberOfRocketHitsAtEveryDifficulty) {
    for (const auto& design : grumbold::RivalCarDesigns()) {
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            std::string name = "Car_Enemy_" + std::to_string(design.pack) + "_" + design.kind;
            SCOPED_TRACE(name + " difficulty " + std::to_string(difficulty));
            RivalWorld w;
            auto* rival = w.Rival(name, {0, 2.5f}, difficulty);
            ASSERT_TRUE(rival && rival->built());
            int hits = 0;
            // Death shows as the car going inactive, and the killing hit is counted too. The cap
            // of 50 turns a rival that cannot die into a failed check instead of an endless loop.
            while (rival->gameObject().activeSelf() && hits < 50) {
                rival->ChangeHealth(-grumbold::kReferenceRocketDamage);
                ++hits;
            }
            EXPECT_EQ(hits, design.rocketHits);
        }
    }
}

// The two tallies differ: enemiesKilled rises for both names, while the event is raised for
// Car_Enemy_1_a and not for Car_Enemy_1_B. Code listening to the event therefore does not see
// every counted kill.
TEST(RivalHealth, KillsAreCountedAndOnlyARivalsKillRaisesTheKillEvent) {
    struct Case {
        const char* rival;
        int events;
    };
    for (const Case c : {Case{"Car_Enemy_1_a", 1}, Case{"Car_Enemy_1_B", 0}}) {
        SCOPED_TRACE(c.rival);
        RivalWorld w;
        w.Race(-50);
        int events = 0;
        w.race->onEnemyKilledEvent.Add([&] { ++events; });
        auto* rival = w.Rival(c.rival, {0, 2.5f});
        rival->Enabled(true);
        rival->SetDamage(100);
        EXPECT_FALSE(rival->gameObject().activeSelf());
        EXPECT_FALSE(rival->enabled());
        EXPECT_EQ(w.race->enemiesKilled, 1);
        EXPECT_EQ(events, c.events);
    }
}

// A refusal shows in three ways together: Init() returns false, the object goes inactive and a
// line is logged.
TEST(RivalAssembly, ATemplateWithFewerThanTwoWheelsIsRefusedAndSwitchedOff) {
    for (int wheels : {0, 1, 2}) {
        SCOPED_TRACE(wheels);
        RivalWorld w;
        auto* o = w.world.templates().Instantiate("Car_Enemy_1_b", {0, 2.5f});
        const char* names[] = {"FrontWheel", "RearWheel"};
        // Removes 2 - wheels of the wheels, the front one first: for 1 only FrontWheel goes, for 0
        // both. They must be gone before Init() looks for them.
        for (int i = 0; i < 2 - wheels; ++i) w.world.DestroyImmediate(o->FindChild(names[i]));
        auto* rival = o->GetComponent<Car2DAIController>();
        bool built = rival->Init();
        EXPECT_EQ(built, wheels == 2);
        EXPECT_EQ(o->activeSelf(), wheels == 2);
        EXPECT_EQ(w.log.Has("a rival needs two wheels"), wheels < 2);
    }
}

TEST(RivalAssembly, ARefusedRivalNeverEntersTheActivation) {
    RivalWorld w;
    w.Ground();
    w.PlayerMarker(0);
    // At x = 5 the car is close to the camera, so distance is not what keeps it out.
    auto* o = w.world.templates().Instantiate("Car_Enemy_1_b", {5, 100});
    w.world.DestroyImmediate(o->FindChild("FrontWheel"));
    o->GetComponent<Car2DAIController>()->Init();
    o->SetActive(true);  // as the race makes every spawned rival active
    auto* move = w.Activation(0);
    w.Frames(3);
    // Shows that the activation did run its set-up; otherwise an empty list would prove nothing.
    EXPECT_TRUE(move->inited);
    EXPECT_TRUE(move->aiCars.empty());
    EXPECT_FALSE(o->activeSelf());
}

// The speed only decides whether there are sparks: exactly 10 gives none, 10.5 does. Their number
// comes from the contact points, so 2 points give 20 and a hit at 30 with 1 point gives 10.
TEST(RivalLooks, HardHitsThrowTenSparksPerContactPoint) {
    struct Case {
        float speed;
        int points;
        int sparks;
    };
    for (const Case c : {Case{10, 2, 0}, Case{10.5f, 2, 20}, Case{30, 1, 10}}) {
        SCOPED_TRACE(c.speed);
        RivalWorld w;
        auto* rival = w.Rival("Car_Enemy_1_a", {0, 2.5f});
        // The collision is filled in by hand and passed straight to the handler, which gives exact
        // speeds and point counts that a simulated crash would not.
        engine::Collision hit;
        hit.relativeVelocity = {c.speed, 0};
        hit.contactCount = c.points;
        rival->OnCollisionEnter(hit);
        int sparks = 0;
        for (auto* o : w.world.AllObjects()) sparks += o->name() == "Spark";
        EXPECT_EQ(sparks, c.sparks);
    }
}

}  // namespace
