#pragma once
#include "engine/app/AppOptions.h"

namespace engine {
class World;
}

namespace grumbold {

/// Registers every scene, template and service of the game in a new world.
void SetUpGame(engine::World& world, const engine::AppOptions& options);

}  // namespace grumbold
