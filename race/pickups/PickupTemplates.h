#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// The pickup templates "Coin", "Health", "Nitro" and "Rocket": a sprite on
/// the layer "Pickup" with a trigger circle and its Boosts.
void RegisterPickupTemplates(engine::World& world);

}  // namespace grumbold
