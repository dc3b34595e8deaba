#pragma once
#include "engine/math/Vec2.h"

#include <string_view>

namespace engine {
class Object;
}

namespace grumbold {

/// The cars' short-lived effects: explosions and flying pieces (sparks,
/// exhaust flames) made from their templates. A race keeps such pieces in
/// its pools; these make and let go of them, which is what a car outside a
/// race needs.
namespace CarEffects {

/// The effect template at a point; it goes once its particles have died.
engine::Object* Animate(std::string_view templateName, engine::Vec2 position);

/// A car's explosion and skull at the place it died.
void Explode(engine::Vec2 at);

/// A flying piece (the scrap rule: launched at angle + 45 degrees with
/// force × √2 and a random spread, pulled down harder each physics step,
/// spinning when asked), gone after its life time.
engine::Object* Scrap(std::string_view templateName, engine::Vec2 start, float angle, float force, float lifeTime,
                      bool rotate, float gravity);

}  // namespace CarEffects
}  // namespace grumbold
