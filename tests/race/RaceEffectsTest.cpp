// In a race as the game builds it, a rival's death and a broken level
// object each put a living effect at their place, and no effect changes
// the race's own random draws.
#include "engine/math/Random.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "race/pools/Pool.h"
#include "race/world/objects/ObjectActor.h"
#include "tests/race/RaceFixture.h"
#include "vehicles/rivals/Car2DAIController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using race_test::RaceWorld;

/// Particles of an effect of that name alive within a car's length of the place.
int ParticlesNear(engine::World& world, const std::string& name, engine::Vec2 at) {
    int n = 0;
    for (auto* ps : world.FindObjectsOfType<engine::ParticleSystem>()) {
        engine::Object* root = &ps->gameObject();
        while (root->parent() && root->name() != name) root = root->parent();
        if (root->name() != name || (root->position() - at).Length() > 3) continue;
        n += ps->particleCount();
    }
    return n;
}

grumbold::Car2DAIController* FirstRival(engine::World& world) {
    auto rivals = world.FindObjectsOfType<grumbold::Car2DAIController>();
    return rivals.empty() ? nullptr : rivals.front();
}

/// The breakable objects of the scene raising the same effect, farthest
/// down the road first: the player's car reaches those last.
std::vector<grumbold::ObjectActor*> Breakables(engine::World& world) {
    std::vector<grumbold::ObjectActor*> out;
    for (auto* a : world.FindObjectsOfType<grumbold::ObjectActor>(true))
        if (a->explosion == grumbold::Pool::Explosion::expl1) out.push_back(a);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) {
        return a->gameObject().position().x > b->gameObject().position().x;
    });
    return out;
}

TEST(RaceEffects, ARivalsDeathExplodesWhereItDied) {
    for (const char* level : {"1:1", "5:1"}) {
        SCOPED_TRACE(level);
        std::string scene = level;
        scene[1] = '_';
        RaceWorld race(level, scene);
        ASSERT_TRUE(race.RunUntilStarted());
        race.Seconds(1);
        auto* rival = FirstRival(race.world);
        ASSERT_NE(rival, nullptr);
        // Twice: the second death must find its effect as well as the first.
        for (int round = 0; round < 2; ++round) {
            const engine::Vec2 at = rival->gameObject().position();
            rival->DeathEffect();
            race.Frames(6);
            EXPECT_GT(ParticlesNear(race.world, "CarExplodion", at), 0) << "round " << round;
            EXPECT_GT(ParticlesNear(race.world, "Skull", at), 0) << "round " << round;
            race.Seconds(3);
            rival->gameObject().SetActive(true);
        }
    }
}

TEST(RaceEffects, EveryBrokenObjectRaisesItsDust) {
    RaceWorld race;
    ASSERT_TRUE(race.RunUntilStarted());
    auto actors = Breakables(race.world);
    ASSERT_GE(actors.size(), 4u);
    // One after the other, each once the dust before it has settled: the
    // pool hands the same copies out again.
    for (int k = 0; k < 4; ++k) {
        auto* actor = actors[k];
        actor->gameObject().SetActive(true);
        race.Frames(2);
        ASSERT_GT(actor->Health, 0) << "object " << k;
        const engine::Vec2 at = actor->gameObject().position();
        actor->OnHit(1e6f, true);
        race.Frames(6);
        EXPECT_GT(ParticlesNear(race.world, grumbold::Pool::name(actor->explosion), at), 0) << "object " << k;
        race.Seconds(4);
    }
}

TEST(RaceEffects, EffectsLeaveTheRaceDrawsAsTheyWere) {
    RaceWorld race;
    ASSERT_TRUE(race.RunUntilStarted());
    auto* rival = FirstRival(race.world);
    ASSERT_NE(rival, nullptr);
    // Warm the pool once, as a race does before its first death.
    rival->DeathEffect();
    race.Seconds(3);
    rival->gameObject().SetActive(true);
    race.Frames(1);

    // A death at once, no frame run: only the effects could draw.
    engine::Random probe = engine::Random::Shared();
    const std::uint32_t expected = probe.NextU32();
    const engine::Vec2 at = rival->gameObject().position();
    ASSERT_NE(grumbold::Pool::Animate(grumbold::Pool::Explosion::exp1, at), nullptr);
    ASSERT_NE(grumbold::Pool::Animate(grumbold::Pool::Explosion::skull, at), nullptr);
    EXPECT_EQ(engine::Random::Shared().NextU32(), expected);
}

}  // namespace
