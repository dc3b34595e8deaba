/*
 * Turns a sprite, a local rectangle and fill settings into at most one draw command. Invisible or
 * empty input queues nothing; sliced sprites and partial radial fills queue their own kind of
 * command and return early. Everything else becomes a quad, with straight fills first trimming the
 * rectangle and its texture range together. Image::Draw only gathers its fields into a SpriteFill
 * and calls the shared routine.
 */
#include "engine/ui/widgets/Image.h"

#include "engine/scene/Object.h"
#include "engine/ui/layout/UILayout.h"

#include <cmath>

namespace engine {
namespace {

// Builds a triangle fan around the centre. Its uv step divides by the rectangle's width and
// height, so the caller must have ruled out empty rectangles.
void RadialFill(const SpriteFill& img, const Rect& r, const Affine2D& m, DrawCommand& cmd) {
    const float amount = Clamp01(img.amount);
    const Vec2 c = r.center();
    const float hw = r.width / 2, hh = r.height / 2;
    // Start angle of each origin, measured counter-clockwise from +x.
    static const float kStart[4] = {-90, 0, 90, 180};
    // The mask keeps the index within the table: an origin of 5 acts as 1.
    const float start = kStart[img.origin & 3];
    const float sweep = amount * 360.0f * (img.clockwise ? -1.0f : 1.0f);
    // One step per 5 degrees at most: a quarter fill sweeps 90 degrees in 18 steps.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 5.0f)));
    auto local = [&](float deg) {
        float a = deg * kDegToRad, cs = std::cos(a), sn = std::sin(a);
        // Stretches the unit circle to a square: at 0 degrees the factor is 1, at 45 degrees about
        // 1.41, which lands exactly on the corner.
        float s = 1.0f / std::max(std::fabs(cs), std::fabs(sn));  // onto the square's edge
        return Vec2{c.x + cs * s * hw, c.y + sn * s * hh};
    };
    // Local y runs up while v runs down, hence the flip.
    auto uv = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height}; };
    cmd.points.push_back(m.Apply(c));
    cmd.uvs.push_back(uv(c));
    for (int i = 0; i <= steps; ++i) {
        Vec2 p = local(start + sweep * static_cast<float>(i) / steps);
        cmd.points.push_back(m.Apply(p));
        cmd.uvs.push_back(uv(p));
        if (i > 0) {
            // The centre is point 0, so edge point i sits at index i + 1, and this triangle joins
            // the previous edge point to the current one.
            cmd.indices.push_back(0);
            cmd.indices.push_back(i);
            cmd.indices.push_back(i + 1);
        }
    }
}

}  // namespace

void DrawSpriteInRect(DrawList& list, const DrawContext& ctx, const Object* source, Rect r, const std::string& sprite,
                      Color color, const SpriteFill& fill) {
    DrawCommand cmd;
    cmd.source = source;
    cmd.color = color;
    cmd.sprite = sprite;
    if (cmd.color.a <= 0 || r.width <= 0 || r.height <= 0) return;

    if (fill.type == ImageType::Sliced && !cmd.sprite.empty()) {
        cmd.kind = DrawCommand::Kind::Sliced;
        ScreenQuad(ctx.toScreen, r.x, r.y, r.xMax(), r.yMax(), cmd.corners);
        // The transform may flip or rotate the corners, so the box is taken from their extremes
        // rather than from two opposite corners.
        Vec2 lo = cmd.corners[0], hi = cmd.corners[0];
        for (auto& p : cmd.corners) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        cmd.box = Rect::MinMax(lo, hi);
        cmd.borderScale = fill.borderScale * ctx.screenScale;
        list.commands.push_back(std::move(cmd));
        return;
    }
    if (fill.type == ImageType::Filled) {
        const float f = Clamp01(fill.amount);
        if (f <= 0) return;
        if (fill.method == FillMethod::Radial360) {
            // A full circle covers the whole rectangle, so it falls through to the plain quad
            // below.
            if (f < 1) {
                cmd.kind = DrawCommand::Kind::Triangles;
                RadialFill(fill, r, ctx.toScreen, cmd);
                list.commands.push_back(std::move(cmd));
                return;
            }
        } else if (fill.method == FillMethod::Horizontal) {
            // Texture and rectangle shrink by the same share, so the picture is cut off rather
            // than squeezed. From the right at 0.25, a 100 wide rectangle starting at 0 becomes 75
            // to 100 and shows u from 0.75 to 1.
            cmd.uvScale = {f, 1};
            if (fill.origin != 0) {
                r.x += r.width * (1 - f);
                cmd.uvOffset = {1 - f, 0};
            }
            r.width *= f;
        } else {
            cmd.uvScale = {1, f};
            // v counts from the top, so a fill from the bottom shifts the texture and leaves y
            // alone, while a fill from the top shifts y instead.
            if (fill.origin == 0) cmd.uvOffset = {0, 1 - f};
            else r.y += r.height * (1 - f);
            r.height *= f;
        }
    }
    cmd.kind = DrawCommand::Kind::Quad;
    ScreenQuad(ctx.toScreen, r.x, r.y, r.xMax(), r.yMax(), cmd.corners);
    if (fill.alphaLeft != 1 || fill.alphaRight != 1) {
        // A colour per corner: two triangles over the same quad.
        cmd.kind = DrawCommand::Kind::Triangles;
        const float u0 = cmd.uvOffset.x, u1 = cmd.uvOffset.x + cmd.uvScale.x;
        const float v0 = cmd.uvOffset.y, v1 = cmd.uvOffset.y + cmd.uvScale.y;
        // Points, uvs and colours are matched by index, so all three lists must keep the same
        // corner order: left, right, right, left.
        cmd.points.assign(cmd.corners, cmd.corners + 4);
        cmd.uvs = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        const Color left = color.WithAlpha(color.a * fill.alphaLeft), right = color.WithAlpha(color.a * fill.alphaRight);
        cmd.colors = {left, right, right, left};
        cmd.indices = {0, 1, 2, 0, 2, 3};
    }
    list.commands.push_back(std::move(cmd));
}

void Image::Draw(DrawList& list, const DrawContext& ctx) const {
    DrawSpriteInRect(list, ctx, &gameObject(), ctx.rect, activeSprite(), ColorIn(ctx),
                     SpriteFill{type, fillMethod, fillOrigin, fillClockwise, fillAmount, borderScale, fadeLeft, fadeRight});
}

}  // namespace engine
