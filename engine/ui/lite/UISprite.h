#pragma once
#include "engine/ui/widgets/Image.h"
#include "engine/ui/lite/UIWidget.h"

#include <string>

namespace engine {

/// A sprite of the second toolkit, set by name (its look changes with the name).
class UISprite : public UIWidget {
public:
    std::string spriteName;
    SpriteFill fill;

    void Draw(DrawList& list, const DrawContext& ctx) const override {
        DrawSpriteInRect(list, ctx, &gameObject(), ctx.rect, spriteName, ColorIn(ctx), fill);
    }
};

}  // namespace engine
