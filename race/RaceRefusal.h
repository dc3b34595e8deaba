#pragma once
#include <string>

namespace engine {
class World;
}

namespace grumbold {

/// A race that cannot start (a layout that was refused, a level record, a
/// template or a car that is missing): logs why and takes the player back
/// to the level gallery, or the nearest screen there is; a build with none
/// ends the run with 1.
void RefuseRace(engine::World& world, const std::string& why);

}  // namespace grumbold
