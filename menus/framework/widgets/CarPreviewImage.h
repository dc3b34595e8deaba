#pragma once
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"

/// Draws a live car on a menu canvas: every sprite of the car's object, as
/// the car holds it this frame (its wheels turning, its body bobbing on the
/// springs), in the widget's frame at `scale` canvas units per world unit,
/// the car's root at the widget's pivot. The car itself stays off the
/// world's cameras; the widgets draw over the world, so this is how a car
/// shows inside a window.
class CarPreviewImage : public engine::Graphic {
public:
    engine::Handle<engine::Object> car;
    float scale = 17;

    CarPreviewImage() { raycastTarget = false; }
    void Draw(engine::DrawList& list, const engine::DrawContext& ctx) const override;
};
