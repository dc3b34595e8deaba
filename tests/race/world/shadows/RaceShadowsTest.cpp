// Shadows in a race as the game sets it up: the player's car, the pickups and
// the level objects near the camera each lie on a shadow of their own, and
// every shadow handed out belongs to an object that is switched on.
#include "tests/race/RaceFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"
#include "race/pickups/Boosts.h"
#include "race/world/objects/ObjectActor.h"
#include "race/world/shadows/ShadowPool.h"
#include "vehicles/Car2DController.h"

#include <gtest/gtest.h>

namespace {

using race_test::RaceWorld;
using grumbold::ShadowPool;

/// The race gives a shadow only to what stands at most this high over the ground.
constexpr float kHighest = 10;

/// The object lies on a shown shadow of the pool.
bool Shown(const engine::Object& o) {
    auto* pool = ShadowPool::existing();
    if (!pool) return false;
    for (const auto& s : pool->objectsWithShadow)
        if (s.transform.Get() == &o && s.active) return true;
    return false;
}

void ExpectEveryShadowOnALiveObject() {
    auto* pool = ShadowPool::existing();
    ASSERT_NE(pool, nullptr);
    EXPECT_LE(pool->objectsWithShadow.size(), static_cast<std::size_t>(ShadowPool::kShadows));
    for (const auto& s : pool->objectsWithShadow) {
        const engine::Object* o = s.transform.Get();
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->activeInHierarchy()) << o->name() << " is off but keeps its shadow";
    }
}

/// Headless, shadows are laid on the frames that are drawn.
void DrawnFrame(RaceWorld& w) {
    w.world.GetSubsystem<engine::RenderSystem>()->RequestFrame();
    w.Frames(1);
}

TEST(RaceShadows, TheCarThePickupsAndTheLevelObjectsNearTheCameraLieOnTheirShadows) {
    for (const char* level : {"1:6", "4:6"}) {
        SCOPED_TRACE(level);
        const std::string scene = std::string(1, level[0]) + "_3";
        RaceWorld w(level, scene);
        w.Frames(60);  // the car has come down on the start line
        DrawnFrame(w);
        ASSERT_NE(w.race().carController.Get(), nullptr);
        EXPECT_TRUE(Shown(w.race().carController.Get()->gameObject())) << "the player's car";
        ASSERT_TRUE(w.RunUntilStarted());
        w.Seconds(16);
        DrawnFrame(w);

        // Level objects stand on the ground; a coin can hang beside a jump's
        // sheer drop, where the ground under it is no line to lie on. Coins
        // along a fast truck's flight more than kHighest over the ground get
        // no shadow at all.
        auto* physics = engine::Physics::Of(w.world);
        ASSERT_NE(physics, nullptr);
        ASSERT_NE(ShadowPool::existing(), nullptr);
        const engine::LayerMask ground = ShadowPool::existing()->layerCast;
        int pickups = 0, shownPickups = 0, objects = 0;
        for (auto* b : w.world.FindObjectsOfType<grumbold::Boosts>()) {
            if (!b->gameObject().GetComponent<engine::Collider>()->enabled()) continue;
            if (!physics->RaycastAny(b->gameObject().position(), {0, -1}, kHighest, ground)) continue;
            ++pickups;
            shownPickups += Shown(b->gameObject());
        }
        for (auto* a : w.world.FindObjectsOfType<grumbold::ObjectActor>()) {
            if (a->broken()) continue;
            ++objects;
            EXPECT_TRUE(Shown(a->gameObject())) << a->gameObject().name();
        }
        EXPECT_GT(pickups, 5);
        EXPECT_GE(shownPickups * 10, pickups * 9) << shownPickups << " of " << pickups << " pickups";
        EXPECT_GT(objects, 0);
        ExpectEveryShadowOnALiveObject();
    }
}

}  // namespace
