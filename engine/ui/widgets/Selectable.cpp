/*
 * Derives one visual state from the interactable check and the pressed and hovered flags, then
 * shows it on the target graphic. Pointer events change the flags and call ApplyState, and Update
 * calls it every frame to catch changes of interactability. The state last shown is remembered, so
 * repeated calls cost little and do not restart a fade.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A press that slides off the control looks normal but stays pressed, so sliding back shows it
    // pressed again.
    if (pressed_ && hovered_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Graphic* Selectable::Target() {
    // Looked up when first needed and then kept in the public handle.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    return targetGraphic.Get();
}

void Selectable::ApplyState(bool instant) {
    State s = currentState();
    if (shownOnce_ && s == shown_ && !instant) return;
    shown_ = s;
    shownOnce_ = true;
    Graphic* g = Target();
    if (!g) return;
    if (transition == Transition::ColorTint) {
        Color c = s == State::Disabled ? colors.disabled
                  : s == State::Pressed ? colors.pressed
                  : s == State::Highlighted ? colors.highlighted
                                            : colors.normal;
        g->CrossFadeColor(c, instant ? 0.0f : colors.fadeDuration, true);
    } else if (transition == Transition::SpriteSwap) {
        // A target that is not an Image is left alone. The empty string for the normal state
        // brings back the image's own sprite.
        if (auto* img = dynamic_cast<Image*>(g)) {
            img->overrideSprite = s == State::Disabled ? sprites.disabled
                                  : s == State::Pressed ? sprites.pressed
                                  : s == State::Highlighted ? sprites.highlighted
                                                            : std::string();
        }
    }
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Cleared without checking interactability, so a control disabled during a press does not stay
    // pressed.
    pressed_ = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    ApplyState(false);
}

void Selectable::Start() { ApplyState(true); }

// A switch of `interactable` (or of a group above) shows at once.
void Selectable::Update() { ApplyState(false); }

void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    // Makes the next ApplyState run even if the state is the same as before.
    shownOnce_ = false;
}

}  // namespace engine
