#pragma once
#include "engine/scene/Component.h"
#include "vehicles/Multicast.h"

#include <cstdint>

namespace engine {
struct Collision;
}

namespace grumbold {

/// The second-generation damage relay on one car part: every contact that
/// begins becomes damage of a hundredth of the contact's relative speed
/// for the part's element, and the contact itself is passed on.
class NEWCarComponentDamage : public engine::Component {
public:
    /// Damage per unit of relative speed.
    static constexpr float kDamagePerSpeed = 0.01f;

    bool _isInit = false;
    std::uint8_t _index = 0;
    /// (element number, magnitude: negative is damage)
    Multicast<std::uint8_t, float> ElementDamageEvent;
    /// (the contact, whether it is a wheel's)
    Multicast<const engine::Collision&, bool> CollisEvent;

    void Init(std::uint8_t i) {
        _index = i;
        _isInit = true;
    }
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace grumbold
