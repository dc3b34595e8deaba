/*
 * Draws a world-space label upright at its object's origin, sized in pixels from the object's
 * scale and shrunk to fit maxWidth. LocalBounds estimates the box from the character count, while
 * Draw measures the real text.
 */
#include "engine/render/renderers/TextRenderer.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

#include <cmath>

namespace engine {

bool TextRenderer::LocalBounds(Bounds& out) const {
    if (text.empty()) return false;
    // A generous guess: the drawn width depends on the font, not known headless.
    float w = fontSize * 0.62f * static_cast<float>(text.size()), h = fontSize * 1.2f;
    float x0 = alignment == TextAlign::Left ? 0 : alignment == TextAlign::Center ? -w / 2 : -w;
    float y1 = anchor == Anchor::Top ? 0 : anchor == Anchor::Middle ? h / 2 : h;
    out = {{x0, y1 - h}, {x0 + w, y1}};
    return true;
}

void TextRenderer::Draw(const RenderContext& ctx) {
    if (text.empty() || color.a <= 0) return;
    const Affine2D m = ctx.objectToScreen();
    Vec2 at = m.Apply({0, 0});
    float px = fontSize * std::fabs(m.ScaleFactors().y);
    if (px < 3) return;
    Vec2 size = ctx.graphics.MeasureText(text, px, style);
    // Counts both sides: at 28 pixels the outline is 2 a side, so 4 in all. It is worked out
    // afresh as px shrinks.
    auto outline = [&] { return outlineColor.a > 0 ? 2 * std::max(1.0f, px / 14) : 0.0f; };
    const float room = maxWidth * std::fabs(m.ScaleFactors().x);
    // Glyphs do not scale exactly with the size (hinting, whole pixels): a
    // few rounds, each at least half a pixel smaller.
    for (int round = 0; maxWidth > 0 && round < 6 && size.x + outline() > room && size.x > 0; ++round) {
        // At 40 pixels, a width of 200 and room for 100 without outline, this gives 20; the 0.5
        // guarantees progress when the ratio is close to 1.
        px = std::min(px - 0.5f, px * std::max(0.0f, room - outline()) / size.x);
        if (px < 3) return;
        size = ctx.graphics.MeasureText(text, px, style);
    }
    // Screen y runs down, so a bottom anchor puts the top a full text height above the point.
    float top = anchor == Anchor::Top ? at.y : anchor == Anchor::Middle ? at.y - size.y / 2 : at.y - size.y;
    Material* mat = sharedMaterial().get();
    Color tint = mat ? mat->color() : Color::White();
    if (outlineColor.a > 0) {
        float o = outline() / 2;
        const Vec2 offsets[8] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o, -o}, {o, -o}, {-o, o}, {o, o}};
        for (auto d : offsets)
            ctx.graphics.DrawText(text, {at.x + d.x, top + d.y}, px, outlineColor * tint, alignment, style);
    }
    ctx.graphics.DrawText(text, {at.x, top}, px, color * tint, alignment, style);
}

}  // namespace engine
