#pragma once
#include "engine/math/Vec2.h"

#include <optional>

namespace engine {
class World;
}

namespace grumbold {

/// The longest move of a rocket in one physics step. Its flight speeds up to
/// ten times its speed at the end of its life; beyond this a step would be
/// longer than a rival's hull.
constexpr float kMaxRocketStep = 3.0f;

/// The move actually made for a wanted move: at most kMaxRocketStep long and
/// ending where the first solid collider on its way begins (hitDistance, along
/// the move), so the rocket's trigger touches it instead of passing through.
engine::Vec2 CappedRocketStep(engine::Vec2 wanted, std::optional<float> hitDistance);

/// CappedRocketStep with the hit found by a ray cast in the world from `from`.
engine::Vec2 RocketStepInWorld(engine::World& world, engine::Vec2 from, engine::Vec2 wanted);

}  // namespace grumbold
