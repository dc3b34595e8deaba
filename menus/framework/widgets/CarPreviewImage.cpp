/*
 * Turns the sprites of a live car into quads of a menu widget, afresh at each draw. The renderers
 * are collected and sorted back to front, then each one's bounds are carried from its own frame
 * through the world into the car root's frame and on to the screen. Nothing on the car is changed.
 */
#include "menus/framework/widgets/CarPreviewImage.h"

#include "engine/render/renderers/Material.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Poses are multiplied up the parent chain, outermost first, down to the object's own.
engine::Affine2D WorldPose(const engine::Object& o) {
    const auto local = engine::Affine2D::Pose(o.localPosition(), o.localRotation(), o.localScale());
    return o.parent() ? WorldPose(*o.parent()) * local : local;
}

}  // namespace

void CarPreviewImage::Draw(engine::DrawList& list, const engine::DrawContext& ctx) const {
    const engine::Object* root = car.Get();
    if (!root || !root->activeInHierarchy()) return;
    auto renderers = root->GetComponentsInChildren<engine::SpriteRenderer>();
    // Stable, so sprites with equal layer and order keep the order in which they were found and do
    // not swap between frames.
    std::stable_sort(renderers.begin(), renderers.end(), [](engine::SpriteRenderer* a, engine::SpriteRenderer* b) {
        return std::pair(a->sortingLayerIndex(), a->sortingOrder) < std::pair(b->sortingLayerIndex(), b->sortingOrder);
    });
    // Read from right to left: world to car root, then scaled, then to the screen. The inverse
    // cancels the root's own place, rotation and scale, so the car stays put in the widget
    // wherever it drives. At scale 17, a wheel 2 units from the root lands 34 canvas units away.
    const engine::Affine2D toWidget = ctx.toScreen * engine::Affine2D::Scale({scale, scale}) * WorldPose(*root).Inverse();
    for (auto* r : renderers) {
        engine::Bounds b;
        if (!r->enabled() || !r->LocalBounds(b)) continue;
        engine::Color tint = r->color;
        std::string texture = r->sprite();
        if (auto material = r->sharedMaterial()) {
            tint = tint * material->color();
            if (!material->mainTexture.empty()) texture = material->mainTexture;
        }
        tint = tint * ColorIn(ctx);
        if (tint.a <= 0) continue;
        const engine::Affine2D m = toWidget * WorldPose(r->gameObject());
        engine::DrawCommand c;
        c.kind = engine::DrawCommand::Kind::Quad;
        c.sprite = std::move(texture);
        c.color = tint;
        // The corners run top left, top right, bottom right, bottom left; the flips below rely on
        // this order.
        c.corners[0] = m.Apply({b.min.x, b.max.y});
        c.corners[1] = m.Apply({b.max.x, b.max.y});
        c.corners[2] = m.Apply({b.max.x, b.min.y});
        c.corners[3] = m.Apply({b.min.x, b.min.y});
        if (r->flipX) std::swap(c.corners[0], c.corners[1]), std::swap(c.corners[3], c.corners[2]);
        if (r->flipY) std::swap(c.corners[0], c.corners[3]), std::swap(c.corners[1], c.corners[2]);
        c.source = &r->gameObject();
        list.commands.push_back(std::move(c));
    }
}
