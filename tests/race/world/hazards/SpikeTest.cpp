// Spike traps: anything entering the zone fires them, once until they are
// back down; they rise, turn at the top and sink again; the player's car
// touching them while they rise loses health, once per firing for a
// looping trap, once per touch for one that stays up; and the sound stays
// quiet during the briefing.
#include "race/world/hazards/SpikeController.h"

#include "core/game/GameManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SliderJoint.h"
#include "engine/scene/World.h"
#include "race/world/hazards/SpikeTrap.h"
#include "race/world/hazards/SpikeTrigger.h"
#include "tests/race/RaceFixture.h"
#include "vehicles/Car2DController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using grumbold::SpikeController;
using grumbold::SpikeTrapShape;

/// A trap with its ground point at the origin in a world of its own.
struct Pit {
    engine::World world;
    engine::Object* trap = nullptr;
    SpikeController* spikes = nullptr;
    grumbold::SpikeTrigger* zone = nullptr;
    Pit() {
        world.AddSubsystem<engine::Physics>();
        trap = grumbold::PlaceSpikeTrap(world, nullptr, {0, 0}, 1);
        spikes = trap->GetComponentInChildren<SpikeController>();
        zone = trap->GetComponentInChildren<grumbold::SpikeTrigger>();
        // Two frames of 1/60 s last longer than one 0.02 s physics step, so the trap has already
        // been through the physics before a test reads its position.
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.0 / 60);
    }
    // The position is the middle of the spikes, so half their height leads to the tips, the height
    // that kTop is compared with.
    float Top() const { return spikes->transform().position().y + SpikeTrapShape::kHeight / 2; }
    // The visitor stands at (100, 100), far from the trap at the origin, so physics never brings
    // the two together. Only the tests' own calls of OnTriggerEnter can fire the trap.
    engine::Collider& Visitor(const char* tag) {
        auto* o = world.CreateObject(tag);
        o->SetTag(tag);
        o->SetPosition({100, 100});
        return *o->AddComponent<engine::BoxCollider>();
    }
};

TEST(Spikes, AnythingEnteringTheZoneFiresTheTrap) {
    // The tags stand for a pickup, a rival and a part of the player's car. Each gets a fresh Pit,
    // since a trap already fired would ignore the next entry and prove nothing about its tag.
    for (const char* tag : {"Pickup", "CarEnemy", "CarMainChild"}) {
        SCOPED_TRACE(tag);
        Pit pit;
        EXPECT_FALSE(pit.spikes->isFly);
        pit.zone->OnTriggerEnter(pit.Visitor(tag));
        EXPECT_TRUE(pit.spikes->isFly);
        EXPECT_TRUE(pit.spikes->moveUp);
        // The sign carries the direction: a motor speed of -speed drives the spikes up and +speed
        // brings them down.
        EXPECT_FLOAT_EQ(pit.spikes->motor.motorSpeed, static_cast<float>(-pit.spikes->speed));
        EXPECT_FLOAT_EQ(pit.spikes->motor.maxMotorTorque, static_cast<float>(pit.spikes->force));
    }
}

TEST(Spikes, ALoopingTrapRisesTurnsAtTheTopAndIsArmedOnceBackDown) {
    Pit pit;
    const float rest = pit.Top();
    // At rest the tips lie the whole travel below their highest point.
    EXPECT_NEAR(rest, SpikeTrapShape::kTop - SpikeTrapShape::kTravel, 0.05f) << "waiting below the ground";
    pit.spikes->onActivate();
    float highest = rest;
    int frames = 0;
    // The limit of 240 frames, four seconds, lets a trap that never comes back down fail the check
    // after the loop instead of hanging the run.
    while (pit.spikes->isFly && frames < 240) {
        pit.Frames(1);
        highest = std::max(highest, pit.Top());
        ++frames;
    }
    EXPECT_FALSE(pit.spikes->isFly) << "armed again";
    // The height is sampled once per frame and the spikes turn at the top, so the highest sample
    // can miss the true peak. Hence a tolerance of 0.15 here against 0.05 for the resting height.
    EXPECT_NEAR(highest, SpikeTrapShape::kTop, 0.15f) << "it reached the top";
    EXPECT_NEAR(pit.Top(), rest, 0.05f) << "and is back down";
    EXPECT_FALSE(pit.spikes->moveUp);
}

TEST(Spikes, ASecondEntryWhileUpOrFallingDoesNothing) {
    Pit pit;
    auto& pickup = pit.Visitor("Pickup");
    pit.zone->OnTriggerEnter(pickup);
    // One frame after firing the spikes have hardly left the bottom. Being there must not be taken
    // for having come back down, or the trap would re-arm at once and never rise.
    pit.Frames(1);
    EXPECT_TRUE(pit.spikes->isFly) << "just fired, still at the bottom, not armed";
    pit.Frames(1);
    pit.zone->OnTriggerEnter(pickup);
    EXPECT_TRUE(pit.spikes->moveUp);
    while (pit.spikes->moveUp) pit.Frames(1);
    // An assertion rather than an expectation, because the entry below tests the fall only if the
    // trap is still unarmed when moveUp has gone false.
    ASSERT_TRUE(pit.spikes->isFly) << "falling";
    pit.zone->OnTriggerEnter(pickup);
    EXPECT_FALSE(pit.spikes->moveUp) << "still falling, not fired again";
    // A new firing would have set -speed again, so +speed shows that the motor was left alone as
    // well as the flag.
    EXPECT_FLOAT_EQ(pit.spikes->motor.motorSpeed, static_cast<float>(pit.spikes->speed));
}

