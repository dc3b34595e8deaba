/*
 * Forwards a click to the listeners only while the button is active and interactable.
 */
#include "engine/ui/widgets/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
