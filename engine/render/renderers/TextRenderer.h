#pragma once
#include "engine/render/Graphics.h"
#include "engine/render/renderers/Renderer.h"

#include <string>

namespace engine {

/// Text in the world (floating labels, signs), DejaVu Sans, kept upright.
/// `fontSize` is the height of the letters' em in world units.
class TextRenderer : public Renderer {
public:
    enum class Anchor { Top, Middle, Bottom };

    std::string text;
    float fontSize = 0.5f;
    Color color = Color::White();
    /// Drawn around the letters when its alpha is above 0.
    Color outlineColor = Color::Clear();
    TextAlign alignment = TextAlign::Center;
    Anchor anchor = Anchor::Middle;
    FontStyle style = FontStyle::Bold;
    /// The widest the text may be drawn, in world units (0: no limit): a
    /// longer text shrinks until it fits, outline included.
    float maxWidth = 0;

    bool LocalBounds(Bounds& out) const override;
    void Draw(const RenderContext& ctx) override;
};

}  // namespace engine
