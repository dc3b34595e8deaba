#pragma once
#include "race/scenes/RaceLayout.h"

namespace engine {
class Object;
class Templates;
class World;
}  // namespace engine

namespace grumbold {

class GroundProfile;

/// Builds the hazard a Bird, Volcano, Explosion, StartShip or FinishShip
/// marker stands for, as the marker's child, and marks it for the
/// activator; nothing for other kinds. Birds fly at the marker's height,
/// the rest stand on the layout's ground under it.
engine::Object* PlaceSkyHazard(engine::World& world, engine::Object& marker, SpawnKind kind, const RaceLayout& layout);
/// The same, with the layout's ground already measured.
engine::Object* PlaceSkyHazard(engine::World& world, engine::Object& marker, SpawnKind kind,
                               const GroundProfile& ground);

/// The volcano's blast, "GroundExplosion".
void RegisterSkyHazardTemplates(engine::Templates& templates);

/// Half the finish ship's trigger, across; it stands centred under the ship.
inline constexpr float kFinishShipReach = 2;

}  // namespace grumbold
