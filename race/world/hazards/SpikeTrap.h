#pragma once
#include "engine/math/Vec2.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace grumbold {

/// How a placed spike trap moves, in metres above its ground point.
struct SpikeTrapShape {
    static constexpr float kTop = 1.0f;     ///< the teeth's tips when raised
    static constexpr float kTravel = 1.5f;  ///< how far the block rises
    static constexpr float kHeight = 1.2f;  ///< the block with its teeth
    static constexpr float kWidth = 3.0f;
};

/// A looping spike trap set into the ground at `at` under `parent`: the
/// block waits below the surface on a slider whose connected anchor is its
/// raised place (limits 0 to the travel), with a zone over it that fires it.
engine::Object* PlaceSpikeTrap(engine::World& world, engine::Object* parent, engine::Vec2 at, int number);

}  // namespace grumbold
