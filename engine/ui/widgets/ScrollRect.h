#pragma once
#include "engine/math/Rect.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A view onto content larger than itself, moved by dragging. Let go, the
/// content coasts and slows down (inertia); pulled past its edges it gives
/// like rubber and springs back (elastic), or stops at them (clamped).
/// Runs in real time, so it scrolls while the game is paused.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    /// The visible area; the scroll rect's own object when unset.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  ///< seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< share of the speed left after a second
    UIEvent<Vec2> onValueChanged;

    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity_ = {}; }
    /// 0 shows the left / bottom end of the content, 1 the right / top end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 n);
    /// The content's rectangle in the viewport's frame, and the viewport's.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    void OnInitializePotentialDrag(const PointerEventData&) override { velocity_ = {}; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void LateUpdate() override;

private:
    const Object* View() const;
    /// How far the content must move to sit inside its bounds after moving by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    Vec2 PointerInContentParent(Vec2 screen) const;
    void SetContentPosition(Vec2 p);

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_, previousPosition_;
    bool hasPrevious_ = false;
};

}  // namespace engine
