#pragma once
#include "engine/math/Vec2.h"

namespace engine {

class Object;

/// One finger's (or the mouse's) event as widgets see it. Positions are in
/// screen pixels from the top-left, like engine::Input.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;          ///< since the last event of this finger
    Vec2 pressPosition;  ///< where the finger went down
    bool dragging = false;
    /// Screen pixels per canvas unit of the canvas that was hit (drag handlers
    /// turn pixel moves into canvas moves with it).
    float scale = 1;
};

// A component receives an event by deriving from its handler. Each event goes
// to the hit object or, when it has no handler, to the nearest ancestor that does.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData&) = 0;
};
/// Down and up on the same handler, with no drag taken over in between.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData&) = 0;
};
/// What a click handler tells of the taps it takes: whether a click now
/// would act on it (an interactable button), and whether it takes every tap
/// of a quick run of taps (a counter of taps) rather than the first only.
struct IQuickTapsHandler {
    virtual ~IQuickTapsHandler() = default;
    virtual bool TakesTapsNow() const = 0;
    virtual bool TakesQuickTaps() const = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData&) = 0;
};
/// The drag handler under a finger that just went down, before anyone knows
/// whether it will drag (a scroll view stops coasting here).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData&) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData&) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData&) = 0;
};

}  // namespace engine
