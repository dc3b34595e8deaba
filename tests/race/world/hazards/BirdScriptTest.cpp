// Birds: they fly only while seen, cry once however often they are hit,
// tumble for their fall time and are gone; one that leaves the screen is
// switched off at once and takes up where it was when seen again.
#include "race/world/hazards/BirdScript.h"

#include "race/world/activation/ObjectGroup.h"
#include "race/world/activation/ObjectsActivator.h"
#include "race/world/objects/ObjectActor.h"
#include "tests/race/RaceFixture.h"
#include "tests/race/world/hazards/SkyHazardWorld.h"
#include "vehicles/Car2DController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using grumbold::BirdScript;
using grumbold::SpawnKind;

// Places birds through the shared hazard world and hands back their script, so that a test can set
// its fields before the first step.
struct Birds : sky_test::SkyHazardWorld {
    BirdScript& Bird(engine::Vec2 at) {
        return *Place(SpawnKind::Bird, at)->GetComponent<BirdScript>();
    }
    // A bird's collider is on only while it can be touched, so its enabled flag tells whether the
    // bird is in play.
    static bool Trigger(BirdScript& b) { return b.GetComponent<engine::Collider>()->enabled(); }
};

// Compares a bird in front of the camera with one 40 units away. The seen one moves by its Speed
// once per step, so ten steps take it ten times that distance.
TEST(BirdScript, FliesOnlyWhileACameraSeesIt) {
    Birds w;
    BirdScript& seen = w.Bird({1, 1});
    BirdScript& unseen = w.Bird({40, 1});
    w.Steps(2);  // the first frame shows it to the camera
    // Taken after the steps that bring the bird into view, so that the difference holds ten full
    // steps of flight.
    const engine::Vec2 from = seen.transform().position();
    w.Steps(10);
    const engine::Vec2 moved = seen.transform().position() - from;
    EXPECT_NEAR(moved.x, 10 * seen.Speed.x, 1e-4);
    EXPECT_NEAR(moved.y, 10 * seen.Speed.y, 1e-4);
    EXPECT_TRUE(Birds::Trigger(seen));
    EXPECT_EQ(unseen.transform().position(), (engine::Vec2{40, 1})) << "waits where it was placed";
    EXPECT_FALSE(Birds::Trigger(unseen)) << "nothing can touch a bird nobody sees";
}

