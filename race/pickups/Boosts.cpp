/*
 * Turns a touch by the player's car into a pickup for the race. OnTriggerEnter lets only a
 * collider tagged CarMainChild reach Activate, which closes the pickup's own collider and then
 * hands kind and amount to RaceManager; Rearm opens the collider for the next use.
 */
#include "race/pickups/Boosts.h"

#include "engine/log/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "race/RaceManager.h"
#include "race/world/LevelWorldHooks.h"

namespace grumbold {

const char* Boosts::KindName(enBoost kind) {
    switch (kind) {
        case enBoost::Coin: return "Coin";
        case enBoost::Health: return "Health";
        case enBoost::Nitro: return "Nitro";
        case enBoost::Rocket: return "Rocket";
    }
    return "?";
}

void Boosts::Activate() {
    // This comes before the race check, so a touch while no race is running still uses the pickup
    // up.
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
    auto* race = RaceManager::instance();
    if (!race || !race->isStarted()) return;
    engine::Trace::Emit("pickup", KindName(BoostType));
    race->AddBoost(static_cast<int>(BoostType), Cost, &gameObject());
}

void Boosts::Rearm() {
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

void Boosts::Start() { ShadowPool::Add(&gameObject(), 0.75f); }

void Boosts::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("CarMainChild")) Activate();
}

}  // namespace grumbold
