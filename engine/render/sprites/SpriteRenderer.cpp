/*
 * Places a named sprite on the screen: the catalogue supplies its canvas size and pivot,
 * LocalBounds makes a local rectangle of them, and Draw carries the corners through the object's
 * transform and hands them to the graphics. The catalogue's facts are kept between calls and
 * looked up anew when the sprite or the catalogue's load count changes.
 */
#include "engine/render/sprites/SpriteRenderer.h"

#include "engine/render/Graphics.h"
#include "engine/render/sprites/SpriteCatalogue.h"

namespace engine {

bool SpriteRenderer::HasSprite(std::string_view name) const { return SpriteCatalogue::Shared().Has(collection, name); }

const SpriteInfo& SpriteRenderer::info() const {
    const SpriteCatalogue& catalogue = SpriteCatalogue::Shared();
    // The pointer is followed only while the load count is the one it was taken at, since a load
    // may leave it out of date.
    if (!info_ || infoLoads_ != catalogue.loads()) {
        info_ = &catalogue.Info(sprite_);
        infoLoads_ = catalogue.loads();
    }
    return *info_;
}

Vec2 SpriteRenderer::drawSize() const {
    if (size_.x > 0 && size_.y > 0) return size_;
    if (sprite_.empty()) return {0, 0};
    return info().worldSize();
}

bool SpriteRenderer::LocalBounds(Bounds& out) const {
    if (sprite_.empty()) return false;
    const SpriteInfo& info = this->info();
    // drawSize(), without a second look in the catalogue.
    const Vec2 s = size_.x > 0 && size_.y > 0 ? size_ : info.worldSize();
    // Pivot is measured from the top-left; local y grows upwards.
    float left = -info.pivot.x * s.x, top = info.pivot.y * s.y;
    // A size of 2 by 1 with pivot (0.5, 0.25) gives left -1 and top 0.25, so the box runs from
    // (-1, -0.75) to (1, 0.25).
    out = {{left, top - s.y}, {left + s.x, top}};
    return true;
}

void SpriteRenderer::Draw(const RenderContext& ctx) {
    Bounds b;
    if (!LocalBounds(b) || color.a <= 0) return;
    const Affine2D m = ctx.objectToScreen();
    Vec2 corners[4] = {m.Apply({b.min.x, b.max.y}), m.Apply({b.max.x, b.max.y}), m.Apply({b.max.x, b.min.y}),
                       m.Apply({b.min.x, b.min.y})};
    Material* mat = sharedMaterial().get();
    SpriteDraw o;
    o.tint = color;
    o.flipX = flipX;
    o.flipY = flipY;
    std::string texture = sprite_;
    if (mat) {
        o.tint = o.tint * mat->color();
        o.uvOffset = {mat->mainTextureOffset.x, -mat->mainTextureOffset.y};
        o.uvScale = mat->mainTextureScale;
        mat->CornerColors(o.corners);
        // The material's texture replaces the picture only; the rectangle still comes from
        // sprite_.
        if (!mat->mainTexture.empty()) texture = mat->mainTexture;
    }
    if (drawMode == DrawMode::Sliced && SpriteCatalogue::Shared().Info(texture).sliced()) {
        // Sliced sprites are drawn upright in their screen rectangle.
        float x0 = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        float y0 = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        float x1 = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        float y1 = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        // With 50 pixels per unit in the context and 100 in the sprite, borderScale is 0.5.
        const SpriteInfo& info = SpriteCatalogue::Shared().Info(texture);
        float borderScale = ctx.pixelsPerUnit / info.pixelsPerUnit;
        ctx.graphics.DrawSliced(texture, {x0, y0, x1 - x0, y1 - y0}, o.tint, borderScale);
        return;
    }
    ctx.graphics.DrawSpriteQuad(texture, corners, o);
}

}  // namespace engine
