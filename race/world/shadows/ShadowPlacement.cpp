#include "race/world/shadows/ShadowPlacement.h"

#include <algorithm>
#include <cmath>

namespace grumbold {

ShadowPlacement PlaceShadow(engine::Vec2 at, engine::Vec2 left, engine::Vec2 right) {
    ShadowPlacement out;
    const engine::Vec2 v = right - left;
    float a = std::atan2(std::fabs(v.y), std::fabs(v.x)) * 57.29578f;
    if (v.x < 0) a = 180 - a;
    if (v.y < 0) a = 360 - a;
    out.angle = a;
    // The slope as a ratio, never through tan(): near 90 degrees tan() runs off to infinity.
    float y = (left.y + right.y) * 0.5f;
    if (std::fabs(v.x) > 1e-4f) y = left.y + (at.x - left.x) * v.y / v.x;
    y = std::clamp(y, std::min(left.y, right.y), std::max(left.y, right.y));
    out.position = {at.x, y};
    out.alpha = std::clamp(0.6f - (at.y - y) / 15.0f, 0.0f, 0.6f);
    return out;
}

}  // namespace grumbold
