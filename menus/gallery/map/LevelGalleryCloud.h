#pragma once
// A cloud layer over the gallery's map that follows the map's scrolling by
// its own factor per axis, so the clouds seem nearer than the land.
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class LevelGalleryCloud : public engine::Component {
public:
    engine::Vec2 dxyMovement{1, 1};
    /// The scrolled content it follows.
    engine::Handle<engine::Object> scrollContent;
    engine::Vec2 prevContentPosition;

    void Start() override;
    void Update() override;
};
