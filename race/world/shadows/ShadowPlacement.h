#pragma once
#include "engine/math/Vec2.h"

namespace grumbold {

/// Where a blob shadow lies under an object at `at`, from the ground hits
/// of two rays cast down a little left (`left`) and right (`right`) of it.
struct ShadowPlacement {
    engine::Vec2 position;
    float angle = 0;  ///< degrees, 0 to 360, the ground line's slope
    float alpha = 0;  ///< 0.6 on the ground, fading to 0 at a height of 9
};

/// The shadow on the ground line through both hits, directly below the
/// object. A line so steep that it gives no height under the object (the
/// hits one above the other) puts the shadow half-way between them.
ShadowPlacement PlaceShadow(engine::Vec2 at, engine::Vec2 left, engine::Vec2 right);

}  // namespace grumbold
