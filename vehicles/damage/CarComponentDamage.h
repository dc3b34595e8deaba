#pragma once
#include "vehicles/damage/CarPartDamageRelay.h"

namespace engine {
struct Collision;
class Object;
}  // namespace engine

namespace grumbold {

/// The damage relay on one car part: a contact of the part becomes damage
/// for its element (or for the whole car, for the hull).
class CarComponentDamage : public CarPartDamageRelay {
public:
    /// How hard a contact hits: the speed along the contact's normal. A part
    /// scraping along the ground at speed (a truck sliding on its roof) is
    /// hardly hit; a part meeting something head-on takes the whole speed.
    static float ImpactSpeed(const engine::Collision& collision);
    /// Hits count 5/3 as much in the fifth location.
    static float DamageDivisor();
    static bool HasCollider(const engine::Object& part);
    static void EnableCollider(engine::Object& part);

protected:
    float Damage(const engine::Collision& collision) const override {
        return -ImpactSpeed(collision) / DamageDivisor();
    }
};

}  // namespace grumbold
