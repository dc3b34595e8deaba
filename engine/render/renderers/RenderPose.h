#pragma once
#include "engine/math/Vec2.h"

namespace engine {

/// Implemented by a component that knows where its object should be drawn
/// between physics steps (a physics body interpolating its last two steps).
/// The renderer asks the nearest such component up an object's hierarchy;
/// objects without one are drawn at their transform.
class RenderPoseSource {
public:
    virtual ~RenderPoseSource() = default;
    /// The world pose to draw the object at, `alpha` (0..1) of the way from
    /// the last physics step towards the next. False: use the transform.
    virtual bool RenderPose(double alpha, Vec2& position, float& rotationDegrees) const = 0;
};

}  // namespace engine
