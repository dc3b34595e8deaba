#pragma once
#include "engine/scene/Component.h"
#include "vehicles/Multicast.h"

#include <cstdint>
#include <functional>

namespace engine {
struct Collision;
}

namespace grumbold {

/// What the damage relays of both module generations share: the part's
/// element number, the two events, and the rule that a contact beginning on
/// an initialised relay that has a damage listener becomes damage for the
/// part's element and is then passed on. How much damage a contact does is
/// each relay's own.
class CarPartDamageRelay : public engine::Component {
public:
    /// A damage report: the part's element number and the magnitude
    /// (negative is damage).
    using ElementDamageDelegate = std::function<void(std::uint8_t index, float magnitude)>;
    /// The contact itself, and whether it is a wheel's.
    using CollisDelegate = std::function<void(const engine::Collision& coll, bool isWheel)>;

    bool _isInit = false;
    std::uint8_t _index = 0;
    engine::MulticastOf<ElementDamageDelegate> ElementDamageEvent;
    /// The flip and ram sensing listens.
    engine::MulticastOf<CollisDelegate> CollisEvent;

    void Init(std::uint8_t i) {
        _index = i;
        _isInit = true;
    }
    void OnCollisionEnter(const engine::Collision& collision) final;

protected:
    /// The damage of one contact (negative).
    virtual float Damage(const engine::Collision& collision) const = 0;
};

}  // namespace grumbold
