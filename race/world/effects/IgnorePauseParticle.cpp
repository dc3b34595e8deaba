/*
 * Advances a particle system by hand with the real time elapsed between updates, so it also moves
 * while game time is stopped.
 */
#include "race/world/effects/IgnorePauseParticle.h"

#include "engine/scene/World.h"

namespace grumbold {

void IgnorePauseParticle::Awake() {
    particle = GetComponent<engine::ParticleSystem>();
    if (auto* p = particle.Get()) p->SetSortingLayerName("Particles");
}

void IgnorePauseParticle::Update() {
    const double now = world().time().realtimeSinceStartup;
    // The first update only sets the starting point and simulates zero seconds.
    if (lastTime < 0) lastTime = now;
    if (auto* p = particle.Get()) p->Simulate(static_cast<float>(now - lastTime), true, false);
    lastTime = now;
}

}  // namespace grumbold
