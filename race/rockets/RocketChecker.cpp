/*
 * Listens to the touches relayed from a rocket's trigger and posts one event when a touch belongs
 * to the very car the rocket was sent after. SetOnStart arms it and has to run after the rocket's
 * side and target are set, because it copies both; OnDisable and OnDestroy disarm it.
 */
#include "race/rockets/RocketChecker.h"

#include "core/events/EventDispatcher.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "race/rockets/RocketScript.h"
#include "vehicles/damage/WeaponTriggerComponentDamage.h"
#include "vehicles/rivals/Car2DAIController.h"

namespace grumbold {

void RocketChecker::SetOnStart() {
    // A relaunch without a disable in between would otherwise leave two subscriptions, and the old
    // one could no longer be removed once its number is overwritten.
    Unsubscribe();
    auto* script = gameObject().GetComponent<RocketScript>();
    rocketScript = script;
    isEnemy = script && script->IsEnemy();
    _target = script ? script->Target() : nullptr;
    weaponTriggerComponentDamage = gameObject().GetComponentInChildren<WeaponTriggerComponentDamage>(true);
    if (auto* relay = weaponTriggerComponentDamage.Get()) {
        // Bound to this component: the relay drops it if the checker dies first.
        subscription_ = relay->ElementDamageEvent.Add(this, [this](engine::Collider& c) { OnEnter(c); });
        relay->Init();
    }
    inited = true;
    isTargeted = false;
}

void RocketChecker::OnEnter(engine::Collider& other) {
    if (!inited || isTargeted || isEnemy) return;
    engine::Object* target = _target.Get();
    if (!target || !other.CompareTag("CarEnemy")) return;
    auto* rival = other.gameObject().GetComponentInParent<Car2DAIController>();
    // A touch of some other rival on the way is passed over and leaves the sensor armed.
    if (!rival || &rival->gameObject() != target) return;
    // Set before posting, so a touch raised while listeners run cannot post again.
    isTargeted = true;
    if (Ornis::EventDispatcher::HasInstance())
        Ornis::EventDispatcher::Instance().PostEvent(Ornis::EventID::RocketCheckerEvent, engine::Handle<engine::Object>(target));
}

void RocketChecker::Unsubscribe() {
    if (auto* relay = weaponTriggerComponentDamage.Get(); relay && subscription_ != 0)
        relay->ElementDamageEvent.Remove(subscription_);
    subscription_ = 0;
}

void RocketChecker::OnDisable() {
    inited = false;
    Unsubscribe();
}

void RocketChecker::OnDestroy() {
    inited = false;
    Unsubscribe();
}

}  // namespace grumbold
