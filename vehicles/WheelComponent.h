#pragma once
#include "engine/scene/Component.h"
#include "vehicles/Multicast.h"

namespace engine {
struct Collision;
}

namespace grumbold {

/// On every wheel body: relays the wheel's contacts, once per contact point
/// on every physics step while it touches something.
class WheelComponent : public engine::Component {
public:
    /// (the contact, true: it is a wheel's)
    Multicast<const engine::Collision&, bool> WheelCollisEvent;

    void OnCollisionEnter(const engine::Collision& collision) override { Relay(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { Relay(collision); }

private:
    void Relay(const engine::Collision& collision);
};

}  // namespace grumbold
