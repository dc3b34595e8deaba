#pragma once
// Internal to engine/physics: wrapping the bodies' angles for their objects.
#include <cmath>

namespace engine {

/// The angle in degrees brought into [0, 360) as fmod and one turn added to
/// a negative remainder give it, to the bit. An angle already less than a
/// turn away is its own remainder, so most need no division at all.
inline float Wrap360(float degrees) {
    if (degrees >= 0.0f && degrees < 360.0f) return degrees;
    if (degrees < 0.0f && degrees > -360.0f) return degrees + 360.0f;
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    return r;
}

}  // namespace engine
