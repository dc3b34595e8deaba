/*
 * Keeps the prepared effect switched off until a collider on the Car layer enters the trigger. The
 * effect's own active flag then shows that it has gone off, so later cars change nothing.
 */
#include "race/world/hazards/Explosion.h"

#include "engine/physics/Collider.h"
#include "race/world/hazards/HazardTrace.h"
#include "engine/physics/Physics.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace grumbold {

void Explosion::Start() {
    if (auto* effect = ParticleObj.Get()) effect->SetActive(false);
}

void Explosion::OnTriggerEnter(engine::Collider& other) {
    // Comes before the layer test because it judges by tag and keeps its own flag.
    TraceHazardOnce(traced_, other, "explosion");
    auto* physics = engine::Physics::Of(world());
    if (!physics || other.gameObject().layer() != physics->NameToLayer("Car")) return;
    auto* effect = ParticleObj.Get();
    if (!effect || effect->activeSelf()) return;
    effect->SetActive(true);
    // Its particles may have woken before: switching it on must show them.
    if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play(true);
}


}  // namespace grumbold
