#pragma once
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// How a sprite covers a rectangle (shared by Image and UISprite).
struct SpriteFill {
    ImageType type = ImageType::Simple;
    FillMethod method = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial: 0 bottom, 1 right, 2 top, 3 left.
    int origin = 0;
    bool clockwise = true;
    float amount = 1;
    float borderScale = 1;
    /// A fade across the picture: its alpha times these at its left and
    /// right edges, in between along the way (simple and filled pictures).
    float alphaLeft = 1, alphaRight = 1;
};

/// Draws a sprite (or, with no name, a plain colour) over a local rectangle.
void DrawSpriteInRect(DrawList& list, const DrawContext& ctx, const Object* source, Rect r,
                      const std::string& sprite, Color color, const SpriteFill& fill);

/// A sprite (by name from the sprite catalogue) or a plain colour over the
/// widget's rectangle; sliced sprites keep their borders, filled ones show a
/// part (health bars, radial timers).
class Image : public Graphic {
public:
    using Type = ImageType;

    std::string sprite;
    /// Shown instead of `sprite` while set (flip-book animations, swaps).
    std::string overrideSprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    float borderScale = 1;
    /// The alpha at the picture's left and right edges, times its colour's.
    float fadeLeft = 1, fadeRight = 1;

    const std::string& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
    void Draw(DrawList& list, const DrawContext& ctx) const override;
};

}  // namespace engine
