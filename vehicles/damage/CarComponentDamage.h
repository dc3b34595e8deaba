#pragma once
#include "engine/scene/Component.h"
#include "vehicles/Multicast.h"

#include <cstdint>

namespace engine {
struct Collision;
class Object;
}  // namespace engine

namespace grumbold {

/// The damage relay on one car part: a contact of the part becomes damage
/// for its element (or for the whole car, for the hull).
class CarComponentDamage : public engine::Component {
public:
    bool _isInit = false;
    std::uint8_t _index = 0;
    /// (element number, magnitude: negative is damage)
    Multicast<std::uint8_t, float> ElementDamageEvent;
    /// (the contact, whether it is a wheel's): the flip and ram sensing listens
    Multicast<const engine::Collision&, bool> CollisEvent;

    void Init(std::uint8_t i) {
        _index = i;
        _isInit = true;
    }
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// How hard a contact hits: the speed along the contact's normal. A part
    /// scraping along the ground at speed (a truck sliding on its roof) is
    /// hardly hit; a part meeting something head-on takes the whole speed.
    static float ImpactSpeed(const engine::Collision& collision);
    /// Hits count 5/3 as much in the fifth location.
    static float DamageDivisor();
    static bool HasCollider(const engine::Object& part);
    static void EnableCollider(engine::Object& part);
};

}  // namespace grumbold
