// Small effect components: a spinner turns by frames, a spent effect is
// switched off at the first half-second tick after its particles died, an
// effect that runs on while the game is paused, and an object switched off
// after the animation state that was playing.
#include "race/world/effects/DeactivateParticle.h"
#include "race/world/effects/IgnorePauseParticle.h"
#include "race/world/effects/OffObjAfterAnim.h"
#include "race/world/effects/Rotate.h"

#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/animation/Animation.h"
#include "engine/ui/animation/Animator.h"

#include <gtest/gtest.h>

namespace {

TEST(Rotate, TurnsAFixedAngleEveryFrameWhateverTheFrameLength) {
    for (double frame : {1.0 / 60, 1.0 / 120}) {
        engine::World world;
        auto* o = world.CreateObject("spinner");
        o->AddComponent<grumbold::Rotate>();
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
    // The burst at 0 is gone at 1.2 s, which falls between the ticks at 1.0 and 1.5, so the later
    // one switches the effect off. The looping effect always has particles alive, and its end at
    // 3.0 does not depend on them.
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
        // Stops at 5 s even if the effect never goes off, leaving a time that fails the check.
        while (o->activeSelf() && t < 5) {
            world.RunFrame(0.02);
            t += 0.02;
        }
        EXPECT_NEAR(t, c.offAfter, 0.05);
    }
}

// Two effects of the same make run for one real second with the time scale at 0, and only one
// carries the component. The difference between them is therefore the component's doing.
TEST(IgnorePauseParticle, AnEffectCarryingItRunsInRealTimeWhileThePausedGameStandsStill) {
    engine::World world;
    world.time().timeScale = 0;
    auto effect = [&](const char* name) {
        auto* o = world.CreateObject(name);
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        ps->rateOverTime = 20;
        // Longer than the second that is run, so an effect that started over would show up as a
        // time that is too small.
        ps->duration = 5;
        return ps;
    };
    auto* plain = effect("plain");
    auto* sparkle = effect("sparkle");
    // The child does not carry the component itself and must be moved along by the one on its
    // parent.
    auto* child = world.CreateObject("child", &sparkle->gameObject())->AddComponent<engine::ParticleSystem>();
    child->duration = 5;
    sparkle->gameObject().AddComponent<grumbold::IgnorePauseParticle>();
    // Checked before any frame has run, so adding the component must already have set the layer.
    EXPECT_EQ(sparkle->sortingLayerName(), "Particles");
    for (int i = 0; i < 60; ++i) world.RunFrame(1.0 / 60);
    EXPECT_EQ(plain->time(), 0) << "frozen";
    EXPECT_EQ(plain->particleCount(), 0);
    EXPECT_NEAR(sparkle->time(), 59.0 / 60, 0.02) << "a second of real time less its first frame, never restarted";
    // A rate of 20 gives about 20 particles in the second, so more than 10 leaves room for those
    // that have died.
    EXPECT_GT(sparkle->particleCount(), 10);
    EXPECT_NEAR(child->time(), sparkle->time(), 1e-4) << "its children too";
}

// Asks for the state Hide while Idle plays and follows the target object. The wait is as long as
// the state playing at the moment of the call, 0.8 s, and it is counted in real time, so the
// outcome is the same with the time scale at 0.
TEST(OffObjAfterAnim, SwitchesItsObjectOffAfterTheLengthOfTheStateThatWasPlayingInRealTime) {
    auto clip = [](const char* name, float length) {
        auto c = std::make_shared<engine::AnimationClip>();
        c->name = name;
        c->length = length;
        c->wrapMode = engine::WrapMode::Loop;
        c->Curve("", engine::AnimProperty::PositionX, {{0, 0}, {length, 1}});
        return c;
    };
    for (double timeScale : {1.0, 0.0}) {
        SCOPED_TRACE(timeScale);
        engine::World world;
        auto ctl = std::make_shared<engine::AnimatorController>();
        ctl->AddState("Idle", clip("Idle", 0.8f)).AddState("Hide", clip("Hide", 2.0f));
        auto* o = world.CreateObject("panel");
        auto* anim = o->AddComponent<engine::Animator>();
        anim->controller = ctl;
        auto* target = world.CreateObject("target");
        auto* off = o->AddComponent<grumbold::OffObjAfterAnim>();
        off->anim = anim;
        off->G_O = target;
        // These frames run at normal speed so that Idle is playing when the call comes, in the
        // stopped case as well.
        for (int i = 0; i < 3; ++i) world.RunFrame(1.0 / 60);
        world.time().timeScale = timeScale;
        off->Deativator("Hide");
        // 42 frames are 0.7 s, just short of Idle's 0.8. The 12 that follow bring it to 0.9, past
        // Idle but far from the 2 s of Hide.
        for (int i = 0; i < 42; ++i) world.RunFrame(1.0 / 60);  // 0.7 s
        EXPECT_TRUE(target->activeSelf());
        // Just after the call the animator may still be blending into Hide, so either answer will
        // do. With time stopped, the animator is not asked.
        if (timeScale > 0) EXPECT_TRUE(anim->IsInTransition() || anim->GetCurrentAnimatorStateInfo().name == "Hide");
        for (int i = 0; i < 12; ++i) world.RunFrame(1.0 / 60);  // 0.9 s
        EXPECT_FALSE(target->activeSelf()) << "after Idle's 0.8 s, not Hide's 2 s";
        // The component sits on the panel and switches off the object it was given, not its own.
        EXPECT_TRUE(o->activeSelf());
    }
}

}  // namespace
