// Ships: the start ship holds the player's car until its clip has flown it
// in after the countdown began; the finish ship takes the player's car only,
// once, blows up the rivals and flies on while the game's time stands still.
#include "race/world/hazards/ShipAnimation.h"

#include "engine/physics/Collider.h"
#include "engine/ui/animation/Animation.h"
#include "race/world/objects/ObjectActor.h"
#include "race/world/activation/ObjectsActivator.h"
#include "race/world/hazards/SkyHazards.h"
#include "tests/race/RaceFixture.h"
#include "vehicles/Car2DController.h"
#include "vehicles/rivals/Car2DAIController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using grumbold::ShipAnimation;

// A tournament track: its ships bring the car in and take it out.
struct ShipRace : race_test::RaceWorld {
    ShipRace() : RaceWorld("5:1", "5_1") {}
    // Finds one of the track's own ships by its isStart flag. It throws if there is none, which
    // ends the test with a message instead of a null reference.
    ShipAnimation& Ship(bool start) {
        for (auto* s : world.FindObjectsOfType<ShipAnimation>(true))
            if (s->isStart == start) return *s;
        throw std::runtime_error("no ship");
    }
    engine::Object& Car() { return race().carController.Get()->gameObject(); }
    /// A ship of its own beside the car: the scene's own are out of the
    /// activation's window at the start.
    ShipAnimation& Nearby(grumbold::SpawnKind kind, engine::Vec2 offset = {2, 0}) {
        // The ship is placed relative to where the car is at this moment, and one frame is run so
        // that it has started before a test uses it.
        world.BeginBuild();
        auto* marker = world.CreateObject("nearby");
        marker->SetPosition(Car().position() + offset);
        grumbold::RaceLayout none;
        auto* ship = grumbold::PlaceSkyHazard(world, *marker, kind, none);
        world.EndBuild();
        Frames(1);
        return *ship->GetComponent<ShipAnimation>();
    }
    // Gives the first collider on the car that has one of the player's tags, as the ship's trigger
    // goes by the part that touches it.
    engine::Collider& PlayerPart() {
        for (auto* c : Car().GetComponentsInChildren<engine::Collider>())
            if (grumbold::IsPlayerCarTag(c->tag())) return *c;
        throw std::runtime_error("no part of the player's car");
    }
    // Finds the first trace line that ends in the given text and reads the frame number that
    // starts at its seventh character. If no line matches it gives -1, which a test must rule out
    // before it subtracts.
    long FrameOf(const std::string& line) const {
        for (const auto& l : trace)
            if (l.size() > line.size() && l.compare(l.size() - line.size(), line.size(), line) == 0)
                return std::stol(l.substr(6));
        return -1;
    }
    // Counts matching lines from a position in the trace noted earlier, so what happened before
    // that, such as the start ship's sounds, is left out.
    long CountSince(std::size_t mark, const std::string& line) const {
        return std::count_if(trace.begin() + static_cast<std::ptrdiff_t>(mark), trace.end(), [&](const std::string& l) {
            return l.size() >= line.size() && l.compare(l.size() - line.size(), line.size(), line) == 0;
        });
    }
};

// Measures everything from the frame in which the countdown state begins. With a clip of 3 s the
// outward sound comes at once, the inward one 2.5 * 60 = 150 frames later, and the car after 3 *
// 60 = 180, each give or take one frame.
TEST(ShipAnimation, TheStartShipDropsTheCarAsItsClipEndsAfterTheCountdownBegan) {
    ShipRace r;
    ShipAnimation& ship = r.Ship(true);
    ASSERT_TRUE(ship.Anim());
    const double clip = ship.Anim()->state(ShipAnimation::kStartClip)->length();
    ASSERT_NEAR(clip, 3, 1e-6);
    long shown = -1;
    for (int i = 0; i < 400 && shown < 0; ++i) {
        if (i == 2) {
            EXPECT_FALSE(r.Car().activeSelf()) << "hidden in the ship before the countdown";
        }
        r.Frames(1);
        // The first frames are left out, since the car may still be on until the ship has hidden
        // it, and that would be taken for the release.
        if (r.Car().activeSelf() && i > 2) shown = r.world.time().frameCount;
    }
    const long counting = r.FrameOf("state ToDoList -> StartCounting");
    ASSERT_GE(counting, 0);
    EXPECT_NEAR(r.FrameOf("sound plane_out") - counting, 0, 1);
    EXPECT_NEAR(r.FrameOf("sound plane_in") - counting, (clip - 0.5) * 60, 1);
    EXPECT_NEAR(shown - counting, clip * 60, 1);
    EXPECT_TRUE(ship.carReleased());
}

