/*
 * Fans one collision out to the listeners, once per contact point; zero contacts raise nothing.
 */
#include "vehicles/WheelComponent.h"

#include "engine/physics/Collision.h"

namespace grumbold {

void WheelComponent::Relay(const engine::Collision& collision) {
    for (int i = 0; i < collision.contactCount; ++i) WheelCollisEvent.Invoke(collision, true);
}

}  // namespace grumbold
