/*
 * Turns the start of a contact into a negative amount for the part's element, sent to
 * ElementDamageEvent first and then to CollisEvent.
 */
#include "vehicles/gen2/NEWCarComponentDamage.h"

#include "engine/physics/Collision.h"

namespace grumbold {

void NEWCarComponentDamage::OnCollisionEnter(const engine::Collision& collision) {
    if (!_isInit || !ElementDamageEvent.HasSubscribers() || !collision.collider) return;
    ElementDamageEvent.Invoke(_index, -collision.relativeVelocity.Length() * kDamagePerSpeed);
    if (CollisEvent.HasSubscribers()) CollisEvent.Invoke(collision, false);
}

}  // namespace grumbold
