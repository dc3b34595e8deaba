#pragma once
#include "engine/math/Vec2.h"

#include <memory>
#include <vector>

namespace engine {
class Object;
class World;
struct SkeletonData;
}  // namespace engine

namespace grumbold {

enum class ZoombieWalkState;

/// The zombie's skeleton: hips, torso, head, two arms, two two-part legs,
/// each bone pointing along its +x; the clips "none" (standing, swaying)
/// and the walks "walk1" (a shamble), "walk2" (a limp), "walk3" (a lurch).
std::shared_ptr<const engine::SkeletonData> ZombieSkeleton();

/// A zombie standing on the ground at `at` under `parent`, walking through
/// `path` (world points) and back: a root with the trigger, the walk and the
/// path, and a body with a box on every bone, hinged to its parent bone.
engine::Object* PlaceZombie(engine::World& world, engine::Object* parent, engine::Vec2 at,
                            const std::vector<engine::Vec2>& path, ZoombieWalkState state, int number);

}  // namespace grumbold
