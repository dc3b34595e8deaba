// A small headless car: a chassis on two sprung wheels, driven by torque on
// the wheels, climbs a slope of chain terrain and keeps to the terrain for a
// minute of simulated time.
#include "PhysicsScene.h"
#include "engine/physics/WheelJoint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Handle;
using engine::Rigidbody;
using physics_test::Scene;
using physics_test::Vec2;

/// Flat, a 20-degree slope up to a plateau, then rolling hills.
std::vector<Vec2> Terrain() {
    std::vector<Vec2> p;
    const float slope = std::tan(20 * engine::kDegToRad);
    for (float x = -30; x <= 1500; x += 2) {
        float y = 0;
        if (x > 10) y = std::min(x - 10, 40.0f) * slope;
        if (x > 80) y += 1.5f * (1 - std::cos((x - 80) * 2 * engine::kPi / 40));
        p.push_back({x, y});
    }
    return p;
}

float HeightAt(const std::vector<Vec2>& p, float x) {
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        if (x >= p[i].x && x <= p[i + 1].x) return engine::Lerp(p[i].y, p[i + 1].y, (x - p[i].x) / (p[i + 1].x - p[i].x));
    return 0;
}

// Torque on each wheel while it turns slower than its top speed, as the
// game's engine module does.
struct Drive : engine::Component {
    std::vector<Handle<Rigidbody>> wheels;
    float torque = 25;
    float maxSpeed = 1000;  // degrees per second
    void FixedUpdate() override {
        for (auto& w : wheels)
            if (Rigidbody* b = w.Get(); b && b->angularVelocity() > -maxSpeed) b->AddTorque(-torque);
    }
};

TEST(Car, ClimbsTheSlopeAndStaysOnTheTerrainForAMinute) {
    Scene s;
    const auto terrain = Terrain();
    // Listed right to left on purpose: the chain turns its solid side up.
    auto* ground = s.world.CreateObject("terrain");
    ground->SetLayer(s.Layer("Ground"));
    ground->AddComponent<engine::ChainCollider>()->SetPoints({terrain.rbegin(), terrain.rend()});

    auto* car = s.world.CreateObject("car");
    car->SetPosition({0, 1.3f});
    auto* chassis = car->AddComponent<Rigidbody>();
    chassis->SetMass(4);
    car->AddComponent<engine::BoxCollider>()->SetSize({2.4f, 0.5f});
    auto* drive = car->AddComponent<Drive>();
    auto tyre = engine::PhysicsMaterial::Create("tyre", 1.2f);
    std::vector<Rigidbody*> wheels;
    for (float x : {-0.9f, 0.9f}) {
        auto* w = s.world.CreateObject("wheel", car);
        w->SetLocalPosition({x, -0.7f});
        auto* body = w->AddComponent<Rigidbody>();
        body->SetMass(0.6f);
        auto* circle = w->AddComponent<engine::CircleCollider>();
        circle->SetRadius(0.45f);
        circle->SetSharedMaterial(tyre);
        auto* joint = car->AddComponent<engine::WheelJoint>();
        joint->SetAnchor({x, -0.7f});
        joint->SetConnectedBody(body);
        joint->SetSuspension({0.7f, 5, 90});
        drive->wheels.push_back(body);
        wheels.push_back(body);
    }

    float highest = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        s.world.RunFrame(1.0 / 60);
        Vec2 p = chassis->position();
        ASSERT_GT(p.y, HeightAt(terrain, p.x)) << "sank into the terrain at frame " << frame;
        ASSERT_LT(p.y, HeightAt(terrain, p.x) + 4) << "left the terrain at frame " << frame;
        ASSERT_LT(std::fabs(engine::WrapAngle(chassis->rotation())), 60.0f) << "tipped over at frame " << frame;
        for (Rigidbody* w : wheels)
            ASSERT_GT(w->position().y, HeightAt(terrain, w->position().x)) << "a wheel fell through at " << frame;
        highest = std::max(highest, p.y);
    }
    EXPECT_GT(highest, 40 * std::tan(20 * engine::kDegToRad)) << "it reached the plateau";
    EXPECT_GT(chassis->position().x, 200.0f) << "and drove on over the hills";
    EXPECT_EQ(s.physics->stepCount(), 3000);
}

}  // namespace
