/*
 * Plays the boost effect with one coroutine per job. Effect starts a fade for each live sprite, a
 * drift for those in the last three groups, and a single watch over the whole object. A fade ends
 * by switching its sprite off, which stops that sprite's drift, and once no child is active the
 * watch switches this object off.
 */
#include "race/pickups/BoostParticle.h"

#include "engine/math/Random.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace grumbold {

namespace {

// Both steps are per frame, not per second: about 13 frames up to 1.04 and 13 down again.
constexpr float kFadeStep = 0.08f;
constexpr float kDrift = 0.13f;

}  // namespace

void BoostParticle::Effect() {
    struct Group {
        const Sprites* sprites;
        bool drifts;
        engine::Vec2 step;
        bool offset;
    };
    const Group groups[] = {{&Effect_1, false, {}, false},
                            {&Effect_2, true, {0, kDrift}, true},
                            {&Effect_3_1, true, {0, kDrift}, false},
                            {&Effect_3_2, true, {0, -kDrift}, false}};
    for (const Group& g : groups)
        for (const auto& h : *g.sprites) {
            auto* sprite = h.Get();
            if (!sprite) continue;
            // Must precede the routines, since Drift and Watch both take an inactive sprite as
            // finished.
            sprite->gameObject().SetActive(true);
            sprite->color.a = 0;
            StartRoutine(Fade(h));
            if (g.drifts) StartRoutine(Drift(h, g.step, g.offset));
        }
    StartRoutine(Watch());
}

engine::Routine BoostParticle::Fade(engine::Handle<engine::SpriteRenderer> sprite) {
    // Alpha is not clamped between the steps: it peaks at 1.04.
    while (auto* s = sprite.Get()) {
        if (s->color.a >= 1) break;
        s->color.a += kFadeStep;
        co_await engine::NextFrame();
    }
    while (auto* s = sprite.Get()) {
        if (s->color.a <= 0) {
            s->gameObject().SetActive(false);
            co_return;
        }
        s->color.a -= kFadeStep;
        co_await engine::NextFrame();
    }
}

engine::Routine BoostParticle::Drift(engine::Handle<engine::SpriteRenderer> sprite, engine::Vec2 step, bool offset) {
    auto* s = sprite.Get();
    if (!s) co_return;
    s->gameObject().SetLocalPosition({0, 0});
    if (offset) {
        auto& random = engine::Random::Shared();
        const float a = static_cast<float>(random.Range(-1, 1));
        const float b = static_cast<float>(random.Range(-1, 1));
        s->gameObject().Translate({a, b});
    }
    // The handle is read again after every wait, because the sprite may have been destroyed in
    // between.
    while ((s = sprite.Get()) && s->gameObject().activeSelf()) {
        s->gameObject().Translate(step);
        co_await engine::NextFrame();
    }
}

engine::Routine BoostParticle::Watch() {
    while (gameObject().activeSelf()) {
        bool any = false;
        // Looks at direct children only, and any active one, faded or not, keeps this object on.
        for (engine::Object* child : gameObject().children()) any = any || child->activeSelf();
        if (!any) {
            gameObject().SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace grumbold
