#pragma once

namespace engine {
class World;
}

namespace grumbold {

struct RaceLayout;

/// Lays a shallow pool of water on the first long, flat stretch of the
/// track past its first third, when the track has one (arenas stay dry).
/// Returns how many.
int PlaceWaterPools(engine::World& world, const RaceLayout& layout);

}  // namespace grumbold
