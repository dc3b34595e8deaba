// Damage as a player sees it: a car dropped on its roof again and again loses
// health on its damage element, its body goes through the damaged looks,
// smokes from 30 % down, and outside a race its death is final and breaks
// it apart.
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/skin/NEWCar2DSkinerModule.h"
#include "vehicles/skin/SpriteNames.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using vehicles_test::VehicleWorld;

/// Lifts the car, turns it over and throws it down on its roof.
void DropOnRoof(VehicleWorld& w, grumbold::Car2DController& car) {
    auto& root = car.gameObject();
    root.SetPosition({root.position().x, 4});
    root.SetRotation(180);
    for (auto* b : car.BodyRegitBodyes()) {
        b->SetVelocity({0, -40});
        b->SetAngularVelocity(0);
    }
    w.Seconds(0.5);
}

TEST(Damage, RoofDropsWearTheCarDownThroughItsLooksToAFinalDeath) {
    VehicleWorld w;
    w.Ground(0);
    auto* car = w.Car(0);
    ASSERT_NE(car, nullptr);
    w.Seconds(0.5);
    auto* body = car->SkinerModule().BodySkin.BodySprites.Get();
    auto* smoke = car->particle.Get();
    ASSERT_TRUE(body && smoke);
    auto* health = car->HealthModule.get();
    const float max = health->MaxValue;
    ASSERT_EQ(body->sprite().back(), '0');

    DropOnRoof(w, *car);
    ASSERT_TRUE(health->ElementHealth[0]);
    EXPECT_LT(health->ElementHealth[0]->Value, max) << "the roof hit reached the damage element";
    EXPECT_LT(health->Value, max);

    std::set<char> looks;
    bool smokedOnlyWhenLow = true, sawSmoke = false;
    for (int drop = 0; drop < 40 && car->gameObject().activeSelf(); ++drop) {
        float percent = health->Value / max * 100;
        looks.insert(body->sprite().back());
        EXPECT_EQ(body->sprite().back(), '0' + grumbold::DamageState(percent)) << percent << " %";
        bool smoking = smoke->gameObject().activeSelf();
        if (smoking != (percent <= 30)) smokedOnlyWhenLow = false;
        sawSmoke |= smoking;
        DropOnRoof(w, *car);
    }
    EXPECT_EQ(looks, (std::set<char>{'0', '1', '2'})) << "every damaged look was shown";
    EXPECT_TRUE(sawSmoke);
    EXPECT_TRUE(smokedOnlyWhenLow);

    // Dead outside a race: final, and the car comes apart.
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_FALSE(health->Inited);
    ASSERT_NE(body->gameObject().parent(), nullptr);
    EXPECT_EQ(body->gameObject().parent()->name(), "DestroyedComponent");
    for (const char* wheel : {"RearWheel", "FrontWheel"}) {
        engine::Object* found = nullptr;
        for (auto* o : w.world.AllObjects())
            if (o->name() == wheel) found = o;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->parent(), nullptr) << wheel;
        EXPECT_TRUE(found->activeInHierarchy()) << wheel;
    }
}

}  // namespace
