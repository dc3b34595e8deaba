// Small effect components: a spinner turns by frames, a spent effect is
// switched off at the first half-second tick after its particles died.
#include "race/world/DeactivateParticle.h"
#include "race/world/Rotate.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

// The same second of game gives 60 frames or 120, so the spinner ends at 60.6 degrees or at 121.2.
// A turn scaled by frame length would give one angle for both.
TEST(Rotate, TurnsAFixedAngleEveryFrameWhateverTheFrameLength) {
    for (double frame : {1.0 / 60, 1.0 / 120}) {
        engine::World world;
        auto* o = world.CreateObject("spinner");
        o->AddComponent<grumbold::Rotate>();
        // The cast cuts off decimals, so the added half keeps a quotient just under 60 from
        // becoming 59.
        const int frames = static_cast<int>(1 / frame + 0.5);
        for (int i = 0; i < frames; ++i) world.RunFrame(frame);
        EXPECT_NEAR(o->localRotation(), 1.01f * static_cast<float>(frames), 1e-2) << frames;
    }
}

TEST(DeactivateParticle, SwitchesASpentEffectOffAtTheNextTickAndALoopingOneAtThreeSeconds) {
    struct Case {
        const char* name;
        bool loop;
        float life;
        double offAfter;
    };
    // Particles born at 0 die at 1.2 s, and the next half-second tick is 1.5. The looping effect
    // keeps emitting, is never spent, and goes off at 3.0.
    const Case cases[] = {{"particles of 1.2 s", false, 1.2f, 1.5}, {"a looping effect", true, 1.2f, 3.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        auto* o = world.CreateObject("effect");
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        ps->loop = c.loop;
        ps->duration = 0.1f;
        ps->rateOverTime = c.loop ? 20 : 0;
        ps->bursts = {{0, 5}};
        ps->startLifetime = c.life;
        o->AddComponent<grumbold::DeactivateParticle>();
        double t = 0;
        // The limit of 5 s ends the loop for an effect that stays on, and the time check then
        // fails.
        while (o->activeSelf() && t < 5) {
            world.RunFrame(0.02);
            t += 0.02;
        }
        EXPECT_NEAR(t, c.offAfter, 0.05);
    }
}

}  // namespace
