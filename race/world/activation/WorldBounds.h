#pragma once
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/Object.h"

namespace grumbold {

/// The box a renderer covers in the world, from its own bounds and its
/// object's pose; false when it draws nothing.
inline bool WorldBoundsOf(const engine::Renderer& r, engine::Bounds& out) {
    engine::Bounds local;
    if (!r.LocalBounds(local)) return false;
    const engine::Object& o = r.gameObject();
    const engine::Vec2 corners[4] = {o.TransformPoint(local.min), o.TransformPoint({local.max.x, local.min.y}),
                                     o.TransformPoint(local.max), o.TransformPoint({local.min.x, local.max.y})};
    out = {corners[0], corners[0]};
    for (auto& c : corners) out.Encapsulate(c);
    return true;
}

}  // namespace grumbold
