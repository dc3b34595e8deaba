// Pickups handed out by the pool (the flip bonus) and the ones the scene
// builder lays along the track.
#include "tests/race/RaceFixture.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "race/pickups/Boosts.h"
#include "race/pickups/BoostsPool.h"
#include "race/scenes/SpawnPoint.h"
#include "race/world/activation/ObjectsActivator.h"
#include "vehicles/Car2DController.h"
#include "vehicles/Car2DTurboModule.h"

#include <gtest/gtest.h>

namespace {

using grumbold::Boosts;
using grumbold::BoostsPool;
using race_test::RaceWorld;

float& Turbo(RaceWorld& w) { return w.race().carController.Get()->TurboModule->barrel.Value; }

TEST(BoostsPool, TwoFlipsInARowReuseOneNitroCanAndApplyBoth) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilStarted());
    const engine::Vec2 at = w.race().carController.Get()->gameObject().position();
    Turbo(w) = 0;
    const float before = Turbo(w);
    engine::Object* first = BoostsPool::AddBoost(Boosts::enBoost::Nitro, 10, true, at);
    engine::Object* second = BoostsPool::AddBoost(Boosts::enBoost::Nitro, 10, true, at);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_GT(Turbo(w), before);
    EXPECT_EQ(w.Lines("pickup"), (std::vector<std::string>{"Nitro", "Nitro"}));
}

TEST(BoostsPool, AReusedPickupHasItsColliderBack) {
    RaceWorld w;
    ASSERT_TRUE(w.RunUntilStarted());
    engine::Object* taken = BoostsPool::AddBoost(Boosts::enBoost::Coin, 1, true, {0, 0});
    ASSERT_NE(taken, nullptr);
    engine::Object* again = BoostsPool::AddBoost(Boosts::enBoost::Coin, 1, false, {3, 0});
    ASSERT_EQ(again, taken);
    again->SetActive(true);
    auto* collider = again->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->enabled());
}

// Before the start (and once the race has stopped) a flip's can gives
// nothing; it must not stay on the ground, where nothing could take or free it.
TEST(BoostsPool, AFlipBonusOutsideTheRaceLeavesNoCanBehindAndIsReused) {
    RaceWorld w;  // the countdown has not ended
    ASSERT_FALSE(w.race().isStarted());
    engine::Object* first = BoostsPool::AddBoost(Boosts::enBoost::Nitro, 40, true, {0, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(BoostsPool::AddBoost(Boosts::enBoost::Nitro, 40, true, {0, 0}), first);
    EXPECT_TRUE(w.Lines("pickup").empty());
}

TEST(BoostsPool, AnAmountOfZeroLeavesThePickupOffAndAKindOutsideTheTableMakesNothing) {
    RaceWorld w;
    engine::Object* o = BoostsPool::AddBoost(Boosts::enBoost::Health, 0, false, {0, 0});
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(BoostsPool::AddBoost(static_cast<Boosts::enBoost>(7), 5, true, {0, 0}), nullptr);
}

TEST(Boosts, APickupTouchedDuringTheCountdownGivesNothingAndCannotBeTakenLater) {
    RaceWorld w;
    // The level's pickups wait switched off until the camera comes near.
    auto pickups = w.world.FindObjectsOfType<Boosts>(true);
    ASSERT_FALSE(pickups.empty());
    Boosts* coin = pickups.front();
    coin->Activate();
    ASSERT_TRUE(w.RunUntilStarted());
    EXPECT_FALSE(coin->gameObject().GetComponent<engine::Collider>()->enabled());
    // Not taken: the activator still holds it to show when the camera comes.
    auto* activator = grumbold::ObjectsActivator::activator();
    ASSERT_NE(activator, nullptr);
    EXPECT_NE(activator->PlaceOf(&coin->gameObject()), grumbold::ObjectsActivator::Place::Dropped);
    EXPECT_EQ(w.race().coins, 0);
}

TEST(RaceSceneBuilder, EveryCoinAndPickupMarkerHoldsItsPickup) {
    RaceWorld w;
    int markers = 0;
    for (auto* spawn : w.world.FindObjectsOfType<grumbold::SpawnPoint>(true)) {
        if (spawn->kind != grumbold::SpawnKind::Coin && spawn->kind != grumbold::SpawnKind::Pickup) continue;
        ++markers;
        auto* boost = spawn->gameObject().GetComponentInChildren<Boosts>(true);
        ASSERT_NE(boost, nullptr) << spawn->gameObject().name();
        EXPECT_EQ(boost->BoostType == Boosts::enBoost::Coin, spawn->kind == grumbold::SpawnKind::Coin);
    }
    EXPECT_GT(markers, 10);
}

// The level's pickups come and go with the camera like the other level
// objects; a taken one is gone for good and stays off.
TEST(Boosts, LevelPickupsAreSwitchedByDistanceAndATakenOneNeverComesBack) {
    RaceWorld w;
    auto* activator = grumbold::ObjectsActivator::activator();
    ASSERT_NE(activator, nullptr);
    auto registered = [&](const engine::Object* o) {
        for (const auto& t : activator->registeredObjects())
            if (t.transform.Get() == o) return true;
        return false;
    };
    auto pickups = w.world.FindObjectsOfType<Boosts>(true);
    ASSERT_GT(pickups.size(), 20u);
    int off = 0;
    for (auto* b : pickups) {
        EXPECT_TRUE(registered(&b->gameObject())) << b->gameObject().name();
        off += !b->gameObject().activeSelf();
    }
    EXPECT_GT(off, static_cast<int>(pickups.size()) / 2) << "the far ones wait switched off";

    ASSERT_TRUE(w.RunUntilStarted());
    w.Seconds(25);
    ASSERT_GT(w.race().coins, 0);
    int taken = 0;
    for (auto* b : pickups) {
        if (b->gameObject().GetComponent<engine::Collider>()->enabled()) continue;
        ++taken;
        EXPECT_FALSE(b->gameObject().activeSelf()) << b->gameObject().name();
        EXPECT_EQ(activator->PlaceOf(&b->gameObject()), grumbold::ObjectsActivator::Place::Dropped);
    }
    EXPECT_GE(taken, w.race().coins);
    EXPECT_TRUE(activator->Consistent());
}

}  // namespace
