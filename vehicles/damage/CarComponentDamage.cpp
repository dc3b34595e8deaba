/*
 * Supplies the numbers behind a part's damage, impact speed and divisor, plus small collider
 * helpers that accept a part without one.
 */
#include "vehicles/damage/CarComponentDamage.h"

#include "core/progress/ProgressManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"

#include <cmath>

namespace grumbold {

float CarComponentDamage::DamageDivisor() {
    return ProgressManager::instance().levels().activePack == 5 ? 3.0f : 5.0f;
}

float CarComponentDamage::ImpactSpeed(const engine::Collision& collision) {
    const engine::Vec2 n = collision.normal;
    // A near-zero normal gives no direction and would divide by zero below, so the whole speed
    // counts.
    if (engine::Vec2::Dot(n, n) < 1e-6f) return collision.relativeVelocity.Length();
    // Dividing by the length allows a normal of any length: velocity (10, -2) against normal (0,
    // 3) gives 6 / 3 = 2.
    return std::fabs(engine::Vec2::Dot(collision.relativeVelocity, n)) / n.Length();
}

bool CarComponentDamage::HasCollider(const engine::Object& part) { return part.GetComponent<engine::Collider>(); }

void CarComponentDamage::EnableCollider(engine::Object& part) {
    if (auto* c = part.GetComponent<engine::Collider>()) c->SetEnabled(true);
}

}  // namespace grumbold