// The first hit decides. It ends the bird's life and makes the one cry, and later hits change
// nothing. A rival that comes first therefore keeps the player's car from being traced, even
// though the car touches the same bird a step later.
TEST(BirdScript, CriesOnceAndIsTracedOnlyWhenThePlayersCarFellsIt) {
    struct Case {
        const char* name;
        std::vector<const char*> hits;  ///< tags, in order
        long hazards;
    };
    const Case cases[] = {
        {"the player's car twice", {"CarMain", "CarMainChild"}, 1},
        {"a rival, then the player's car", {"CarEnemy", "CarMain"}, 0},
        {"a rocket alone", {"Rocket"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Birds w;
        BirdScript& bird = w.Bird({1, 1});
        w.Steps(2);
        for (const char* tag : c.hits) {
            bird.OnTriggerEnter(*w.Part(tag, "Default"));
            w.Steps(1);
        }
        EXPECT_FALSE(bird.isLive);
        EXPECT_EQ(w.Count("sound game_bird1"), 1);
        EXPECT_EQ(w.Count("hazard bird"), c.hazards);
    }
}

// The bird turns 5000 / 250 = 20 degrees in each step of its fall. The steps of the fall are
// counted by the distance covered, which grows by 0.001 each time.
TEST(BirdScript, AHitBirdFallsFor250StepsTurning5000DegreesThenIsOff) {
    Birds w;
    BirdScript& bird = w.Bird({0, 0});
    bird.FallSpeed = {0.001f, 0};  // stays in view while it falls
    w.Steps(2);
    bird.OnTriggerEnter(*w.Part("CarMain", "Car"));
    const float x0 = bird.transform().position().x;
    float turned = 0, last = bird.transform().localRotation();
    int steps = 0;
    while (bird.gameObject().activeSelf() && steps < 400) {
        w.Steps(1);
        ++steps;
        const float now = bird.transform().localRotation();
        // The angle may wrap at a full turn, so the change is brought back into 0 to 360 before it
        // is added. From 350 to 10 it is -340 + 720 = 380, which leaves 20. This holds as long as
        // a step turns less than a full circle.
        turned += std::fmod(now - last + 720.0f, 360.0f);
        last = now;
    }
    EXPECT_EQ(std::lround((bird.transform().position().x - x0) / 0.001f), 250);
    EXPECT_NEAR(turned, 5000, 1e-2);
    // One more than the 250 steps of falling, since the last step only switches the bird off.
    EXPECT_EQ(steps, 251) << "switched off on the step after its last fall";
}

// A sideways fall of 0.5 a step carries the bird out of view long before its fall time is used up.
// What is left of that time must then survive being switched off and on.
TEST(BirdScript, LeavingTheScreenWhileFallingSwitchesItOffAtOnceAndItResumesWhenSeenAgain) {
    Birds w;
    BirdScript& bird = w.Bird({7, 0});
    bird.FallSpeed = {0.5f, 0};
    w.Steps(2);
    bird.OnTriggerEnter(*w.Part("CarMain", "Car"));
    w.Steps(3);
    ASSERT_TRUE(bird.gameObject().activeSelf()) << "still in view";
    int steps = 0;
    while (bird.gameObject().activeSelf() && steps < 20) {
        w.Steps(1);
        ++steps;
    }
    EXPECT_FALSE(bird.gameObject().activeSelf());
    EXPECT_LT(steps, 6) << "off in the frame it left the view";
    const float left = bird.FallTime;
    // Most of the fall is still to come, so the bird went off because it left the view and not
    // because its fall had ended.
    EXPECT_GT(left, 4.5f);

    bird.gameObject().SetActive(true);
    w.Steps(5);
    // Exactly equal, as not one step may be counted while no camera sees the bird.
    EXPECT_EQ(bird.FallTime, left) << "on again but unseen, it waits";
    // Moving the camera onto the bird is enough to let the fall go on.
    w.camera->SetPosition(bird.transform().position());
    w.Steps(5);
    EXPECT_LT(bird.FallTime, left) << "falls on, from where it was";
    EXPECT_FALSE(bird.isLive);
}

// With no fall speed the bird stays at the centre of the activator's window, where an object still
// registered would be switched on again. It must be dropped by the activator when its fall ends,
// or it would reappear.
TEST(BirdScript, AFallenBirdIsGoneForGoodThoughTheActivatorStillHasItInItsWindow) {
    Birds w;
    BirdScript& bird = w.Bird({0, 0});
    // A short fall, so that the 30 steps after the hit run well past its end.
    bird.FallTime = 0.2f;
    bird.FallSpeed = {0, 0};
    auto& activator = grumbold::ObjectsActivator::Create(*w.camera, 3);
    activator.SetObjects<grumbold::ObjectGroup>();
    activator.StartActivation();
    w.Steps(3);
    ASSERT_TRUE(bird.gameObject().activeSelf());
    ASSERT_EQ(activator.PlaceOf(&bird.gameObject()), grumbold::ObjectsActivator::Place::Active);
    bird.OnTriggerEnter(*w.Part("CarMain", "Car"));
    w.Steps(30);
    EXPECT_FALSE(bird.gameObject().activeSelf()) << "not hanging in the air where it ended";
    EXPECT_EQ(activator.PlaceOf(&bird.gameObject()), grumbold::ObjectsActivator::Place::Dropped);
}

// In a race the tag alone is not enough for a trace: the collider must belong to the race's own
// car. The ghost has the tag and fells its bird, but leaves no line.
TEST(BirdScript, InARaceOnlyTheRacesOwnCarIsTracedNotAGhostWearingItsTags) {
    race_test::RaceWorld race;
    // Gives a new bird for each hit, because one already felled ignores the next. Building and
    // placing it go between BeginBuild and EndBuild.
    auto bird = [&] {
        race.world.BeginBuild();
        auto* marker = race.world.CreateObject("marker");
        auto* o = grumbold::PlaceSkyHazard(race.world, *marker, SpawnKind::Bird, grumbold::RaceLayout{});
        race.world.EndBuild();
        return o->GetComponent<BirdScript>();
    };
    auto* ghost = race.world.CreateObject("Ghost");
    ghost->SetTag("CarMain");
    BirdScript* first = bird();
    first->OnTriggerEnter(*ghost->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(first->isLive) << "a ghost still fells it";
    EXPECT_TRUE(race.Lines("hazard").empty());
    engine::Object& car = race.race().carController.Get()->gameObject();
    engine::Collider* part = nullptr;
    for (auto* c : car.GetComponentsInChildren<engine::Collider>(true))
        if (grumbold::IsPlayerCarTag(c->tag())) part = c;
    ASSERT_TRUE(part);
    bird()->OnTriggerEnter(*part);
    // The single line comes from the second bird, the one hit by the race's car.
    EXPECT_EQ(race.Lines("hazard"), std::vector<std::string>{"bird"});
}

}  // namespace
