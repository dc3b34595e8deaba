#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace grumbold {

/// Moves a HUD group between its landscape and portrait places as the
/// screen turns: a portrait screen is too narrow for the top row.
class HudOrientation : public engine::Component {
public:
    engine::Vec2 landscape;
    engine::Vec2 portrait;

    void Update() override {
        auto* rect = gameObject().GetComponent<engine::RectTransform>();
        if (!rect) return;
        const auto& screen = world().screen();
        rect->SetAnchoredPosition(screen.height > screen.width ? portrait : landscape);
    }
};

}  // namespace grumbold
