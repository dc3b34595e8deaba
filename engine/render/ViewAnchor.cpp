/*
 * Sets the object's position from its camera's world bounds, afresh on each call; without a camera
 * the object stays put.
 */
#include "engine/render/ViewAnchor.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

namespace engine {

void ViewAnchor::Apply() {
    const Camera* cam = gameObject().GetComponentInParent<Camera>();
    if (!cam) return;
    const Bounds view = cam->WorldBounds();
    const Vec2 size = view.size();
    gameObject().SetPosition({view.min.x + side.x * size.x + offset.x, view.min.y + side.y * size.y + offset.y});
}

}  // namespace engine
