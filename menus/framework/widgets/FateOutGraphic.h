#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/lite/UISprite.h"

#include <vector>

/// Makes every sprite of the second toolkit under its object transparent
/// (white, alpha 0) on its first frame, for a later fade-in.
class FateOutGraphic : public engine::Component {
public:
    std::vector<engine::Handle<engine::UISprite>> fadedSprites;
    void Start() override;
};
