#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine {
class Object;
class Random;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace grumbold {

/// What the player's and the rivals' controllers look up on a car the same
/// way, and the moves their deaths and speed caps share.
namespace CarParts {

/// The wheels: objects below the root with a non-trigger circle collider
/// and a body of their own, in child order.
std::vector<engine::Object*> WheelObjects(const engine::Object& root);
/// Every body of the car, the root's first.
std::vector<engine::Rigidbody*> Bodies(const engine::Object& root);
/// The object of the first polygon collider below the root (none when there is none).
engine::Object* FirstPolygonObject(const engine::Object& root);
/// The direct child of that name.
engine::Object* DirectChild(const engine::Object& root, const std::string& name);
/// The exhaust point: the child "turboTransform", else a new one on top of
/// the wheel "RearWheel". `hasRearWheel` tells whether that wheel was found.
engine::Object* FindOrMakeExhaust(engine::Object& root, bool& hasRearWheel);

/// Keeps the car's horizontal speed within `maxX` (by the root's speed),
/// each body keeping its own fall. True when it had to.
bool CapSpeedX(const std::vector<engine::Handle<engine::Rigidbody>>& bodies, float maxX);

/// A dying car's wheel: let go of the car and flung up, a little sideways.
void FlingWheel(engine::Rigidbody& wheel, engine::Random& random);
/// A dying car's pilot: shown, let go of the car, pushed by `force` without
/// gravity, drawn twice the size, and switched off after four seconds.
void FlingPilot(engine::Object& pilot, engine::Vec2 force);

/// The health bar from `templateName` over the car at `height`, its sliced
/// sprites taking the car's sprite collection. None when there is no such template.
engine::Object* MakeHealthBar(engine::Object& car, const std::string& templateName, engine::Vec2 at);
/// The bar's height over the car: the body sprite's height in the world.
float BodyHeight(const engine::SpriteRenderer* body);

}  // namespace CarParts
}  // namespace grumbold
