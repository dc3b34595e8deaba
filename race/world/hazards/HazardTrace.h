#pragma once
#include <string_view>

namespace engine {
class Collider;
}

namespace grumbold {

/// The collider is a part of the race's own player car: tagged as the
/// player's car and, in a race, under that car's object. A ghost car
/// replaying a record carries the same tags and is not it.
bool IsPlayersCarPart(const engine::Collider& collider);

/// Traces `hazard KIND` the first time the player's car touches this hazard;
/// `traced` remembers it.
void TraceHazardOnce(bool& traced, const engine::Collider& by, const char* kind);

}  // namespace grumbold
