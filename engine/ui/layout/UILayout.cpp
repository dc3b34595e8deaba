/*
 * Computes where widgets lie by walking up the parent chain to the root canvas. Rectangles are
 * passed down from parent to child, while each level's ToParent map is multiplied into one map to
 * the canvas; CanvasToScreen then adds the scale, the shift of origin and the flip of y. Nothing
 * is cached here, so each call reflects the current transforms and screen size.
 */
#include "engine/ui/layout/UILayout.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/RectTransform.h"

#include <algorithm>

namespace engine::UILayout {
namespace {

Vec2 CanvasSize(const Canvas& root) {
    const auto& screen = root.world().screen();
    float f = root.ScreenScale(screen.width, screen.height);
    return {screen.width / f, screen.height / f};
}

bool IsRootCanvasObject(const Object& o) {
    const Canvas* c = o.GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

/// An object's rectangle and the map from its frame to its root canvas, both
/// found in one walk up the chain (each level's rectangle is what the next
/// level down is laid out in, and what its map to the parent starts from).
struct Frame {
    Rect rect;
    Affine2D toCanvas;
};

// Recurses to the root canvas or the topmost object, then builds rectangle and map on the way
// back. Its end cases match those of LocalRect, and the two must stay in step.
Frame FrameOf(const Object& o) {
    if (IsRootCanvasObject(o)) return {ParentRect(o), {}};
    if (!o.parent()) return {o.GetComponent<RectTransform>() ? RectInParent(o, {}) : Rect{}, {}};
    const Frame up = FrameOf(*o.parent());
    return {RectInParent(o, up.rect), up.toCanvas * ToParent(o, up.rect)};
}

}  // namespace

Canvas* LayerCanvas(const Object& o) { return o.GetComponentInParent<Canvas>(); }

Canvas* RootCanvas(const Object& o) {
    Canvas* root = nullptr;
    // Goes on past the first canvas found, so the last one met, the outermost, wins.
    for (const Object* p = &o; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

Rect ParentRect(const Object& o) {
    if (IsRootCanvasObject(o)) {
        Vec2 s = CanvasSize(*o.GetComponent<Canvas>());
        // The canvas area is centred on its origin: 960 by 540 runs from -480 to 480 and from -270
        // to 270.
        return {-s.x / 2, -s.y / 2, s.x, s.y};
    }
    if (!o.parent()) return {};
    return LocalRect(*o.parent());
}

Rect RectInParent(const Object& o, const Rect& pr) {
    if (IsRootCanvasObject(o)) return ParentRect(o);
    if (auto* rt = o.GetComponent<RectTransform>()) {
        Vec2 span = rt->anchorMax - rt->anchorMin;
        // In a parent 400 wide, a full anchor span and a sizeDelta of -30 give 370; with a pivot
        // of 0.5 the left edge is at -185.
        Vec2 s{pr.width * span.x + rt->sizeDelta.x, pr.height * span.y + rt->sizeDelta.y};
        return {-rt->pivot.x * s.x, -rt->pivot.y * s.y, s.x, s.y};
    }
    Vec2 p = o.localPosition();
    // A plain group shares its parent's rectangle, so its own position is taken off to express it
    // in the group's frame: an edge at -100 becomes -130 for a group at 30.
    return {pr.x - p.x, pr.y - p.y, pr.width, pr.height};
}

Affine2D ToParent(const Object& o, const Rect& pr) {
    if (IsRootCanvasObject(o)) return {};
    Affine2D pose = Affine2D::Pose(o.localPosition(), o.localRotation(), o.localScale());
    if (auto* rt = o.GetComponent<RectTransform>()) {
        // The local position counts from a point between the anchors, chosen by the pivot: anchors
        // 0 and 1 with a pivot of 0.25 give a point 100 from the left edge of a parent 400 wide.
        Vec2 anchorRef{Lerp(rt->anchorMin.x, rt->anchorMax.x, rt->pivot.x),
                       Lerp(rt->anchorMin.y, rt->anchorMax.y, rt->pivot.y)};
        return Affine2D::Translation({pr.x + pr.width * anchorRef.x, pr.y + pr.height * anchorRef.y}) * pose;
    }
    return pose;
}

Rect LocalRect(const Object& o) {
    if (IsRootCanvasObject(o)) return ParentRect(o);
    // A topmost object has no parent rectangle to span, so its sizeDelta alone is its size.
    if (!o.parent()) return o.GetComponent<RectTransform>() ? RectInParent(o, {}) : Rect{};
    return RectInParent(o, LocalRect(*o.parent()));
}

Affine2D ToCanvas(const Object& o) { return FrameOf(o).toCanvas; }

float ScreenScale(const Object& o) {
    Canvas* root = RootCanvas(o);
    if (!root) return 1;
    const auto& screen = root->world().screen();
    return root->ScreenScale(screen.width, screen.height);
}

Affine2D CanvasToScreen(const Object& o) {
    const auto& screen = o.world().screen();
    float f = ScreenScale(o);
    // On a 1920 by 1080 screen at scale 2, the canvas point (100, 50) lands at pixel (1160, 440).
    return {f, 0, 0, -f, screen.width * 0.5f, screen.height * 0.5f};
}

Affine2D ToScreen(const Object& o) { return CanvasToScreen(o) * ToCanvas(o); }

Vec2 ScreenToLocal(const Object& o, Vec2 screen) { return ToScreen(o).Inverse().Apply(screen); }

void ScreenCorners(const Object& o, Vec2 out[4]) {
    // One walk gives both rectangle and map, where LocalRect and ToCanvas would each climb the
    // chain.
    const Frame f = FrameOf(o);
    const Rect r = f.rect;
    const Affine2D m = CanvasToScreen(o) * f.toCanvas;
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.xMax(), r.y});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.x, r.yMax()});
}

Rect ScreenBounds(const Object& o) {
    Vec2 c[4];
    ScreenCorners(o, c);
    Vec2 lo = c[0], hi = c[0];
    // A turned rectangle can have any of its corners outermost, so all four are compared.
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

}  // namespace engine::UILayout
