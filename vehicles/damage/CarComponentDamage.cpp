#include "vehicles/damage/CarComponentDamage.h"

#include "core/progress/ProgressManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"

namespace grumbold {

float CarComponentDamage::DamageDivisor() {
    return ProgressManager::instance().levels().activePack == 5 ? 3.0f : 5.0f;
}

void CarComponentDamage::OnCollisionEnter(const engine::Collision& collision) {
    if (!_isInit || !ElementDamageEvent.HasSubscribers() || !collision.collider) return;
    ElementDamageEvent.Invoke(_index, -collision.relativeVelocity.Length() / DamageDivisor());
    if (CollisEvent.HasSubscribers()) CollisEvent.Invoke(collision, false);
}

bool CarComponentDamage::HasCollider(const engine::Object& part) { return part.GetComponent<engine::Collider>(); }

void CarComponentDamage::EnableCollider(engine::Object& part) {
    if (auto* c = part.GetComponent<engine::Collider>()) c->SetEnabled(true);
}

}  // namespace grumbold
