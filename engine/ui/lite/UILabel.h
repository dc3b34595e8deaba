/*
 * Passes its text, its colour for the draw context and its font settings to the shared text
 * routine on each draw, filling the rectangle that the context supplies.
 */
#pragma once
#include "engine/ui/widgets/Text.h"
#include "engine/ui/lite/UIWidget.h"

#include <string>

namespace engine {

/// A label of the second toolkit.
class UILabel : public UIWidget {
public:
    std::string text;
    float fontSize = 24;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;

    void Draw(DrawList& list, const DrawContext& ctx) const override {
        DrawTextInRect(list, ctx, &gameObject(), ctx.rect, text, ColorIn(ctx),
                       {fontSize, bold, alignment, wrap, 1});
    }
};

}  // namespace engine
