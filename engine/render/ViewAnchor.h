#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

/// Keeps an object that rides with a camera (a counter drawn in the world)
/// at a point of that camera's view: `side` in fractions of the view from
/// its bottom-left ({0, 1} the top-left corner), plus `offset` in world
/// units, so it stays in its corner whatever the screen's shape. The camera
/// is the nearest one at or above the object.
class ViewAnchor : public Component {
public:
    Vec2 side{0, 1};
    Vec2 offset;

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

}  // namespace engine
