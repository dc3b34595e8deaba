// Particles: bursts, rate, lifetime, scaled and real time, stepping by hand.
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Builds a system that emits nothing by itself: rate zero, no loop, a cycle of 0.5 s and particles
// that live 1 s. Each test then adds just the emission it measures. These fields are set after
// AddComponent has returned, so the tests rely on play starting no earlier than the first
// RunFrame.
engine::ParticleSystem* Make(engine::World& w, bool playOnAwake = true) {
    auto* o = w.CreateObject("fx");
    auto* p = o->AddComponent<engine::ParticleSystem>();
    p->playOnAwake = playOnAwake;
    p->rateOverTime = 0;
    p->startLifetime = 1.0f;
    p->loop = false;
    p->duration = 0.5f;
    return p;
}

// The step is fixed, so a frame count stands for a time: 30 frames are 0.5 s. The time thresholds
// in the tests depend on this step.
void RunFrames(engine::World& w, int frames) {
    for (int i = 0; i < frames; ++i) w.RunFrame(1.0 / 60);
}

TEST(ParticleSystem, ABurstEmitsOnceAndItsParticlesDieAfterTheirLifetime) {
    engine::World w;
    auto* p = Make(w);
    p->bursts = {{0.1f, 12}};
    RunFrames(w, 3);
    EXPECT_EQ(p->particleCount(), 0);
    RunFrames(w, 5);  // past 0.1 s
    EXPECT_EQ(p->particleCount(), 12);
    // Now at 38 frames, 0.63 s. A second cycle would have begun at 0.5 s and burst at 0.6 s,
    // making 24, so 12 proves that the cycle did not repeat.
    RunFrames(w, 30);
    EXPECT_EQ(p->particleCount(), 12);  // no second burst without looping
    EXPECT_TRUE(p->IsAlive());
    RunFrames(w, 40);  // past 1.1 s
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
}

TEST(ParticleSystem, ALoopingSystemRepeatsItsBurstsEachCycle) {
    engine::World w;
    auto* p = Make(w);
    p->loop = true;
    // The life must outlast the run, so that the first burst's 3 particles are still counted
    // beside the second's. A third cycle would begin only at 1.0 s.
    p->startLifetime = 5.0f;
    p->bursts = {{0.0f, 3}};
    RunFrames(w, 50);  // 0.83 s: cycles starting at 0 and 0.5
    EXPECT_EQ(p->particleCount(), 6);
}

TEST(ParticleSystem, TheRateEmitsInProportionToTime) {
    engine::World w;
    auto* p = Make(w);
    p->loop = true;
    p->rateOverTime = 30;
    // With no deaths in the 2 s run, the count equals the number emitted: 30 a second for 120
    // frames is 60. The tolerance of 1 leaves room for rounding at the last frame.
    p->startLifetime = 10.0f;
    RunFrames(w, 120);
    EXPECT_NEAR(p->particleCount(), 60, 1);
}

TEST(ParticleSystem, ScaledTimeFreezesAtZeroUnlessTheSystemUsesRealTime) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "real time" : "scaled time");
        engine::World w;
        auto* p = Make(w, false);
        p->useUnscaledTime = unscaled;
        p->startSpeed = 6.0f;
        // Direction and spread are both zero, so the particle travels straight along x and its x
        // alone gives the distance.
        p->direction = 0;
        p->shapeAngle = 0;
        p->Emit(1);
        w.time().timeScale = 0;
        RunFrames(w, 30);
        // Real time gives 6 units a second for 0.5 s, which is 3. One frame's travel is 0.1, so
        // the tolerance of 0.05 would catch a single lost frame. The 1 s life set in Make keeps
        // particle 0 in the list.
        float x = p->particles()[0].position.x;
        if (unscaled) EXPECT_NEAR(x, 3.0f, 0.05f);
        else EXPECT_FLOAT_EQ(x, 0.0f);
    }
}

TEST(ParticleSystem, SimulateStepsByHandAndThenHolds) {
    engine::World w;
    auto* p = Make(w);
    p->bursts = {{0.2f, 5}};
    p->gravityModifier = 1;
    // Without a starting speed, only gravity can change y.
    p->startSpeed = 0.0f;
    p->Simulate(0.5f);
    // This must stop the test on failure, because the next line reads particle 0.
    ASSERT_EQ(p->particleCount(), 5);
    float y = p->particles()[0].position.y;
    EXPECT_LT(y, -0.2f);  // fell for about 0.3 s
    RunFrames(w, 10);  // held: frames do not move it
    EXPECT_FLOAT_EQ(p->particles()[0].position.y, y);
    // Going on from 0.5 s to 0.6 s keeps the same particles, born at 0.2 s, so their fall can be
    // compared with the stored y.
    p->Simulate(0.1f, true, false);  // continue, no restart
    EXPECT_LT(p->particles()[0].position.y, y);
    p->Simulate(0.1f);  // restart: the burst time is not reached yet
    EXPECT_EQ(p->particleCount(), 0);
}

