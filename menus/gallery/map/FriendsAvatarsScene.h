#pragma once
#include "engine/math/Vec2.h"

#include <functional>

namespace engine {
class World;
class Object;
}  // namespace engine

/// The players' pictures on the level map: a slot above each level of packs
/// 1 to 4, levels 1 to 9, with its pin frame, and the manager that fills
/// them. `cellAt` gives a level cell's place on the map; the slots keep the
/// same share of the map's height as the cells.
void BuildFriendsAvatars(engine::World& w, engine::Object* map, float mapHeight,
                         const std::function<engine::Vec2(int pack, int level)>& cellAt);
