/*
 * Reports a new contact first as damage, then as the raw contact marked as not a wheel's; without
 * a damage listener neither is sent.
 */
#include "vehicles/damage/CarPartDamageRelay.h"

#include "engine/physics/Collision.h"

namespace grumbold {

void CarPartDamageRelay::OnCollisionEnter(const engine::Collision& collision) {
    if (!_isInit || !ElementDamageEvent.HasSubscribers() || !collision.collider) return;
    ElementDamageEvent.Invoke(_index, Damage(collision));
    if (CollisEvent.HasSubscribers()) CollisEvent.Invoke(collision, false);
}

}  // namespace grumbold
