#pragma once
#include "race/scenes/RaceLayout.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace grumbold {

/// Makes a tutorial marker a trigger zone that shows its step: a band across
/// the track, tall enough to catch a truck in the air. Markers of other
/// kinds are left as they are.
void PlaceTutorialZone(engine::World& world, engine::Object& marker, SpawnKind kind);

}  // namespace grumbold
