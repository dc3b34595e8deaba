#pragma once
#include <string_view>

namespace grumbold {

/// Traces `hazard KIND` the first time the player's car touches this hazard
/// (a collider tagged as the player's car); `traced` remembers it.
void TraceHazardOnce(bool& traced, std::string_view tag, const char* kind);

}  // namespace grumbold
