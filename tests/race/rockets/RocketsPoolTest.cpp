// The rocket pool's own store: 25 switched-off copies of the rocket with the
// pool's values, handed out while free, none before it is built.
#include "engine/physics/Rigidbody.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "race/rockets/RocketScript.h"
#include "race/rockets/RocketsPool.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

namespace {

using grumbold::RocketsPool;
using grumbold::RocketScript;
using race_test::RaceWorld;

// Works the rocket pool through its own store, from the empty state before Init to handing out,
// launching and retuning the stored rockets. Init has to come first: it fills Storage and sets
// Inited, and until then there is nothing to give. A rocket counts as free while its object is
// switched off, so Go takes one out of circulation without removing it from Storage. Rocket turns
// a stored handle back into a RocketScript, or null if it holds something else.
RocketScript* Rocket(const engine::Handle<engine::Component>& h) { return dynamic_cast<RocketScript*>(h.Get()); }

TEST(RocketsPool, NothingToHandOutUntilItsStoreIsBuilt) {
    RaceWorld w;
    auto* pool = RocketsPool::instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject().name(), "RocketPool");
    EXPECT_EQ(RocketsPool::instance(), pool) << "one pool";
    EXPECT_FALSE(pool->Inited);
    EXPECT_EQ(pool->GetRocket(), nullptr);
    // An unbuilt store gives no list at all, whereas a built store with every rocket in use gives
    // an empty one. Callers have to tell the two apart.
    EXPECT_FALSE(pool->GetRockets().has_value());
    EXPECT_EQ(pool->FlyTime, 10);
    EXPECT_EQ(pool->Speed, 100);
    EXPECT_EQ(pool->Damage, 50);
    EXPECT_EQ(pool->SpriteName, "game_rocket1");
}

TEST(RocketsPool, InitBuildsTwentyFiveFreeRocketsWithThePoolsValues) {
    RaceWorld w;
    auto* pool = RocketsPool::instance();
    // The arguments are flight time, angular speed, speed, damage and sprite, in the order the
    // getters below read them.
    pool->Init(3, 2, 80, 35, "game_rocket2");
    ASSERT_TRUE(pool->Inited);
    ASSERT_EQ(pool->Storage.size(), 25u);
    for (const auto& h : pool->Storage) {
        auto* r = Rocket(h);
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->gameObject().activeSelf());
        EXPECT_EQ(r->gameObject().parent()->name(), "Storage");
        EXPECT_EQ(r->gameObject().parent()->parent(), &pool->gameObject());
        EXPECT_EQ(r->FlyTime(), 3);
        EXPECT_EQ(r->AngularSpeed(), 2);
        EXPECT_EQ(r->Speed(), 80);
        EXPECT_EQ(r->_damage(), 35);
        EXPECT_EQ(r->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)->sprite(), "game_rocket2");
    }
    // Only the damage differs from the first call. Finding 40 on the last of the 25 rockets, index
    // 24, shows that a repeated Init passes new values to the rockets already there.
    pool->Init(3, 2, 80, 40, "game_rocket2");
    EXPECT_EQ(pool->Storage.size(), 25u) << "a second Init makes no second store";
    EXPECT_EQ(Rocket(pool->Storage[24])->_damage(), 40);
}

TEST(RocketsPool, ARocketInFlightIsNotHandedOut) {
    RaceWorld w;
    auto* pool = RocketsPool::instance();
    pool->Init(10, 1, 100, 50, "game_rocket1");
    auto* first = pool->Storage[0].Get()->gameObject().GetComponent<engine::Rigidbody>();
    // GetRocket picks the first free rocket in Storage order and does not reserve it, so all 25
    // still count as free until one is launched.
    EXPECT_EQ(pool->GetRocket(), first);
    EXPECT_EQ(pool->GetRockets()->size(), 25u);
    // The launch switches rocket 0 on, which leaves 25 - 1 = 24 free and makes index 1 the next to
    // be handed out.
    Rocket(pool->Storage[0])->Go({0, 50}, nullptr, false);
    EXPECT_NE(pool->GetRocket(), first);
    EXPECT_EQ(pool->GetRocket(), pool->Storage[1].Get()->gameObject().GetComponent<engine::Rigidbody>());
    EXPECT_EQ(pool->GetRockets()->size(), 24u);
    for (const auto& h : pool->Storage) h.Get()->gameObject().SetActive(true);
    EXPECT_EQ(pool->GetRocket(), nullptr);
    EXPECT_TRUE(pool->GetRockets()->empty());
}

TEST(RocketsPool, NewDamageAndSpriteReachEveryStoredRocketAndAnUnknownSpriteIsKeptOff) {
    RaceWorld w;
    auto* pool = RocketsPool::instance();
    pool->Init(10, 1, 100, 50, "game_rocket1");
    pool->Damage = 70;
    pool->SpriteName = "no such sprite";
    // Carries the changed fields to the stored rockets. A sprite name that is not known does not
    // hold up the damage: each rocket gets 70 and keeps its old sprite.
    pool->UpdateModuleValues();
    for (const auto& h : pool->Storage) {
        EXPECT_EQ(Rocket(h)->_damage(), 70);
        EXPECT_EQ(h.Get()->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)->sprite(), "game_rocket1");
    }
    RocketsPool::SetSprite("game_rocket2", nullptr);  // no sprite: nothing to do
}

}  // namespace
