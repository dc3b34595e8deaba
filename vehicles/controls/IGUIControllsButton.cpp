/*
 * Turns pointer events into the on and off callbacks of a hold button and shows the matching
 * sprite and scale. A press taken while enabled sets isPressed_, and the drag handlers act only
 * while it is set, so a finger sliding out runs off and sliding back in runs on again without a
 * new press.
 */
#include "vehicles/controls/IGUIControllsButton.h"

#include "engine/scene/Object.h"
#include "engine/ui/widgets/Image.h"

namespace grumbold {

void IGUIControllsButton::Awake() {
    defaultScale = gameObject().localScale().x;
    if (!Image) Image = GetComponent<engine::Image>();
}

void IGUIControllsButton::Show(const std::string& sprite, float scale) {
    // An empty sprite name keeps the current picture, while the scale below still changes.
    if (auto* image = Image.Get(); image && !sprite.empty()) image->sprite = sprite;
    gameObject().SetLocalScale({scale, scale});
}

void IGUIControllsButton::DisableBtn() {
    state = State::Disabled;
    Show(Disabled, defaultScale);
    _enabled = false;
}

void IGUIControllsButton::EnableBtn() {
    state = State::Released;
    Show(Released, defaultScale);
    _enabled = true;
}

void IGUIControllsButton::onPress() {
    _isPressed = true;
    if (!_enabled) return;
    state = State::Pressed;
    if (on) on();
    Show(Pressed, PressedScale);
    isPressed_ = true;
}

void IGUIControllsButton::onRelease() {
    _isPressed = false;
    if (!_enabled) return;
    state = State::Released;
    if (off) off();
    Show(Released, defaultScale);
    isPressed_ = false;
}

void IGUIControllsButton::onDragOver() {
    if (!_enabled || !isPressed_) return;
    if (on) on();
    Show(Pressed, PressedScale);
}

void IGUIControllsButton::onDragOut() {
    if (!_enabled || !isPressed_) return;
    if (off) off();
    Show(Released, defaultScale);
}

}  // namespace grumbold
