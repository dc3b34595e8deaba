#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <string>

namespace engine {
class Image;
}

namespace grumbold {

/// A hold-type touch button of the race HUD: `on` runs when a finger goes
/// down on it, `off` when it comes up; it shows a sprite per state and
/// shrinks a little while pressed. A disabled button notes the finger but
/// runs nothing.
class IGUIControllsButton : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler {
public:
    enum class State { Released = 0, Pressed = 1, Disabled = 2 };

    State state = State::Released;
    std::function<void()> on, off;
    float defaultScale = 1;
    float PressedScale = 0.9f;
    engine::Handle<engine::Image> Image;
    std::string Released, Pressed, Disabled, Ads;
    bool _enabled = true;
    /// A finger is down on the button, whether or not it reacted.
    bool _isPressed = false;

    void Awake() override;

    void DisableBtn();
    void EnableBtn();
    void onPress();
    void onRelease();
    void onDragOver();
    void onDragOut();

    /// The button took the current press.
    bool isPressed() const { return isPressed_; }

    void OnPointerDown(const engine::PointerEventData&) override { onPress(); }
    void OnPointerUp(const engine::PointerEventData&) override { onRelease(); }
    void OnPointerEnter(const engine::PointerEventData&) override { onDragOver(); }
    void OnPointerExit(const engine::PointerEventData&) override { onDragOut(); }

private:
    void Show(const std::string& sprite, float scale);

    bool isPressed_ = false;
};

}  // namespace grumbold
