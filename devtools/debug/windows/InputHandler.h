#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

namespace Plonkar::DebugModule::DebugWindows {

/// Relays the press and the release of a pointer on its object. A release
/// counts only after a press here, so a tap is both on this object; with
/// no actions set it only keeps the pointer from what lies under it.
class InputHandler : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    bool pointerDown = false;
    std::function<void()> pointerUpAction;
    std::function<void()> pointerDownAction;

    void SetPointerUpAction(std::function<void()> action) { pointerUpAction = std::move(action); }
    void SetPointerDownAction(std::function<void()> action) { pointerDownAction = std::move(action); }

    void OnPointerDown(const engine::PointerEventData&) override;
    void OnPointerUp(const engine::PointerEventData&) override;
};

}  // namespace Plonkar::DebugModule::DebugWindows