// Looks at the extent the activator has registered for each ship. It must enclose the place where
// the ship hovers and be no wider than about the ship itself.
TEST(ShipAnimation, TheActivatorKnowsEachShipWhereItHoversOverItsMarker) {
    // Measured where the start ship's clip begins, far up the left, the
    // ship lay outside a narrow portrait screen's window and never came on.
    ShipRace r;
    auto* activator = grumbold::ObjectsActivator::activator();
    ASSERT_TRUE(activator);
    for (bool start : {true, false}) {
        SCOPED_TRACE(start ? "start ship" : "finish ship");
        engine::Object& ship = r.Ship(start).gameObject();
        int found = 0;
        for (const auto& t : activator->registeredObjects()) {
            if (t.transform.Get() != &ship) continue;
            ++found;
            EXPECT_LE(t.leftX(), ship.position().x);
            EXPECT_GE(t.rightX(), ship.position().x);
            EXPECT_LT(t.size, 5.0f) << "about the ship's own width";
        }
        // Exactly one entry, so a ship with several drawn parts must not be registered once for
        // each.
        EXPECT_EQ(found, 1);
    }
    EXPECT_EQ(activator->PlaceOf(&r.Ship(true).gameObject()), grumbold::ObjectsActivator::Place::Active);
}

// Switching the ship off must give the car back within that same call, as no frame is run before
// the check. The 300 frames after it show that no later step takes the car away again.
TEST(ShipAnimation, AShipGoneWhileItHoldsTheCarLetsTheCarOut) {
    ShipRace r;
    r.Frames(30);
    ASSERT_FALSE(r.Car().activeSelf());
    r.Ship(true).gameObject().SetActive(false);
    EXPECT_TRUE(r.Car().activeSelf());
    r.Frames(300);
    EXPECT_TRUE(r.Car().activeSelf()) << "and nothing hides it again";
}

// The ship is placed when the race is already under way, so the countdown it would wait for has
// passed. It must then count the car as released, or the car would stay hidden.
TEST(ShipAnimation, AStartShipThatMissedTheCountdownLeavesTheCarOn) {
    ShipRace r;
    ASSERT_TRUE(r.RunUntilStarted());
    ShipAnimation& late = r.Nearby(grumbold::SpawnKind::StartShip);
    r.Frames(5);
    EXPECT_TRUE(r.Car().activeSelf());
    EXPECT_TRUE(late.carReleased());
}

