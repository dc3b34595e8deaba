/*
 * Moves the content by its anchored position, either following a drag or, after release, coasting
 * and springing back in LateUpdate. Both paths ask CalculateOffset how far a move would leave a
 * gap at the view's edges, then write through SetContentPosition, which honours locked axes and
 * raises the change event. While a drag lasts, LateUpdate only measures speed, which becomes the
 * coasting speed once the drag ends. Without content, dragging and updating do nothing.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/layout/UILayout.h"

#include <cmath>

namespace engine {
namespace {

// A critically damped spring towards the target (smooth, no overshoot).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // If the step passed the target, it lands on it and loses its speed, so the spring cannot
    // swing back and forth.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}

// How far content pulled past an edge by `over` moves: less and less.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize but never reaches it: with a 400 view, a pull of 100 moves the
    // content about 48.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

}  // namespace

const Object* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return &v->gameObject();
    return &gameObject();
}

Rect ScrollRect::ViewBounds() const { return UILayout::LocalRect(*View()); }

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    // Goes from the content's frame to the canvas and back down into the view's frame, so scale
    // and rotation between the two are included.
    Affine2D toView = UILayout::ToCanvas(*View()).Inverse() * UILayout::ToCanvas(c->gameObject());
    Rect r = UILayout::LocalRect(c->gameObject());
    Vec2 pts[4] = {toView.Apply({r.x, r.y}), toView.Apply({r.xMax(), r.y}), toView.Apply({r.xMax(), r.yMax()}),
                   toView.Apply({r.x, r.yMax()})};
    Vec2 lo = pts[0], hi = pts[0];
    for (auto& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Rect b = Rect::MinMax(lo, hi);
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Rect v = ViewBounds();
    Vec2 pivot = c->pivot;
    // With a view 300 wide, content 100 wide and a pivot of 0.5, the left edge moves out by 100
    // and the width becomes 300. This lets small content rest where its pivot puts it instead of
    // counting as a gap.
    if (b.width < v.width) {
        float excess = v.width - b.width;
        b.x -= excess * pivot.x;
        b.width = v.width;
    }
    if (b.height < v.height) {
        float excess = v.height - b.height;
        b.y -= excess * pivot.y;
        b.height = v.height;
    }
    return b;
}

// Tests the bounds as they would be after moving by `delta`. If content spans 0 to 500 in a view
// of 0 to 300, a delta of 40 opens a gap on the left and gives -40. Since ContentBounds is at
// least as large as the view, one axis cannot have gaps at both ends.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect v = ViewBounds(), b = ContentBounds();
    Vec2 lo = b.min() + delta, hi = b.max() + delta;
    if (horizontal) {
        if (lo.x > v.x) offset.x = v.x - lo.x;
        else if (hi.x < v.xMax()) offset.x = v.xMax() - hi.x;
    }
    if (vertical) {
        if (lo.y > v.y) offset.y = v.y - lo.y;
        else if (hi.y < v.yMax()) offset.y = v.yMax() - hi.y;
    }
    return offset;
}

// Uses the parent's frame because the content's own frame moves along with the drag and would
// distort the distance measured.
Vec2 ScrollRect::PointerInContentParent(Vec2 screen) const {
    RectTransform* c = content.Get();
    const Object* frame = c && c->gameObject().parent() ? c->gameObject().parent() : View();
    Vec2 p = UILayout::ScreenToLocal(*frame, screen);
    // Positions are compared as offsets, so the frame's own placement drops out.
    return p;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    // An unchanged position returns before the event, so listeners hear only about real moves.
    if (p == now) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    dragging_ = true;
    velocity_ = {};
    pointerStart_ = PointerInContentParent(e.position);
    contentStart_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c || !dragging_) return;
    // Works from the start of the drag, not the last event, so the rubber effect is not applied on
    // top of itself.
    Vec2 pos = contentStart_ + (PointerInContentParent(e.position) - pointerStart_);
    Vec2 offset = CalculateOffset(pos - c->anchoredPosition());
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect v = ViewBounds();
        // `pos` is back at the edge by now, and the softened pull is added again: an offset of
        // -100 in a 400 view leaves the content about 48 past the edge.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, v.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, v.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = static_cast<float>(world().time().unscaledDeltaTime);
    // Also protects the division by dt in the speed measurement below.
    if (dt <= 0) return;
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? pos.x : pos.y;
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float off = axis == 0 ? offset.x : offset.y;
            // Chosen per axis, so one can spring back while the other still coasts. The spring
            // takes over the coasting speed through `v`.
            if (movementType == MovementType::Elastic && off != 0) {
                p = SmoothDamp(p, p + off, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising to dt makes the slowdown independent of frame rate: at a rate of 0.135,
                // a speed of 1000 falls to about 367 in half a second.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // Corrects the proposed position before it is written, so clamped content never shows a
        // gap on a scrolling axis.
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentPosition(pos);
    }
    if (dragging_ && inertia && hasPrevious_) {
        Vec2 fresh = (c->anchoredPosition() - previousPosition_) / dt;
        // Blends in the newest speed to even out jitter: a 0.02 second frame counts for 20
        // percent, and one of 0.1 seconds or more replaces the old value.
        velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    previousPosition_ = c->anchoredPosition();
    hasPrevious_ = true;
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect v = ViewBounds(), b = ContentBounds();
    Vec2 n;
    // Content 500 wide starting at -50 in a view 300 wide from 0 gives 50 / 200 = 0.25. Elastic
    // overshoot can take the result outside 0 to 1; an axis with nothing to scroll reports 0.
    n.x = b.width > v.width ? (v.x - b.x) / (b.width - v.width) : 0;
    n.y = b.height > v.height ? (v.y - b.y) / (b.height - v.height) : 0;
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect v = ViewBounds(), b = ContentBounds();
    Vec2 pos = c->anchoredPosition();
    // The inverse of normalizedPosition(), written as a shift from the current place: in that
    // example n = 1 moves by 50 - 200 = -150, which brings the right edges together.
    if (b.width > v.width) pos.x += (v.x - b.x) - n.x * (b.width - v.width);
    if (b.height > v.height) pos.y += (v.y - b.y) - n.y * (b.height - v.height);
    SetContentPosition(pos);
    velocity_ = {};
}

}  // namespace engine
