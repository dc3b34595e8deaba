#pragma once

namespace engine {
class World;
}

namespace grumbold {

/// Registers the intro comic's scene, "Comix".
void RegisterComixScene(engine::World& world);

}  // namespace grumbold
