/*
 * Each switch-on restarts the particle system and starts a coroutine that checks it every tick,
 * then switches the object off and ends.
 */
#include "race/world/effects/DeactivateParticle.h"

#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/Object.h"

namespace grumbold {

void DeactivateParticle::OnEnable() {
    // Handed out again by its pool: a finished system plays from the start.
    if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->Play(true);
    StartRoutine(CheckIfAlive());
}

engine::Routine DeactivateParticle::CheckIfAlive() {
    engine::Handle<engine::ParticleSystem> ps(GetComponent<engine::ParticleSystem>());
    float remaining = kLongest;
    // With no system there is nothing to wait for, so the object goes off at once.
    if (!ps) {
        gameObject().SetActive(false);
        co_return;
    }
    for (;;) {
        co_await engine::WaitSeconds(kTick);
        remaining -= kTick;
        auto* p = ps.Get();
        // The time limit also ends looping effects: 3 s in steps of 0.5 allows six ticks.
        if (!p || !p->IsAlive(true) || remaining <= 0) {
            gameObject().SetActive(false);
            co_return;
        }
    }
}

}  // namespace grumbold