TEST(Spikes, ATrapWithoutLoopStaysRaised) {
    Pit pit;
    pit.spikes->loop = false;
    pit.spikes->onActivate();
    // Two seconds of frames. With loop off the trap neither turns nor re-arms, so both flags stay
    // set while the tips rest at kTop.
    pit.Frames(120);
    EXPECT_TRUE(pit.spikes->isFly);
    EXPECT_TRUE(pit.spikes->moveUp);
    EXPECT_NEAR(pit.Top(), SpikeTrapShape::kTop, 0.05f);
}

/// A trap beside a race's start, with the player's car's hull at hand.
struct RaceTrap {
    race_test::RaceWorld race;
    SpikeController* spikes = nullptr;
    grumbold::SpikeTrigger* zone = nullptr;
    engine::Collider* hull = nullptr;
    std::size_t mark = 0;
    RaceTrap() {
        race.world.BeginBuild();
        auto* trap = grumbold::PlaceSpikeTrap(race.world, nullptr, {-400, 40}, 1);
        race.world.EndBuild();
        spikes = trap->GetComponentInChildren<SpikeController>();
        zone = trap->GetComponentInChildren<grumbold::SpikeTrigger>();
        race.Frames(2);
        hull = race.world.FindWithTag("CarMain")->FindChild("Hull")->GetComponent<engine::Collider>();
        // Taken after the start-up frames, so that Count sees only what a test causes itself.
        mark = race.trace.size();
    }
    float Health() { return race.race().carController->HealthModule->Value; }
    // Calls the collision handlers directly, without a physical contact, so a test decides how
    // many touches begin and end and in which order. With start false it reports the end of a
    // touch.
    void Touch(bool start = true) {
        engine::Collision c;
        c.collider = hull;
        c.gameObject = &hull->gameObject();
        if (start) spikes->OnCollisionEnter(c);
        else spikes->OnCollisionExit(c);
    }
    long Count(const std::string& line) const {
        // Searches for the text anywhere in a line, starting at mark. The offset holds only as
        // long as the trace grows and is never cleared below it.
        return std::count_if(race.trace.begin() + static_cast<std::ptrdiff_t>(mark), race.trace.end(),
                             [&](const std::string& t) { return t.find(line) != std::string::npos; });
    }
};

TEST(Spikes, FiredDuringTheBriefingTheyRiseWithoutASound) {
    RaceTrap t;
    // The silence checked below means something only while the race is still in its briefing
    // state.
    ASSERT_EQ(GameManager::existing()->currentState, gameState::ToDoList);
    t.spikes->onActivate();
    EXPECT_TRUE(t.spikes->moveUp);
    EXPECT_EQ(t.Count(" sound game_gate"), 0);
    ASSERT_TRUE(t.race.RunUntilState(gameState::Race));
    // The trap must be armed again before it can be fired in the race, so this waits up to 600
    // frames for the first cycle to end.
    for (int i = 0; i < 600 && t.spikes->isFly; ++i) t.race.Frames(1);
    ASSERT_FALSE(t.spikes->isFly) << t.spikes->transform().localPosition().y;
    for (int i = 0; i < 4; ++i) {
        // These calls go to the controller and not through the zone, so the refusal of a second
        // firing is shown to lie in onActivate itself.
        t.spikes->onActivate();
        t.race.Frames(1);
    }
    EXPECT_EQ(t.Count(" sound game_gate"), 1) << "entries while it rises fire nothing more";
}

TEST(Spikes, ALoopingTrapHurtsTheCarAtMostOncePerFiring) {
    RaceTrap t;
    ASSERT_TRUE(t.race.RunUntilStarted());
    const float before = t.Health();
    t.Touch();
    EXPECT_FLOAT_EQ(t.Health(), before) << "lying still, the spikes hurt nobody";
    t.spikes->onActivate();
    // The first touch takes 10 points and turns the spikes downwards. The second finds them
    // sinking and takes nothing, which makes the loss 10 and not 20.
    t.Touch();
    t.Touch();
    EXPECT_FLOAT_EQ(t.Health(), before - 10);
    EXPECT_FALSE(t.spikes->moveUp) << "the touch started the retraction";
}

TEST(Spikes, ATrapThatStaysUpHurtsOnEveryNewTouchOnly) {
    RaceTrap t;
    ASSERT_TRUE(t.race.RunUntilStarted());
    t.spikes->loop = false;
    t.spikes->onActivate();
    const float before = t.Health();
    for (int i = 0; i < 3; ++i) {
        t.Touch();
        t.race.Frames(5);  // resting on them costs nothing more
        // Without the end of the touch the next one would not count as new. Three separate touches
        // at 10 points each give the 30 expected below.
        t.Touch(false);
    }
    EXPECT_FLOAT_EQ(t.Health(), before - 30);
    EXPECT_TRUE(t.spikes->moveUp);
}

TEST(Spikes, ThePlayersCarMeetingThemIsTracedOncePerTouch) {
    RaceTrap t;
    t.Touch();
    t.Touch();  // a second part of the car while the first still touches
    t.Touch(false);
    t.Touch(false);
    t.Touch();
    // The touches held go 1, 2, 1, 0, 1, and a line is written only when the number leaves 0,
    // which happens twice. The trap was never fired, so the trace does not depend on damage.
    EXPECT_EQ(t.Count(" hazard spike"), 2);
}

}  // namespace
