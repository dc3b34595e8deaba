#pragma once
#include "engine/math/Vec2.h"

#include <string>

namespace engine {
class Object;
class Rigidbody;
class SpriteRenderer;
class World;
}  // namespace engine

namespace grumbold::TemplateParts {

/// The physics layer of that name, or 0 ("Default") in a world without it.
int LayerOf(engine::World& world, const char* name);
/// A sprite of `collection` on the sorting layer "Car" at `order`.
engine::SpriteRenderer* AddSprite(engine::Object& o, const std::string& collection, std::string name, int order);
/// A car's own body: its balance point, never asleep, its pull of gravity and air drag.
engine::Rigidbody* CarBody(engine::Object& root, engine::Vec2 centerOfMass, float gravityScale, float drag);
/// A wheel's own body, never asleep, and its round collider.
void WheelBody(engine::Object& wheel, float radius, float gravityScale);
/// A part of a car: a child at a local position on the car's layer, with the car's tag.
engine::Object* Child(engine::World& world, engine::Object& parent, const char* name, engine::Vec2 at, int layer,
                      const char* tag);

}  // namespace grumbold::TemplateParts
