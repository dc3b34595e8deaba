/*
 * Keeps a value within a range and mirrors it in the anchors of the optional fill and handle.
 * Pointer presses and drags become a fraction of the track, then a value through
 * SetNormalizedValue, and everything ends in SetValue. That one path clamps, rounds, moves the
 * visuals and then notifies.
 */
#include "engine/ui/widgets/Slider.h"

#include "engine/scene/Object.h"
#include "engine/ui/layout/UILayout.h"

#include <cmath>

namespace engine {

void Slider::SetValue(float v, bool notify) {
    // The limits may be given in reverse, so they are sorted for clamping. normalizedValue() keeps
    // their order: from 10 to 0, a value of 4 reads as 0.6.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) {
        // The visuals are refreshed even without a change, since the range or direction may have
        // been altered, but no event is raised.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would otherwise divide by zero.
    if (maxValue == minValue) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n, bool notify) { SetValue(Lerp(minValue, maxValue, Clamp01(n)), notify); }

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    // At n = 0.3 the fill spans anchors 0 to 0.3, or 0.7 to 1 when reversed. The handle has both
    // anchors at 0.3, or at 0.7, along the axis.
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        set(fill->anchorMin, reverse ? 1 - n : 0);
        set(fill->anchorMax, reverse ? 1 : n);
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {0, 0};
        handle->anchorMax = {1, 1};
        set(handle->anchorMin, reverse ? 1 - n : n);
        set(handle->anchorMax, reverse ? 1 - n : n);
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    // The area the value spans: the handle's or the fill's parent, else the slider itself.
    const Object* area = &gameObject();
    if (RectTransform* h = handleRect.Get(); h && h->gameObject().parent()) area = h->gameObject().parent();
    else if (RectTransform* f = fillRect.Get(); f && f->gameObject().parent()) area = f->gameObject().parent();
    Rect r = UILayout::LocalRect(*area);
    Vec2 p = UILayout::ScreenToLocal(*area, e.position);
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    // A track without length counts as 0 rather than dividing by zero. The flip below matches the
    // reversed anchors in UpdateVisuals.
    float n = horizontal ? (r.width > 0 ? (p.x - r.x) / r.width : 0) : (r.height > 0 ? (p.y - r.y) / r.height : 0);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    // The base class goes first to record the press; the value then jumps to the pointer without
    // waiting for a drag.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::Start() {
    Selectable::Start();
    // Brings the initial value into range and places the visuals without notifying listeners.
    SetValue(value_, false);
}

}  // namespace engine
