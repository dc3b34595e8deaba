#pragma once
#include "engine/math/Vec2.h"
#include "engine/physics/Collision.h"
#include "vehicles/damage/CarPartDamageRelay.h"

namespace grumbold {

/// The second-generation damage relay on one car part: a contact that
/// begins does a hundredth of the contact's whole relative speed as damage
/// to the part's element (the first generation's relay counts the speed
/// along the contact's normal, by a fifth).
class NEWCarComponentDamage : public CarPartDamageRelay {
public:
    /// Damage per unit of relative speed.
    static constexpr float kDamagePerSpeed = 0.01f;

protected:
    float Damage(const engine::Collision& collision) const override {
        return -collision.relativeVelocity.Length() * kDamagePerSpeed;
    }
};

}  // namespace grumbold
