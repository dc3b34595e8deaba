/*
 * Moves the cloud layer by the scrolled content's change of position since the last frame, times a
 * factor per axis.
 */
#include "menus/gallery/map/LevelGalleryCloud.h"

#include "engine/scene/Object.h"

void LevelGalleryCloud::Start() {
    if (auto* content = scrollContent.Get()) prevContentPosition = content->localPosition();
}

void LevelGalleryCloud::Update() {
    auto* content = scrollContent.Get();
    if (!content) return;
    const engine::Vec2 position = content->localPosition();
    if (position == prevContentPosition) return;
    const engine::Vec2 delta = position - prevContentPosition;
    prevContentPosition = position;
    const engine::Vec2 at = gameObject().localPosition();
    // With an x factor of 1.3, a scroll of 10 units moves the layer 13.
    gameObject().SetLocalPosition({at.x + delta.x * dxyMovement.x, at.y + delta.y * dxyMovement.y});
}
