// The cars' view of the race manager: none outside a race, the placed one as
// soon as a race puts it in the scene, none again once it is gone.
#include "race/RaceManager.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using grumbold::RaceManager;

TEST(RaceManager, CarsSeeTheRaceOnlyWhileItIsInTheScene) {
    engine::World w;
    EXPECT_EQ(RaceManager::instance(), nullptr);
    EXPECT_TRUE(RaceManager::DeathIsFinal()) << "outside a race every death is final";
    w.RunFrame(1.0 / 60);
    auto* race = w.CreateObject("race")->AddComponent<RaceManager>();
    EXPECT_EQ(RaceManager::instance(), race) << "a remembered miss must not hide a race placed later";
    EXPECT_FALSE(RaceManager::DeathIsFinal()) << "the revive is still there";
    race->TakeRevive = true;
    EXPECT_TRUE(RaceManager::DeathIsFinal());
    w.Destroy(&race->gameObject());
    w.RunFrame(1.0 / 60);
    EXPECT_EQ(RaceManager::instance(), nullptr);
}

TEST(RaceManager, ARaceSceneLoadedLaterIsFound) {
    engine::World w;
    w.scenes().Register("race", [](engine::World& world) { world.CreateObject("race")->AddComponent<RaceManager>(); });
    ASSERT_EQ(RaceManager::instance(), nullptr);
    w.scenes().LoadScene("race");
    w.RunFrame(1.0 / 60);
    EXPECT_NE(RaceManager::instance(), nullptr);
}

}  // namespace
