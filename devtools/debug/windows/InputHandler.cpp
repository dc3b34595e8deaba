#include "devtools/debug/windows/InputHandler.h"

namespace Plonkar::DebugModule::DebugWindows {

void InputHandler::OnPointerDown(const engine::PointerEventData&) {
    pointerDown = true;
    if (pointerDownAction) pointerDownAction();
}

void InputHandler::OnPointerUp(const engine::PointerEventData&) {
    if (!pointerDown) return;
    pointerDown = false;
    // The action may close the layer this handler sits on: run a copy.
    if (auto action = pointerUpAction) action();
}

}  // namespace Plonkar::DebugModule::DebugWindows
