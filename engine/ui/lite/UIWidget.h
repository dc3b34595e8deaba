#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

/// A widget of the second toolkit: a size and pivot of its own, placed by
/// its object's transform, drawn by depth within its panel. It catches
/// touches when raycastTarget is set (off by default).
class UIWidget : public Graphic {
public:
    float width = 100;
    float height = 100;
    Vec2 pivot{0.5f, 0.5f};
    int depth = 0;

    UIWidget() { raycastTarget = false; }
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    Rect LocalRect() const override { return {-pivot.x * width, -pivot.y * height, width, height}; }
    void Draw(DrawList&, const DrawContext&) const override {}
};

}  // namespace engine
