// Physics steps per second: 6 cars on a 5 km chain terrain with 300 loose
// boxes (sleeping allowed), through the engine's adapter and in bare Box2D,
// the same scene both ways, so the adapter's overhead shows as their ratio.
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelJoint.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

using engine::Vec2;

// Builds one driving scene twice from shared constants and position functions, once from engine
// components and once from Box2D calls, and times a fixed number of steps of each. Both let the
// scene settle before timing and push the wheels by the same torque rule. A third benchmark
// settles the component scene through whole frames, then calls the physics step directly, which
// separates the cost of the step from that of the frame. A change to masses, sizes, friction or
// suspension has to be made in both builders, or the figures stop being comparable.
constexpr int kCars = 6;
constexpr int kBoxes = 300;
constexpr float kTerrainLength = 5000;
constexpr float kBoxSize = 0.8f;
constexpr float kWheelRadius = 0.45f;
constexpr float kTorque = 25;
// In radians per second: 1000 degrees is about 17.5 rad/s, which at a wheel radius of 0.45 rolls
// at about 7.9 m/s.
constexpr float kMaxWheelSpeed = 1000 * engine::kDegToRad;
constexpr int kSettleSteps = 300;  // 6 s: the boxes land and fall asleep
constexpr int kMeasuredSteps = 20000;  // 400 s: the cars drive about 2.5 km through the boxes

float TerrainHeight(float x) {
    // The slope term starts at x = 0 and adds 10 m of climb by the far end.
    return 2.0f * std::sin(x * 0.05f) + 0.7f * std::sin(x * 0.23f) + (x > 0 ? 0.002f * x : 0);
}

std::vector<Vec2> TerrainPoints() {
    std::vector<Vec2> p;
    // Whole-number steps are exact in float, so this gives 5051 points, both ends included.
    for (float x = -50; x <= kTerrainLength; x += 1) p.push_back({x, TerrainHeight(x)});
    return p;
}

float CarX(int i) { return 10.0f + 12.0f * static_cast<float>(i); }
// Boxes stand 16 m apart, from x = 120 to 4904: clear of the last car at x = 70 and short of the
// terrain's end.
float BoxX(int i) { return 120.0f + (kTerrainLength - 200) * static_cast<float>(i) / kBoxes; }

void Report(benchmark::State& state) {
    // The rate divides iterations by time, so a timed iteration has to advance exactly one step.
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cores"] = std::thread::hardware_concurrency();
}

// ------------------------------------------------------------ the adapter

struct Drive : engine::Component {
    std::vector<engine::Handle<engine::Rigidbody>> wheels;
    void FixedUpdate() override {
        // Negative torque turns a wheel clockwise and so drives the car towards +x. It is withheld
        // once the spin reaches the limit; the adapter reports degrees, hence the conversion. A
        // handle that yields null is skipped.
        for (auto& w : wheels)
            if (auto* b = w.Get(); b && b->angularVelocity() * engine::kDegToRad > -kMaxWheelSpeed) b->AddTorque(-kTorque);
    }
};

void BuildAdapterScene(engine::World& world) {
    auto* ground = world.CreateObject("terrain");
    ground->AddComponent<engine::ChainCollider>()->SetPoints(TerrainPoints());
    auto tyre = engine::PhysicsMaterial::Create("tyre", 1.2f);
    for (int i = 0; i < kCars; ++i) {
        auto* car = world.CreateObject("car");
        car->SetPosition({CarX(i), TerrainHeight(CarX(i)) + 1.8f});
        auto* chassis = car->AddComponent<engine::Rigidbody>();
        chassis->SetMass(4);
        car->AddComponent<engine::BoxCollider>()->SetSize({2.4f, 0.5f});
        auto* drive = car->AddComponent<Drive>();
        for (float x : {-0.9f, 0.9f}) {
            auto* w = world.CreateObject("wheel", car);
            w->SetLocalPosition({x, -0.7f});
            auto* body = w->AddComponent<engine::Rigidbody>();
            body->SetMass(0.6f);
            auto* circle = w->AddComponent<engine::CircleCollider>();
            circle->SetRadius(kWheelRadius);
            circle->SetSharedMaterial(tyre);
            auto* joint = car->AddComponent<engine::WheelJoint>();
            // The anchor repeats the wheel's local position, so the joint acts at the wheel's
            // centre, as it does in the bare scene.
            joint->SetAnchor({x, -0.7f});
            joint->SetConnectedBody(body);
            // The bare scene has the same spring: damping ratio 0.7, 5 Hz, and a vertical axis.
            joint->SetSuspension({0.7f, 5, 90});
            drive->wheels.push_back(body);
        }
    }
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = world.CreateObject("box");
        box->SetPosition({BoxX(i), TerrainHeight(BoxX(i)) + 1.0f});
        box->AddComponent<engine::Rigidbody>();
        box->AddComponent<engine::BoxCollider>()->SetSize({kBoxSize, kBoxSize});
    }
}

void BM_AdapterStep(benchmark::State& state) {
    engine::World world;
    auto* physics = world.AddSubsystem<engine::Physics>(engine::PhysicsLayers());
    BuildAdapterScene(world);
    for (int i = 0; i < kSettleSteps; ++i) world.RunFrame(0.02);
    for (auto _ : state) world.RunFrame(0.02);  // one physics step per frame
    Report(state);
    int sleeping = 0;
    for (auto* b : world.FindObjectsOfType<engine::Rigidbody>())
        if (b->IsSleeping()) ++sleeping;
    state.counters["sleeping"] = sleeping;
    state.counters["bodies"] = physics->bodyCount();
}
BENCHMARK(BM_AdapterStep)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps);

