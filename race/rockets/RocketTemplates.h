#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// "Rocket_Prefab", the weapons' rocket (a trigger body with its sensor and
/// its sprite "game_rocket1"), and "effect3_2", the puff of its smoke trail.
void RegisterRocketTemplates(engine::World& world);

}  // namespace grumbold