// Sends three colliders into the same ship in turn: a rival's, a ghost's and the player's. The
// first two must leave it unused, so that the third is still the one it picks up.
TEST(ShipAnimation, TheFinishShipTakesOnlyThePlayersCarOnceAndBlowsUpTheRivals) {
    ShipRace r;
    ASSERT_TRUE(r.RunUntilStarted());
    grumbold::Car2DAIController* rival = nullptr;
    for (int i = 0; i < 600 && !rival; ++i) {  // until a rival has come into play
        r.Frames(1);
        rival = r.world.FindObjectOfType<grumbold::Car2DAIController>();
    }
    ASSERT_TRUE(rival);
    // High over the car: only the calls here reach its trigger.
    ShipAnimation& ship = r.Nearby(grumbold::SpawnKind::FinishShip, {0, 40});
    // Noted once the ship is in place, so the sounds counted below are those that follow these
    // contacts.
    const std::size_t mark = r.trace.size();
    ship.OnTriggerEnter(*rival->gameObject().GetComponentInChildren<engine::Collider>());
    // A ghost car replaying a record wears the player's car's tags.
    auto* ghost = r.world.CreateObject("Ghost");
    ghost->SetTag("CarMain");
    ship.OnTriggerEnter(*ghost->AddComponent<engine::BoxCollider>());
    r.Frames(20);
    EXPECT_FALSE(ship.isFinished) << "neither a rival nor a ghost is picked up";
    EXPECT_EQ(r.CountSince(mark, "sound plane_out"), 0);
    EXPECT_TRUE(r.Car().activeSelf());

    engine::Collider* part = &r.PlayerPart();
    // The clip moves the object that carries the animation and not the ship's root, so the flight
    // is measured on that one.
    engine::Object* hull = &ship.Anim()->gameObject();
    const engine::Vec2 car0 = r.Car().position(), hull0 = hull->position();
    ship.OnTriggerEnter(*part);
    EXPECT_TRUE(ship.isFinished);
    // No frame has run since the call, so the rivals must be gone by the time it returns.
    EXPECT_TRUE(r.world.FindObjectsOfType<grumbold::Car2DAIController>().empty()) << "every rival blew up";
    r.Frames(6);
    EXPECT_TRUE(r.Car().activeSelf()) << "seen hanging from the ship for a moment";
    // The car hangs at some distance from the hull, so the ways they have moved are compared and
    // not their positions.
    const engine::Vec2 carMoved = r.Car().position() - car0, hullMoved = hull->position() - hull0;
    ASSERT_TRUE(std::isfinite(carMoved.x) && std::isfinite(carMoved.y)) << "a car held by the ship stays a car";
    EXPECT_GT(hullMoved.x, 0.1f);
    EXPECT_NEAR(carMoved.x, hullMoved.x, 0.05f) << "it goes where the ship goes";
    EXPECT_NEAR(carMoved.y, hullMoved.y, 0.05f);
    // The car is still seen 6 frames after the pick-up and hidden by frame 12, so it goes into the
    // ship somewhere in between.
    r.Frames(6);
    EXPECT_FALSE(r.Car().activeSelf()) << "then inside it";
    ship.OnTriggerEnter(*part);
    r.Frames(20);
    EXPECT_EQ(r.CountSince(mark, "sound plane_out"), 1) << "a second entry does nothing";
    EXPECT_TRUE(r.Lines("kill").empty()) << "the rivals' end is no kill of the player's";
}

// Time is stopped only after the ship has taken the car, as at a race's end. The flight must go on
// regardless, being measured 1.5 s and again 3.5 s after the pick-up.
TEST(ShipAnimation, TheFinishClipPlaysInRealTimeWhileTheGameStandsStill) {
    ShipRace r;
    ASSERT_TRUE(r.RunUntilStarted());
    ShipAnimation& ship = r.Nearby(grumbold::SpawnKind::FinishShip);
    engine::Object* hull = ship.Anim() ? &ship.Anim()->gameObject() : nullptr;
    ASSERT_TRUE(hull);
    const engine::Vec2 hovering = hull->localPosition();
    ship.OnTriggerEnter(r.PlayerPart());
    r.world.time().timeScale = 0;
    r.Seconds(1.5);
    // Local positions leave out the ship's own place in the world and show just what the clip does
    // to the hull.
    const engine::Vec2 halfway = hull->localPosition();
    EXPECT_GT(halfway.x, hovering.x + 5) << "flying off with the game stopped";
    r.Seconds(2);
    const engine::Vec2 end = hull->localPosition();
    EXPECT_GT(end.y, halfway.y);
    EXPECT_FALSE(ship.Anim()->isPlaying()) << "a clip that does not loop stops at its end";
    r.Seconds(1);
    // Exactly equal, as a finished clip must not move the hull at all, nor put it back where it
    // began.
    EXPECT_EQ(hull->localPosition(), end) << "and stays where it ended";
}

}  // namespace