// The adapter's step alone, without the world's frame around it: the same
// torque requests, then Physics::Step.
void BM_AdapterPhysicsOnly(benchmark::State& state) {
    engine::World world;
    auto* physics = world.AddSubsystem<engine::Physics>(engine::PhysicsLayers());
    BuildAdapterScene(world);
    for (int i = 0; i < kSettleSteps; ++i) world.RunFrame(0.02);
    std::vector<engine::Rigidbody*> wheels;
    // The wheel pointers are collected once, so the timed loop does no handle lookups. Drive is
    // switched off because that loop now requests the torque itself.
    for (auto* d : world.FindObjectsOfType<Drive>()) {
        for (auto& w : d->wheels) wheels.push_back(w.Get());
        d->SetEnabled(false);
    }
    for (auto _ : state) {
        for (auto* b : wheels)
            if (b->angularVelocity() * engine::kDegToRad > -kMaxWheelSpeed) b->AddTorque(-kTorque);
        physics->Step(0.02);
    }
    Report(state);
}
BENCHMARK(BM_AdapterPhysicsOnly)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps);

// ------------------------------------------------------------ bare Box2D

struct BareScene {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> wheels;

    BareScene() {
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        std::vector<b2Vec2> v;
        for (Vec2 p : TerrainPoints()) v.push_back({p.x, p.y});
        // A Box2D chain collides on the right-hand side of its direction of travel, so the points
        // have to run from high x to low x for the top to be solid.
        std::reverse(v.begin(), v.end());  // solid side up
        b2ChainShape chain;
        // The two extra points continue the end segments in a straight line, at x = 5001 and x =
        // -51; Box2D uses them as the neighbours of the chain's ends.
        chain.CreateChain(v.data(), static_cast<int32>(v.size()), v[0] + (v[0] - v[1]),
                          v.back() + (v.back() - v[v.size() - 2]));
        b2FixtureDef gd;
        gd.shape = &chain;
        gd.friction = 0.4f;  // the adapter's default material
        ground->CreateFixture(&gd);

        for (int i = 0; i < kCars; ++i) {
            b2BodyDef cd;
            cd.type = b2_dynamicBody;
            cd.position.Set(CarX(i), TerrainHeight(CarX(i)) + 1.8f);
            cd.angularDamping = 0.05f;
            b2Body* chassis = world.CreateBody(&cd);
            b2PolygonShape box;
            // SetAsBox takes half extents, so this is the 2.4 by 0.5 chassis. The density on the
            // next line is mass over area, 4 / 1.2, which gives a mass of 4.
            box.SetAsBox(1.2f, 0.25f);
            chassis->CreateFixture(&box, 4 / (2.4f * 0.5f));
            for (float x : {-0.9f, 0.9f}) {
                b2BodyDef wd;
                wd.type = b2_dynamicBody;
                wd.position = chassis->GetPosition() + b2Vec2(x, -0.7f);
                wd.angularDamping = 0.05f;
                b2Body* wheel = world.CreateBody(&wd);
                b2CircleShape circle;
                circle.m_radius = kWheelRadius;
                b2FixtureDef fd;
                fd.shape = &circle;
                // Mass 0.6 over the circle's area, about 0.94.
                fd.density = 0.6f / (b2_pi * kWheelRadius * kWheelRadius);
                fd.friction = 1.2f;
                wheel->CreateFixture(&fd);
                b2WheelJointDef jd;
                jd.Initialize(chassis, wheel, wheel->GetPosition(), b2Vec2(0, 1));
                // Turns 5 Hz and ratio 0.7 into stiffness and damping using the masses of both
                // bodies, so their fixtures must already exist.
                b2LinearStiffness(jd.stiffness, jd.damping, 5, 0.7f, chassis, wheel);
                world.CreateJoint(&jd);
                wheels.push_back(wheel);
            }
        }
        for (int i = 0; i < kBoxes; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(BoxX(i), TerrainHeight(BoxX(i)) + 1.0f);
            bd.angularDamping = 0.05f;
            b2Body* b = world.CreateBody(&bd);
            b2PolygonShape box;
            box.SetAsBox(kBoxSize / 2, kBoxSize / 2);
            b2FixtureDef fd;
            fd.shape = &box;
            // Mass 1 over an area of 0.64, about 1.56.
            fd.density = 1 / (kBoxSize * kBoxSize);
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
        }
    }

    void Step() {
        // Torque is requested afresh before every step because Box2D clears forces after stepping.
        // The true flag wakes a sleeping wheel.
        for (b2Body* w : wheels)
            if (w->GetAngularVelocity() > -kMaxWheelSpeed) w->ApplyTorque(-kTorque, true);
        world.Step(0.02f, 8, 3);
    }
};

void BM_BareBox2DStep(benchmark::State& state) {
    BareScene scene;
    for (int i = 0; i < kSettleSteps; ++i) scene.Step();
    for (auto _ : state) scene.Step();
    Report(state);
    int sleeping = 0;
    // The type test leaves out the static ground.
    for (b2Body* b = scene.world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && !b->IsAwake()) ++sleeping;
    state.counters["sleeping"] = sleeping;
    // Subtracts the ground body, leaving 6 cars of 3 bodies plus 300 boxes, 318 in all.
    state.counters["bodies"] = scene.world.GetBodyCount() - 1;
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps);

}  // namespace

BENCHMARK_MAIN();
