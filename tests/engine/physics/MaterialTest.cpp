// Shared physics materials: friction and bounciness, changed at run time.
#include "PhysicsScene.h"

#include <gtest/gtest.h>

namespace {

using engine::BoxCollider;
using engine::PhysicsMaterial;
using physics_test::Scene;

// A box sliding at 5 m/s over a slab, each with a material of its own, so that a test can change
// one side's friction while the two are touching.
struct Slide {
    Scene s;
    std::shared_ptr<PhysicsMaterial> ground = PhysicsMaterial::Create("ground", 1.0f);
    std::shared_ptr<PhysicsMaterial> box = PhysicsMaterial::Create("box", 1.0f);
    engine::Rigidbody* body;
    Slide() {
        s.Ground()->GetComponent<BoxCollider>()->SetSharedMaterial(ground);
        // Half the box's height plus 0.01 m: it starts just above the slab and lands without a
        // real impact.
        body = s.Box({0, 0.51f});
        // Friction acts at the bottom face and would tip the box. Kept upright, it slides on the
        // same contact throughout.
        body->SetFreezeRotation(true);
        body->gameObject().GetComponent<BoxCollider>()->SetSharedMaterial(box);
        s.Steps(5);  // settled and touching
        body->SetVelocity({5, 0});
    }
};

TEST(PhysicsMaterial, FrictionChangeIsFeltByAContactAlreadyTouching) {
    Slide kept;
    kept.s.Steps(10);
    float before = kept.body->velocity().x;
    kept.s.Steps(10);
    // Ten steps are 0.2 s, and friction sqrt(1 * 1) = 1 takes 9.81 * 0.2, about 1.96 m/s. From 5
    // m/s the box is still moving after both stretches, so the full loss can be measured.
    EXPECT_NEAR(before - kept.body->velocity().x, 9.81f * 0.2f, 0.2f) << "friction 1 takes g per second";

    Slide changed;
    changed.s.Steps(10);
    before = changed.body->velocity().x;
    changed.ground->SetFriction(0);  // the shared material, not the collider
    changed.s.Steps(10);
    // The mixed friction is a geometric mean, so a zero on one side is enough even though the box
    // keeps its 1.
    EXPECT_NEAR(changed.body->velocity().x, before, 0.01f) << "sqrt(0 * 1): the touching box slides freely";
}

TEST(PhysicsMaterial, OneMaterialServesManyColliders) {
    Scene s;
    auto ice = PhysicsMaterial::Create("ice", 1.0f);
    s.Ground()->GetComponent<BoxCollider>()->SetSharedMaterial(ice);
    std::vector<engine::Rigidbody*> boxes;
    for (float x : {-4.0f, 0.0f, 4.0f}) {
        auto* b = s.Box({x, 0.51f});
        b->SetFreezeRotation(true);
        b->gameObject().GetComponent<BoxCollider>()->SetSharedMaterial(ice);
        boxes.push_back(b);
    }
    s.Steps(5);
    // One call, made once the boxes have settled: it has to reach the slab and the three boxes
    // through the shared material.
    ice->SetFriction(0);
    for (auto* b : boxes) b->SetVelocity({2, 0});
    s.Seconds(1);
    for (auto* b : boxes) EXPECT_NEAR(b->velocity().x, 2.0f, 0.01f);
}

TEST(PhysicsMaterial, BouncinessMakesABallBounce) {
    auto dropHeightAfterBounce = [](float bounciness) {
        Scene s;
        s.Ground();
        auto* o = s.world.CreateObject("ball");
        o->SetPosition({0, 3});
        auto* body = o->AddComponent<engine::Rigidbody>();
        auto* c = o->AddComponent<engine::CircleCollider>();
        c->SetSharedMaterial(PhysicsMaterial::Create("rubber", 0.4f, bounciness));
        float top = 0;
        // Set by the first upward speed. Until then the height is that of the drop itself, which
        // starts at 3 and would hide the bounce. A ball that never rises gives 0.
        bool landed = false;
        for (int i = 0; i < 150; ++i) {
            s.Steps(1);
            if (body->velocity().y > 0) landed = true;
            if (landed) top = std::max(top, body->position().y);
        }
        return top;
    };
    EXPECT_LT(dropHeightAfterBounce(0), 0.6f);
    // A bounciness of 0.8 returns 0.8 of the impact speed, and height goes with its square, so the
    // rebound regains about 0.64 of the drop.
    EXPECT_GT(dropHeightAfterBounce(0.8f), 1.8f);
}

}  // namespace