TEST(ParticleSystem, ChildrenFollowAndKeepTheParentAlive) {
    engine::World w;
    auto* parent = Make(w, false);
    auto* childObj = w.CreateObject("child", &parent->gameObject());
    auto* child = childObj->AddComponent<engine::ParticleSystem>();
    child->playOnAwake = false;
    child->rateOverTime = 0;
    child->bursts = {{0.0f, 4}};
    child->loop = false;
    // The call is made on the parent alone, yet the child's burst at time 0 must fire, so the step
    // has to pass down to child systems by default.
    parent->Simulate(0.1f);
    EXPECT_EQ(child->particleCount(), 4);
    EXPECT_FALSE(parent->IsAlive(false) && parent->particleCount() > 0);
    EXPECT_TRUE(parent->IsAlive(true));
    // Both calls must reach the child too: its 4 particles are all that kept the parent alive when
    // children are counted.
    parent->Clear();
    parent->Stop();
    EXPECT_FALSE(parent->IsAlive(true));
}

TEST(ParticleSystem, ColourAndSizeFollowTheParticlesLife) {
    engine::World w;
    auto* p = Make(w, false);
    p->startSize = 1.0f;
    p->sizeAtEnd = 3;
    p->colorOverLifetime = {{0, engine::Color::White()}, {1, engine::Color(1, 0, 0, 0)}};
    // A particle made by hand needs no simulation. Age 1 of life 2 is halfway, so size runs from 1
    // towards 3 and gives 2, while green and alpha run from 1 to 0 and give 0.5.
    engine::Particle half;
    half.lifetime = 2;
    half.age = 1;
    half.startSize = 1;
    EXPECT_FLOAT_EQ(p->SizeOf(half), 2);
    EXPECT_FLOAT_EQ(p->ColorOf(half).g, 0.5f);
    EXPECT_FLOAT_EQ(p->ColorOf(half).a, 0.5f);
}

TEST(ParticleSystem, ItsOwnBoxInTheWorldIsEachParticleTakenIntoItsObjectsSpaceUnderAnyChainOfParents) {
    struct Level {
        engine::Vec2 at;
        float degrees;
        engine::Vec2 scale;
    };
    struct Case {
        const char* name;
        std::vector<Level> chain;  // root first; the last holds the system
    };
    std::vector<Level> deep;
    // Unequal scales under turned parents add skew, which no single position, angle and scale can
    // express, so a box worked out from such a summary would differ here.
    for (int i = 0; i < 20; ++i) deep.push_back({{0.5f * i, -0.25f * i}, 7.5f * i, {1.05f, i % 2 ? 0.9f : 1.1f}});
    const Case cases[] = {
        {"a root, unturned", {{{0, 0}, 0, {1, 1}}}},
        {"a root, moved, turned and scaled", {{{3, -2}, 33, {2, 0.5f}}}},
        {"under a flipped parent", {{{1, 1}, -120, {-1, 1}}, {{0.5f, 0}, 15, {1, 1}}}},
        {"under a parent scaled to nothing on one side", {{{0, 4}, 90, {0, 2}}, {{2, 2}, -45, {1, 1}}}},
        {"twenty deep", deep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World w;
        engine::Object* parent = nullptr;
        for (const auto& l : c.chain) {
            // Each object becomes the parent of the next, so after the loop this variable holds
            // the deepest one, which gets the system.
            parent = w.CreateObject("level", parent);
            parent->SetLocalPosition(l.at);
            parent->SetLocalRotation(l.degrees);
            parent->SetLocalScale(l.scale);
        }
        auto* p = parent->AddComponent<engine::ParticleSystem>();
        p->rateOverTime = 0;
        p->startSpeed = engine::MinMax{3.0f};
        // Positions are then kept in world space, so the box has to take each one back through the
        // whole chain of parents.
        p->simulateInWorldSpace = true;
        p->Emit(25);
        RunFrames(w, 3);
        ASSERT_EQ(p->particleCount(), 25);
        // The box starts from a real particle, not from a default one, which could pull in a point
        // where no particle is. The count check above guarantees that particle 0 exists.
        engine::Bounds want{parent->InverseTransformPoint(p->particles()[0].position),
                            parent->InverseTransformPoint(p->particles()[0].position)};
        // One margin, the largest particle's full size, widens all four sides. It is applied once
        // after the points are gathered, since the exact comparison below leaves no room for
        // different rounding.
        float biggest = 0;
        for (const auto& q : p->particles()) {
            want.Encapsulate(parent->InverseTransformPoint(q.position));
            biggest = std::max(biggest, p->SizeOf(q));
        }
        engine::Bounds got;
        ASSERT_TRUE(p->LocalBounds(got));
        // To the bit: the box decides what is seen.
        EXPECT_EQ(got.min.x, want.min.x - biggest);
        EXPECT_EQ(got.min.y, want.min.y - biggest);
        EXPECT_EQ(got.max.x, want.max.x + biggest);
        EXPECT_EQ(got.max.y, want.max.y + biggest);
    }
}

}  // namespace
